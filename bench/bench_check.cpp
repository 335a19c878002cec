// Checking a script: 10 MB made of the line shapes the windows write, checked whole, against
// splitting the same text into lines. Checking must stay within a small multiple of reading
// the text once, whatever its size. Then a folder in the shape of public packs' scripts (300
// files, 1.5 MB, with functions, loops and variables) checked in load order with the compiler's
// walk over each file's tree (scopes, names), against reading the same files without a tree.

#include <QStringList>

#include "check/checker.h"
#include "check/compiler.h"
#include "check/parser.h"
#include "check/syntax.h"
#include "forms/text.h"
#include "support/benchkit.h"

using namespace tf;
using namespace tf::bench;

namespace {

// The limit is in bytes of the in-memory text: 10 × 1024 × 1024 = 10,485,760.
constexpr qsizetype kBytes = 10 * 1024 * 1024;
constexpr int kRuns = 5;

// Statement lines used in turn to fill the script; they vary in nested arrays, quote styles,
// spacing around *, and negative or fractional numbers.
const char* const kShapes[] = {
    "recipes.addShaped(\"torch_4\", <minecraft:torch> * 4, [[<minecraft:coal>, null, null], "
    "[<minecraft:stick>, null, null], [null, null, null]]);",
    "recipes.addShapeless(\"dust\", <thermal:material:1>, [<ore:ingotIron>, <minecraft:flint>]);",
    "recipes.remove(<minecraft:bread>);",
    "furnace.addRecipe(<minecraft:glass>,<minecraft:sand>,0.5);",
    "furnace.setFuel(<minecraft:coal_block>,16000);",
    "mods.ItemStages.addItemStage('iron_age',<ore:ingotIron>);",
    "mods.DimensionStages.addDimensionStage('nether_access',-1);",
    "mods.mekanism.chemical.infuser.addRecipe(<gas:hydrogen>,<gas:oxygen>,<gas:water vapor>);",
    "mods.mekanism.sawmill.addRecipe(<minecraft:log>, <minecraft:planks> *6, <minecraft:stick> "
    "*1);",
    "mods.inworldcrafting.ExplosionCrafting.explodeItemRecipe(<minecraft:diamond>.firstItem, "
    "<minecraft:coal_block>,50);",
    "mods.appliedenergistics2.Inscriber.addRecipe(<appliedenergistics2:material:22>, "
    "<minecraft:iron_ingot>, false, <appliedenergistics2:material:13>);",
    "mods.exnihilocreatio.Sieve.addStringMeshRecipe(<minecraft:gravel>, <minecraft:flint>, "
    "0.25);",
};

QString script() {
  QString text = QStringLiteral(
      "import crafttweaker.item.IItemStack;\r\nimport mods.exnihilocreatio.Sieve;\r\n");
  // QString counts UTF-16 units of 2 bytes each, so the loop stops once the text reaches 5,242,880
  // characters, 10 MiB in memory; each pass adds a whole shape and CRLF, so the text may end up to
  // one line past that.
  for (size_t i = 0; text.size() * 2 < kBytes; ++i) {
    text += QLatin1String(kShapes[i % std::size(kShapes)]);
    text += QLatin1String("\r\n");
  }
  return text;
}

constexpr int kFiles = 300;
constexpr qsizetype kFolderBytes = 3 * 512 * 1024;  // 1.5 MB of UTF-8, about as many characters

// One file of the folder: a global or two, imports, vals, a function and a loop, recipe lines.
QString folderFile(int index) {
  // The file's index fills both its #priority and the name of the global it declares, so file 7
  // declares shared7.
  QString text = QStringLiteral(
                     "#priority %1\nimport crafttweaker.item.IItemStack;\n"
                     "import crafttweaker.item.IIngredient;\n\nglobal shared%1 as int = %1;\n")
                     .arg(index);
  // Integer division gives 1,572,864 / 300 = 5,242 characters a file; blocks are added whole while
  // the text is shorter, so each file ends up to one block past that.
  for (int block = 0; text.size() < kFolderBytes / kFiles; ++block) {
    const QString n = QString::number(block);
    // %1 is the block number; %2 names the previous file's global, or file 0's own, so a later
    // file only checks clean when it is read after the file before it in the same context.
    text += QStringLiteral(
                "val plate%1 as IItemStack = <thermal:material:%1>;\n"
                "var count%1 = %1 + shared%2;\n"
                "function make%1(out as IItemStack, input as IIngredient) {\n"
                "    recipes.addShapeless(\"r%1\", out, [input, input]);\n"
                "}\n"
                "make%1(plate%1, <ore:ingotIron>);\n"
                "for i, item in [<minecraft:stick>, plate%1] {\n"
                "    count%1 += i;\n"
                "    recipes.remove(item);\n"
                "}\n"
                "recipes.addShaped(\"s%1\", plate%1.withTag({display: {Name: \"Plate\"}}), "
                "[[plate%1, null], [null, <minecraft:stick>]]);\n"
                "furnace.addRecipe(plate%1, <minecraft:iron_ore>, 0.5);\n")
                .arg(n)
                .arg(index > 0 ? index - 1 : 0);
  }
  return text;
}

}  // namespace

