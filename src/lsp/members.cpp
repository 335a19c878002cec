// What the type checker knows, in the editor: completion of members after '.', signature help
// inside a call's parentheses and hover with a name's type or a member's signature. Every answer
// comes from the checker's own walk (check/typecheck.h) over the pack's script API: the text
// before the place is made a whole file (the member being typed becomes a probe, the brackets
// and braces still open are closed), parsed, and walked; the probe's object then has the type
// the game's compiler gives it. Where the program cannot know (no API, `any`, an unknown type,
// a text that cannot be made whole) the answer is empty: nothing rather than a guess.
//
// Member items are shaped as the id items are (see completion.cpp): label, insertText and
// textEdit.newText are the member's name, and the textEdit replaces the word the clients
// replace (the letters, digits and '_' around the place), so Kate, Neovim's omnifunc and
// VS Code all keep the items that begin with the typed word and insert the name right.

#include <QStringList>

#include <algorithm>

#include "check/parser.h"
#include "check/syntax.h"
#include "check/tokenizer.h"
#include "check/typecheck.h"
#include "check/types.h"
#include "lsp/state.h"
#include "lsp/text.h"

namespace tf::lsp {

namespace {

using check::Tok;

// The member name the probe text puts after the object's '.'.
constexpr QStringView kProbe = u"__tessaform_probe__";

enum ItemKind { kMethod = 2, kField = 5, kClass = 7, kModule = 9, kProperty = 10 };

bool wordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }

bool opens(Tok t) { return t == Tok::BrOpen || t == Tok::SqOpen || t == Tok::AOpen; }
bool closes(Tok t) { return t == Tok::BrClose || t == Tok::SqClose || t == Tok::AClose; }
Tok openerOf(Tok t) {
  return t == Tok::BrClose ? Tok::BrOpen : t == Tok::SqClose ? Tok::SqOpen : Tok::AOpen;
}

// The tokens of text before a place; false when the tokenizer cannot read them.
bool tokensBefore(QStringView text, qsizetype end, std::vector<check::Token>& tokens) {
  check::Tokenizer tokenizer(text.first(end));
  try {
    for (check::Token t = tokenizer.next(false); t.type != Tok::End; t = tokenizer.next(false))
      tokens.push_back(t);
  } catch (const check::Failure&) {
    return false;
  }
  return true;
}

// A type's name without its package: "IItemStack" for "crafttweaker.item.IItemStack",
// "IIngredient[][]" for its array.
QString shortName(QString type) {
  qsizetype cut = type.size();
  for (const QChar c : {u'[', u'('})
    if (const qsizetype at = type.indexOf(c); at >= 0) cut = std::min(cut, at);
  const qsizetype dot = type.lastIndexOf(u'.', cut - 1);
  if (dot >= 0 && cut > 0) type.remove(0, dot + 1);
  return type;
}

// An overload as the editor shows it: "addShaped(IItemStack, IIngredient[][], Optional
// IRecipeFunction) as void".
QString signature(const QString& name, const check::ApiMethod& m) {
  QStringList parameters;
  for (qsizetype i = 0; i < m.parameters.size(); ++i) {
    const bool optional = size_t(i) < m.optional.size() && m.optional[size_t(i)];
    parameters << (optional ? QStringLiteral("Optional ") : QString()) + shortName(m.parameters[i]);
  }
  return QStringLiteral("%1(%2) as %3")
      .arg(name, parameters.join(QStringLiteral(", ")), shortName(m.returnType));
}

// What the checker's walk says of the object before a '.'.
struct Probe {
  bool ok = false;
  check::SyntaxTree tree;
  QString text;  // the whole file the tree was read from
  std::unique_ptr<check::TypeSystem> types;
  check::ApiWalk walk;
  check::TypeId object = check::kNoType;  // the object's type, when the walk knows it
  QString dotted;  // the object as a dotted name ("crafttweaker.item", "IItemStack"), if it is one
};

// Reads the object that ends at the '.' at dot: the text before it, closed into a whole file
// with the probe as the member, walked with the pack's API.
void probe(QStringView text, qsizetype dot, const check::ScriptApi& api, Probe& out) {
  std::vector<check::Token> tokens;
  if (!tokensBefore(text, dot, tokens) || tokens.empty()) return;
  // Only blanks between the object and its '.': no '.' inside a comment.
  for (qsizetype i = tokens.back().end.offset; i < dot; ++i)
    if (!text[i].isSpace()) return;
  // Each closing token's opener.
  std::vector<qsizetype> opener(tokens.size(), -1);
  {
    std::vector<qsizetype> stack;
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (opens(tokens[i].type)) stack.push_back(qsizetype(i));
      if (closes(tokens[i].type) && !stack.empty() &&
          tokens[size_t(stack.back())].type == openerOf(tokens[i].type)) {
        opener[i] = stack.back();
        stack.pop_back();
      }
    }
  }
  // The object: names, members, calls, indexes and brackets, read back from the '.'.
  qsizetype i = qsizetype(tokens.size()) - 1;
  qsizetype start = -1;
  bool dottedName = true;
  while (i >= 0) {
    const Tok t = tokens[size_t(i)].type;
    if (t == Tok::BrClose || t == Tok::SqClose) {
      dottedName = false;
      if (opener[size_t(i)] < 0) return;
      start = i = opener[size_t(i)];
      // A call's or an index's object goes on before it.
      if (i > 0 &&
          (tokens[size_t(i - 1)].type == Tok::Id || tokens[size_t(i - 1)].type == Tok::BrClose ||
           tokens[size_t(i - 1)].type == Tok::SqClose)) {
        --i;
        continue;
      }
      break;
    }
    if (t == Tok::Gt) {  // a bracket: '<' then ids, ':', numbers, '.', '*', '-' then '>'
      dottedName = false;
      qsizetype j = i - 1;
      while (j >= 0 && (tokens[size_t(j)].type == Tok::Id || tokens[size_t(j)].type == Tok::Colon ||
                        tokens[size_t(j)].type == Tok::Int || tokens[size_t(j)].type == Tok::Dot ||
                        tokens[size_t(j)].type == Tok::Mul || tokens[size_t(j)].type == Tok::Minus))
        --j;
      if (j < 0 || j == i - 1 || tokens[size_t(j)].type != Tok::Lt) return;
      i = j;
    } else if (t == Tok::Id || t == Tok::String || t == Tok::Int || t == Tok::Float) {
      if (t != Tok::Id) dottedName = false;
    } else {
      return;
    }
    start = i;
    if (i > 0 && tokens[size_t(i - 1)].type == Tok::Dot) {
      i -= 2;
      continue;
    }
    break;
  }
  if (start < 0) return;
  // What is still open before the object, closed after the probe.
  std::vector<Tok> open;
  for (qsizetype k = 0; k < start; ++k) {
    const Tok t = tokens[size_t(k)].type;
    if (opens(t)) open.push_back(t);
    if (closes(t) && !open.empty() && open.back() == openerOf(t)) open.pop_back();
  }
  out.text = text.first(dot).toString();
  out.text += u'.';
  out.text += kProbe;
  bool statementOpen = true;
  for (auto o = open.rbegin(); o != open.rend(); ++o) {
    if (*o == Tok::AOpen) {
      out.text += statementOpen ? QStringLiteral(";}") : QStringLiteral("}");
      statementOpen = false;
    } else {
      out.text += *o == Tok::BrOpen ? u')' : u']';
      statementOpen = true;
    }
  }
  if (statementOpen) out.text += u';';
  if (dottedName)
    out.dotted = QStringView(text)
                     .sliced(tokens[size_t(start)].start.offset,
                             tokens.back().end.offset - tokens[size_t(start)].start.offset)
                     .toString()
                     .remove(u' ')
                     .remove(u'\t');

