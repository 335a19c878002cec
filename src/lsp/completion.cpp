// Completion of ids inside a bracket, from the pack's lists; after a '.', of members (members.cpp).
//
// How the items are shaped, so that every client keeps the ones that match and inserts the id
// right (Kate 22.12, Neovim 0.7's vim.lsp.omnifunc, VS Code):
// - Each client replaces a "word" of its own: the letters, digits and '_' before the cursor
//   (Kate's completion range, Vim's keyword); VS Code the item's textEdit range. So every item
//   replaces exactly that word: its textEdit range starts where the word starts (the same place
//   for all items of an answer, which Neovim 0.7 then takes as the start of the completion) and
//   ends at the end of the bracket's text.
// - What stands before that word in the bracket ("minecraft:" in "<minecraft:iro") is kept, so
//   only ids that begin with it are offered, and each item inserts the rest of its id:
//   label, insertText and textEdit.newText are all "iron_ingot" (plus ">" when no '>' closes the
//   bracket yet; Kate drops that '>' itself when one follows). Typed "<minecraft:iro", chosen
//   minecraft:iron_ingot: the line reads "<minecraft:iron_ingot>" in every client.
// - The label begins with the typed word, as Kate's and Neovim's filters need (Neovim 0.7 keeps
//   an item when newText starts with the word, case-sensitively); no filterText is sent for
//   these items, since Neovim 0.7 takes the start of the completion only from items without one.
// - The display name stays visible: detail "铁锭 · Item" (Kate shows it beside the label,
//   Neovim in the menu column, VS Code for the selected item) and labelDetails.description
//   (VS Code beside every item).
// - Right after '<' (nothing before the word), the pack's matches by display name or by part of
//   an id come too ("<钻石" offers minecraft:diamond): label and newText are the whole id, and
//   filterText is the typed word followed by the id, so VS Code keeps them; Kate and Neovim
//   filter them out by their own rules (their labels do not begin with the word), and would
//   insert them right if they did not.
// - The kinds' prefixes ("liquid:", "ore:") are offered while the first word is typed.
// - isIncomplete is true when more ids match than are sent or matches by name are among them,
//   so clients that can ask again as the user types on.

#include <QSet>

#include "lsp/state.h"
#include "lsp/text.h"
#include "pack/brackets.h"

namespace tf::lsp {

namespace {

// Completion offers at most this many ids; the client asks again as the user types on.
constexpr int kCompletionLimit = 100;

// A character of the word a client replaces: Kate's \w, Vim's keyword characters.
bool wordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }

// The bracket's text with the blanks around ':' removed, as bracketAt gives it.
QString withoutBlanks(QStringView raw) {
  QString out;
  for (const QChar c : raw)
    if (c != u' ' && c != u'\t') out += c;
  return out;
}

QJsonObject item(const QString& label, int kind, const QString& detail, const QJsonObject& range,
                 const QString& newText, qsizetype rank) {
  return QJsonObject{
      {QStringLiteral("label"), label},
      {QStringLiteral("kind"), kind},
      {QStringLiteral("detail"), detail},
      {QStringLiteral("labelDetails"), QJsonObject{{QStringLiteral("description"), detail}}},
      {QStringLiteral("sortText"), QString::number(rank).rightJustified(5, u'0')},
      {QStringLiteral("insertText"), newText},
      {QStringLiteral("textEdit"),
       QJsonObject{{QStringLiteral("range"), range}, {QStringLiteral("newText"), newText}}}};
}

}  // namespace

Doc* Server::Impl::openDoc(const QJsonValue& id, const QJsonObject& params) {
  const QString uri = uriParam(params);
  if (uri.isEmpty() || !params.value(QLatin1String("position")).isObject()) {
    fail(id, kInvalidParams, QStringLiteral("textDocument.uri and position are needed"));
    return nullptr;
  }
  Doc* doc = docFor(uri);
  return doc && doc->open ? doc : nullptr;
}