int main() {
  Report report("checking 10 MB of script against splitting it into lines");
  const QString text = script();
  std::vector<double> split, check;
  // Each run times both measures on the same text; the medians over the runs are reported.
  for (int run = 0; run < kRuns; ++run) {
    qint64 start = nowNs();
    const QStringList lines = splitLines(text);
    split.push_back(double(nowNs() - start));
    // A sanity bound well below what 10 MiB of these shapes splits into, so an empty or unsplit
    // result fails the run.
    if (lines.size() < 10000) report.fail("the script is not split into its lines");

    start = nowNs();
    // Every shape is meant to pass, so any problem at all fails the run.
    const check::CheckResult result = check::checkText(text);
    check.push_back(double(nowNs() - start));
    if (!result.problems.empty()) report.fail("the windows' line shapes do not pass the checker");
  }
  report.figure("splitting into lines", median(split) / 1e6, "ms");
  report.figure("checking", median(check) / 1e6, "ms");
  // The ratio is reported against 4.0, the small multiple of splitting that checking is held to.
  report.ratio("checking / splitting", median(check) / median(split), 4.0);

  std::vector<QString> folder;
  // The files are built once, before any timing, so making them is not measured.
  for (int i = 0; i < kFiles; ++i) folder.push_back(folderFile(i));
  std::vector<double> read, walked;
  for (int run = 0; run < kRuns; ++run) {
    qint64 start = nowNs();
    for (const QString& file : folder) {
      std::vector<check::Problem> problems;
      const check::FileFacts facts = check::readFacts(file);
      // A true result from parseScript is taken as a failure to parse; each file's problems are
      // collected and then discarded.
      if (check::parseScript(file, nullptr, facts.ignoreBracketErrors, problems))
        report.fail("a file of the folder does not parse");
    }
    read.push_back(double(nowNs() - start));

    start = nowNs();
    // One context per run is shared by all 300 files, so each file sees the global declared by the
    // one before it; a new one each run keeps the runs alike.
    check::ScriptContext context(true);
    for (const QString& file : folder) {
      check::SyntaxTree tree;
      const check::CheckResult result =
          check::checkText(file, tree, nullptr, check::Dialect::Stock, &context);
      if (!result.problems.empty()) report.fail("the folder's files are not clean to the walk");
    }
    walked.push_back(double(nowNs() - start));
  }
  report.figure("reading 300 files without a tree", median(read) / 1e6, "ms");
  report.figure("checking them with the tree and the compiler's walk", median(walked) / 1e6, "ms");
  // The walk's cost is reported against 2.0 times reading the files without a tree.
  report.ratio("with the walk / without", median(walked) / median(read), 2.0);
  return report.exitCode();
}