  std::vector<check::Problem> problems;
  if (out.text.size() >= check::SyntaxTree::kMaxText) return;
  if (check::parseScript(out.text, nullptr, true, problems, check::Dialect::Stock, &out.tree) ||
      !out.tree.complete)
    return;
  out.types = std::make_unique<check::TypeSystem>(&api);
  check::checkApiFindings(out.tree, *out.types, problems, out.walk);
  for (std::int32_t n = 0; n < std::int32_t(out.tree.nodes.size()); ++n) {
    const check::SyntaxNode& node = out.tree[n];
    if (node.kind != check::SyntaxKind::Member || node.key != dot + 1 ||
        node.keyLength != kProbe.size() || node.childCount < 1)
      continue;
    const std::int32_t object = out.tree.childrenOf(n)[0];
    if (size_t(object) < out.walk.nodeTypes.size()) out.object = out.walk.nodeTypes[size_t(object)];
    out.ok = true;
    break;
  }
}

// One row of what a value, a type or a package offers after its '.'.
struct Offer {
  QString name;
  int kind = kMethod;
  QString detail;
  QStringList overloads;
};

void addMembers(const check::ApiMembers& members, QSet<QString>& seen, std::vector<Offer>& offers) {
  for (auto m = members.cbegin(); m != members.cend(); ++m) {
    if (seen.contains(m.key())) continue;
    seen.insert(m.key());
    Offer o{m.key(), kProperty, {}, {}};
    if (!m->methods.empty()) {
      o.kind = kMethod;
      for (const check::ApiMethod& method : m->methods) o.overloads << signature(m.key(), method);
      o.detail = o.overloads.front();
      if (o.overloads.size() > 1) o.detail += QStringLiteral(" (+%1)").arg(o.overloads.size() - 1);
    } else if (m->hasGetter) {
      o.detail = shortName(m->getterType);
    } else if (m->hasSetter) {
      o.detail = shortName(m->setterType);
    } else {
      continue;
    }
    offers.push_back(o);
  }
}

