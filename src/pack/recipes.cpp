#include "pack/recipes.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <utility>

#include "pack/pack.h"

namespace tf::pack {

namespace {

// Deeper nesting than this is no recipe line.
constexpr int kMaxNesting = 64;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trim(QByteArrayView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.sliced(b, e - b);
}

bool startsWith(QByteArrayView s, const char* prefix) {
  const qsizetype n = qsizetype(std::strlen(prefix));
  return s.size() >= n && std::memcmp(s.data(), prefix, size_t(n)) == 0;
}

// The index just past a string that starts at i (a quote), or -1 when it is not closed.
qsizetype skipString(QByteArrayView s, qsizetype i) {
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
  char stack[kMaxNesting];
  int depth = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      i = skipString(s, i);
      if (i < 0) return -1;
      continue;
    }
    if (c == '<') {
      const qsizetype close = s.indexOf('>', i + 1);
      if (close < 0) return -1;
      if (depth == 0) return close;
      i = close + 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') {
      if (depth == kMaxNesting) return -1;
      stack[depth++] = c == '(' ? ')' : c == '[' ? ']' : '}';
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0 || stack[depth - 1] != c) return -1;
      if (--depth == 0) return i;
    }
    ++i;
  }
  return -1;
}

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
  t = trim(t);
  if (!startsWith(t, "<")) {
    out = Stack{};
    out.type = Stack::Type::Other;
    out.id = t.toByteArray();
    return true;
  }
  const qsizetype close = t.indexOf('>');
  if (close < 0) return false;
  out = parseBracketStack(t.sliced(1, close - 1));
  QByteArrayView rest = trim(t.sliced(close + 1));
  while (!rest.isEmpty()) {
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
    const qsizetype end = closing(rest, open);
    if (end < 0) return false;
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
  if (depth != 0) return false;
  parts.push_back(text.sliced(start));
  return true;
}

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
  if (startsWith(inside, "liquid:") || startsWith(inside, "fluid:")) {
    s.type = Stack::Type::Liquid;
    s.id = inside.sliced(inside.indexOf(':') + 1).toByteArray();
    return s;
  }
  if (startsWith(inside, "item:")) inside = inside.sliced(5);
  for (const char* other : {"entity:", "gas:", "blockstate:", "block:"})
    if (startsWith(inside, other)) {
      s.id = inside.toByteArray();
      return s;
    }
  s.type = Stack::Type::Item;
  const qsizetype first = inside.indexOf(':');
  const qsizetype second = first < 0 ? -1 : inside.indexOf(':', first + 1);
  if (second < 0) {
    s.id = inside.toByteArray();
    return s;
  }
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

