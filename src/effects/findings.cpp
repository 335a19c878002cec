#include "effects/findings.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <tuple>

#include "check/types.h"
#include "effects/linediff.h"
#include "effects/matching.h"
#include "pack/scriptcopies.h"

namespace tf::effects {

using check::Problem;
using check::Severity;
using pack::Ingredient;
using pack::Stack;

namespace {

const QString kWill = QStringLiteral("will");
const QString kMay = QStringLiteral("may");

std::optional<Ingredient> ingredientOf(const Value& v) {
  if (v.kind == Value::Kind::Ingredient) return v.ingredient;
  if (v.kind == Value::Kind::Null) return Ingredient{};
  return std::nullopt;
}

// A list of ingredients (a shapeless recipe's; a lone ingredient counts as one).
std::optional<std::vector<Ingredient>> listOf(const Value& v, bool* uncertain) {
  std::vector<Ingredient> out;
  if (v.kind == Value::Kind::Ingredient) {
    if (v.uncertain) *uncertain = true;
    return std::vector<Ingredient>{v.ingredient};
  }
  if (v.kind != Value::Kind::Array || !v.items) return std::nullopt;
  for (const Value& item : *v.items) {
    const std::optional<Ingredient> in = ingredientOf(item);
    if (!in) return std::nullopt;
    if (item.uncertain) *uncertain = true;
    out.push_back(*in);
  }
  return out;
}

struct Grid {
  std::vector<std::vector<Ingredient>> rows;
  std::vector<Ingredient> cells;  // row after row, short rows filled with empty slots
  int height = 0, width = 0;
  bool uncertain = false;
};

std::optional<Grid> gridOf(const Value& v) {
  if (v.kind != Value::Kind::Array || !v.items) return std::nullopt;
  Grid g;
  for (const Value& row : *v.items) {
    std::optional<std::vector<Ingredient>> cells = listOf(row, &g.uncertain);
    if (!cells) return std::nullopt;
    g.width = std::max(g.width, int(cells->size()));
    g.rows.push_back(std::move(*cells));
  }
  g.height = int(g.rows.size());
  for (const auto& row : g.rows) {
    g.cells.insert(g.cells.end(), row.begin(), row.end());
    for (int k = int(row.size()); k < g.width; ++k) g.cells.emplace_back();
  }
  return g;
}

const Value& argument(const Call& c, size_t i) {
  static const Value none;
  return i < c.args.size() ? c.args[i] : none;
}

bool hasTag(const std::vector<Ingredient>& cells) {
  for (const Ingredient& in : cells)
    for (const Stack& s : in.alternatives)
      if (!s.tag.isEmpty()) return true;
  return false;
}

Problem at(const Call& c, Severity severity, const QString& kind, const QStringList& args) {
  Problem p;
  p.line = c.line;
  p.column = c.column;
  p.offset = c.offset;
  p.length = std::max<qsizetype>(1, c.length);
  p.severity = severity;
  p.kind = kind;
  p.args = args;
  return p;
}

// At the argument as written (the call when it is not written out).
Problem atArgument(const Call& c, size_t i, QStringView text, Severity severity,
                   const QString& kind, const QStringList& args) {
  Problem p = at(c, severity, kind, args);
  if (i >= c.argPlaces.size() || c.argPlaces[i].second <= 0) return p;
  const qsizetype offset = std::clamp<qsizetype>(c.argPlaces[i].first, c.offset, text.size());
  const QStringView before = text.sliced(c.offset, offset - c.offset);
  const qsizetype lineBreak = before.lastIndexOf(u'\n');
  p.line = c.line + int(before.count(u'\n'));
  p.column = lineBreak < 0 ? c.column + int(offset - c.offset) : int(before.size() - lineBreak);
  p.offset = offset;
  p.length = c.argPlaces[i].second;
  return p;
}

bool isRemoval(Action a) {
  switch (a) {
    case Action::Remove:
    case Action::RemoveShaped:
    case Action::RemoveShapeless:
    case Action::RemoveByRecipeName:
    case Action::RemoveByRegex:
    case Action::RemoveByMod:
    case Action::RemoveByInput: return true;
    default: return false;
  }
}

bool isCraftingAddition(Action a) {
  return a == Action::AddShaped || a == Action::AddShapedMirrored || a == Action::AddShapeless;
}

// A script recipe's registry name: the game replaces ':' by '_'.
QString craftTweakerName(const QString& name) {
  return QStringLiteral("crafttweaker:") + QString(name).replace(u':', u'_');
}

class Analyser {
 public:
  Analyser(const pack::Snapshot& pack, const std::vector<ScriptInput>& files, bool wholeFolder,
           bool thePack)
      : pack_(pack),
        book_(pack.recipes()),
        m_(pack),
        files_(files),
        wholeFolder_(wholeFolder),
        thePack_(thePack) {}

