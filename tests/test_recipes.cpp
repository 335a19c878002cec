// The pack's recipe lists: reading /ct recipes and /ct recipes furnace out of the game's log
// (the sample and damaged copies of it) and the ore dictionary's members. No windows.

#include <QBuffer>
#include <QFile>
#include <QTest>

#include "pack/pack.h"

using namespace tf::pack;

namespace {

QByteArray sampleLog() {
  QFile f(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("the sample log is missing");
  return f.readAll();
}

SnapshotPtr read(const QByteArray& log) {
  QByteArray copy = log;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readLog(buffer, copy.size());
}

QStringList names(const RecipeBook& book) {
  QStringList out;
  for (qsizetype i = 0; i < book.craftingCount(); ++i)
    out.append(QString::fromUtf8(book.name(book.crafting(i))));
  return out;
}

}  // namespace

class RecipeLists : public QObject {
  Q_OBJECT

 private slots:
  // Counts: crafting, furnace (-1: not listed), damaged lines, recipes the game could not write.
  void reading_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QList<int>>("counts");
    const QByteArray sample = sampleLog();
    QTest::newRow("the sample") << sample << QList<int>{14, 4, 0, 1};
    QTest::newRow("CR LF line ends")
        << QByteArray(sample).replace("\n", "\r\n") << QList<int>{14, 4, 0, 1};
    QTest::newRow("a list repeated: the last copy wins")
        << sample + "Recipes:\nrecipes.addShapeless(\"a:b\", <minecraft:stick>, [<*>]);\n"
        << QList<int>{1, 4, 0, 1};
    QTest::newRow("no recipe lists")
        << QByteArray("Mods list:\nminecraft - Minecraft - 1\n") << QList<int>{-1, -1, 0, 0};
    QTest::newRow("a damaged recipe line is skipped, the list goes on")
        << QByteArray(sample).replace("[<minecraft:log:1>]);", "[<minecraft:log:1>);")
        << QList<int>{13, 4, 1, 1};
    QTest::newRow("an unclosed bracket")
        << QByteArray(sample).replace("<minecraft:flint>]", "<minecraft:flint]")
        << QList<int>{13, 4, 1, 1};
    QTest::newRow("cut short inside the furnace list")
        << sample.left(sample.lastIndexOf("0.100000")) << QList<int>{14, 3, 1, 1};
    QTest::newRow("a German game writes the experience with a comma")
        << QByteArray(sample).replace("0.700000", "0,700000") << QList<int>{14, 4, 0, 1};
    QTest::newRow("an ordinary log line ends the list")
        << QByteArray(sample).replace(
               "recipes.addShapeless(\"minecraft:red_wool\"",
               "[X][Y][INFO] hi\nrecipes.addShapeless(\"minecraft:red_wool\"")
        << QList<int>{12, 4, 0, 0};
  }
  void reading() {
    QFETCH(QByteArray, log);
    QFETCH(QList<int>, counts);
    const SnapshotPtr s = read(log);
    const RecipeSummary& r = s->summary().recipes;
    QCOMPARE(
        (QList<int>{r.craftingListed ? int(r.crafting) : -1, r.furnaceListed ? int(r.furnace) : -1,
                    int(r.damagedLines), int(r.notDumped)}),
        counts);
    QCOMPARE(s->recipes().craftingCount(), r.crafting);
    // The id lists around the recipe lists are read as before.
    if (log.contains("List of all registered Items:")) QCOMPARE(s->list(Kind::Item).size(), 30);
    QCOMPARE(s->summary().unreadableLines, 0);
  }

  void entries() {
    const SnapshotPtr s = read(sampleLog());
    const RecipeBook& book = s->recipes();
    QCOMPARE(names(book).first(), "minecraft:stick");
    QCOMPARE(names(book).last(), "crafttweaker:glass_from_sand");

    const CraftingRecipe& stick = book.crafting(book.byName("minecraft:stick"));
    QVERIFY(stick.shaped);
    QCOMPARE(stick.height, 2);
    QCOMPARE(stick.width, 1);
    QCOMPARE(book.output(stick), (Stack{Stack::Type::Item, "minecraft:stick", 0, 4, true, {}}));
    QCOMPARE(book.slot(stick, 1).alternatives.value(0),
             (Stack{Stack::Type::Ore, "plankWood", 0, 1, false, {}}));

    const CraftingRecipe& chest = book.crafting(book.byName("minecraft:chest"));
    QCOMPARE(chest.slotCount, 9);
    QVERIFY(book.slot(chest, 4).empty());
    QVERIFY(!book.slot(chest, 5).empty());

    const CraftingRecipe& torch = book.crafting(book.byName("minecraft:torch"));
    QCOMPARE(book.slot(torch, 0).alternatives.value(0).meta, kAnyMeta);

    const CraftingRecipe& wool = book.crafting(book.byName("minecraft:red_wool"));
    QVERIFY(!wool.shaped);
    QCOMPARE(wool.slotCount, 2);
    QCOMPARE(book.output(wool).meta, 14);
    QCOMPARE(book.output(wool).sized, false);

    QCOMPARE(book.byOutput("minecraft:planks").size(), 3u);
    QCOMPARE(book.byName("oak_planks"), -1);

    QCOMPARE(book.furnaceCount(), 4);
    QCOMPARE(book.furnace(0).xp, 0.7f);
    QCOMPARE(book.furnaceInput(book.furnace(2)).alternatives.value(0).meta, kAnyMeta);

    QCOMPARE(book.oreMembers("plankWood"), QList<QByteArray>{"minecraft:planks:*"});
    QVERIFY(book.oreMembers("nope").isEmpty());
    QVERIFY(book.hasSubtypes("minecraft:planks"));
    QVERIFY(!book.hasSubtypes("minecraft:stick"));

    // The lists cost little more than their text.
    QVERIFY(book.heldBytes() < 3 * sampleLog().size());
  }

