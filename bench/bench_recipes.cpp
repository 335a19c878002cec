// The recipe lists: reading a log with 100,000 items and 60,000 recipe lines against reading and
// splitting it into lines; the memory the recipe lists hold against their text; "--check --pack"
// over a pack's scripts (300 files, 1.5 MB) with the recipe lists against the same check with
// a log without them; one keystroke in the crafting window's remove row (median and worst of
// 100) against the 50 ms a typist notices. All in one run.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "check/commandline.h"
#include "effects/effectscommand.h"
#include "pack/pack.h"
#include "support/benchkit.h"
#include "support/packlog.h"
#include "ui/formwindow.h"
#include "ui/packservice.h"
#include "ui/registry.h"

using namespace tf;
using namespace tf::bench;

namespace {

// Each timed pair of splitting and reading runs this many times, and the figures use the median of
// the runs.
constexpr int kRuns = 5;
// The crafting recipe count that the reader must report back exactly; the 3,000 furnace lines
// written after these are not counted in it.
constexpr int kRecipes = 60'000;

// Builds a bracketed id from i: the mod is i % 6, the material number is (i / 16) % 6250, and a
// ":meta" suffix is added unless i % 16 is 0. For example, 17 gives "<avaritia:material_1:1>" and
// 32 gives "<mekanism:material_2>".
QByteArray item(int i) {
  static const char* const kMods[] = {"minecraft",           "thermalfoundation", "mekanism",
                                      "appliedenergistics2", "exnihilocreatio",   "avaritia"};
  QByteArray id =
      "<" + QByteArray(kMods[i % 6]) + ":material_" + QByteArray::number((i / 16) % 6250);
  if (i % 16) id += ':' + QByteArray::number(i % 16);
  return id + '>';
}

// The recipe lists as /ct recipes and /ct recipes furnace write them; returns their text.
QByteArray recipeLists() {
  QByteArray text = "Recipes:\n";
  for (int i = 0; i < kRecipes; ++i) {
    // Outputs without a count occur when i % 3 is 0; otherwise the count is 2 or 3. For example, i
    // = 4 gives "<exnihilocreatio:material_1:12> * 2".
    const QByteArray out = item(i * 7) + (i % 3 ? " * " + QByteArray::number(i % 3 + 1) : "");
    const QByteArray name =
        "\"mod" + QByteArray::number(i % 300) + ":recipe_" + QByteArray::number(i) + "\"";
    // Every fourth recipe is shapeless with three ingredients, so 15,000 are shapeless; the other
    // 45,000 are 3x3 shaped rows with null slots and one "a | b" alternative.
    if (i % 4 == 0) {
      text += "recipes.addShapeless(" + name + ", " + out + ", [" + item(i) + ", <ore:ingotMetal" +
              QByteArray::number(i % 10000) + ">, " + item(i + 1) + "]);\n";
    } else {
      text += "recipes.addShaped(" + name + ", " + out + ", [[" + item(i) + ", <ore:ingotMetal" +
              QByteArray::number(i % 10000) + ">, " + item(i + 2) + "], [null, " + item(i + 3) +
              ", null], [" + item(i + 4) + ", " + item(i + 5) + " | " + item(i + 6) + ", " +
              item(i) + "]]);\n";
    }
  }
  // The furnace section follows the crafting section in the same text, so one append to the log
  // adds both.
  text += "Furnace Recipes:\n";
  for (int i = 0; i < 3000; ++i)
    text += "furnace.addRecipe(" + item(i * 5) + ", " + item(i * 5 + 1) + ", 0.100000)\n";
  return text;
}

// Counts non-empty reads only so that the loop's work cannot be skipped. An empty file returns 0
// instead of a time.
double linesNs(const QString& path) {
  const qint64 start = nowNs();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the log");
  qsizetype n = 0;
  while (!f.atEnd()) n += f.readLine().isEmpty() ? 0 : 1;
  return n > 0 ? double(nowNs() - start) : 0;
}

// 300 script files of the public scripts' shape, 1.5 MB in all.
void writeScripts(const QString& folder) {
  // Each file grows in blocks of four lines until it holds at least 5,000 bytes, which makes about
  // 1.5 MB over 300 files. Ids start at f * 1000, so files stay apart while a file needs fewer
  // than 1,000 blocks.
  for (int f = 0; f < 300; ++f) {
    QByteArray s = "import crafttweaker.item.IItemStack;\n\nval items = [" + item(f) + ", " +
                   item(f + 1) + "] as IItemStack[];\nfor i in items {\n  recipes.remove(i);\n}\n";
    int n = 0;
    while (s.size() < 5000) {
      const int i = f * 1000 + n++;
      s += "recipes.remove(" + item(i * 7) + ");\n";
      s += "recipes.addShaped(\"f" + QByteArray::number(f) + "_" + QByteArray::number(n) + "\", " +
           item(i) + " * 2, [[" + item(i + 1) + ", <ore:ingotMetal" +
           QByteArray::number(i % 10000) + ">, " + item(i + 2) + "], [null, " + item(i + 3) +
           ", null]]);\n";
      s += "furnace.addRecipe(" + item(i + 9) + ", " + item(i + 10) + ", 0.5);\n";
      s += "// " + QByteArray(60, 'c') + "\n";
    }
    // Names are zero-padded to three digits, from script_000.zs to script_299.zs.
    QFile out(folder + QStringLiteral("/script_%1.zs").arg(f, 3, 10, QChar(u'0')));
    if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write a script");
    out.write(s);
  }
}

// Times the whole command, including opening the pack through effects::openPackWithEffects. The
// output and the return value are discarded, so only the duration counts.
double checkNs(const QString& game) {
  const qint64 start = nowNs();
  QString out, err;
  QTextStream o(&out), e(&err);
  cli::runCheckCommand({"--check", "--pack", game, game + "/scripts"}, o, e,
                       &effects::openPackWithEffects);
  o.flush();
  return double(nowNs() - start);
}

}  // namespace