bool parseIngredient(QByteArrayView text, Ingredient& out) {
  out.alternatives.clear();
  text = trim(text);
  // "(<a> | <b>)": alternatives in parentheses.
  while (startsWith(text, "(") && closing(text, 0) == text.size() - 1)
    text = trim(text.sliced(1, text.size() - 2));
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

Stack RecipeBook::output(const CraftingRecipe& r) const {
  Stack s;
  s.type = Stack::Type::Item;
  s.id = QByteArray::fromRawData(pool_.constData() + r.outAt, r.outSize);
  s.meta = r.meta;
  s.count = r.count;
  s.sized = r.count > 1;
  if (r.tagSize > 0) s.tag = QByteArray::fromRawData(pool_.constData() + r.tagAt, r.tagSize);
  return s;
}

QByteArrayView RecipeBook::slotText(const CraftingRecipe& r, int i) const {
  if (i < 0 || i >= r.slotCount) return {};
  const quint64 packed = slots_[r.firstSlot + size_t(i)];
  return view(pool_, quint32(packed >> 24), quint32(packed & 0xFFFFFF));
}

Ingredient RecipeBook::slot(const CraftingRecipe& r, int i) const {
  Ingredient out;
  const QByteArrayView text = slotText(r, i);
  if (!text.isEmpty() && !parseIngredient(text, out)) {
    out.alternatives = {Stack{Stack::Type::Other, text.toByteArray()}};
  }
  return out;
}

Ingredient RecipeBook::furnaceOutput(const FurnaceRecipe& r) const {
  Ingredient out;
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
  const auto range =
      std::equal_range(order.begin(), order.end(), key, [&](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, quint32>)
          return keyOf(a) < b;
        else
          return a < keyOf(b);
      });
  std::vector<qsizetype> out;
  for (auto it = range.first; it != range.second; ++it) out.push_back(qsizetype(*it));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<qsizetype> RecipeBook::byOutput(QByteArrayView registryName) const {
  return lookup(byOutput_, registryName, [this](quint32 i) {
    return view(pool_, crafting_[i].outAt, crafting_[i].outSize);
  });
}

qsizetype RecipeBook::byName(QByteArrayView name) const {
  const std::vector<qsizetype> hits = lookup(byName_, name, [this](quint32 i) {
    return view(pool_, crafting_[i].nameAt, crafting_[i].nameSize);
  });
  return hits.empty() ? -1 : hits.front();
}

qsizetype RecipeBook::heldBytes() const {
  qsizetype bytes = pool_.capacity() + furnacePool_.capacity();
  bytes +=
      qsizetype(crafting_.capacity() * sizeof(CraftingRecipe) +
                slots_.capacity() * sizeof(quint64) + furnace_.capacity() * sizeof(FurnaceRecipe) +
                (byOutput_.capacity() + byName_.capacity()) * sizeof(quint32));
  for (auto it = ores_.begin(); it != ores_.end(); ++it) {
    bytes += it.key().capacity() + 32;
    for (const QByteArray& m : it.value()) bytes += m.capacity() + 24;
  }
  bytes += subtypes_.size() * 48;
  return bytes;
}

void RecipeBook::buildSlotIndex() const {
  for (qsizetype i = 0; i < craftingCount(); ++i) {
    const CraftingRecipe& r = crafting_[size_t(i)];
    QSet<QByteArray> ids;
    bool anything = false;
    for (int k = 0; k < r.slotCount; ++k) {
      for (const Stack& s : slot(r, k).alternatives) {
        if (s.type == Stack::Type::Item) {
          ids.insert(s.id);
        } else if (s.type == Stack::Type::Ore) {
          for (const QByteArray& m : oreMembers(s.id)) ids.insert(parseBracketStack(m).id);
        } else {
          anything = true;
        }
      }
    }
    if (r.slotCount == 0) anything = true;  // a special recipe class
    for (const QByteArray& id : ids) byItem_[id].push_back(quint32(i));
    if (anything) byAnything_.push_back(quint32(i));
  }
}

const std::vector<quint32>& RecipeBook::takingItem(QByteArrayView registryName) const {
  std::call_once(slotIndexBuilt_, [this] { buildSlotIndex(); });
  static const std::vector<quint32> none;
  const auto it = byItem_.constFind(registryName.toByteArray());
  return it == byItem_.cend() ? none : *it;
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
      if (r.line == 0 && scriptPlace(l.sliced(frame + 12), &file, &line, &rest)) r.line = line;
    } else if (!startsWith(trim(l), "at ") && r.message.size() < 2000) {
      r.message += u'\n' + QString::fromUtf8(trim(l));
    }
    return;
  }
  continuation_ = -1;
  if (const qsizetype info = l.indexOf("][INFO] "); info > 0) {
    countLine(l.sliced(info + 8));
    return;
  }
  const bool error = l.indexOf("][ERROR] ") > 0;
  if (!error && l.indexOf("][WARNING] ") < 0) return;
  QByteArrayView text = l.sliced(l.indexOf("] ", l.indexOf(error ? "][ERROR" : "][WARNING")) + 2);
  if (startsWith(text, "[crafttweaker")) {
    const qsizetype close = text.indexOf("]: ");
    if (close < 0) return;
    text = text.sliced(close + 3);
  }
  RecipeBook::GameReport r;
  r.error = error;
  QByteArrayView rest;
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
    z.named = std::exchange(shapedRemoval_, QString());
    z.message = z.named.isEmpty() ? QString::fromUtf8(text)
                                  : QStringLiteral("Removing Shaped recipes for %1: %2")
                                        .arg(z.named, QString::fromUtf8(text));
  } else {
    return;
  }
  z.ordinal = countsSeen_[z.furnace][z.named]++;
  if (text.first(digits) == "0" && book_.zeroCounts_.size() < 100000)
    book_.zeroCounts_.push_back(std::move(z));
}

