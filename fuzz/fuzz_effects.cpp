// The recipe lists' reader, the evaluator and the matching rules on any bytes: no crash, no
// deep recursion, bounds told once per line, and calls placed inside their text (fuzz/effects.dict
// gives the pieces that grow loops, texts and arrays). The input is a log, a NUL byte, then a
// script; every followed removal is matched against the pack the log gave, the script is
// analysed with the pack's own pairs and the log's counts, and the line diff of the log's text
// against the script keeps only lines the two have in common, in their order.

#include <QBuffer>
#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "effects/evaluator.h"
#include "effects/findings.h"
#include "effects/linediff.h"
#include "effects/matching.h"
#include "fuzz_check.h"

using namespace tf;

namespace {

pack::Ingredient ingredientOf(const effects::Value& v) {
  return v.kind == effects::Value::Kind::Ingredient ? v.ingredient : pack::Ingredient{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype nul = bytes.indexOf('\0');
  QByteArray log = nul < 0 ? bytes : bytes.left(nul);
  const QString script = nul < 0 ? QString::fromUtf8(bytes) : QString::fromUtf8(bytes.mid(nul + 1));

  QBuffer buffer(&log);
  buffer.open(QIODevice::ReadOnly);
  const pack::SnapshotPtr snapshot = pack::readLog(buffer, log.size());
  const pack::RecipeBook& book = snapshot->recipes();
  FUZZ_CHECK(book.craftingCount() == snapshot->summary().recipes.crafting);
  for (qsizetype i = 0; i < book.craftingCount(); ++i) {
    const pack::CraftingRecipe& r = book.crafting(i);
    for (int k = 0; k < r.slotCount; ++k) (void)book.slot(r, k);
    (void)book.output(r);
  }

  const effects::Evaluation e = effects::evaluate({effects::ScriptText{"f.zs", script}});
  // A bound reached is told once per line, a call not followed once, however often a loop
  // passes them.
  QSet<int> boundLines;
  for (const effects::OverBudget& o : e.overBudget) {
    FUZZ_CHECK(!boundLines.contains(o.line));
    boundLines.insert(o.line);
  }
  QSet<qsizetype> untold;
  for (const effects::NotFollowed& n : e.notFollowed) {
    FUZZ_CHECK(!untold.contains(n.offset));
    untold.insert(n.offset);
  }
  const effects::Matcher m(*snapshot);
  for (const effects::Call& c : e.calls) {
    FUZZ_CHECK(c.offset >= 0 && c.offset + c.length <= script.size());
    FUZZ_CHECK(c.line >= 1 && c.column >= 1);
    if (c.args.empty()) continue;
    const pack::Ingredient first = ingredientOf(c.args[0]);
    (void)m.remove(first);
    (void)m.removeByInput(first);
    (void)m.furnaceRemove(first, std::nullopt);
    (void)m.sameGrid({first, first}, 0, 0);
  }

  const effects::Analysis a = effects::analyse(
      *snapshot, {effects::ScriptInput{QStringLiteral("f.zs"), script}}, false, true);
  FUZZ_CHECK(a.problems.size() == 1);
  for (const check::Problem& p : a.problems.front())
    FUZZ_CHECK(p.offset >= 0 && p.offset <= script.size());

  const QString before = QString::fromUtf8(log);
  const std::vector<bool> added = effects::addedLines(before, script);
  const QStringList oldLines = before.split(u'\n'), newLines = script.split(u'\n');
  FUZZ_CHECK(added.size() == size_t(newLines.size()));
  qsizetype j = 0;
  for (qsizetype i = 0; i < newLines.size(); ++i) {
    if (added[size_t(i)]) continue;
    while (j < oldLines.size() && oldLines[j].trimmed() != newLines[i].trimmed()) ++j;
    FUZZ_CHECK(j < oldLines.size());
    ++j;
  }
  return 0;
}