  void germanExperience() {
    const SnapshotPtr s = read(QByteArray(sampleLog()).replace("0.150000", "0,150000"));
    QCOMPARE(s->recipes().furnace(2).xp, 0.15f);
  }

  void ingredients_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("alternatives");
    QTest::addColumn<QByteArray>("firstId");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("null") << QByteArray("null") << true << 0 << QByteArray() << QByteArray();
    QTest::newRow("alternatives in parentheses")
        << QByteArray("(<minecraft:log:1> | <ore:logWood>)") << true << 2
        << QByteArray("minecraft:log") << QByteArray();
    QTest::newRow("a tag with a '>' and a comma inside its string")
        << QByteArray(R"(<minecraft:book>.withTag({title: "a>b, c"}) * 2)") << true << 1
        << QByteArray("minecraft:book") << QByteArray(R"({title: "a>b, c"})");
    QTest::newRow("odd text of a special ingredient")
        << QByteArray("SpecialIngredient@1f") << true << 1 << QByteArray("SpecialIngredient@1f")
        << QByteArray();
    QTest::newRow("unclosed tag") << QByteArray("<minecraft:book>.withTag({a: 1)") << false << 0
                                  << QByteArray() << QByteArray();
    QTest::newRow("bad count") << QByteArray("<minecraft:stick> * x") << false << 0 << QByteArray()
                               << QByteArray();
  }
  void ingredients() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, alternatives);
    QFETCH(QByteArray, firstId);
    QFETCH(QByteArray, tag);
    Ingredient in;
    QCOMPARE(parseIngredient(text, in), ok);
    if (!ok) return;
    QCOMPARE(in.alternatives.size(), alternatives);
    if (alternatives == 0) return;
    QCOMPARE(in.alternatives[0].id, firstId);
    QCOMPARE(in.alternatives[0].tag, tag);
  }

  // The log's lines that name a script file and line, in the game's formats.
  void gameReports() {
    const QByteArray log =
        "[INITIALIZATION][CLIENT][INFO] [crafttweaker | SIDE_CLIENT]: Loading Script: "
        "{[0:crafttweaker]: sub\\rt.zs}\n"
        "[INITIALIZATION][CLIENT][ERROR] [crafttweaker | SIDE_CLIENT]: Error parsing "
        "crafting.zs:13 -- ] or , expected\n"
        "[INITIALIZATION][CLIENT][ERROR] b_args.zs:2 > 2 methods available but none matches\n"
        "This is usually an error in your script, not in the mod\n"
        "addShaped(string, ZenTypeNative: crafttweaker.item.IItemStack)\n"
        "[INITIALIZATION][CLIENT][ERROR] 3_later.zs:2: Could not resolve <minecraft : nope>\n"
        "[INITIALIZATION][CLIENT][ERROR] [crafttweaker]: Error executing {[0:crafttweaker]: "
        "sub/rt.zs}: Index 5 out of bounds for length 2\n"
        "java.lang.ArrayIndexOutOfBoundsException: Index 5 out of bounds for length 2\n"
        "\tat sub\\Rt.__script__(sub/rt.zs:4)\n"
        "[INITIALIZATION][CLIENT][WARNING] w.zs:3 > a warning\n"
        "[INITIALIZATION][CLIENT][INFO] x.zs:3 > only information\n"
        "[SERVER_STARTED][SERVER][ERROR] Could not dump recipe for <minecraft:firework_charge>\n";
    const SnapshotPtr s = read(log);
    QStringList got;
    for (const RecipeBook::GameReport& r : s->recipes().gameReports())
      got.append(QStringLiteral("%1:%2 %3 %4")
                     .arg(r.file)
                     .arg(r.line)
                     .arg(r.error ? "error" : "warning", r.message));
    QCOMPARE(
        got,
        (QStringList{"crafting.zs:13 error ] or , expected",
                     "b_args.zs:2 error 2 methods available but none matches\nThis is usually an "
                     "error in your script, not in the mod\naddShaped(string, ZenTypeNative: "
                     "crafttweaker.item.IItemStack)",
                     "3_later.zs:2 error Could not resolve <minecraft : nope>",
                     "sub/rt.zs:4 error Index 5 out of bounds for length 2\n"
                     "java.lang.ArrayIndexOutOfBoundsException: Index 5 out of bounds for length 2",
                     "w.zs:3 warning a warning"}));
    QCOMPARE(s->recipes().loadedScripts(), QStringList{"sub/rt.zs"});
  }

  void summaryWords() {
    const QString words = describeSummary(read(sampleLog())->summary());
    QVERIFY(words.contains("合成配方：14 个"));
    QVERIFY(words.contains("熔炉配方：4 个"));
    QVERIFY(words.contains("Could not dump recipe"));
    const QString none =
        describeSummary(read("Mods list:\nminecraft - Minecraft - 1\n")->summary());
    QVERIFY(none.contains("/ct recipes\n"));
    QVERIFY(none.contains("/ct recipes furnace"));
  }
};

QTEST_MAIN(RecipeLists)
#include "test_recipes.moc"
