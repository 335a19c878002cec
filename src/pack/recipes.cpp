/*
 * Reads the crafting and furnace lists, the ore dictionary and the game's script reports out of
 * crafttweaker.log lines, and answers lookups on them. RecipeListReader::line takes the log one
 * line at a time and passes recipe lines to CraftingList::add and FurnaceList::add, which check
 * each call's shape once, copy its text into a TextPool and keep only offsets into that text.
 * After the last line, takeCopies and then finish must run to hand the complete copies and the ore
 * names to the RecipeBook. The book parses slots from the kept text only when asked, and builds
 * its output, name and slot indexes once under std::call_once on first use.
 */
#include "pack/recipes.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "pack/pack.h"

namespace tf::pack {

namespace {

// Deeper nesting than this is no recipe line.
constexpr int kMaxNesting = 64;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips only spaces and tabs, so a '\r' or other whitespace stays in the view: "  <a>\t" gives
// "<a>". An all-blank input gives an empty view.
QByteArrayView trim(QByteArrayView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.sliced(b, e - b);
}

// A plain byte comparison against a NUL-terminated prefix, with no case folding; a view shorter
// than the prefix is never a match.
bool startsWith(QByteArrayView s, const char* prefix) {
  const qsizetype n = qsizetype(std::strlen(prefix));
  return s.size() >= n && std::memcmp(s.data(), prefix, size_t(n)) == 0;
}

// The index just past a string that starts at i (a quote), or -1 when it is not closed.
qsizetype skipString(QByteArrayView s, qsizetype i) {
  // The opening character, ' or ", is the only quote that can close the string. A backslash skips
  // the character after it: in `"a\"b" x` from 0, the escaped quote at 3 is passed over and 6 is
  // returned. A backslash at the very end steps past the text, so -1 follows.
  const char quote = s[i];
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == quote)
      return i + 1;
  }
  return -1;
}

// The index of the closer that matches the opener at i, or -1.
qsizetype closing(QByteArrayView s, qsizetype i) {
  // Expected closers are kept on a fixed stack of kMaxNesting, so deeper text fails instead of
  // overflowing.
  char stack[kMaxNesting];
  int depth = 0;
  while (i < s.size()) {
    const char c = s[i];
    // Quoted text is skipped whole, so a ')' or '>' inside a string never closes anything.
    if (c == '"' || c == '\'') {
      i = skipString(s, i);
      if (i < 0) return -1;
      continue;
    }
    // A bracket is skipped whole up to its first '>'. When the opener at i is itself '<' (depth
    // 0), that '>' is the answer.
    if (c == '<') {
      const qsizetype close = s.indexOf('>', i + 1);
      if (close < 0) return -1;
      if (depth == 0) return close;
      i = close + 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      // Refusing the 65th level keeps the write inside stack.
      if (depth == kMaxNesting) return -1;
      stack[depth++] = c == '(' ? ')' : c == '[' ? ']' : '}';
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0 || stack[depth - 1] != c) return -1;
      // Reaching depth 0 again means the opener at i has met its closer: "(a[b])x" from 0 returns
      // 5. A mismatched closer such as "(]" gives -1.
      if (--depth == 0) return i;
    }
    ++i;
  }
  return -1;
}