int main(int argc, char* argv[]) {
  headlessUnlessChosen();
  QApplication app(argc, argv);
  Report report("recipes: reading the lists, their memory, --check --pack, a remove row");
  QTemporaryDir dir;
  const QString game = dir.filePath(QStringLiteral("game"));
  const QString bare = dir.filePath(QStringLiteral("bare"));
  // The bare pack is the same log without the recipe lists appended, so it is the baseline for the
  // --check comparison.
  if (writeLargePack(game) < 0 || writeLargePack(bare) < 0) {
    report.fail("could not write the log");
    return report.exitCode();
  }
  const QByteArray lists = recipeLists();
  {
    QFile log(game + QStringLiteral("/crafttweaker.log"));
    if (!log.open(QIODevice::Append) || log.write(lists) != lists.size()) {
      report.fail("could not write the recipe lists");
      return report.exitCode();
    }
  }
  const QString log = game + QStringLiteral("/crafttweaker.log");

  std::vector<double> plain, reading;
  pack::SnapshotPtr snapshot;
  // A warm-up pass whose time is dropped; it puts the file in the page cache before timing.
  linesNs(log);
  for (int r = 0; r < kRuns; ++r) {
    plain.push_back(linesNs(log));
    const qint64 start = nowNs();
    snapshot = pack::readPack(game);
    reading.push_back(double(nowNs() - start));
  }
  const pack::RecipeBook& book = snapshot->recipes();
  // Any damaged line or missing recipe means the timings would not measure a whole read, so the
  // run stops here.
  if (book.craftingCount() != kRecipes || book.summary().damagedLines != 0) {
    report.fail("the recipe lists were not read whole");
    return report.exitCode();
  }
  report.figure("log size", double(QFile(log).size()) / (1 << 20), "MiB");
  report.figure("reading and splitting into lines", median(plain) / 1e6, "ms");
  report.figure("reading the pack with its recipe lists", median(reading) / 1e6, "ms");
  report.ratio("reading / splitting into lines", median(reading) / median(plain), 3.0);
  report.figure("memory held by the recipe lists", double(book.heldBytes()) / (1 << 20), "MiB");
  report.ratio("recipe lists held / their text", double(book.heldBytes()) / double(lists.size()),
               3.0);

  // --check --pack over the scripts, with and without the recipe lists.
  for (const QString& g : {game, bare}) {
    QDir().mkpath(g + QStringLiteral("/scripts"));
    writeScripts(g + QStringLiteral("/scripts"));
  }
  std::vector<double> withLists, without;
  // The bare and full checks alternate within each round, so cache or clock drift affects both
  // sides alike.
  for (int r = 0; r < 3; ++r) {
    without.push_back(checkNs(bare));
    withLists.push_back(checkNs(game));
  }
  report.figure("--check --pack without recipe lists", median(without) / 1e6, "ms");
  report.figure("--check --pack with 60,000 recipes", median(withLists) / 1e6, "ms");
  report.ratio("with the recipe lists / without", median(withLists) / median(without), 3.0);

  // One keystroke in the crafting window's remove row.
  PackService::instance().setSnapshot(snapshot);
  std::unique_ptr<FormWindow> crafting = buildWindow(QStringLiteral("CraftingWindow"));
  crafting->setText(QStringLiteral("组合框1"), QStringLiteral("移除这个物品的所有合成方式"));
  auto* output = qobject_cast<QLineEdit*>(crafting->control(QStringLiteral("编辑框2")));
  auto* count = qobject_cast<QLabel*>(crafting->control(QStringLiteral("标签9")));
  std::vector<double> keystrokes;
  const QString typed = QStringLiteral("minecraft:material_12:3");
  // The prefix length cycles through k % 23 + 1 over the 23-character id. Keystrokes 0 to 91 make
  // four full passes from "m" to the whole id, and the last eight make prefixes of length 1 to 8.
  for (int k = 0; k < 100; ++k) {
    const QString text = typed.left(k % typed.size() + 1);
    const qint64 start = nowNs();
    output->setText(text);  // the label is updated before this returns
    keystrokes.push_back(double(nowNs() - start));
  }
  if (count->text().isEmpty()) report.fail("the remove row shows no count");
  const double worst = *std::max_element(keystrokes.begin(), keystrokes.end());
  report.figure("remove row, one keystroke, median", median(keystrokes) / 1e6, "ms");
  report.figure("remove row, one keystroke, worst of 100", worst / 1e6, "ms");
  // The worst keystroke is divided by 50 ms, so a ratio of 1.0 is exactly the delay a typist
  // notices.
  report.ratio("worst keystroke / 50 ms", worst / 50e6, 1.0);
  PackService::instance().reset();
  return report.exitCode();
}