void RecipeListReader::damaged(qint64 lineNumber) {
  ++book_.summary_.damagedLines;
  if (book_.summary_.firstDamagedLine == 0) book_.summary_.firstDamagedLine = lineNumber;
}

RecipeListReader::Taken RecipeListReader::line(QByteArrayView l, bool complete, qint64 lineNumber) {
  // The ore dictionary's members: read beside the id lists' reader, which keeps only a few.
  if (startsWith(l, "-<") && l.endsWith('>') && !ore_.isEmpty()) {
    book_.ores_[ore_].append(l.sliced(2, l.size() - 3).toByteArray());
  } else if (startsWith(l, "Ore entries for <ore:") && l.endsWith("> :")) {
    ore_ = l.sliced(21, l.size() - 24).toByteArray();
    book_.ores_[ore_].clear();  // the last copy of a name wins
  } else {
    ore_.clear();
  }

  gameReport(l);
  if (startsWith(l, "[")) {
    // "[INITIALIZATION][CLIENT][INFO] [crafttweaker | SIDE_CLIENT]: Loading Script:
    // {[0:crafttweaker]: a.zs}"
    const qsizetype at = l.indexOf("Loading Script: {[");
    if (at > 0 && l.endsWith('}')) {
      const qsizetype name = l.indexOf("]: ", at);
      if (name > 0) {
        QString script = QString::fromUtf8(l.sliced(name + 3, l.size() - name - 4)).trimmed();
        script.replace(u'\\', u'/');
        if (!book_.loadedScripts_.contains(script)) book_.loadedScripts_.append(script);
      }
    }
  }
  if (l == "Recipes:") {
    state_ = State::Crafting;
    inTrace_ = false;
    book_.summary_.craftingListed = true;
    book_.pool_.clear();
    book_.crafting_.clear();
    book_.slots_.clear();
    return Taken::Header;
  }
  if (l == "Furnace Recipes:") {
    state_ = State::Furnace;
    inTrace_ = false;
    book_.summary_.furnaceListed = true;
    book_.furnacePool_.clear();
    book_.furnace_.clear();
    return Taken::Header;
  }
  if (state_ == State::None) return Taken::No;

  if (startsWith(l, "[")) {
    if (l.indexOf("] Could not dump recipe for ") > 0) {
      ++book_.summary_.notDumped;
      inTrace_ = true;
      return Taken::Line;
    }
    state_ = State::None;  // an ordinary log line ends the list
    inTrace_ = false;
    return Taken::No;
  }
  const bool entry = startsWith(l, state_ == State::Crafting ? "recipes." : "furnace.");
  if (inTrace_ && !entry) {
    // The exception's own line, then "\tat ...", "Caused by: ...", "\t... 12 more".
    if (!l.isEmpty() && (l[0] == '\t' || l[0] == ' ' || startsWith(l, "Caused by:") ||
                         l.indexOf("Exception") >= 0 || l.indexOf("Error") >= 0))
      return Taken::Line;
  }
  inTrace_ = false;
  if (!entry) {
    state_ = State::None;
    return Taken::No;
  }
  const bool read = complete && (state_ == State::Crafting ? craftingEntry(l) : furnaceEntry(l));
  if (!read) damaged(lineNumber);
  return Taken::Line;
}