// At most nine digits, so the value stays below 999,999,999 and cannot overflow an int. Signs,
// blanks inside the number and an empty text are refused; blanks around it are trimmed.
bool parseInt(QByteArrayView s, int* out) {
  s = trim(s);
  if (s.isEmpty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

// One alternative: a bracket with its suffixes, or odd text.
bool parseOne(QByteArrayView t, Stack& out) {
  // Text that is not a bracket, such as a variable name, is kept verbatim as an Other stack, so it
  // still counts as one alternative.
  t = trim(t);
  if (!startsWith(t, "<")) {
    out = Stack{};
    out.type = Stack::Type::Other;
    out.id = t.toByteArray();
    return true;
  }
  const qsizetype close = t.indexOf('>');
  if (close < 0) return false;
  // Only the text between '<' and the first '>' is the bracket. Everything after it must be a
  // chain of ".method(...)" suffixes, optionally ended by "* N".
  out = parseBracketStack(t.sliced(1, close - 1));
  QByteArrayView rest = trim(t.sliced(close + 1));
  while (!rest.isEmpty()) {
    // "* N" ends the stack: "<minecraft:wool:3> * 2" gives count 2 and sized. The whole rest must
    // be digits, so nothing may follow the count.
    if (rest[0] == '*') {
      int n = 0;
      if (!parseInt(rest.sliced(1), &n)) return false;
      out.count = n;
      out.sized = true;
      break;
    }
    if (rest[0] != '.') return false;
    const qsizetype open = rest.indexOf('(');
    if (open < 0) return false;
    // closing() is used so that a suffix's argument may hold nested brackets and strings, as in
    // ".withTag({a:[1,2]})".
    const qsizetype end = closing(rest, open);
    if (end < 0) return false;
    // The method name is the text between the '.' and the first '('. Only withTag and anyDamage
    // change the stack; the tag is kept as its trimmed source text.
    const QByteArrayView method = rest.sliced(1, open - 1);
    if (method == "withTag")
      out.tag = trim(rest.sliced(open + 1, end - open - 1)).toByteArray();
    else if (method == "anyDamage")
      out.meta = kAnyMeta;
    // Other suffixes (transformers, conditions) do not change what matches.
    rest = trim(rest.sliced(end + 1));
  }
  return true;
}

}  // namespace

// Cuts text at every separator that lies outside strings, brackets and (), [] or {} nesting; the
// parts are views into text. "<a>|(<b>|<c>)" split on '|' gives "<a>" and "(<b>|<c>)". An empty
// text gives one empty part, and a trailing separator gives an empty last part.
bool splitTopLevel(QByteArrayView text, char separator, std::vector<QByteArrayView>& parts) {
  parts.clear();
  char stack[kMaxNesting];
  int depth = 0;
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = skipString(text, i);
      if (i < 0) return false;
      continue;
    }
    // Brackets are skipped whole unless '<' is itself the separator, since a skipped '<' could
    // otherwise never split.
    if (c == '<' && separator != '<') {
      const qsizetype close = text.indexOf('>', i + 1);
      if (close < 0) return false;
      i = close + 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (depth == kMaxNesting) return false;
      stack[depth++] = c == '(' ? ')' : c == '[' ? ']' : '}';
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0 || stack[depth - 1] != c) return false;
      --depth;
    } else if (c == separator && depth == 0) {
      parts.push_back(text.sliced(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  // Unclosed nesting, like an unclosed string or bracket or a mismatched closer, refuses the whole
  // text. In that case parts may already hold the earlier pieces.
  if (depth != 0) return false;
  parts.push_back(text.sliced(start));
  return true;
}

// inside is the text between '<' and '>', without the brackets.
Stack parseBracketStack(QByteArrayView inside) {
  Stack s;
  inside = trim(inside);
  if (inside == "*") {
    s.type = Stack::Type::Any;
    return s;
  }
  if (startsWith(inside, "ore:")) {
    s.type = Stack::Type::Ore;
    s.id = inside.sliced(4).toByteArray();
    return s;
  }
  // "liquid:" and "fluid:" both become Liquid; the id is everything after the first colon.
  if (startsWith(inside, "liquid:") || startsWith(inside, "fluid:")) {
    s.type = Stack::Type::Liquid;
    s.id = inside.sliced(inside.indexOf(':') + 1).toByteArray();
    return s;
  }
  if (startsWith(inside, "item:")) inside = inside.sliced(5);
  // These kinds keep the type a default Stack has, and their id keeps the prefix.
  for (const char* other : {"entity:", "gas:", "blockstate:", "block:"})
    if (startsWith(inside, other)) {
      s.id = inside.toByteArray();
      return s;
    }
  s.type = Stack::Type::Item;
  const qsizetype first = inside.indexOf(':');
  const qsizetype second = first < 0 ? -1 : inside.indexOf(':', first + 1);
  // With fewer than two colons the whole text is the id: "minecraft:stone" or a bare "stone", and
  // the meta stays at its default.
  if (second < 0) {
    s.id = inside.toByteArray();
    return s;
  }
  // "minecraft:wool:14" gives id "minecraft:wool" and meta 14, and a trailing ":*" gives kAnyMeta.
  // A third part that is neither, as in "a:b:c", turns the stack into Other with the whole text as
  // its id.
  s.id = inside.first(second).toByteArray();
  const QByteArrayView meta = inside.sliced(second + 1);
  int m = 0;
  if (meta == "*")
    s.meta = kAnyMeta;
  else if (parseInt(meta, &m))
    s.meta = m;
  else
    s.type = Stack::Type::Other, s.id = inside.toByteArray();
  return s;
}

// Clears out first, so a failed parse may leave only the alternatives read before the failure.
bool parseIngredient(QByteArrayView text, Ingredient& out) {
  out.alternatives.clear();
  text = trim(text);
  // "(<a> | <b>)": alternatives in parentheses.
  while (startsWith(text, "(") && closing(text, 0) == text.size() - 1)
    text = trim(text.sliced(1, text.size() - 2));
  // An empty text is refused. "null" is accepted with no alternatives, which marks an empty slot.
  if (text.isEmpty() || text == "null") return !text.isEmpty();
  std::vector<QByteArrayView> alternatives;
  if (!splitTopLevel(text, '|', alternatives)) return false;
  for (QByteArrayView a : alternatives) {
    Stack s;
    if (!parseOne(a, s)) return false;
    out.alternatives.append(std::move(s));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The book

QList<QByteArray> RecipeBook::oreMembers(QByteArrayView ore) const {
  // oreTexts_ entries hold a pool offset in the high 32 bits and a length in the low 32 bits, and
  // an ore's members are its count entries from first on. fromRawData copies nothing, so the
  // returned arrays point into orePool_ and are valid only while the pool is unchanged.
  QList<QByteArray> out;
  const auto it = ores_.constFind(ore);
  if (it == ores_.cend()) return out;
  out.reserve(it->count);
  for (quint32 i = it->first; i < it->first + it->count; ++i)
    out.append(QByteArray::fromRawData(orePool_.constData() + (oreTexts_[i] >> 32),
                                       qsizetype(oreTexts_[i] & 0xFFFFFFFF)));
  return out;
}

// The output id, meta, count and tag were located by CraftingList::add. The stack points into the
// recipe's pooled text without copying, and is marked sized only for counts above 1.
Stack RecipeBook::output(const CraftingRecipe& r) const {
  Stack s;
  s.type = Stack::Type::Item;
  s.id = QByteArray::fromRawData(r.text + r.outAt, r.outSize);
  s.meta = r.meta;
  s.count = r.count;
  s.sized = r.count > 1;
  if (r.tagSize > 0) s.tag = QByteArray::fromRawData(r.text + r.tagAt, r.tagSize);
  return s;
}

namespace {

// A recipe's slots split out of its grid: row after row for shaped recipes (shorter rows
// padded with empty slots), empty views for null. The grid was checked when the recipe was
// read, so the splits hold.
void splitSlots(const CraftingRecipe& r, std::vector<QByteArrayView>& cellTexts) {
  // gridAt/gridSize cover the grid with its outer brackets, which are dropped here. For shaped
  // recipes each row's own brackets are dropped too. With width 2, "[[<a>, <b>], [<c>]]" gives a,
  // b, c, empty; shapeless "[<a>, null]" gives a, empty.
  cellTexts.clear();
  const QByteArrayView grid(r.text + r.gridAt, r.gridSize);
  const QByteArrayView inner = trim(grid.sliced(1, grid.size() - 2));
  if (inner.isEmpty()) return;
  std::vector<QByteArrayView> rows, cells;
  splitTopLevel(inner, ',', rows);
  const auto add = [&](QByteArrayView cell) {
    cell = trim(cell);
    cellTexts.push_back(cell == "null" ? QByteArrayView() : cell);
  };
  if (!r.shaped) {
    for (QByteArrayView cell : rows) add(cell);
    return;
  }
  for (QByteArrayView row : rows) {
    row = trim(row);
    splitTopLevel(trim(row.sliced(1, row.size() - 2)), ',', cells);
    for (QByteArrayView cell : cells) add(cell);
    // Pads short rows so that cell i sits at row i / width, column i % width.
    for (size_t k = cells.size(); k < r.width; ++k) cellTexts.emplace_back();
  }
}

}  // namespace

// Out-of-range slots give an empty view, as an empty slot does.
QByteArrayView RecipeBook::slotText(const CraftingRecipe& r, int i) const {
  if (i < 0 || i >= r.slotCount) return {};
  // The last recipe split on this thread, told by its list's serial number (never reused):
  // callers walk a recipe's cellTexts one after another.
  thread_local quint64 splitList = 0;
  // The recipe's address alone is not enough: a freed list's recipe may share an address with a
  // new one. The serial, which nextSerial never gives out as 0, tells lists apart, and the initial
  // 0 never matches a list.
  thread_local const CraftingRecipe* splitRecipe = nullptr;
  thread_local std::vector<QByteArrayView> cellTexts;
  if (!crafting_ || splitList != crafting_->serial_ || splitRecipe != &r) {
    splitSlots(r, cellTexts);
    splitList = crafting_ ? crafting_->serial_ : 0;
    splitRecipe = &r;
  }
  // A row shorter than the rest has already been padded, so an index below slotCount falls within
  // cellTexts.
  return size_t(i) < cellTexts.size() ? cellTexts[size_t(i)] : QByteArrayView();
}

Ingredient RecipeBook::slot(const CraftingRecipe& r, int i) const {
  Ingredient out;
  const QByteArrayView text = slotText(r, i);
  // Slot text that does not parse becomes one Other alternative holding the raw text, so the slot
  // still counts as holding something.
  if (!text.isEmpty() && !parseIngredient(text, out)) {
    out.alternatives = {Stack{Stack::Type::Other, text.toByteArray()}};
  }
  return out;
}

Ingredient RecipeBook::furnaceOutput(const FurnaceRecipe& r) const {
  Ingredient out;
  // FurnaceList::add refused recipes whose output or input does not parse to at least one
  // alternative.
  parseIngredient(furnaceOutputText(r), out);
  return out;
}

Ingredient RecipeBook::furnaceInput(const FurnaceRecipe& r) const {
  Ingredient out;
  parseIngredient(furnaceInputText(r), out);
  return out;
}

namespace {

// The range of an index sorted by some key that equals the key.
template <typename KeyOf>
std::vector<qsizetype> lookup(const std::vector<quint32>& order, QByteArrayView key,
                              const KeyOf& keyOf) {
  // std::equal_range calls the comparator both as (element, key) and as (key, element). The if
  // constexpr tells which argument is the quint32 recipe index and which is the key, so that the
  // key is only compared with keyOf of the index.
  const auto range =
      std::equal_range(order.begin(), order.end(), key, [&](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, quint32>)
          return keyOf(a) < b;
        else
          return a < keyOf(b);
      });
  std::vector<qsizetype> out;
  for (auto it = range.first; it != range.second; ++it) out.push_back(qsizetype(*it));
  // Returned in recipe order, ascending.
  std::sort(out.begin(), out.end());
  return out;
}

QByteArrayView outputOf(const CraftingRecipe& r) { return {r.text + r.outAt, r.outSize}; }
QByteArrayView nameOf(const CraftingRecipe& r) { return {r.text + r.nameAt, r.nameSize}; }

}  // namespace

// Both orders are built once per list under its sorted_ flag, so concurrent first lookups do not
// race. stable_sort keeps recipes with equal keys in list order.
const CraftingList& RecipeBook::sortedCrafting() const {
  const CraftingList& list = *crafting_;
  std::call_once(list.sorted_, [&list] {
    const auto sorted = [&](auto keyOf) {
      std::vector<quint32> order(list.recipes_.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
      std::stable_sort(order.begin(), order.end(), [&](quint32 x, quint32 y) {
        return keyOf(list.recipes_[x]) < keyOf(list.recipes_[y]);
      });
      return order;
    };
    list.byOutput_ = sorted(outputOf);
    list.byName_ = sorted(nameOf);
  });
  return list;
}

std::vector<qsizetype> RecipeBook::byOutput(QByteArrayView registryName) const {
  if (!crafting_) return {};
  const CraftingList& list = sortedCrafting();
  return lookup(list.byOutput_, registryName,
                [&list](quint32 i) { return outputOf(list.recipes_[i]); });
}

// Several recipes may share a name; the one listed first is returned, or -1 when none matches or
// no crafting list was read.
qsizetype RecipeBook::byName(QByteArrayView name) const {
  if (!crafting_) return -1;
  const CraftingList& list = sortedCrafting();
  const std::vector<qsizetype> hits =
      lookup(list.byName_, name, [&list](quint32 i) { return nameOf(list.recipes_[i]); });
  return hits.empty() ? -1 : hits.front();
}

// An estimate: each ore hash slot is counted as a key view, its members' range and 8 bytes of
// overhead.
qsizetype RecipeBook::heldBytes() const {
  qsizetype bytes =
      (crafting_ ? crafting_->heldBytes() : 0) + (furnace_ ? furnace_->heldBytes() : 0);
  bytes += orePool_.capacity() + qsizetype(oreTexts_.capacity() * sizeof(quint64)) +
           ores_.capacity() * qsizetype(sizeof(QByteArrayView) + sizeof(OreMembers) + 8);
  return bytes;
}

// Files each crafting recipe under the item registry names and the ore names its slots take. A
// recipe whose slot holds anything else (a wildcard, odd text, another kind), or that has no slots
// at all, goes into byAnything_, because no registry name can rule it out.
void RecipeBook::buildSlotIndex() const {
  QHash<check::BytesKey, quint32> oreIndex;
  std::vector<QByteArray> oreNames;
  std::vector<QByteArray> ids, ores;  // one recipe's, reused
  for (qsizetype i = 0; i < craftingCount(); ++i) {
    const CraftingRecipe& r = crafting(i);
    ids.clear();
    ores.clear();
    bool anything = false;
    for (int k = 0; k < r.slotCount; ++k) {
      for (Stack& s : slot(r, k).alternatives) {
        if (s.type == Stack::Type::Item)
          ids.push_back(std::move(s.id));
        else if (s.type == Stack::Type::Ore)
          ores.push_back(std::move(s.id));
        else
          anything = true;
      }
    }
    if (r.slotCount == 0) anything = true;  // a special recipe class
    // Repeats within one recipe are removed, so a recipe appears at most once in each item's or
    // ore's list. Since i rises, every list ends up in ascending recipe order.
    for (auto* list : {&ids, &ores}) {      // each once
      std::sort(list->begin(), list->end());
      list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    for (const QByteArray& id : ids) byItem_[id].push_back(quint32(i));
    for (const QByteArray& ore : ores) {
      auto at = oreIndex.constFind(ore);
      // Ore names are numbered in the order they are first met in a slot, and byOre_ grows
      // alongside so that the number indexes it.
      if (at == oreIndex.cend()) {
        at = oreIndex.insert(ore, quint32(oreNames.size()));
        oreNames.push_back(ore);
        byOre_.emplace_back();
      }
      byOre_[*at].push_back(quint32(i));
    }
    if (anything) byAnything_.push_back(quint32(i));
  }
  // Each ore name in a slot under its members, its members read once.
  for (quint32 o = 0; o < quint32(oreNames.size()); ++o) {
    // Members are reduced to registry names, so "minecraft:wool:3" files the ore under
    // "minecraft:wool". The set lists each ore once per registry name, and o rising keeps each
    // oresOf_ list ascending.
    QSet<QByteArray> members;
    for (const QByteArray& m : oreMembers(oreNames[o])) members.insert(parseBracketStack(m).id);
    for (const QByteArray& id : members) oresOf_[id].push_back(o);
  }
}

std::vector<quint32> RecipeBook::oresTaking(const std::vector<QByteArray>& registryNames) const {
  // Each item's list is sorted and without repeats: the lists are merged pairwise, round by
  // round, then the ore names two items share are dropped.
  std::vector<quint32> ores;
  // runs holds the start of each item's list plus the end: {0, 2, 3, 5} means three lists.
  std::vector<size_t> runs{0};  // where each list starts, and the end
  for (const QByteArray& id : registryNames) {
    const auto it = oresOf_.constFind(id);
    if (it == oresOf_.cend() || it->empty()) continue;
    ores.insert(ores.end(), it->begin(), it->end());
    runs.push_back(ores.size());
  }
  // With lists [1,4], [2], [1,3]: ores is [1,4,2,1,3] and runs {0,2,3,5}. The first round merges
  // the first two lists into [1,2,4] and carries the third over, giving runs {0,3,5}. The next
  // round gives [1,1,2,3,4], and unique leaves [1,2,3,4].
  while (runs.size() > 2) {
    std::vector<size_t> merged{0};
    for (size_t r = 0; r + 1 < runs.size(); r += 2) {
      const size_t end = r + 2 < runs.size() ? runs[r + 2] : runs[r + 1];
      if (r + 2 < runs.size())
        std::inplace_merge(ores.begin() + qsizetype(runs[r]), ores.begin() + qsizetype(runs[r + 1]),
                           ores.begin() + qsizetype(end));
      merged.push_back(end);
    }
    runs = std::move(merged);
  }
  ores.erase(std::unique(ores.begin(), ores.end()), ores.end());
  return ores;
}

// Recipes taking any of the items, either directly or through an ore name that lists one of them,
// as one ascending list without repeats. Recipes in takingAnything are not included.
std::vector<quint32> RecipeBook::taking(const std::vector<QByteArray>& registryNames) const {
  std::call_once(slotIndexBuilt_, [this] { buildSlotIndex(); });
  std::vector<quint32> out;
  for (const QByteArray& id : registryNames) {
    const auto it = byItem_.constFind(id);
    if (it != byItem_.cend()) out.insert(out.end(), it->begin(), it->end());
  }
  for (const quint32 ore : oresTaking(registryNames))
    out.insert(out.end(), byOre_[ore].begin(), byOre_[ore].end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Adds up the list sizes without removing repeats: a recipe that takes two of the items, or takes
// one both directly and through an ore, is counted for each, so the count can exceed
// taking(...).size().
size_t RecipeBook::takingCount(const std::vector<QByteArray>& registryNames) const {
  std::call_once(slotIndexBuilt_, [this] { buildSlotIndex(); });
  size_t count = 0;
  for (const QByteArray& id : registryNames) {
    const auto it = byItem_.constFind(id);
    if (it != byItem_.cend()) count += it->size();
  }
  for (const quint32 ore : oresTaking(registryNames)) count += byOre_[ore].size();
  return count;
}

const std::vector<quint32>& RecipeBook::takingAnything() const {
  std::call_once(slotIndexBuilt_, [this] { buildSlotIndex(); });
  return byAnything_;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// "a/b.zs:12" at the start of text: the file, the line and what follows.
bool scriptPlace(QByteArrayView text, QString* file, int* line, QByteArrayView* rest) {
  const qsizetype zs = text.indexOf(".zs:");
  if (zs <= 0) return false;
  qsizetype i = zs + 4, digits = 0;
  int n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9) {
    n = n * 10 + (text[i] - '0');
    ++i, ++digits;
  }
  if (digits == 0) return false;
  *file = QString::fromUtf8(text.first(zs + 3)).trimmed().replace(u'\\', u'/');
  *line = n;
  *rest = text.sliced(i);
  return !file->contains(u' ');
}

}  // namespace

void RecipeListReader::gameReport(QByteArrayView l) {
  std::vector<RecipeBook::GameReport>& reports = book_.reports_;
  if (!startsWith(l, "[")) {
    // A line that continues the last report: a stack trace's script frame gives the line of an
    // error while running; other lines (the overloads of a call) belong to its message.
    if (continuation_ < 0 || size_t(continuation_) >= reports.size()) return;
    RecipeBook::GameReport& r = reports[size_t(continuation_)];
    const qsizetype frame = l.indexOf(".__script__(");
    if (frame >= 0) {
      QString file;
      int line = 0;
      QByteArrayView rest;
      // A "__script__(a.zs:12)" frame gives the line only to a report that has none yet, so the
      // first script frame of the trace wins.
      if (r.line == 0 && scriptPlace(l.sliced(frame + 12), &file, &line, &rest)) r.line = line;
    } else if (!startsWith(trim(l), "at ") && r.message.size() < 2000) {
      r.message += u'\n' + QString::fromUtf8(trim(l));
    }
    return;
  }
  continuation_ = -1;
  // INFO lines are where removal counts appear, so countLine sees them and no report is made from
  // them.
  if (const qsizetype info = l.indexOf("][INFO] "); info > 0) {
    countLine(l.sliced(info + 8));
    return;
  }
  const bool error = l.indexOf("][ERROR] ") > 0;
  if (!error && l.indexOf("][WARNING] ") < 0) return;
  // The message starts after the "] " that follows the level tag, e.g. after "][ERROR] ".
  QByteArrayView text = l.sliced(l.indexOf("] ", l.indexOf(error ? "][ERROR" : "][WARNING")) + 2);
  if (startsWith(text, "[crafttweaker")) {
    const qsizetype close = text.indexOf("]: ");
    if (close < 0) return;
    text = text.sliced(close + 3);
  }
  RecipeBook::GameReport r;
  r.error = error;
  QByteArrayView rest;
  // Three shapes are recognised. "Error parsing a.zs:3 -- msg" carries a line. "Error executing
  // {[0:crafttweaker]: a.zs}: msg" carries a file only. "a.zs:3 > msg" or "a.zs:3: msg" carries
  // both. Any other error or warning is ignored.
  if (startsWith(text, "Error parsing ")) {
    if (!scriptPlace(text.sliced(14), &r.file, &r.line, &rest) || !startsWith(rest, " -- ")) return;
    r.message = QString::fromUtf8(rest.sliced(4));
  } else if (startsWith(text, "Error executing {[")) {
    const qsizetype name = text.indexOf("]: ");
    const qsizetype end = text.indexOf("}: ");
    if (name < 0 || end < name) return;
    r.file = QString::fromUtf8(text.sliced(name + 3, end - name - 3)).trimmed();
    r.file.replace(u'\\', u'/');
    r.message = QString::fromUtf8(text.sliced(end + 3));
  } else if (scriptPlace(text, &r.file, &r.line, &rest) &&
             (startsWith(rest, " > ") || startsWith(rest, ": "))) {
    r.message = QString::fromUtf8(trim(rest.sliced(startsWith(rest, " > ") ? 3 : 2)));
  } else {
    return;
  }
  // Past 100000 reports new ones are dropped, and continuation_ stays -1, so their following lines
  // are dropped too.
  if (reports.size() >= 100000) return;
  continuation_ = int(reports.size());
  reports.push_back(std::move(r));
}

void RecipeListReader::countLine(QByteArrayView text) {
  if (startsWith(text, "[crafttweaker")) {
    const qsizetype close = text.indexOf("]: ");
    if (close < 0) return;
    text = text.sliced(close + 3);
  }
  text = trim(text);
  // This line names the item whose shaped recipes the next bare "N removed" line counts.
  if (startsWith(text, "Removing Shaped recipes for ")) {
    shapedRemoval_ = QString::fromUtf8(text.sliced(28));
    return;
  }
  qsizetype digits = 0;
  while (digits < text.size() && digits < 10 && text[digits] >= '0' && text[digits] <= '9')
    ++digits;
  if (digits == 0) return;
  const QByteArrayView rest = text.sliced(digits);
  RecipeBook::ZeroCount z;
  if (startsWith(rest, " recipes removed for: ")) {
    z.furnace = true;
    z.named = QString::fromUtf8(rest.sliced(22));
    z.message = QString::fromUtf8(text);
  } else if (rest == " removed") {
    // Taking the name clears it, so an "N removed" line without a preceding "Removing" line gets
    // no name.
    z.named = std::exchange(shapedRemoval_, QString());
    z.message = z.named.isEmpty() ? QString::fromUtf8(text)
                                  : QStringLiteral("Removing Shaped recipes for %1: %2")
                                        .arg(z.named, QString::fromUtf8(text));
  } else {
    return;
  }
  // ordinal counts earlier count lines with the same list and name, zero or not. A zero count
  // means a removal matched nothing, and only zero counts are kept, up to 100000.
  z.ordinal = countsSeen_[z.furnace][z.named]++;
  if (text.first(digits) == "0" && book_.zeroCounts_.size() < 100000)
    book_.zeroCounts_.push_back(std::move(z));
}

// Line numbers are positive, so firstDamagedLine 0 means no damaged line yet.
void RecipeListReader::damaged(qint64 lineNumber) {
  ++book_.summary_.damagedLines;
  if (book_.summary_.firstDamagedLine == 0) book_.summary_.firstDamagedLine = lineNumber;
}

RecipeListReader::Taken RecipeListReader::line(QByteArrayView l, bool complete, qint64 lineNumber) {
  // The ore dictionary's members: read beside the id lists' reader, which keeps only a few.
  const auto keep = [this](QByteArrayView text) {
    const quint64 at = quint64(book_.orePool_.size());
    book_.orePool_.append(text);
    book_.oreTexts_.push_back(at << 32 | quint64(text.size()));
  };
  // Members only count directly after their header or another member; any other line sets inOre_
  // false, so a stray "-<" later is not taken.
  if (startsWith(l, "-<") && l.endsWith('>') && inOre_) {
    keep(l.sliced(2, l.size() - 3));
    ++oreEntries_.back().count;
  } else if (startsWith(l, "Ore entries for <ore:") && l.endsWith("> :")) {
    // "Ore entries for <ore:" is 21 bytes and "> :" is 3, so "Ore entries for <ore:ingotIron> :"
    // keeps "ingotIron". Its members are the oreTexts_ entries that follow the name, starting at
    // name + 1.
    keep(l.sliced(21, l.size() - 24));
    const quint32 name = quint32(book_.oreTexts_.size() - 1);
    oreEntries_.push_back(OreEntry{book_.oreTexts_[name], name + 1, 0});
    inOre_ = true;
  } else {
    inOre_ = false;
  }

  // Every line is also checked for script reports, inside a recipe list or not.
  gameReport(l);
  if (startsWith(l, "[")) {
    // "[INITIALIZATION][CLIENT][INFO] [crafttweaker | SIDE_CLIENT]: Loading Script:
    // {[0:crafttweaker]: a.zs}"
    const qsizetype at = l.indexOf("Loading Script: {[");
    if (at > 0 && l.endsWith('}')) {
      const qsizetype name = l.indexOf("]: ", at);
      if (name > 0) {
        // Takes the text from after "]: " up to, but not including, the closing '}'. A script
        // loaded twice is listed once, in first-seen order.
        QString script = QString::fromUtf8(l.sliced(name + 3, l.size() - name - 4)).trimmed();
        script.replace(u'\\', u'/');
        if (!book_.loadedScripts_.contains(script)) book_.loadedScripts_.append(script);
      }
    }
  }
  if (l == "Recipes:") {
    // A new header closes any list still open first, so one list never runs into the next.
    endList();
    state_ = State::Crafting;
    crafting_.start();
    return Taken::Header;
  }
  if (l == "Furnace Recipes:") {
    endList();
    state_ = State::Furnace;
    furnace_.start();
    return Taken::Header;
  }
  if (state_ == State::None) return Taken::No;

  if (startsWith(l, "[")) {
    // A recipe the game could not dump is counted and does not end the list; the stack trace that
    // follows is taken as part of the list.
    if (l.indexOf("] Could not dump recipe for ") > 0) {
      ++book_.summary_.notDumped;
      inTrace_ = true;
      return Taken::Line;
    }
    // Any other log line ends the list and is not taken.
    endList();  // an ordinary log line ends the list
    return Taken::No;
  }
  const bool crafting = state_ == State::Crafting;
  const bool entry = startsWith(l, crafting ? "recipes." : "furnace.");
  // Trace lines are those starting with a tab or space, "Caused by:", or holding "Exception" or
  // "Error". They are taken until the next entry; any other line ends the trace.
  if (inTrace_ && !entry) {
    // The exception's own line, then "\tat ...", "Caused by: ...", "\t... 12 more".
    if (!l.isEmpty() && (l[0] == '\t' || l[0] == ' ' || startsWith(l, "Caused by:") ||
                         l.indexOf("Exception") >= 0 || l.indexOf("Error") >= 0))
      return Taken::Line;
  }
  inTrace_ = false;
  if (!entry) {
    endList();
    return Taken::No;
  }
  bool read = false;
  // A line not passed as complete is never parsed and counts as damaged.
  if (complete) {
    // "recipes.addShaped(...);", "recipes.addShapeless(...);", "furnace.addRecipe(...)"
    const char* const call =
        crafting
            ? (startsWith(l, "recipes.addShaped(") ? "recipes.addShaped(" : "recipes.addShapeless(")
            : "furnace.addRecipe(";
    QByteArrayView text = l;
    if (text.endsWith(';')) text.chop(1);
    const qsizetype open = qsizetype(std::strlen(call));
    if (startsWith(text, call) && text.endsWith(')')) {
      // inner is the text between the call's '(' and its final ')', after an optional trailing ';'
      // is dropped.
      const QByteArrayView inner = text.sliced(open, text.size() - open - 1);
      read = crafting
                 ? crafting_.building()->add(inner, std::strcmp(call, "recipes.addShaped(") == 0)
                 : furnace_.building()->add(inner);
    }
  }
  if (!read) damaged(lineNumber);
  return Taken::Line;
}

void RecipeListReader::endList() {
  if (state_ == State::Crafting) crafting_.close();
  if (state_ == State::Furnace) furnace_.close();
  state_ = State::None;
  inTrace_ = false;
}

// The end of input is not a line of another shape, so the list read last is still open.
// finish(settled) decides whether it counts as complete, and only a complete copy replaces the
// book's list and marks it listed.
void RecipeListReader::takeCopies(bool settled) {
  RecipeSummary& summary = book_.summary_;
  // The end of what was read is no line of another shape: the list read last stays open.
  state_ = State::None;
  inTrace_ = false;
  summary.craftingPending = crafting_.finish(settled);
  summary.furnacePending = furnace_.finish(settled);
  if (const auto& copy = crafting_.completeCopy()) {
    book_.crafting_ = copy;
    summary.craftingListed = true;
  }
  if (const auto& copy = furnace_.completeCopy()) {
    book_.furnace_ = copy;
    summary.furnaceListed = true;
  }
}

// Must run after takeCopies and after the last line: the views made here point into orePool_,
// which must no longer grow. QHash::insert replaces, so an ore listed twice keeps its last
// members.
void RecipeListReader::finish(std::shared_ptr<const KindList> items) {
  RecipeBook& b = book_;
  // The ore dictionary's names, now that their text no longer moves; a name listed again
  // takes its last members.
  b.ores_.reserve(qsizetype(oreEntries_.size()));
  for (const OreEntry& e : oreEntries_)
    b.ores_.insert(
        QByteArrayView(b.orePool_.constData() + (e.name >> 32), qsizetype(e.name & 0xFFFFFFFF)),
        RecipeBook::OreMembers{e.first, e.count});
  oreEntries_.clear();
  b.summary_.crafting = b.craftingCount();
  b.summary_.furnace = b.furnaceCount();
  b.items_ = std::move(items);
}

// ---------------------------------------------------------------------------------------------
// The lists

const char* TextPool::add(QByteArrayView text) {
  // Blocks small enough to come from the heap, where memory a list freed is used again; a
  // small list takes small ones.
  constexpr qsizetype kFirstBlock = 1 << 10, kBlock = 64 << 10;
  // An empty text gets a static "" and takes no pool space.
  if (text.isEmpty()) return "";
  if (text.size() > free_) {
    // Each new block is as large as everything held so far, from 1 KiB up to 64 KiB. Held 0 gives
    // 1024, held 1024 gives 1024, held 2048 gives 2048, and so on. A larger text gets a block of
    // its own size, and the old block's unused tail is left unused.
    const qsizetype block = std::min(kBlock, std::max(kFirstBlock, held_));
    const qsizetype size = std::max(block, text.size());
    // Blocks never move or shrink, so every returned pointer stays valid for as long as the pool
    // lives.
    blocks_.push_back(std::make_unique<char[]>(size_t(size)));
    next_ = blocks_.back().get();
    free_ = size;
    held_ += size;
  }
  char* at = next_;
  std::memcpy(at, text.data(), size_t(text.size()));
  next_ += text.size();
  free_ -= text.size();
  return at;
}

quint64 CraftingList::nextSerial() {
  // A process-wide counter that starts its serials at 1, so 0 is never a list's serial.
  static std::atomic<quint64> serial{0};
  return ++serial;
}

// inner is `"name", <output>, [grid]`. Texts of 0xFFFFFF bytes or more are refused.
bool CraftingList::add(QByteArrayView inner, bool shaped) {
  if (inner.isEmpty() || inner.size() >= 0xFFFFFF) return false;
  // One walk over the text, skipping strings and brackets whole and nesting (), [] and {} as
  // splitTopLevel does: it finds the two commas between the name, the output and the grid, and
  // checks the grid's shape on the way (a shaped grid is rows of cells, each row in brackets).
  enum class Part { Before, Open, Closed };
  char stack[kMaxNesting];
  int depth = 0;
  qsizetype commas[2] = {0, 0};
  int topCommas = 0;
  Part grid = Part::Before, row = Part::Before;
  bool gridContent = false, rowContent = false;
  int rows = 0, cells = 0, width = 0;
  qint64 elements = 0;
  // Text (not a bracket or a comma) at the depth where it starts.
  const auto content = [&](int at) {
    // Before the second top-level comma, the name and output may hold anything. After it, depth 0
    // may hold only the grid's bracket, and a shaped grid's depth 1 only row brackets and commas.
    if (topCommas < 2) return true;
    if (at == 0) return false;  // before the grid's bracket or after it
    gridContent = true;
    if (!shaped) return true;
    if (at == 1) return false;  // a shaped grid holds rows only
    rowContent = true;
    return true;
  };
  const qsizetype n = inner.size();
  for (qsizetype i = 0; i < n;) {
    const char c = inner[i];
    if (c == '"' || c == '\'') {
      const qsizetype end = skipString(inner, i);
      if (end < 0 || !content(depth)) return false;
      i = end;
      continue;
    }
    if (c == '<') {
      const qsizetype close = inner.indexOf('>', i + 1);
      if (close < 0 || !content(depth)) return false;
      i = close + 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (depth == kMaxNesting) return false;
      if (topCommas == 2) {
        if (depth == 0) {
          // After the second comma, exactly one top-level bracket is allowed, and it must be '['.
          // Any later opener at depth 0 fails, since grid is no longer Before.
          if (grid != Part::Before || c != '[') return false;
          grid = Part::Open;
        } else {
          gridContent = true;
          if (shaped && depth == 1) {
            // A shaped row must be a '[' and may only start after the previous row closed, so
            // "[[<a>] [<b>]]" without a comma is refused.
            if (row != Part::Before || c != '[') return false;
            row = Part::Open;
            rowContent = false;
            cells = 1;
          } else if (shaped) {
            rowContent = true;
          }
        }
      }
      stack[depth++] = c == '(' ? ')' : c == '[' ? ']' : '}';
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0 || stack[depth - 1] != c) return false;
      --depth;
      if (topCommas == 2) {
        if (depth == 0) {
          grid = Part::Closed;
        } else if (shaped && depth == 1) {
          // A row must hold something, and rows and cells are capped at 255 because height and
          // width are quint8.
          if (!rowContent || cells > 255 || ++rows > 255) return false;
          row = Part::Closed;
          width = std::max(width, cells);
        }
      }
    } else if (c == ',') {
      if (depth == 0) {
        // A third top-level comma means the call has more than three arguments.
        if (topCommas == 2) return false;
        commas[topCommas++] = i;
      } else if (topCommas == 2) {
        if (shaped && depth == 1) {
          // A comma between rows requires the row before it to be closed.
          if (row != Part::Closed) return false;
          row = Part::Before;
        } else if (shaped && depth == 2) {
          // Cells are commas at depth 2 plus the 1 set when the row opened: "[<a>, null]" gives 2.
          ++cells;
        } else if (!shaped && depth == 1) {
          ++elements;
        }
      }
    } else if (c != ' ' && c != '\t') {
      if (!content(depth)) return false;
    }
    ++i;
  }
  if (depth != 0 || topCommas != 2 || grid != Part::Closed) return false;
  // A trailing comma after the last row, as in "[[<a>],]", leaves row at Before and is refused. An
  // empty shaped grid "[]" passes with 0 rows and no slots.
  if (shaped && gridContent && row != Part::Closed) return false;  // an empty last row
  // Shapeless slots are elements plus one, and must fit slotCount's quint16.
  if (!shaped && gridContent && elements + 1 > 0xFFFF) return false;

  CraftingRecipe r;
  r.shaped = shaped;
  // Offsets are taken from the start of inner, and the whole of inner is copied to the pool below,
  // so they stay valid in the copy.
  const auto at = [&](QByteArrayView part) { return quint32(part.data() - inner.data()); };
  const QByteArrayView name = trim(inner.first(commas[0]));
  // The name must be a quoted string; nameAt and nameSize exclude the quotes.
  if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
  r.nameAt = at(name) + 1;
  r.nameSize = quint32(name.size() - 2);

  // The output: an item bracket with ".withTag(...)" and " * N" after it, read in place.
  const QByteArrayView outText = trim(inner.sliced(commas[0] + 1, commas[1] - commas[0] - 1));
  const qsizetype close = outText.indexOf('>');
  // The output must be a non-empty bracket holding an item with a namespace ("mod:name",
  // "mod:name:meta"), no blanks and no other kind's prefix. "<>" and "<stone>" are refused.
  if (!startsWith(outText, "<") || close < 2) return false;
  QByteArrayView inside = outText.sliced(1, close - 1);
  if (startsWith(inside, "item:")) inside = inside.sliced(5);
  const qsizetype first = inside.indexOf(':');
  const qsizetype second = first < 0 ? -1 : inside.indexOf(':', first + 1);
  if (first <= 0 || inside.indexOf(' ') >= 0) return false;
  for (const char* other :
       {"ore:", "liquid:", "fluid:", "entity:", "gas:", "blockstate:", "block:"})
    if (startsWith(inside, other)) return false;
  const QByteArrayView id = second < 0 ? inside : inside.first(second);
  r.outAt = at(id);
  r.outSize = quint32(id.size());
  if (second >= 0) {
    const QByteArrayView meta = inside.sliced(second + 1);
    int m = 0;
    if (meta == "*")
      r.meta = kAnyMeta;
    else if (parseInt(meta, &m))
      r.meta = m;
    else
      return false;
  }
  QByteArrayView rest = trim(outText.sliced(close + 1));
  while (!rest.isEmpty()) {
    if (rest[0] == '*') {
      int count = 0;
      if (!parseInt(rest.sliced(1), &count)) return false;
      r.count = count;
      break;
    }
    const qsizetype open = rest.indexOf('(');
    if (rest[0] != '.' || open < 0) return false;
    const qsizetype end = closing(rest, open);
    if (end < 0) return false;
    // Only withTag is recorded, as the trimmed source text of its argument. Other suffixes are
    // checked for balanced parentheses and skipped.
    if (rest.sliced(1, open - 1) == "withTag") {
      const QByteArrayView tag = trim(rest.sliced(open + 1, end - open - 1));
      r.tagAt = at(tag);
      r.tagSize = quint32(tag.size());
    }
    rest = trim(rest.sliced(end + 1));
  }

  const QByteArrayView gridText = trim(inner.sliced(commas[1] + 1));
  r.gridAt = at(gridText);
  r.gridSize = quint32(gridText.size());
  if (shaped) {
    r.height = quint8(rows);
    r.width = quint8(width);
    r.slotCount = quint16(rows * width);
  } else {
    // A shapeless "[]" has no slots; otherwise the slot count is one more than the commas counted
    // at depth 1.
    r.slotCount = quint16(gridContent ? elements + 1 : 0);
  }
  r.text = pool_.add(inner);
  r.size = quint32(inner.size());
  recipes_.push_back(r);
  return true;
}

qsizetype CraftingList::heldBytes() const {
  return pool_.heldBytes() +
         qsizetype(recipes_.capacity() * sizeof(CraftingRecipe) +
                   (byOutput_.capacity() + byName_.capacity()) * sizeof(quint32));
}

void CraftingList::write(QDataStream& out) const {
  out << quint64(recipes_.size());
  for (const CraftingRecipe& r : recipes_)
    out << quint8(r.shaped) << QByteArray::fromRawData(r.text, qsizetype(r.size));
}

// Each kept recipe is passed through add again, so a file whose text no longer passes the checks
// is refused. Counts above 2^28 are refused before anything is read.
bool CraftingList::read(QDataStream& in) {
  quint64 count = 0;
  in >> count;
  if (in.status() != QDataStream::Ok || count > (quint64(1) << 28)) return false;
  for (quint64 i = 0; i < count; ++i) {
    quint8 shaped = 0;
    QByteArray text;
    in >> shaped >> text;
    // A recipe that does not read as it did when it was kept means a damaged file.
    if (in.status() != QDataStream::Ok || shaped > 1 || !add(text, shaped != 0)) return false;
  }
  return true;
}

// The fold is order-sensitive: the same recipes in another order hash differently.
size_t CraftingList::contentHash() const {
  size_t h = 0;
  for (const CraftingRecipe& r : recipes_)
    h = qHashMulti(h, r.shaped, QByteArrayView(r.text, qsizetype(r.size)));
  return h;
}

bool FurnaceList::add(QByteArrayView inner) {
  std::vector<QByteArrayView> parts;
  if (inner.size() >= 0xFFFFFF || !splitTopLevel(inner, ',', parts)) return false;
  // The experience is written in the game's locale: "0,700000" in a German game.
  QByteArray xpText;
  // Four parts come from a locale that writes the decimal comma: "<a>, <b>, 0,700000" gives
  // "0.700000", which toFloat reads in the C locale.
  if (parts.size() == 3) {
    xpText = trim(parts[2]).toByteArray();
  } else if (parts.size() == 4) {
    xpText = trim(parts[2]).toByteArray() + '.' + trim(parts[3]).toByteArray();
  } else {
    return false;
  }
  bool ok = false;
  const float xp = xpText.toFloat(&ok);
  if (!ok) return false;
  Ingredient check;
  const QByteArrayView out = trim(parts[0]), in = trim(parts[1]);
  // Output and input must each parse to at least one alternative, so "null" on either side is
  // refused. check is reused only for the test; the text is kept and parsed again when asked for.
  if (!parseIngredient(out, check) || check.empty() || !parseIngredient(in, check) || check.empty())
    return false;
  FurnaceRecipe r;
  r.text = pool_.add(inner);
  r.size = quint32(inner.size());
  r.outAt = quint32(out.data() - inner.data());
  r.outSize = quint32(out.size());
  r.inAt = quint32(in.data() - inner.data());
  r.inSize = quint32(in.size());
  r.xp = xp;
  recipes_.push_back(r);
  return true;
}

qsizetype FurnaceList::heldBytes() const {
  return pool_.heldBytes() + qsizetype(recipes_.capacity() * sizeof(FurnaceRecipe));
}

void FurnaceList::write(QDataStream& out) const {
  out << quint64(recipes_.size());
  for (const FurnaceRecipe& r : recipes_) out << QByteArray::fromRawData(r.text, qsizetype(r.size));
}

bool FurnaceList::read(QDataStream& in) {
  quint64 count = 0;
  in >> count;
  if (in.status() != QDataStream::Ok || count > (quint64(1) << 28)) return false;
  for (quint64 i = 0; i < count; ++i) {
    QByteArray text;
    in >> text;
    if (in.status() != QDataStream::Ok || !add(text)) return false;
  }
  return true;
}

size_t FurnaceList::contentHash() const {
  size_t h = 0;
  for (const FurnaceRecipe& r : recipes_)
    h = qHashMulti(h, QByteArrayView(r.text, qsizetype(r.size)));
  return h;
}

bool RecipeBook::hasSubtypes(QByteArrayView registryName) const {
  // False when no item list was handed over in finish.
  return items_ && items_->hasSubtypes(QString::fromUtf8(registryName));
}

int RecipeBook::firstMeta(QByteArrayView registryName) const {
  // 0 when there is no item list, or when hasSubtypes leaves meta unset.
  int meta = 0;
  if (items_) items_->hasSubtypes(QString::fromUtf8(registryName), &meta);
  return meta;
}

QStringList describeRecipeSummary(const RecipeSummary& s) {
  QStringList lines;
  // A list as the id lists' summary words it: its count, where it came from, a copy pending.
  const auto list = [&](bool listed, qsizetype count, const QDateTime& earlier, bool pending,
                        const QString& name, const QString& countWords, const QString& missing,
                        const char* command) {
    // A missing list names the command that writes it. A list kept from an earlier start gives
    // that start's local time and the command. Otherwise the line shows the count, and a pending
    // new copy adds a line of its own.
    if (!listed)
      lines.append(missing.arg(QLatin1String(command)));
    else if (earlier.isValid())
      lines.append(QCoreApplication::translate(
                       "Pack", "%1：%2 个（来自 %3 那次游戏启动；这次启动后还没有输入 %4）")
                       .arg(name)
                       .arg(count)
                       .arg(earlier.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                            QLatin1String(command)));
    else
      lines.append(countWords.arg(count));
    if (pending)
      lines.append(
          QCoreApplication::translate("Pack", "%1：游戏正在写入新的一份列表，写完之前用上一份")
              .arg(name));
  };
  list(s.craftingListed, s.crafting, s.craftingEarlierStart, s.craftingPending,
       QCoreApplication::translate("PackRecipeLists", "合成配方"),
       QCoreApplication::translate("Pack", "合成配方：%1 个"),
       QCoreApplication::translate("Pack", "合成配方：日志里没有，请在游戏里输入 %1"),
       "/ct recipes");
  list(s.furnaceListed, s.furnace, s.furnaceEarlierStart, s.furnacePending,
       QCoreApplication::translate("PackRecipeLists", "熔炉配方"),
       QCoreApplication::translate("Pack", "熔炉配方：%1 个"),
       QCoreApplication::translate("Pack", "熔炉配方：日志里没有，请在游戏里输入 %1"),
       "/ct recipes furnace");
  if (s.notDumped > 0)
    lines.append(
        QCoreApplication::translate("Pack", "有 %1 个配方游戏没能写进日志（Could not dump recipe）")
            .arg(s.notDumped));
  if (s.damagedLines > 0)
    lines.append(
        QCoreApplication::translate("Pack", "有 %1 行配方无法读取（第一处在第 %2 行），已跳过")
            .arg(s.damagedLines)
            .arg(s.firstDamagedLine));
  return lines;
}

}  // namespace tf::pack
