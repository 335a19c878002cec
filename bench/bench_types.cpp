// Checking a pack's scripts with the pack's script API against the same check without it: a
// folder in the shape of public packs' scripts (300 files, 1.5 MB, with imports, declarations
// with types, functions, loops and recipe calls) checked in load order as "--check --pack" does,
// with the sample game folder's pack (its id lists and its dump of CraftTweaker's API). The
// types, members, overloads and casts of every expression may cost at most as much again as the
// rest of the check.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include "check/checker.h"
#include "check/compiler.h"
#include "pack/pack.h"
#include "pack/resolver.h"
#include "support/benchkit.h"

using namespace tf;
using namespace tf::bench;

namespace {

constexpr int kRuns = 5;
constexpr int kFiles = 300;
constexpr qsizetype kFolderBytes = 3 * 512 * 1024;  // 1.5 MB of UTF-8, about as many characters

// One file: imports, a global, typed and untyped declarations, a function, loops over arrays
// and ranges, recipe and furnace calls with grids and lists, members and operators of stacks.
QString folderFile(int index) {
  QString text = QStringLiteral(
                     "#priority %1\nimport crafttweaker.item.IItemStack;\n"
                     "import crafttweaker.item.IIngredient;\n"
                     "import crafttweaker.oredict.IOreDictEntry;\n\n"
                     "global shared%1 as int = %1;\n")
                     .arg(index);
  for (int block = 0; text.size() < kFolderBytes / kFiles; ++block) {
    const QString n = QString::number(block);
    text += QStringLiteral(
                "val plate%1 as IItemStack = <minecraft:iron_ingot>;\n"
                "val ore%1 as IOreDictEntry = <ore:ingotIron>;\n"
                "var count%1 = %1 + shared%2;\n"
                "function make%1(out as IItemStack, input as IIngredient) {\n"
                "    recipes.addShapeless(\"r%1\", out * 2, [input, input | <minecraft:stick>]);\n"
                "}\n"
                "make%1(plate%1, ore%1);\n"
                "for i, item in [<minecraft:stick>, plate%1] {\n"
                "    count%1 += i;\n"
                "    recipes.remove(item);\n"
                "}\n"
                "for k in 0 to 3 { print(\"step \" ~ k); }\n"
                "recipes.addShaped(\"s%1\", plate%1.withTag({display: {Name: \"Plate\"}}), "
                "[[plate%1, null], [ore%1, <minecraft:stick>.anyDamage()]]);\n"
                "furnace.addRecipe(plate%1 * 2, <minecraft:sand>, 0.5);\n"
                "<minecraft:stick>.addTooltip(\"A stick \" ~ plate%1.displayName);\n")
                .arg(n)
                .arg(index > 0 ? index - 1 : 0);
  }
  return text;
}

// The pack's resolver, with or without its script API.
class Resolver : public check::BracketResolver {
 public:
  Resolver(const pack::PackResolver& pack, bool withApi) : pack_(pack), withApi_(withApi) {}
  check::Problem resolve(QStringView bracket) const override { return pack_.resolve(bracket); }
  bool listsMods() const override { return pack_.listsMods(); }
  bool modLoaded(QStringView modId) const override { return pack_.modLoaded(modId); }
  const check::ScriptApi* scriptApi() const override {
    return withApi_ ? pack_.scriptApi() : nullptr;
  }

 private:
  const pack::PackResolver& pack_;
  bool withApi_;
};

// The sample game folder (the tests' own): its log with the id lists and the API's dumps.
pack::SnapshotPtr samplePack(const QTemporaryDir& dir) {
  const QString game = dir.filePath(QStringLiteral("game"));
  QDir().mkpath(game + QStringLiteral("/scripts"));
  QDir().mkpath(game + QStringLiteral("/crafttweaker_dump"));
  for (const char* file : {"crafttweaker.log", "crafttweaker_dump/tree3.html"}) {
    const QString to = game + u'/' + QLatin1String(file);
    QFile::copy(QStringLiteral(TESSAFORM_TEST_DATA "/api/game/") + QLatin1String(file), to);
    QFile f(to);
    if (f.open(QIODevice::ReadWrite))
      f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  }
  return pack::readPack(game);
}

}  // namespace

int main() {
  Report report("checking 300 files with the pack's script API against without it");
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir dir;
  const pack::SnapshotPtr pack = samplePack(dir);
  if (!pack || !pack->api()) {
    report.fail("the sample game folder gives no API");
    return report.exitCode();
  }
  const pack::PackResolver packResolver(pack);
  const Resolver without(packResolver, false);
  const Resolver with(packResolver, true);

  std::vector<QString> folder;
  for (int i = 0; i < kFiles; ++i) folder.push_back(folderFile(i));
  auto checkFolder = [&](const check::BracketResolver& resolver) {
    const qint64 start = nowNs();
    check::ScriptContext context(true);
    for (const QString& file : folder) {
      check::SyntaxTree tree;
      const check::CheckResult result =
          check::checkText(file, tree, &resolver, check::Dialect::Stock, &context);
      for (const check::Problem& p : result.problems)
        if (p.severity != check::Severity::Info) {
          std::fprintf(stderr, "%s\n", qPrintable(check::describe(p)));
          report.fail("the folder's files are not clean to the check");
          return double(nowNs() - start);
        }
    }
    return double(nowNs() - start);
  };
  std::vector<double> plain, typed;
  for (int run = 0; run < kRuns; ++run) {
    plain.push_back(checkFolder(without));
    typed.push_back(checkFolder(with));
  }
  report.figure("checking 300 files without the API", median(plain) / 1e6, "ms");
  report.figure("checking them with the API", median(typed) / 1e6, "ms");
  report.ratio("with the API / without", median(typed) / median(plain), 2.0);
  return report.exitCode();
}