bool RecipeListReader::craftingEntry(QByteArrayView l) {
  bool shaped;
  qsizetype open;
  if (startsWith(l, "recipes.addShaped(")) {
    shaped = true;
    open = 17;
  } else if (startsWith(l, "recipes.addShapeless(")) {
    shaped = false;
    open = 20;
  } else {
    return false;
  }
  if (l.endsWith(';')) l.chop(1);
  if (!l.endsWith(')')) return false;
  const QByteArrayView inner = l.sliced(open + 1, l.size() - open - 2);
  if (!splitTopLevel(inner, ',', parts_) || parts_.size() != 3) return false;

  // Offsets are kept relative to the inner text, which goes into the pool whole.
  const quint32 base = quint32(book_.pool_.size());
  if (qint64(base) + inner.size() >= (qint64(1) << 40)) return false;
  const auto at = [&](QByteArrayView part) { return quint32(part.data() - inner.data()) + base; };

  CraftingRecipe r;
  r.shaped = shaped;
  const QByteArrayView name = trim(parts_[0]);
  if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
  r.nameAt = at(name) + 1;
  r.nameSize = quint32(name.size() - 2);

  // The output: an item bracket with ".withTag(...)" and " * N" after it, read in place.
  const QByteArrayView outText = trim(parts_[1]);
  const qsizetype close = outText.indexOf('>');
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
      int n = 0;
      if (!parseInt(rest.sliced(1), &n)) return false;
      r.count = n;
      break;
    }
    const qsizetype open = rest.indexOf('(');
    if (rest[0] != '.' || open < 0) return false;
    const qsizetype end = closing(rest, open);
    if (end < 0) return false;
    if (rest.sliced(1, open - 1) == "withTag") {
      const QByteArrayView tag = trim(rest.sliced(open + 1, end - open - 1));
      r.tagAt = at(tag);
      r.tagSize = quint32(tag.size());
    }
    rest = trim(rest.sliced(end + 1));
  }

  const QByteArrayView grid = trim(parts_[2]);
  if (grid.size() < 2 || grid.front() != '[' || grid.back() != ']') return false;
  const QByteArrayView gridInner = trim(grid.sliced(1, grid.size() - 2));
  r.firstSlot = quint32(book_.slots_.size());
  const auto addSlot = [&](QByteArrayView cell) {
    cell = trim(cell);
    if (cell == "null") cell = {};
    book_.slots_.push_back(cell.isEmpty() ? 0 : (quint64(at(cell)) << 24) | quint64(cell.size()));
  };
  const auto fail = [&] {
    book_.slots_.resize(r.firstSlot);
    return false;
  };
  if (!gridInner.isEmpty()) {
    if (!splitTopLevel(gridInner, ',', rows_)) return false;
    if (!shaped) {
      if (rows_.size() > 0xFFFF) return false;
      for (QByteArrayView cell : rows_) {
        if (trim(cell).size() >= 0xFFFFFF) return fail();
        addSlot(cell);
      }
      r.slotCount = quint16(rows_.size());
    } else {
      if (rows_.size() > 255) return false;
      r.height = quint8(rows_.size());
      int width = 0;
      // Every row's cells, then each row's length.
      allCells_.clear();
      rowLengths_.clear();
      for (QByteArrayView row : rows_) {
        row = trim(row);
        if (row.size() < 2 || row.front() != '[' || row.back() != ']') return fail();
        const QByteArrayView rowInner = trim(row.sliced(1, row.size() - 2));
        if (rowInner.isEmpty()) return fail();
        if (!splitTopLevel(rowInner, ',', cells_) || cells_.size() > 255) return fail();
        width = std::max(width, int(cells_.size()));
        allCells_.insert(allCells_.end(), cells_.begin(), cells_.end());
        rowLengths_.push_back(int(cells_.size()));
      }
      if (r.height * width > 0xFFFF) return false;
      r.width = quint8(width);
      size_t next = 0;
      for (const int length : rowLengths_) {
        for (int k = 0; k < length; ++k) {
          const QByteArrayView cell = allCells_[next++];
          if (trim(cell).size() >= 0xFFFFFF) return fail();
          addSlot(cell);
        }
        for (int k = length; k < width; ++k) book_.slots_.push_back(0);
      }
      r.slotCount = quint16(r.height * width);
    }
  }
  book_.pool_.append(inner.data(), inner.size());
  book_.crafting_.push_back(r);
  return true;
}