// The full name a dotted name stands for: an import's binding replaces its first segment.
QString resolveDotted(const QString& dotted, const check::ApiWalk& walk) {
  const qsizetype dot = dotted.indexOf(u'.');
  const QString first = dot < 0 ? dotted : dotted.first(dot);
  const auto it = walk.imports.constFind(first);
  if (it == walk.imports.cend()) return dotted;
  return dot < 0 ? *it : *it + dotted.sliced(dot);
}

// What follows the probe's object: a value's members (its type's and its supertypes'), a type's
// statics, a package's packages and types. Empty where the program does not know.
std::vector<Offer> offersOf(const Probe& p, const check::ScriptApi& api) {
  std::vector<Offer> offers;
  QSet<QString> seen;
  if (p.types && p.types->kind(p.object) == check::TypeKind::Native) {
    const QString& name = p.types->info(p.object).name;
    const auto own = api.types.constFind(name);
    if (own != api.types.cend()) addMembers(own->members, seen, offers);
    for (const QString& super : p.types->supertypes(name)) {
      const auto s = api.types.constFind(super);
      if (s != api.types.cend()) addMembers(s->members, seen, offers);
    }
  } else if (!p.dotted.isEmpty() && !(p.types && p.types->isKnown(p.object))) {
    const QString full = resolveDotted(p.dotted, p.walk);
    const auto type = api.types.constFind(full);
    if (type != api.types.cend()) {
      addMembers(type->statics, seen, offers);
    } else if (api.packages.contains(full)) {
      const QString prefix = full + u'.';
      const auto child = [&](const QString& name) {
        return name.startsWith(prefix) && name.indexOf(u'.', prefix.size()) < 0;
      };
      for (const QString& package : api.packages)
        if (child(package)) offers.push_back({package.sliced(prefix.size()), kModule, package, {}});
      for (auto t = api.types.cbegin(); t != api.types.cend(); ++t)
        if (child(t.key()))
          offers.push_back({t.key().text.sliced(prefix.size()), kClass, t.key().text, {}});
    }
  }
  std::sort(offers.begin(), offers.end(),
            [](const Offer& a, const Offer& b) { return a.name < b.name; });
  return offers;
}

const check::ScriptApi* apiOf(const Pack* p) {
  const check::ScriptApi* api = p && p->resolver ? p->resolver->scriptApi() : nullptr;
  return api && !api->isEmpty() ? api : nullptr;
}

}  // namespace

