// Hover: what a line does (the recipes a removal removes, the recipe an addition shares its
// grid with) and what the pack knows of a bracket, in Markdown; elsewhere a name's type or a
// member's signature (members.cpp).

#include <QCoreApplication>

#include "lsp/state.h"
#include "lsp/text.h"
#include "pack/brackets.h"

namespace tf::lsp {

namespace {

// A removal lists at most this many recipes by name, then how many more.
constexpr qsizetype kRemovalsNamed = 20;

QString code(const QString& text) {
  QString fence = QStringLiteral("`");
  while (text.contains(fence)) fence += u'`';
  return fence + (text.startsWith(u'`') ? QStringLiteral(" ") : QString()) + text + fence;
}

// The grid of a recipe of the pack's lists, a row a line, or empty when the lists lack it.
QString gridOf(const pack::Snapshot& s, const QString& name) {
  const pack::RecipeBook& book = s.recipes();
  const QByteArray utf8 = name.toUtf8();
  const qsizetype at = book.byName(utf8);
  if (at < 0) return QString();
  const pack::CraftingRecipe& r = book.crafting(at);
  QStringList rows;
  if (r.shaped) {
    for (int row = 0; row < r.height; ++row) {
      QStringList cells;
      for (int column = 0; column < r.width; ++column)
        cells << QString::fromUtf8(book.slotText(r, row * r.width + column));
      rows << cells.join(QStringLiteral(", "));
    }
  } else {
    QStringList cells;
    for (int i = 0; i < r.slotCount; ++i) cells << QString::fromUtf8(book.slotText(r, i));
    rows << cells.join(QStringLiteral(", "));
  }
  return rows.join(u'\n');
}

}  // namespace

// What the line's effects at the place say, beyond the diagnostic's words.
static QString describeEffects(const Server::Impl& d, const Doc& doc, const Pack* pack,
                               qsizetype offset) {
  QStringList parts;
  for (const check::Problem& p : doc.effects) {
    if (offset < p.offset || offset > p.offset + p.length) continue;
    if (p.kind == QLatin1String("removes")) {
      const QStringList names = p.args.mid(2);
      QStringList lines;
      lines << check::describeWhat(p);
      QStringList listed;
      for (qsizetype i = 0; i < names.size() && i < kRemovalsNamed; ++i)
        listed << QStringLiteral("- %1").arg(code(names[i]));
      if (names.size() > kRemovalsNamed)
        listed << QStringLiteral("- ") +
                      QCoreApplication::translate("LanguageServer", "另有 %n 个", nullptr,
                                                  int(names.size() - kRemovalsNamed));
      if (!listed.isEmpty()) lines << listed.join(u'\n');
      parts << lines.join(QStringLiteral("\n\n"));
    } else if (p.kind == QLatin1String("recipe-conflict") ||
               p.kind == QLatin1String("pack-conflict")) {
      QStringList lines{check::describeWhat(p)};
      const QString other = p.args.value(p.kind == QLatin1String("pack-conflict") ? 2 : 1);
      const QString grid = pack && pack->snapshot ? gridOf(*pack->snapshot, other) : QString();
      if (!grid.isEmpty()) {
        lines << QCoreApplication::translate("LanguageServer", "%1 的摆法：").arg(code(other));
        lines << QStringLiteral("```\n%1\n```").arg(grid);
      } else if (p.kind == QLatin1String("recipe-conflict") && !p.args.value(2).isEmpty()) {
        // Another line adds it: that line as it reads now.
        const Workspace* w = nullptr;
        for (const Workspace& each : d.workspaces)
          if (each.index.contains(doc.key)) w = &each;
        const QString path = w ? w->scripts + u'/' + p.args.value(2) : QString();
        const auto it = d.docs.find(path);
        const int line = p.args.value(3).toInt();
        if (it != d.docs.end() && line > 0) {
          const QString text = it->second->text.section(u'\n', line - 1, line - 1).trimmed();
          if (!text.isEmpty()) lines << QStringLiteral("```\n%1\n```").arg(text);
        }
      }
      parts << lines.join(QStringLiteral("\n\n"));
    }
  }
  return parts.join(QStringLiteral("\n\n---\n\n"));
}

// What the pack knows of a bracket, in Markdown: display name, kind, mod, an ore name's
// members; for an unknown id the checker's words with their suggestion.
static QString describeBracket(const Pack& pack, const QString& bracket) {
  const pack::Snapshot& s = *pack.snapshot;
  const pack::Verdict v = pack::judge(s, bracket);
  if (!v.bracket.checked) return QString();
  if (v.unknown) {
    const check::Problem p = pack.resolver->resolve(bracket);
    return p.kind.isEmpty() ? QString() : check::describeWhat(p);
  }
  const pack::Kind kind = v.bracket.kind;
  const pack::KindList& list = s.list(kind);
  qsizetype index = -1;
  for (const QString& id : {v.bracket.id, v.bracket.id.section(u':', 0, 1)}) {
    const std::vector<pack::Match> m = s.match(pack::kindBit(kind), id, 1);
    if (!m.empty() && m.front().rank == 0) {
      index = m.front().index;
      break;
    }
  }
  QStringList lines;
  const QString name =
      index >= 0 && kind != pack::Kind::OreName ? list.name(index).toString() : QString();
  lines << QStringLiteral("**%1** `<%2>`").arg(name.isEmpty() ? v.bracket.id : name, bracket);
  QString facts =
      QCoreApplication::translate("LanguageServer", "种类：%1").arg(pack::kindName(kind));
  if (kind == pack::Kind::Item || kind == pack::Kind::Entity || kind == pack::Kind::Block) {
    const QString ns = v.bracket.id.section(u':', 0, 0);
    QString mod = ns;
    const std::vector<pack::Match> m = s.match(pack::kindBit(pack::Kind::Mod), ns, 1);
    if (!m.empty() && m.front().rank == 0 &&
        !s.list(pack::Kind::Mod).name(m.front().index).isEmpty())
      mod = s.list(pack::Kind::Mod).name(m.front().index).toString();
    facts += QCoreApplication::translate("LanguageServer", "，模组：%1").arg(mod);
  }
  lines << facts;
  if (kind == pack::Kind::OreName && index >= 0) {
    QStringList members =
        list.name(index).toString().split(QStringLiteral(", "), Qt::SkipEmptyParts);
    members.removeAll(QStringLiteral("…"));
    const bool more = members.size() > 10 || list.name(index).endsWith(u'…');
    members = members.mid(0, 10);
    if (!members.isEmpty())
      lines << QCoreApplication::translate("LanguageServer", "成员：%1")
                   .arg(members.join(QStringLiteral(", ")) +
                        (more ? QStringLiteral(", …") : QString()));
  }
  return lines.join(QStringLiteral("\n\n"));
}

void Server::Impl::hover(const QJsonValue& id, const QJsonObject& params) {
  Doc* doc = openDoc(id, params);
  if (!doc) {
    if (!uriParam(params).isEmpty() && params.value(QLatin1String("position")).isObject())
      respond(id, QJsonValue::Null);
    return;
  }
  const LineIndex lines(doc->text);
  const qsizetype at = lines.offset(params.value(QLatin1String("position")));
  qsizetype offset = at;
  if (offset < doc->text.size() && doc->text[offset] == u'<') ++offset;
  const BracketAt b = bracketAt(doc->text, offset);
  const Pack* p = readPackFor(*doc);
  const QString bracket =
      p && b.found && !b.whole.isEmpty() ? describeBracket(*p, b.whole) : QString();
  // The effects are of the text last analysed: only while the document still reads so.
  const bool analysed = doc->checkedVersion == doc->version && !doc->publishDue;
  const QString effects = analysed ? describeEffects(*this, *doc, p, at) : QString();
  if (bracket.isEmpty() && effects.isEmpty()) {
    // A name's type or a member's signature, as the checker's walk knows them.
    const QString name = b.found ? QString() : describeName(*doc, at);
    if (name.isEmpty()) {
      respond(id, QJsonValue::Null);
      return;
    }
    respond(id, QJsonObject{{QStringLiteral("contents"),
                             QJsonObject{{QStringLiteral("kind"), QStringLiteral("markdown")},
                                         {QStringLiteral("value"), code(name)}}}});
    return;
  }
  QJsonObject result{{QStringLiteral("contents"),
                      QJsonObject{{QStringLiteral("kind"), QStringLiteral("markdown")},
                                  {QStringLiteral("value"),
                                   effects.isEmpty() || bracket.isEmpty()
                                       ? effects + bracket
                                       : effects + QStringLiteral("\n\n---\n\n") + bracket}}}};
  if (!bracket.isEmpty())
    result.insert(QStringLiteral("range"), lines.range(b.start - 1, b.closed ? b.end + 1 : b.end));
  respond(id, result);
}

}  // namespace tf::lsp