bool RecipeListReader::furnaceEntry(QByteArrayView l) {
  if (!startsWith(l, "furnace.addRecipe(")) return false;
  if (l.endsWith(';')) l.chop(1);
  if (!l.endsWith(')')) return false;
  const QByteArrayView inner = l.sliced(18, l.size() - 19);
  if (!splitTopLevel(inner, ',', parts_)) return false;
  // The experience is written in the game's locale: "0,700000" in a German game.
  QByteArray xpText;
  if (parts_.size() == 3) {
    xpText = trim(parts_[2]).toByteArray();
  } else if (parts_.size() == 4) {
    xpText = trim(parts_[2]).toByteArray() + '.' + trim(parts_[3]).toByteArray();
  } else {
    return false;
  }
  bool ok = false;
  const float xp = xpText.toFloat(&ok);
  if (!ok) return false;
  Ingredient check;
  const QByteArrayView out = trim(parts_[0]), in = trim(parts_[1]);
  if (!parseIngredient(out, check) || check.empty() || !parseIngredient(in, check) || check.empty())
    return false;
  const quint32 base = quint32(book_.furnacePool_.size());
  FurnaceRecipe r;
  r.outAt = base + quint32(out.data() - inner.data());
  r.outSize = quint32(out.size());
  r.inAt = base + quint32(in.data() - inner.data());
  r.inSize = quint32(in.size());
  r.xp = xp;
  book_.furnacePool_.append(inner.data(), inner.size());
  book_.furnace_.push_back(r);
  return true;
}

void RecipeListReader::finish(const KindList& items) {
  RecipeBook& b = book_;
  b.pool_.squeeze();
  b.furnacePool_.squeeze();
  b.crafting_.shrink_to_fit();
  b.slots_.shrink_to_fit();
  b.furnace_.shrink_to_fit();
  b.summary_.crafting = b.craftingCount();
  b.summary_.furnace = b.furnaceCount();

  const auto sorted = [&](auto keyOf) {
    std::vector<quint32> order(b.crafting_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](quint32 x, quint32 y) { return keyOf(x) < keyOf(y); });
    return order;
  };
  b.byOutput_ = sorted([&](quint32 i) {
    return RecipeBook::view(b.pool_, b.crafting_[i].outAt, b.crafting_[i].outSize);
  });
  b.byName_ = sorted([&](quint32 i) {
    return RecipeBook::view(b.pool_, b.crafting_[i].nameAt, b.crafting_[i].nameSize);
  });

  // An item listed at a meta other than 0 has subtypes: the list names sub-items only of
  // items that have them.
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QStringView id = items.id(i);
    const qsizetype first = id.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : id.indexOf(u':', first + 1);
    if (second < 0) continue;
    const QByteArray name = id.first(second).toUtf8();
    if (b.subtypes_.contains(name)) continue;
    // Meta 0 is listed bare ("minecraft:planks"), before or after the others.
    const int meta = items.contains(id.first(second)) ? 0 : id.sliced(second + 1).toInt();
    b.subtypes_.insert(name, meta);
  }
}

QStringList describeRecipeSummary(const RecipeSummary& s) {
  QStringList lines;
  if (s.craftingListed)
    lines.append(QCoreApplication::translate("Pack", "合成配方：%1 个").arg(s.crafting));
  else
    lines.append(QCoreApplication::translate("Pack", "合成配方：日志里没有，请在游戏里输入 %1")
                     .arg(QStringLiteral("/ct recipes")));
  if (s.furnaceListed)
    lines.append(QCoreApplication::translate("Pack", "熔炉配方：%1 个").arg(s.furnace));
  else
    lines.append(QCoreApplication::translate("Pack", "熔炉配方：日志里没有，请在游戏里输入 %1")
                     .arg(QStringLiteral("/ct recipes furnace")));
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