bool Server::Impl::memberCompletion(const Doc& doc, const LineIndex& lines, qsizetype offset,
                                    QJsonObject& result) {
  const QString& text = doc.text;
  qsizetype wordStart = offset;
  while (wordStart > 0 && wordCharacter(text[wordStart - 1])) --wordStart;
  qsizetype dot = wordStart;
  while (dot > 0 && (text[dot - 1] == u' ' || text[dot - 1] == u'\t')) --dot;
  if (dot == 0 || text[dot - 1] != u'.' || (dot > 1 && text[dot - 2] == u'.')) return false;
  --dot;
  const check::ScriptApi* api = apiOf(readPackFor(doc));
  if (!api) {
    // After a '.', but nothing known to offer; while the pack is being read, the client is
    // told to ask again as the user types on.
    const Pack* reading = doc.path.isEmpty() ? nullptr : packFor(doc.path);
    if (reading && reading->loading) result.insert(QStringLiteral("isIncomplete"), true);
    return true;
  }
  Probe p;
  probe(text, dot, *api, p);
  if (!p.ok) return true;
  qsizetype wordEnd = offset;
  while (wordEnd < text.size() && wordCharacter(text[wordEnd])) ++wordEnd;
  const QJsonObject range = lines.range(wordStart, wordEnd);
  QJsonArray items;
  for (const Offer& o : offersOf(p, *api)) {
    QJsonObject it{
        {QStringLiteral("label"), o.name},
        {QStringLiteral("kind"), o.kind},
        {QStringLiteral("detail"), o.detail},
        {QStringLiteral("labelDetails"), QJsonObject{{QStringLiteral("description"), o.detail}}},
        {QStringLiteral("sortText"), QString::number(items.size()).rightJustified(5, u'0')},
        {QStringLiteral("insertText"), o.name},
        {QStringLiteral("textEdit"),
         QJsonObject{{QStringLiteral("range"), range}, {QStringLiteral("newText"), o.name}}}};
    if (o.overloads.size() > 1) it.insert(QStringLiteral("documentation"), o.overloads.join(u'\n'));
    items.append(it);
  }
  result.insert(QStringLiteral("items"), items);
  return true;
}

void Server::Impl::signatureHelp(const QJsonValue& id, const QJsonObject& params) {
  Doc* doc = openDoc(id, params);
  if (!doc) {
    if (!uriParam(params).isEmpty() && params.value(QLatin1String("position")).isObject())
      respond(id, QJsonValue::Null);
    return;
  }
  const QString& text = doc->text;
  const qsizetype offset = LineIndex(text).offset(params.value(QLatin1String("position")));
  const check::ScriptApi* api = apiOf(readPackFor(*doc));
  std::vector<check::Token> tokens;
  if (!api || !tokensBefore(text, offset, tokens)) {
    respond(id, QJsonValue::Null);
    return;
  }
  // The innermost '(' still open, and the commas before the place at its level.
  std::vector<std::pair<qsizetype, int>> open;  // token, commas so far
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Tok t = tokens[i].type;
    if (opens(t)) open.push_back({qsizetype(i), 0});
    if (closes(t) && !open.empty()) open.pop_back();
    if (t == Tok::Comma && !open.empty()) ++open.back().second;
  }
  if (open.empty() || tokens[size_t(open.back().first)].type != Tok::BrOpen) {
    respond(id, QJsonValue::Null);
    return;
  }
  const qsizetype paren = open.back().first;
  const int active = open.back().second;
  const std::vector<check::ApiMethod>* methods = nullptr;
  QString name;
  Probe p;
  if (paren >= 1 && tokens[size_t(paren - 1)].type == Tok::Id) {
    name = tokens[size_t(paren - 1)].text(text).toString();
    if (paren >= 2 && tokens[size_t(paren - 2)].type == Tok::Dot) {
      probe(text, tokens[size_t(paren - 2)].start.offset, *api, p);
      if (p.ok && p.types) {
        const check::MemberLookup m = p.types->member(p.object, name);
        if (m.outcome == check::MemberLookup::Outcome::Found && m.member &&
            !m.member->methods.empty())
          methods = &m.member->methods;
        if (!methods && !p.dotted.isEmpty() && !p.types->isKnown(p.object)) {
          const auto type = api->types.constFind(resolveDotted(p.dotted, p.walk));
          if (type != api->types.cend()) {
            const auto s = type->statics.constFind(name);
            if (s != type->statics.cend() && !s->methods.empty()) methods = &s->methods;
          }
        }
      }
    } else if (const auto g = api->globals.constFind(name);
               g != api->globals.cend() && !g->functions.empty()) {
      methods = &g->functions;
    }
  }
  if (!methods) {
    respond(id, QJsonValue::Null);
    return;
  }
  // The arguments typed so far (those before the place's comma), each typed as the type checker
  // types it: the first overload whose parameters take them all is the one marked; an argument
  // of a type the program does not know rules out none.
  std::vector<qsizetype> commas;  // where each finished argument ends
  int depth = 0;
  for (size_t i = size_t(paren) + 1; i < tokens.size(); ++i) {
    const Tok t = tokens[i].type;
    if (opens(t)) ++depth;
    if (closes(t)) --depth;
    if (t == Tok::Comma && depth == 0) commas.push_back(tokens[i].start.offset);
  }
  std::vector<Probe> typed(commas.size());
  for (size_t i = 0; i < commas.size(); ++i) probe(text, commas[i], *api, typed[i]);
  const auto fits = [&](const check::ApiMethod& m) {
    if (active >= m.parameters.size() && active > 0) return false;
    for (size_t i = 0; i < typed.size(); ++i) {
      const Probe& a = typed[i];
      if (!a.ok || !a.types || !a.types->isKnown(a.object)) continue;
      if (a.types->cast(a.object, a.types->parameterType(m, int(i))) == check::Cast::None)
        return false;
    }
    return true;
  };
  QJsonArray signatures;
  int activeSignature = -1;
  for (size_t k = 0; k < methods->size() && activeSignature < 0; ++k)
    if (fits((*methods)[k])) activeSignature = int(k);
  for (const check::ApiMethod& m : *methods) {
    QJsonArray parameters;
    for (qsizetype i = 0; i < m.parameters.size(); ++i) {
      const bool optional = size_t(i) < m.optional.size() && m.optional[size_t(i)];
      parameters.append(QJsonObject{
          {QStringLiteral("label"),
           (optional ? QStringLiteral("Optional ") : QString()) + shortName(m.parameters[i])}});
    }
    if (activeSignature < 0 && active < m.parameters.size()) activeSignature = signatures.size();
    signatures.append(QJsonObject{{QStringLiteral("label"), signature(name, m)},
                                  {QStringLiteral("parameters"), parameters}});
  }
  respond(id, QJsonObject{{QStringLiteral("signatures"), signatures},
                          {QStringLiteral("activeSignature"), std::max(activeSignature, 0)},
                          {QStringLiteral("activeParameter"), active}});
}

