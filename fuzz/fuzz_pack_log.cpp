// The pack reader on any log: read whole and read in random pieces, as a file the game is still
// writing grows, it gives the same lists (settled or not), recipe lists included; every id a list
// holds is found by its own lookup; suggestions for a near id never fail. And a recipe's grid,
// checked in one walk while reading, has the shape that splitting it level by level gives.

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "pack/pack.h"

using namespace tf::pack;

namespace {

void sameLists(const Snapshot& a, const Snapshot& b) {
  for (int k = 0; k < kKindCount; ++k) {
    const KindList& x = a.list(Kind(k));
    const KindList& y = b.list(Kind(k));
    FUZZ_CHECK(a.summary().kinds[k].source == b.summary().kinds[k].source);
    FUZZ_CHECK(a.summary().kinds[k].newCopyPending == b.summary().kinds[k].newCopyPending);
    FUZZ_CHECK(x.size() == y.size());
    for (qsizetype i = 0; i < x.size(); ++i) {
      FUZZ_CHECK(x.id(i) == y.id(i));
      FUZZ_CHECK(x.name(i) == y.name(i));
      FUZZ_CHECK(x.extra(i) == y.extra(i));
    }
  }
  FUZZ_CHECK(a.summary().unreadableLines == b.summary().unreadableLines);
  // The script API's dump, read line by line like the lists.
  const ApiSummary& p = a.summary().api;
  const ApiSummary& q = b.summary().api;
  FUZZ_CHECK(p.source == q.source && p.newCopyPending == q.newCopyPending);
  FUZZ_CHECK(p.types == q.types && p.methods == q.methods && p.globals == q.globals);
  FUZZ_CHECK(p.unreadable == q.unreadable && p.missingSections == q.missingSections);
  const RecipeBook& x = a.recipes();
  const RecipeBook& y = b.recipes();
  FUZZ_CHECK(x.summary().craftingListed == y.summary().craftingListed);
  FUZZ_CHECK(x.summary().craftingPending == y.summary().craftingPending);
  FUZZ_CHECK(x.summary().furnacePending == y.summary().furnacePending);
  FUZZ_CHECK(x.summary().damagedLines == y.summary().damagedLines);
  FUZZ_CHECK(x.craftingCount() == y.craftingCount());
  for (qsizetype i = 0; i < x.craftingCount(); ++i) {
    FUZZ_CHECK(x.name(x.crafting(i)) == y.name(y.crafting(i)));
    FUZZ_CHECK(x.crafting(i).slotCount == y.crafting(i).slotCount);
    for (int k = 0; k < x.crafting(i).slotCount; ++k)
      FUZZ_CHECK(x.slotText(x.crafting(i), k) == y.slotText(y.crafting(i), k));
  }
  FUZZ_CHECK(x.furnaceCount() == y.furnaceCount());
  for (qsizetype i = 0; i < x.furnaceCount(); ++i)
    FUZZ_CHECK(x.furnaceInputText(x.furnace(i)) == y.furnaceInputText(y.furnace(i)));
}

QByteArrayView trimmed(QByteArrayView s) {
  while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t')) s = s.sliced(1);
  while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t')) s.chop(1);
  return s;
}

// The grid's slots by splitting it level by level: false when it is no grid of the kind.
bool splitGrid(QByteArrayView grid, bool shaped, int* height, int* width,
               std::vector<QByteArrayView>& cellTexts) {
  cellTexts.clear();
  *height = *width = 0;
  grid = trimmed(grid);
  if (grid.size() < 2 || grid.front() != '[' || grid.back() != ']') return false;
  const QByteArrayView inner = trimmed(grid.sliced(1, grid.size() - 2));
  if (inner.isEmpty()) return true;
  std::vector<QByteArrayView> rows, cells;
  if (!splitTopLevel(inner, ',', rows)) return false;
  const auto cell = [](QByteArrayView c) {
    c = trimmed(c);
    return c == "null" ? QByteArrayView() : c;
  };
  if (!shaped) {
    for (QByteArrayView c : rows) cellTexts.push_back(cell(c));
    return rows.size() <= 0xFFFF;
  }
  if (rows.size() > 255) return false;
  std::vector<std::vector<QByteArrayView>> grid2;
  for (QByteArrayView row : rows) {
    row = trimmed(row);
    if (row.size() < 2 || row.front() != '[' || row.back() != ']') return false;
    const QByteArrayView rowInner = trimmed(row.sliced(1, row.size() - 2));
    if (rowInner.isEmpty() || !splitTopLevel(rowInner, ',', cells) || cells.size() > 255)
      return false;
    *width = std::max(*width, int(cells.size()));
    grid2.push_back(cells);
  }
  *height = int(rows.size());
  for (const auto& r : grid2) {
    for (QByteArrayView c : r) cellTexts.push_back(cell(c));
    for (int k = int(r.size()); k < *width; ++k) cellTexts.emplace_back();
  }
  return true;
}

// Any text as the grid of a recipe whose name and output are sound.
void gridAsSplit(QByteArrayView text) {
  std::vector<QByteArrayView> parts, cellTexts;
  for (const bool shaped : {true, false}) {
    const QByteArray inner = "\"m:r\", <m:out>, " + text.toByteArray();
    int height = 0, width = 0;
    // A comma outside brackets in the text makes a fourth argument.
    const bool split = splitTopLevel(inner, ',', parts) && parts.size() == 3 &&
                       splitGrid(parts[2], shaped, &height, &width, cellTexts);
    CraftingList list;
    FUZZ_CHECK(list.add(inner, shaped) == split);
    if (!split) continue;
    const CraftingRecipe& r = list.recipe(0);
    FUZZ_CHECK(r.slotCount == cellTexts.size());
    if (shaped) FUZZ_CHECK(r.height == height && r.width == width);
    // Read from a log, the recipe's slots are those the split gives.
    if (inner.contains('\n') || inner.contains('\r')) continue;
    QByteArray log =
        "Recipes:\nrecipes.addShape" + QByteArray(shaped ? "d(" : "less(") + inner + ");\n";
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    const SnapshotPtr s = readLog(buffer, log.size());
    FUZZ_CHECK(s->recipes().craftingCount() == 1);
    for (int k = 0; k < r.slotCount; ++k)
      FUZZ_CHECK(s->recipes().slotText(s->recipes().crafting(0), k) == cellTexts[size_t(k)]);
  }
}

void everyIdFound(const Snapshot& s) {
  for (int k = 0; k < kKindCount; ++k) {
    const KindList& list = s.list(Kind(k));
    for (qsizetype i = 0; i < list.size(); ++i) {
      FUZZ_CHECK(list.contains(list.id(i)));
      FUZZ_CHECK(s.knows(Kind(k), list.id(i)));
      if (i < 4) (void)s.suggest(Kind(k), list.id(i).toString() + u'x');
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  gridAsSplit(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
  // The first byte seeds the pieces' sizes; the rest is the log.
  quint32 seed = data[0] * 2654435761u + 1;
  QByteArray log(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  for (const bool settled : {true, false}) {
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    const SnapshotPtr whole = readLog(buffer, log.size(), QString(), {}, settled);
    LogReader reader;
    for (qsizetype at = 0; at < log.size();) {
      seed = seed * 1664525u + 1013904223u;
      const qsizetype piece =
          std::min<qsizetype>(1 + qsizetype((seed >> 16) % 97), log.size() - at);
      reader.feed(QByteArrayView(log.constData() + at, piece));
      at += piece;
    }
    const SnapshotPtr pieces = reader.finish(settled);
    sameLists(*whole, *pieces);
    everyIdFound(*whole);
  }
  return 0;
}