void Server::Impl::completion(const QJsonValue& id, const QJsonObject& params) {
  QJsonObject result{{QStringLiteral("isIncomplete"), false},
                     {QStringLiteral("items"), QJsonArray()}};
  Doc* doc = openDoc(id, params);
  if (!doc) {
    if (!uriParam(params).isEmpty() && params.value(QLatin1String("position")).isObject())
      respond(id, result);
    return;
  }
  const LineIndex lines(doc->text);
  const qsizetype offset = lines.offset(params.value(QLatin1String("position")));
  const BracketAt b = bracketAt(doc->text, offset);
  if (!b.found && memberCompletion(*doc, lines, offset, result)) {
    respond(id, result);
    return;
  }
  const Pack* p = b.found ? readPackFor(*doc) : nullptr;
  if (!p) {
    // While the pack is being read, the client is told to ask again as the user types on.
    const Pack* reading = b.found && !doc->path.isEmpty() ? packFor(doc->path) : nullptr;
    if (reading && reading->loading) result.insert(QStringLiteral("isIncomplete"), true);
    respond(id, result);
    return;
  }
  // The word the client replaces, and what stands before it in the bracket.
  qsizetype wordStart = offset;
  while (wordStart > b.start && wordCharacter(doc->text[wordStart - 1])) --wordStart;
  const QString stem = withoutBlanks(QStringView(doc->text).sliced(b.start, wordStart - b.start));
  const QString word = doc->text.sliced(wordStart, offset - wordStart);
  const QJsonObject range = lines.range(wordStart, std::max(b.end, offset));
  const QString close = b.closed ? QString() : QStringLiteral(">");

  // The prefix names the kind ("ore:", "liquid:"…); without one the bracket is an item.
  pack::Kind kind = pack::Kind::Item;
  qsizetype prefixLength = 0;
  for (const pack::BracketPrefix& bp : pack::bracketPrefixes()) {
    const QLatin1String text(bp.text);
    if (text.size() > prefixLength && b.typed.startsWith(text, Qt::CaseInsensitive)) {
      kind = bp.kind;
      prefixLength = text.size();
    }
  }
  const QString prefix = b.typed.left(prefixLength);
  const QString query = b.typed.mid(prefixLength);
  const pack::Snapshot* s = p->snapshot.get();
  QJsonArray items;
  qsizetype total = 0;
  bool byName = false;
  const std::vector<pack::Match> matches =
      s->match(pack::kindBit(kind), query, kCompletionLimit, &total);
  for (const pack::Match& m : matches) {
    const pack::KindList& list = s->list(m.kind);
    const QString full = prefix + list.id(m.index).toString();
    const QString name = list.name(m.index).toString();
    const QString detail = name.isEmpty()
                               ? pack::kindName(m.kind)
                               : QStringLiteral("%1 · %2").arg(name, pack::kindName(m.kind));
    if (!full.startsWith(stem, Qt::CaseInsensitive)) continue;  // cannot replace the word alone
    const QString rest = full.mid(stem.size());
    QJsonObject it = item(rest, 12 /* value */, detail, range, rest + close, items.size());
    if (!rest.startsWith(word, Qt::CaseInsensitive)) {
      if (!stem.isEmpty()) continue;  // a client would keep text that is no part of the id
      it.insert(QStringLiteral("filterText"), word + u' ' + full);
      byName = true;
    }
    items.append(it);
  }
  // The kinds' prefixes, while the first word is being typed.
  if (prefixLength == 0 && stem.isEmpty()) {
    QSet<QString> offered;
    for (const pack::BracketPrefix& bp : pack::bracketPrefixes()) {
      const QString text = QString::fromLatin1(bp.text);
      if (offered.contains(text) || !s->list(bp.kind).loaded() || bp.kind == pack::Kind::Item ||
          !text.startsWith(word, Qt::CaseInsensitive))
        continue;
      offered.insert(text);
      items.append(item(text, 14 /* keyword */, pack::kindName(bp.kind),
                        lines.range(wordStart, offset), text, items.size()));
    }
  }
  result.insert(QStringLiteral("isIncomplete"), byName || total > qsizetype(matches.size()));
  result.insert(QStringLiteral("items"), items);
  respond(id, result);
}

}  // namespace tf::lsp