  Analysis run() {
    std::vector<ScriptText> texts;
    for (const ScriptInput& f : files_)
      texts.push_back(ScriptText{f.name, f.runs ? f.text : QString()});
    eval_ = evaluate(texts);
    out_.problems.resize(files_.size());
    for (const NotFollowed& n : eval_.notFollowed)
      if (isNew(n.file, n.line)) ++out_.notFollowed;

    names();
    for (const Call& c : eval_.calls) {
      const Value& out = argument(c, 1);
      if (isCraftingAddition(c.action) && !isNew(c) && out.kind == Value::Kind::Ingredient &&
          out.ingredient.alternatives.size() == 1)
        oldOutputs_.insert(outputKey(out.ingredient.alternatives.front().id,
                                     out.ingredient.alternatives.front().meta));
    }
    removed_.assign(size_t(book_.craftingCount()), false);
    // The game's order: every recipes.remove, then the other crafting removals.
    for (const Call& c : eval_.calls)
      if (c.action == Action::Remove) craftingRemoval(c);
    for (const Call& c : eval_.calls)
      if (c.action != Action::Remove && isRemoval(c.action)) craftingRemoval(c);
    for (const Call& c : eval_.calls)
      if (isCraftingAddition(c.action)) craftingAddition(c);
    for (const Call& c : eval_.calls)
      if (c.action == Action::FurnaceRemove) furnaceRemoval(c);
    for (const Call& c : eval_.calls) otherChecks(c);
    if (thePack_) {
      packPairs();
      zeroCounts();
    }
    boundsReached();

    for (auto& problems : out_.problems) {
      joinPasses(problems);
      dropRepeats(problems);
      std::stable_sort(problems.begin(), problems.end(),
                       [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
    }
    return std::move(out_);
  }

 private:
  bool isNew(int file, int line) const {
    const ScriptInput& f = files_[size_t(file)];
    if (f.allNew || f.newLines.empty()) return f.allNew;
    return line >= 1 && size_t(line) <= f.newLines.size() && f.newLines[size_t(line - 1)];
  }
  // A call is new when any line it spans is.
  bool isNew(const Call& c) const {
    const ScriptInput& f = files_[size_t(c.file)];
    if (f.allNew || f.newLines.empty()) return f.allNew;
    const qsizetype from = std::clamp<qsizetype>(c.offset, 0, f.text.size());
    const qsizetype length = std::clamp<qsizetype>(c.length, 0, f.text.size() - from);
    const int last = c.line + int(QStringView(f.text).sliced(from, length).count(u'\n'));
    for (int line = c.line; line <= last; ++line)
      if (isNew(c.file, line)) return true;
    return false;
  }

  void add(const Call& c, Problem p) { out_.problems[size_t(c.file)].push_back(std::move(p)); }

  // A removal a loop runs once per pass removes, as a line, what its passes remove together
  // (for item in [<a>, <b>] { recipes.remove(item); } removes both): one "removes" at the
  // place with every recipe, may when any pass only may; a pass that removed nothing does not
  // make the line one that removes nothing.
  static void joinPasses(std::vector<Problem>& problems) {
    QHash<QPair<qsizetype, qsizetype>, size_t> first;  // place → its first "removes"
    std::vector<bool> drop(problems.size(), false);
    for (size_t i = 0; i < problems.size(); ++i) {
      Problem& p = problems[i];
      if (p.kind != QLatin1String("removes")) continue;
      const auto place = qMakePair(p.offset, p.length);
      const auto at = first.constFind(place);
      if (at == first.cend()) {
        first.insert(place, i);
        continue;
      }
      Problem& into = problems[*at];
      if (p.args.value(0) == kMay) into.args[0] = kMay;
      for (qsizetype k = 2; k < p.args.size(); ++k)
        if (!into.args.mid(2).contains(p.args[k])) into.args.append(p.args[k]);
      into.args[1] = QString::number(into.args.size() - 2);
      drop[i] = true;
    }
    for (size_t i = 0; i < problems.size(); ++i)
      if (problems[i].kind == QLatin1String("removes-nothing") &&
          first.contains(qMakePair(problems[i].offset, problems[i].length)))
        drop[i] = true;
    size_t kept = 0;
    for (size_t i = 0; i < problems.size(); ++i)
      if (!drop[i]) problems[kept++] = std::move(problems[i]);
    problems.resize(kept);
  }

  // A line a loop runs many times finds the same thing each pass: it is told once.
  static void dropRepeats(std::vector<Problem>& problems) {
    QSet<QString> seen;
    std::vector<Problem> kept;
    kept.reserve(problems.size());
    for (Problem& p : problems) {
      const QString key = QString::number(p.offset) + u'\x1f' + QString::number(p.length) +
                          u'\x1f' + QString::number(int(p.severity)) + u'\x1f' + p.kind + u'\x1f' +
                          p.args.join(u'\x1f');
      if (seen.contains(key)) continue;
      seen.insert(key);
      kept.push_back(std::move(p));
    }
    problems = std::move(kept);
  }

  // Where a bound of the evaluation or of this analysis was reached, on a new line: what runs
  // from there is not followed (args: "steps"|"memory"|"passes"|"depth"|"members"|"loops"|
  // "grids", then the bound when the message names it).
  void boundsReached() {
    static const char* const kWhat[] = {"steps", "memory", "passes", "depth", "members", "loops"};
    static_assert(std::size(kWhat) == size_t(OverBudget::What::Loops) + 1);
    for (const OverBudget& o : eval_.overBudget)
      if (isNew(o.file, o.line))
        notFollowedAt(o.file, o.line, o.column, o.offset, QLatin1String(kWhat[int(o.what)]),
                      o.what == OverBudget::What::Members ? QString::number(kMaxDepth) : QString());
  }
  void notFollowedAt(int file, int line, int column, qsizetype offset, const QString& what,
                     const QString& bound = QString()) {
    const QString& text = files_[size_t(file)].text;
    Problem p;
    p.line = line;
    p.column = column;
    p.offset = std::clamp<qsizetype>(offset, 0, text.size());
    const qsizetype end = text.indexOf(u'\n', p.offset);
    p.length = std::max<qsizetype>(1, (end < 0 ? text.size() : end) - p.offset);
    p.severity = Severity::Info;
    p.kind = QStringLiteral("not-followed");
    p.args = {what};
    if (!bound.isEmpty()) p.args << bound;
    out_.problems[size_t(file)].push_back(std::move(p));
  }

  // The names script lines give their recipes, and which are used twice.
  void names() {
    QHash<QString, const Call*> crafting, extreme;
    for (const Call& c : eval_.calls) {
      if (c.args.empty() || c.args[0].kind != Value::Kind::String) continue;
      if (isCraftingAddition(c.action)) {
        const QString name = craftTweakerName(c.args[0].text);
        addedNames_.insert(name);
        if (const Call* first = crafting.value(name)) {
          if (isNew(c) || wholeFolder_)
            add(c, at(c, Severity::Warning, QStringLiteral("duplicate-recipe-name"),
                      {c.args[0].text, files_[size_t(first->file)].name,
                       QString::number(first->line)}));
        } else {
          crafting.insert(name, &c);
        }
      } else if (c.action == Action::ExtremeAddShaped || c.action == Action::ExtremeAddShapeless) {
        const QString name = c.args[0].text;
        if (const Call* first = extreme.value(name)) {
          if (isNew(c) || isNew(*first))
            add(c, at(c, Severity::Error, QStringLiteral("recipe-replaced"),
                      {name, files_[size_t(first->file)].name, QString::number(first->line)}));
        } else {
          extreme.insert(name, &c);
        }
      }
    }
    // A name the pack's lists already hold from a script no line adds any more: when the
    // files are not the whole folder, that script is elsewhere and its recipe stays.
    if (!wholeFolder_) {
      for (const Call& c : eval_.calls) {
        if (!isCraftingAddition(c.action) || !isNew(c) || c.args.empty() ||
            c.args[0].kind != Value::Kind::String)
          continue;
        const QString name = craftTweakerName(c.args[0].text);
        const qsizetype listed = book_.byName(name.toUtf8());
        // The same recipe under that name: this line's own, from the last start.
        const Value& out = argument(c, 1);
        if (listed >= 0 && out.kind == Value::Kind::Ingredient &&
            out.ingredient.alternatives.size() == 1 &&
            out.ingredient.alternatives.front().id == book_.output(book_.crafting(listed)).id &&
            out.ingredient.alternatives.front().meta == book_.output(book_.crafting(listed)).meta)
          continue;
        if (crafting.value(name) == &c && listed >= 0)
          add(c, at(c, Severity::Warning, QStringLiteral("duplicate-recipe-name"),
                    {c.args[0].text, QString(), QString()}));
      }
    }
  }

  // Whether a recipe of the lists will be there for the next start's additions to meet.
  bool kept(qsizetype i) const {
    if (removed_[size_t(i)]) return false;
    const QByteArrayView name = book_.name(book_.crafting(i));
    if (wholeFolder_ && isHashName(name)) {
      // Named after a hash (an unnamed line, or a name used twice): kept while a line that
      // ran at the last start still adds a recipe of that output.
      const pack::Stack out = book_.output(book_.crafting(i));
      return oldOutputs_.contains(outputKey(out.id, out.meta));
    }
    if (wholeFolder_ && name.startsWith("crafttweaker:"))
      return addedNames_.contains(QString::fromUtf8(name));
    return true;
  }
  static bool isHashName(QByteArrayView name) {
    return name.startsWith("crafttweaker:ct_shaped") ||
           name.startsWith("crafttweaker:ct_shapeless");
  }
  static QByteArray outputKey(const QByteArray& id, int meta) {
    return id + ':' + QByteArray::number(meta);
  }
  // The line's own recipe from the last start, under the name the game gave an unnamed line.
  bool ownUnnamed(const Call& c, qsizetype i) const {
    if (c.args[0].kind != Value::Kind::Null) return false;
    const pack::CraftingRecipe& r = book_.crafting(i);
    if (!isHashName(book_.name(r))) return false;
    const Value& out = argument(c, 1);
    if (out.kind != Value::Kind::Ingredient || out.ingredient.alternatives.size() != 1)
      return false;
    const pack::Stack& mine = out.ingredient.alternatives.front();
    const pack::Stack listed = book_.output(r);
    return mine.id == listed.id && mine.meta == listed.meta && mine.count == listed.count;
  }

  // A script's own recipe: the line that adds it (the first, when several use the name).
  const Call* callOf(QByteArrayView recipeName) {
    if (!recipeName.startsWith("crafttweaker:")) return nullptr;
    if (!addersIndexed_) {
      addersIndexed_ = true;
      for (const Call& c : eval_.calls)
        if (isCraftingAddition(c.action) && !c.args.empty() &&
            c.args[0].kind == Value::Kind::String) {
          const QByteArray name = craftTweakerName(c.args[0].text).toUtf8();
          if (!adders_.contains(name)) adders_.insert(name, &c);
        }
    }
    return adders_.value(recipeName.toByteArray());
  }
  // Its file and line, for a message.
  std::pair<QString, QString> placeOf(QByteArrayView recipeName) {
    const Call* c = callOf(recipeName);
    if (!c) return {};
    return {files_[size_t(c->file)].name, QString::number(c->line)};
  }

  void craftingRemoval(const Call& c) {
    Hits h;
    QString hintKind, hint;
    const auto output = [&]() { return ingredientOf(argument(c, 0)); };
    switch (c.action) {
      case Action::Remove: {
        const std::optional<Ingredient> out = output();
        if (!out) return;
        const bool exact =
            c.args.size() > 1 && c.args[1].kind == Value::Kind::Bool && c.args[1].flag;
        h = m_.remove(*out, exact);
        break;
      }
      case Action::RemoveShaped: {
        const std::optional<Ingredient> out = output();
        if (!out) return;
        std::optional<std::vector<std::vector<Ingredient>>> grid;
        if (c.args.size() > 1 && c.args[1].kind != Value::Kind::Null) {
          const std::optional<Grid> g = gridOf(c.args[1]);
          if (!g) return;
          grid = g->rows;
        }
        h = m_.removeShaped(*out, grid);
        if (h.throwsInGame) {
          hintKind = QStringLiteral("short-row");
        } else if (h.recipes.empty() && grid) {
          // The sizes the output's shaped recipes have.
          QStringList sizes;
          for (qsizetype i : m_.removeShaped(*out, std::nullopt).recipes) {
            const pack::CraftingRecipe& r = book_.crafting(i);
            const QString size = QStringLiteral("%1x%2").arg(r.height).arg(r.width);
            if (!sizes.contains(size)) sizes.append(size);
          }
          if (!sizes.isEmpty()) {
            hintKind = QStringLiteral("sizes");
            hint = sizes.join(QStringLiteral(", "));
          }
        }
        break;
      }
      case Action::RemoveShapeless: {
        const std::optional<Ingredient> out = output();
        if (!out) return;
        bool uncertain = false;
        std::vector<Ingredient> ings;
        if (c.args.size() > 1 && c.args[1].kind != Value::Kind::Null) {
          const auto list = listOf(c.args[1], &uncertain);
          if (!list) return;
          ings = *list;
        }
        const bool wildcard =
            c.args.size() > 2 && c.args[2].kind == Value::Kind::Bool && c.args[2].flag;
        h = m_.removeShapeless(*out, ings, wildcard);
        break;
      }
      case Action::RemoveByRecipeName: {
        if (c.args.empty() || c.args[0].kind != Value::Kind::String) return;
        if (!c.args[0].text.contains(u':')) {
          if (isNew(c))
            add(c, at(c, Severity::Warning, QStringLiteral("recipe-name-without-mod"),
                      {c.args[0].text}));
          return;
        }
        h = m_.removeByRecipeName(c.args[0].text);
        break;
      }
      case Action::RemoveByRegex:
        if (c.args.empty() || c.args[0].kind != Value::Kind::String) return;
        h = m_.removeByRegex(c.args[0].text);
        break;
      case Action::RemoveByMod:
        if (c.args.empty() || c.args[0].kind != Value::Kind::String) return;
        h = m_.removeByMod(c.args[0].text);
        break;
      case Action::RemoveByInput: {
        const std::optional<Ingredient> in = output();
        if (!in) return;
        h = m_.removeByInput(*in);
        break;
      }
      default: return;
    }
    if (!book_.summary().craftingListed) return;
    // Script recipes are added after every removal: no removal hits them.
    QStringList names;
    for (qsizetype i : h.recipes) {
      const QByteArrayView name = book_.name(book_.crafting(i));
      if (name.startsWith("crafttweaker:") || removed_[size_t(i)]) continue;
      if (isNew(c)) removed_[size_t(i)] = true;
      names.append(QString::fromUtf8(name));
    }
    if (!isNew(c)) return;
    if (names.isEmpty()) {
      if (hintKind.isEmpty()) {
        // What the pack has for that output, when anything.
        const std::optional<Ingredient> out = output();
        if (out && c.action != Action::RemoveByRecipeName && c.action != Action::RemoveByRegex &&
            c.action != Action::RemoveByMod) {
          QStringList has;
          for (const Stack& s : out->alternatives)
            if (s.type == Stack::Type::Item)
              for (qsizetype i : book_.byOutput(s.id)) {
                if (removed_[size_t(i)]) continue;  // gone by an earlier line
                const QString n = QString::fromUtf8(book_.name(book_.crafting(i)));
                if (!has.contains(n) && has.size() < 10) has.append(n);
              }
          if (!has.isEmpty()) {
            hintKind = QStringLiteral("has");
            hint = has.join(QStringLiteral(", "));
          }
        }
      }
      add(c, at(c, Severity::Warning, QStringLiteral("removes-nothing"), {hintKind, hint}));
      return;
    }
    QStringList args{h.certainty == Certainty::Will ? kWill : kMay, QString::number(names.size())};
    args += names;
    add(c, at(c, Severity::Info, QStringLiteral("removes"), args));
  }

  void furnaceRemoval(const Call& c) {
    if (!isNew(c) || !book_.summary().furnaceListed) return;
    const std::optional<Ingredient> out = ingredientOf(argument(c, 0));
    if (!out) return;
    std::optional<Ingredient> in;
    if (c.args.size() > 1) {
      in = ingredientOf(c.args[1]);
      if (!in) return;
    }
    const Hits h = m_.furnaceRemove(*out, in);
    if (h.recipes.empty()) {
      add(c, at(c, Severity::Warning, QStringLiteral("removes-nothing"), {QString(), QString()}));
      return;
    }
    QStringList args{kWill, QString::number(h.recipes.size())};
    for (qsizetype i : h.recipes)
      args.append(QStringLiteral("%1 ← %2").arg(
          QString::fromUtf8(book_.furnaceOutputText(book_.furnace(i))),
          QString::fromUtf8(book_.furnaceInputText(book_.furnace(i)))));
    add(c, at(c, Severity::Info, QStringLiteral("removes"), args));
  }

  struct NewGrid {
    const Call* call;
    std::vector<Ingredient> cells;
    int height, width;
    bool mirrored, uncertain;
  };

  void craftingAddition(const Call& c) {
    if (!isNew(c) || c.args.size() < 3) return;
    NewGrid g{&c, {}, 0, 0, c.action == Action::AddShapedMirrored, false};
    if (c.action == Action::AddShapeless) {
      const auto list = listOf(c.args[2], &g.uncertain);
      if (!list) return;
      g.cells = *list;
    } else {
      const std::optional<Grid> grid = gridOf(c.args[2]);
      if (!grid || grid->height == 0) return;
      g.cells = grid->cells;
      g.height = grid->height;
      g.width = grid->width;
      g.uncertain = grid->uncertain;
    }
    g.uncertain = g.uncertain || hasTag(g.cells) || c.args.size() > 3;  // functions, actions
    // The pack's recipes that stay.
    if (book_.summary().craftingListed && !packGridsStopped_) {
      // The recipes looked at for all new grids together: a multiple of the lists and lines.
      if (packGridBudget_ < 0)
        packGridBudget_ = kPackGridsPerEntry * qint64(eval_.calls.size() + book_.craftingCount()) +
                          kBaseGridComparisons;
      bool cutShort = false;
      const Hits h =
          m_.sameGrid(g.cells, g.height, g.width, g.mirrored, &packGridBudget_, &cutShort);
      if (cutShort) {
        // Told at the first line past it: from there on, new grids are not compared with the
        // pack's recipes.
        packGridsStopped_ = true;
        notFollowedAt(c.file, c.line, c.column, c.offset, QStringLiteral("grids"));
      }
      for (qsizetype i : h.recipes) {
        if (!kept(i)) continue;
        const QByteArrayView name = book_.name(book_.crafting(i));
        // The line's own recipe from the last start, when its name is unchanged.
        if (c.args[0].kind == Value::Kind::String &&
            craftTweakerName(c.args[0].text).toUtf8() == name)
          continue;
        if (ownUnnamed(c, i)) continue;
        const auto [file, line] = placeOf(name);
        const bool may = g.uncertain || h.certainty == Certainty::May;
        add(c, at(c, Severity::Warning, QStringLiteral("recipe-conflict"),
                  {may ? kMay : kWill, QString::fromUtf8(name), file, line}));
        break;  // one is enough to say the grid is taken
      }
    }
    // Other new lines before it: those that take an item of one of its slots (the slot they
    // are fewest for), and those whose slots cannot be told by item.
    for (const quint32 k : earlierGrids(g, c)) {
      const NewGrid& other = newGrids_[k];
      Certainty certainty = Certainty::Will;
      if (!m_.gridsMeet(g.cells, g.height, g.width, other.cells, other.height, other.width,
                        g.mirrored || other.mirrored, &certainty))
        continue;
      const bool may = g.uncertain || other.uncertain || certainty == Certainty::May;
      const QString otherName = other.call->args[0].kind == Value::Kind::String
                                    ? craftTweakerName(other.call->args[0].text)
                                    : QString();
      add(c, at(c, Severity::Warning, QStringLiteral("recipe-conflict"),
                {may ? kMay : kWill, otherName, files_[size_t(other.call->file)].name,
                 QString::number(other.call->line)}));
      break;
    }
    indexGrid(g);
    newGrids_.push_back(std::move(g));
  }

  // The plain items a slot takes, or none when it takes more than items can tell (an ore name,
  // "<*>", a liquid).
  static bool plainItems(const Ingredient& slot, std::vector<QByteArray>* ids) {
    for (const Stack& s : slot.alternatives) {
      if (s.type != Stack::Type::Item) return false;
      if (ids) ids->push_back(s.id);
    }
    return true;
  }

  void indexGrid(const NewGrid& g) {
    const quint32 k = quint32(newGrids_.size());
    std::vector<QByteArray> ids;
    bool loose = false;
    for (const Ingredient& cell : g.cells)
      if (!cell.empty() && !plainItems(cell, &ids)) loose = true;
    if (loose) looseGrids_.push_back(k);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const QByteArray& id : ids) gridsTaking_[id].push_back(k);
  }

  // The earlier new grids that may meet g, in their order. Past the budget of comparisons (a
  // multiple of the calls), none: the line is told as not followed.
  std::vector<quint32> earlierGrids(const NewGrid& g, const Call& c) {
    std::vector<quint32> out;
    if (newGrids_.empty() || gridsStopped_) return out;
    bool bestSet = false;
    size_t bestCount = 0;
    std::vector<QByteArray> bestIds;
    for (const Ingredient& cell : g.cells) {
      std::vector<QByteArray> ids;
      if (cell.empty() || !plainItems(cell, &ids)) continue;
      size_t count = 0;
      for (const QByteArray& id : ids) {
        const auto it = gridsTaking_.constFind(id);
        if (it != gridsTaking_.cend()) count += it->size();
      }
      if (!bestSet || count < bestCount) {
        bestSet = true;
        bestCount = count;
        bestIds = std::move(ids);
      }
    }
    if (bestSet) {
      for (const QByteArray& id : bestIds) {
        const auto it = gridsTaking_.constFind(id);
        if (it != gridsTaking_.cend()) out.insert(out.end(), it->begin(), it->end());
      }
      out.insert(out.end(), looseGrids_.begin(), looseGrids_.end());
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    } else {
      out.resize(newGrids_.size());
      for (size_t k = 0; k < out.size(); ++k) out[k] = quint32(k);
    }
    if (gridBudget_ < 0)
      gridBudget_ = kGridsPerCall * qint64(eval_.calls.size()) + kBaseGridComparisons;
    gridBudget_ -= qint64(out.size());
    if (gridBudget_ < 0) {
      // Told at the first line past it: from there on, new grids are not compared.
      gridsStopped_ = true;
      notFollowedAt(c.file, c.line, c.column, c.offset, QStringLiteral("grids"));
      return {};
    }
    return out;
  }

  // Outputs and tiers, which need no lists.
  void otherChecks(const Call& c) {
    if (!isNew(c)) return;
    int outputArg = -1;
    switch (c.action) {
      case Action::AddShaped:
      case Action::AddShapedMirrored:
      case Action::AddShapeless:
      case Action::ExtremeAddShaped:
      case Action::ExtremeAddShapeless: outputArg = 1; break;
      case Action::FurnaceAdd: outputArg = 0; break;
      case Action::TableAddShaped:
      case Action::TableAddShapedMirrored:
      case Action::TableAddShapeless: {
        const Value& first = argument(c, 0);
        outputArg = first.kind == Value::Kind::Ingredient ? 0 : 1;
        // The tier is an int: a text there is parsed when the line runs (the same finding as
        // the type checker's for a literal, and told once with it).
        if (first.kind == Value::Kind::String &&
            !check::parsesAsNumber(first.text, check::TypeKind::Int))
          add(c, atArgument(c, 0, files_[size_t(c.file)].text, Severity::Error,
                            QStringLiteral("not-a-number"),
                            {first.text, QStringLiteral("int"), QStringLiteral("tier")}));
        break;
      }
      default: return;
    }
    const Value& out = argument(c, size_t(outputArg));
    if (out.kind == Value::Kind::Ingredient)
      for (const Stack& s : out.ingredient.alternatives)
        if (s.type == Stack::Type::Ore) {
          add(c,
              at(c, Severity::Error, QStringLiteral("ore-as-output"), {QString::fromUtf8(s.id)}));
          break;
        }
  }

  // A slot as the key of the grids it is part of: its first matching stack, the stack a grid
  // that crafts the recipe can hold there, numbered from 1 (slots with the same stack share
  // the number); 0 when the lists cannot say (a special ingredient, an ore name without
  // members). *tagged: the stack has a tag.
  qint32 slotKey(const pack::CraftingRecipe& r, int k, bool* tagged) {
    const QByteArrayView text = book_.slotText(r, k);
    auto known = slotKeys_.constFind(text);
    if (known == slotKeys_.cend()) {
      QByteArray key;
      if (const std::optional<Stack> s = m_.firstStack(book_.slot(r, k))) {
        switch (s->type) {
          case Stack::Type::Item:
            key = 'i' + s->id + ':' + QByteArray::number(s->meta);
            if (!s->tag.isEmpty()) key += s->tag;
            break;
          case Stack::Type::Any: key = "*"; break;
          case Stack::Type::Liquid: key = 'l' + s->id; break;
          default: break;
        }
      }
      qint32 number = 0;
      if (!key.isEmpty()) {
        auto same = slotNumbers_.constFind(key);
        if (same == slotNumbers_.cend()) {
          same = slotNumbers_.insert(key, qint32(slotTagged_.size()) + 1);
          slotTagged_.push_back(key.contains('{'));
        }
        number = *same;
      }
      known = slotKeys_.insert(text, number);
    }
    if (*known > 0 && slotTagged_[size_t(*known - 1)]) *tagged = true;
    return *known;
  }

  // Pairs of the pack's recipes that craft from the same grid now and keep doing so after the
  // new lines. Each recipe gets a key per kind of grid: a shaped recipe the slots' keys in their
  // places (and those of its mirror image), every recipe the sorted keys of its filled slots;
  // two recipes with one key craft from the grid the key shows. Grouping by key keeps the cost
  // linear in the lists; each later recipe of a group is paired with its first.
  void packPairs() {
    if (!book_.summary().craftingListed) return;
    struct Keys {
      qsizetype recipe;
      QByteArray places, mirrored, items;  // the numbers' bytes
      bool tagged;
    };
    const auto bytesOf = [](const std::vector<qint32>& numbers) {
      return QByteArray(reinterpret_cast<const char*>(numbers.data()),
                        qsizetype(numbers.size() * sizeof(qint32)));
    };
    std::vector<Keys> keys;
    QHash<check::BytesKey, std::vector<size_t>> byPlaces, byItems;  // shaped; shapeless
    std::vector<qint32> cells, filled, places, mirrored;
    for (qsizetype i = 0; i < book_.craftingCount(); ++i) {
      if (!kept(i)) continue;
      const pack::CraftingRecipe& r = book_.crafting(i);
      cells.clear();
      bool known = true, tagged = false;
      for (int k = 0; k < r.slotCount && known; ++k) {
        if (book_.slotText(r, k).isEmpty()) {
          cells.push_back(0);  // an empty cell
          continue;
        }
        cells.push_back(slotKey(r, k, &tagged));
        known = cells.back() > 0;
      }
      filled.clear();
      for (const qint32 c : cells)
        if (c > 0) filled.push_back(c);
      // A special recipe class prints as a near-empty line: nothing to compare.
      if (!known || filled.empty()) continue;
      std::sort(filled.begin(), filled.end());
      Keys k{i, {}, {}, bytesOf(filled), tagged};
      if (r.shaped && r.width > 0 && cells.size() == size_t(r.height) * r.width) {
        places.assign({r.height, r.width});
        mirrored.assign({r.height, r.width});
        for (int y = 0; y < r.height; ++y)
          for (int x = 0; x < r.width; ++x) {
            places.push_back(cells[size_t(y * r.width + x)]);
            mirrored.push_back(cells[size_t(y * r.width + (r.width - 1 - x))]);
          }
        k.places = bytesOf(places);
        k.mirrored = bytesOf(mirrored);
        byPlaces[std::min(k.places, k.mirrored)].push_back(keys.size());
      } else {
        byItems[k.items].push_back(keys.size());
      }
      keys.push_back(std::move(k));
    }
    // Told in the lists' order, whatever the order of the groups.
    struct Pair {
      qsizetype a, b;
      bool uncertain;
      bool operator<(const Pair& o) const { return std::tie(a, b) < std::tie(o.a, o.b); }
    };
    std::vector<Pair> pairs;
    const auto pair = [&](const Keys& first, const Keys& later) {
      // The lists show no mirrored flags: a grid that fits only as the mirror image may.
      const bool mirrorOnly =
          !first.places.isEmpty() && !later.places.isEmpty() && first.places != later.places;
      pairs.push_back({std::min(first.recipe, later.recipe), std::max(first.recipe, later.recipe),
                       mirrorOnly || first.tagged || later.tagged});
    };
    for (const auto& group : std::as_const(byPlaces))
      for (size_t j = 1; j < group.size(); ++j) pair(keys[group[0]], keys[group[j]]);
    for (const auto& group : std::as_const(byItems))
      for (size_t j = 1; j < group.size(); ++j) pair(keys[group[0]], keys[group[j]]);
    // A shapeless recipe takes its items in any places: a shaped grid of them crafts it too.
    for (const Keys& k : keys) {
      if (k.places.isEmpty()) continue;
      const auto group = byItems.constFind(k.items);
      if (group != byItems.cend()) pair(keys[group->front()], k);
    }
    std::sort(pairs.begin(), pairs.end());
    for (const Pair& p : pairs) packPair(p.a, p.b, p.uncertain);
  }

  // Tells one pair: at the line of a script's own recipe when one is found, else as the pack's.
  void packPair(qsizetype a, qsizetype b, bool uncertain) {
    if (a > b) std::swap(a, b);
    const QByteArrayView nameA = book_.name(book_.crafting(a));
    const QByteArrayView nameB = book_.name(book_.crafting(b));
    const Call* callA = callOf(nameA);
    const Call* callB = callOf(nameB);
    // A line changed since the last start: its recipe will be the new one, judged as a new line.
    if ((callA && isNew(*callA)) || (callB && isNew(*callB))) return;
    const auto conditions = [](const Call* c) {
      if (!c) return false;
      for (const Value& v : c->args)
        if (v.uncertain) return true;
      return c->args.size() > 3;  // a recipe function or action
    };
    // A script's recipe the lists show without its transformers, conditions or functions.
    const bool unseen = (nameA.startsWith("crafttweaker:") && (!callA || conditions(callA))) ||
                        (nameB.startsWith("crafttweaker:") && (!callB || conditions(callB)));
    const QString certainty = uncertain || unseen ? kMay : kWill;
    if (const Call* place = callB ? callB : callA) {
      const QByteArrayView other = place == callB ? nameA : nameB;
      const auto [file, line] = placeOf(other);
      add(*place, at(*place, Severity::Warning, QStringLiteral("recipe-conflict"),
                     {certainty, QString::fromUtf8(other), file, line}));
      return;
    }
    Problem p;
    p.line = 0;
    p.column = 0;
    p.offset = 0;
    p.severity = Severity::Warning;
    p.kind = QStringLiteral("pack-conflict");
    p.args = {certainty, QString::fromUtf8(nameA), QString::fromUtf8(nameB)};
    out_.packProblems.push_back(std::move(p));
  }

  // The last start's counts of removals that removed nothing, at the removal they name: the
  // count line of that kind naming that output in the order the game ran them is the removal
  // of that kind with that output in the same order.
  void zeroCounts() {
    const auto sameOutput = [](const Ingredient& a, const Ingredient& b) {
      if (a.alternatives.size() != b.alternatives.size()) return false;
      for (qsizetype i = 0; i < a.alternatives.size(); ++i) {
        const Stack &x = a.alternatives[i], &y = b.alternatives[i];
        if (x.type != y.type || x.id != y.id || x.meta != y.meta) return false;
      }
      return true;
    };
    for (const pack::RecipeBook::ZeroCount& z : book_.zeroCounts()) {
      Problem p;
      p.line = 0;
      p.column = 0;
      p.offset = 0;
      p.severity = Severity::Info;
      p.kind = QStringLiteral("game-reported");
      p.args = {z.message};
      Ingredient named;
      const Call* found = nullptr;
      if (!z.named.isEmpty() && pack::parseIngredient(z.named.toUtf8(), named)) {
        const Action action = z.furnace ? Action::FurnaceRemove : Action::RemoveShaped;
        int seen = 0;
        for (const Call& c : eval_.calls) {
          if (c.action != action || c.args.empty() || c.args[0].kind != Value::Kind::Ingredient ||
              !sameOutput(c.args[0].ingredient, named))
            continue;
          if (seen++ == z.ordinal) {
            found = &c;
            break;
          }
        }
      }
      if (!found) {
        out_.packProblems.push_back(std::move(p));
        continue;
      }
      Problem placed = at(*found, Severity::Info, p.kind, p.args);
      add(*found, std::move(placed));
    }
  }

  const pack::Snapshot& pack_;
  const pack::RecipeBook& book_;
  const Matcher m_;
  const std::vector<ScriptInput>& files_;
  const bool wholeFolder_;
  const bool thePack_;
  QHash<check::BytesView, qint32> slotKeys_;    // slotKey() by the slot's text in the lists
  QHash<check::BytesKey, qint32> slotNumbers_;  // by the stack's key
  std::vector<bool> slotTagged_;                // by the number less one
  QHash<QByteArray, const Call*> adders_;
  bool addersIndexed_ = false;
  Evaluation eval_;
  Analysis out_;
  std::vector<bool> removed_;
  QSet<QString> addedNames_;
  QSet<QByteArray> oldOutputs_;  // outputs of the additions that ran at the last start
  std::vector<NewGrid> newGrids_;
  QHash<QByteArray, std::vector<quint32>> gridsTaking_;  // item id: the new grids taking it
  std::vector<quint32> looseGrids_;                      // new grids with a slot no item id tells
  static constexpr qint64 kGridsPerCall = 16;
  static constexpr qint64 kPackGridsPerEntry = 4;  // for each call and each recipe of the lists
  static constexpr qint64 kBaseGridComparisons = 100000;
  qint64 gridBudget_ = -1;  // comparisons of new grids left; -1 before the first
  bool gridsStopped_ = false;
  qint64 packGridBudget_ = -1;  // the pack's recipes new grids may still be compared with
  bool packGridsStopped_ = false;
};

}  // namespace

Analysis analyse(const pack::Snapshot& pack, const std::vector<ScriptInput>& files,
                 bool wholeFolder, bool thePack) {
  return Analyser(pack, files, wholeFolder, thePack).run();
}

std::vector<Problem> gameReported(const pack::Snapshot& pack, const QString& relative,
                                  const QString& text) {
  std::vector<Problem> out;
  for (const pack::RecipeBook::GameReport& r : pack.recipes().gameReports()) {
    if (r.file.compare(relative, Qt::CaseInsensitive) != 0) continue;
    Problem p;
    p.line = std::max(1, r.line);
    // The line's first character; past the text when the file has fewer lines now.
    qsizetype offset = 0;
    for (int l = 1; l < p.line && offset >= 0; ++l) {
      offset = text.indexOf(u'\n', offset);
      if (offset >= 0) ++offset;
    }
    p.offset = offset < 0 ? text.size() : offset;
    const qsizetype end = text.indexOf(u'\n', p.offset);
    p.length = std::max<qsizetype>(1, (end < 0 ? text.size() : end) - p.offset);
    p.severity = r.error ? Severity::Error : Severity::Warning;
    p.kind = QStringLiteral("game-reported");
    p.args = {r.message};
    out.push_back(std::move(p));
  }
  return out;
}

FolderAnalysis analyseFolder(const pack::Snapshot& pack, std::vector<ScriptInput> files,
                             const QStringList& relative, bool preview) {
  FolderAnalysis out;
  const pack::RecipeBook& book = pack.recipes();
  // The scripts as the last start ran them, when they were kept.
  const pack::ScriptCopies copies =
      preview || pack.gameFolder().isEmpty()
          ? pack::ScriptCopies()
          : pack::ScriptCopies::open(pack::keptListsFolder(pack.gameFolder()), pack.gameFolder());
  for (size_t i = 0; i < files.size(); ++i) {
    const QString name = relative.value(qsizetype(i));
    // A file the last start did not run is new as a whole.
    if (preview || !book.loadedScripts().contains(name)) continue;
    files[i].allNew = false;
    if (const std::optional<QByteArray> ran = copies.read(name)) {
      files[i].newLines = addedLines(check::decodeAsTheGame(*ran), files[i].text);
    } else {
      // Ran, but as what is not known: its lines count as run.
      files[i].newLines.assign(size_t(files[i].text.count(u'\n') + 1), false);
      ++out.unknown;
    }
  }
  const bool wholeFolder = !preview && !book.loadedScripts().isEmpty() &&
                           std::all_of(book.loadedScripts().begin(), book.loadedScripts().end(),
                                       [&](const QString& s) { return relative.contains(s); });
  Analysis a = analyse(pack, files, wholeFolder, !preview);
  out.problems = std::move(a.problems);
  out.packProblems = std::move(a.packProblems);
  if (!preview)
    for (size_t i = 0; i < files.size(); ++i)
      for (Problem& p : gameReported(pack, relative.value(qsizetype(i)), files[i].text))
        out.problems[i].push_back(std::move(p));
  for (auto& list : out.problems)
    std::stable_sort(list.begin(), list.end(),
                     [](const Problem& a, const Problem& b) { return a.offset < b.offset; });
  return out;
}

int removalCount(const pack::Snapshot& pack, const QString& line) {
  if (!pack.recipes().summary().craftingListed) return -1;
  const Analysis a = analyse(pack, {ScriptInput{QStringLiteral("-"), line}});
  for (const Problem& p : a.problems.front()) {
    if (p.kind == QLatin1String("removes")) return p.args.value(1).toInt();
    if (p.kind == QLatin1String("removes-nothing")) return 0;
  }
  return -1;
}

}  // namespace tf::effects