QString Server::Impl::describeName(const Doc& doc, qsizetype offset) {
  const check::ScriptApi* api = apiOf(readPackFor(doc));
  if (!api) return QString();
  const QString& text = doc.text;
  qsizetype start = offset;
  while (start > 0 && wordCharacter(text[start - 1])) --start;
  qsizetype end = offset;
  while (end < text.size() && wordCharacter(text[end])) ++end;
  if (start == end || !(text[start].isLetter() || text[start] == u'_')) return QString();
  const QString name = text.sliced(start, end - start);
  qsizetype dot = start;
  while (dot > 0 && (text[dot - 1] == u' ' || text[dot - 1] == u'\t')) --dot;
  Probe p;
  if (dot > 0 && text[dot - 1] == u'.' && !(dot > 1 && text[dot - 2] == u'.')) {
    // A member: its overloads or its property's type.
    probe(text, dot - 1, *api, p);
    if (!p.ok || !p.types) return QString();
    const check::MemberLookup m = p.types->member(p.object, name);
    const check::ApiMember* member =
        m.outcome == check::MemberLookup::Outcome::Found ? m.member : nullptr;
    if (!member && !p.dotted.isEmpty() && !p.types->isKnown(p.object)) {
      const auto type = api->types.constFind(resolveDotted(p.dotted, p.walk));
      if (type != api->types.cend()) {
        const auto s = type->statics.constFind(name);
        if (s != type->statics.cend()) member = &*s;
      }
    }
    if (!member) return QString();
    QStringList lines;
    for (const check::ApiMethod& method : member->methods) lines << signature(name, method);
    if (member->hasGetter)
      lines << QStringLiteral("%1 as %2").arg(name, shortName(member->getterType));
    return lines.join(u'\n');
  }
  // A name: its type, read as the probe's object.
  probe(QString(text.first(end) + u'.'), end, *api, p);
  if (!p.ok || !p.types || !p.types->isKnown(p.object)) return QString();
  return QStringLiteral("%1 as %2").arg(name, shortName(p.types->info(p.object).name));
}

}  // namespace tf::lsp
