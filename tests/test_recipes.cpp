// The pack's recipe lists: reading /ct recipes and /ct recipes furnace out of the game's log
// (the sample and damaged copies of it), the copies kept between game starts, the ore
// dictionary's members and what tells an item's subtypes. No windows.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "effects/matching.h"
#include "pack/pack.h"

using namespace tf::pack;

namespace {

// Reads the sample log from the test data folder; qFatal stops the whole run if the file cannot be
// opened, so no test goes on with an empty log.
QByteArray sampleLog() {
  QFile f(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("the sample log is missing");
  return f.readAll();
}

// Hands readLog an in-memory device with its byte size, an empty QString and empty options;
// settled defaults to true, which lets a list at the very end of the log count as complete (see
// copiesBeingWritten).
SnapshotPtr read(const QByteArray& log, bool settled = true) {
  // QBuffer needs a pointer to a non-const QByteArray, so the const argument is copied first.
  QByteArray copy = log;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readLog(buffer, copy.size(), QString(), {}, settled);
}

// Truncate matters: writing an empty log later must leave no bytes of the longer one behind.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write a file");
  f.write(bytes);
}

// A crafting list of recipes named after the given outputs, each a stick from one plank.
QByteArray craftingList(const QStringList& outputs) {
  // The recipe name and output id are the same string, so names() on the result gives "m:" + each
  // output, e.g. {"a", "b"} gives m:a, m:b. No line follows the list, so an unsettled reading
  // still takes it as being written.
  QByteArray out = "Recipes:\n";
  for (const QString& o : outputs)
    out += "recipes.addShapeless(\"m:" + o.toUtf8() + "\", <m:" + o.toUtf8() + ">, [<m:plank>]);\n";
  return out;
}

// Collects the crafting recipe names in the book's own order, so two books can be compared by
// their lists.
QStringList names(const RecipeBook& book) {
  QStringList out;
  for (qsizetype i = 0; i < book.craftingCount(); ++i)
    out.append(QString::fromUtf8(book.name(book.crafting(i))));
  return out;
}

}  // namespace

// Data-driven QtTest cases: each _data slot adds rows, and the slot of the same name without _data
// runs once per row, taking the columns by name with QFETCH.
class RecipeLists : public QObject {
  Q_OBJECT

 private slots:
  // Counts: crafting, furnace (-1: not listed), damaged lines, recipes the game could not write.
  void reading_data() {
    // The counts column holds four numbers in the order given above, compared as one list so a
    // failure shows all four.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QList<int>>("counts");
    const QByteArray sample = sampleLog();
    // The sample holds 14 crafting and 4 furnace recipes, no damaged line and one recipe the game
    // could not write.
    QTest::newRow("the sample") << sample << QList<int>{14, 4, 0, 1};
    // Turning every line end into CR LF must change no count.
    QTest::newRow("CR LF line ends")
        << QByteArray(sample).replace("\n", "\r\n") << QList<int>{14, 4, 0, 1};
    // The appended list holds one recipe, so crafting drops from 14 to 1 while the furnace list,
    // not repeated, stays at 4.
    QTest::newRow("a list repeated: the last copy wins")
        << sample + "Recipes:\nrecipes.addShapeless(\"a:b\", <minecraft:stick>, [<*>]);\n"
        << QList<int>{1, 4, 0, 1};
    // Neither list is present, so both listed flags are false and the row expects -1 twice.
    QTest::newRow("no recipe lists")
        << QByteArray("Mods list:\nminecraft - Minecraft - 1\n") << QList<int>{-1, -1, 0, 0};
    // Dropping one closing bracket damages only that line: 13 crafting recipes remain and
    // damagedLines becomes 1.
    QTest::newRow("a damaged recipe line is skipped, the list goes on")
        << QByteArray(sample).replace("[<minecraft:log:1>]);", "[<minecraft:log:1>);")
        << QList<int>{13, 4, 1, 1};
    QTest::newRow("an unclosed bracket")
        << QByteArray(sample).replace("<minecraft:flint>]", "<minecraft:flint]")
        << QList<int>{13, 4, 1, 1};
    // Cutting at the last "0.100000" leaves the final furnace line incomplete, so it is counted as
    // damaged and 3 furnace recipes remain.
    QTest::newRow("cut short inside the furnace list")
        << sample.left(sample.lastIndexOf("0.100000")) << QList<int>{14, 3, 1, 1};
    QTest::newRow("a German game writes the experience with a comma")
        << QByteArray(sample).replace("0.700000", "0,700000") << QList<int>{14, 4, 0, 1};
    // The inserted ordinary line ends the crafting list before red_wool, so crafting falls from 14
    // to 12 and the not-dumped count falls to 0.
    QTest::newRow("an ordinary log line ends the list")
        << QByteArray(sample).replace(
               "recipes.addShapeless(\"minecraft:red_wool\"",
               "[X][Y][INFO] hi\nrecipes.addShapeless(\"minecraft:red_wool\"")
        << QList<int>{12, 4, 0, 0};
  }
  // Each row's four counts are rebuilt in the same order as the counts column.
  void reading() {
    QFETCH(QByteArray, log);
    QFETCH(QList<int>, counts);
    const SnapshotPtr s = read(log);
    const RecipeSummary& r = s->summary().recipes;
    QCOMPARE(
        (QList<int>{r.craftingListed ? int(r.crafting) : -1, r.furnaceListed ? int(r.furnace) : -1,
                    int(r.damagedLines), int(r.notDumped)}),
        counts);
    // The book and the summary must agree on the crafting count.
    QCOMPARE(s->recipes().craftingCount(), r.crafting);
    // The id lists around the recipe lists are read as before.
    if (log.contains("List of all registered Items:")) QCOMPARE(s->list(Kind::Item).size(), 30);
    // Damaged recipe lines count as damagedLines, not as unreadable lines, so this stays 0 in
    // every row.
    QCOMPARE(s->summary().unreadableLines, 0);
  }

  // The recipes taking items, directly or through their ore names; an ore name two of the
  // items share counts once, whatever order the items come in.
  void takingItems_data() {
    QTest::addColumn<QByteArrayList>("items");
    QTest::addColumn<QList<quint32>>("recipes");
    QTest::addColumn<int>("count");
    // m:a is taken by r0 directly and by r1 and r2 through shared, giving 3.
    QTest::newRow("one item and its ore name")
        << QByteArrayList{"m:a"} << QList<quint32>{0, 1, 2} << 3;
    // The expected counts fit one per distinct matching id or ore name in each recipe: r0 1, r1 1,
    // r2 2 (onlyB and shared), r4 1 (m:b twice still counts once), total 5.
    QTest::newRow("two items sharing an ore name")
        << QByteArrayList{"m:a", "m:b"} << QList<quint32>{0, 1, 2, 4} << 5;
    // The recipe indices come back ascending whatever order the items are given in; adding m:c
    // brings in r3 through onlyC, for 6.
    QTest::newRow("three items, out of order")
        << QByteArrayList{"m:c", "m:b", "m:a"} << QList<quint32>{0, 1, 2, 3, 4} << 6;
    // Neither list nor count has anything for an item nothing takes.
    QTest::newRow("an item no recipe takes") << QByteArrayList{"m:z"} << QList<quint32>{} << 0;
  }
  void takingItems() {
    QFETCH(QByteArrayList, items);
    QFETCH(QList<quint32>, recipes);
    QFETCH(int, count);
    // The ore entries come before the recipe list, and the default settled reading lets that final
    // list count as complete.
    const SnapshotPtr s = read(
        "Ore entries for <ore:shared> :\n-<m:a>\n-<m:b>\n"
        "Ore entries for <ore:onlyB> :\n-<m:b>\n"
        "Ore entries for <ore:onlyC> :\n-<m:c>\n"
        "Recipes:\n"
        "recipes.addShapeless(\"m:r0\", <m:x>, [<m:a>]);\n"
        "recipes.addShapeless(\"m:r1\", <m:x>, [<ore:shared>]);\n"
        "recipes.addShapeless(\"m:r2\", <m:x>, [<ore:onlyB>, <ore:shared>]);\n"
        "recipes.addShapeless(\"m:r3\", <m:x>, [<ore:onlyC>]);\n"
        "recipes.addShapeless(\"m:r4\", <m:x>, [<m:b>, <m:b>]);\n");
    const RecipeBook& book = s->recipes();
    QCOMPARE(book.craftingCount(), 5);
    // taking() and takingCount() take a std::vector, so the QByteArrayList is copied into one.
    const std::vector<QByteArray> ids(items.begin(), items.end());
    const std::vector<quint32> taking = book.taking(ids);
    // The result is compared with the ascending index lists of the rows.
    QCOMPARE(QList<quint32>(taking.begin(), taking.end()), recipes);
    QCOMPARE(int(book.takingCount(ids)), count);
  }

  void entries() {
    const SnapshotPtr s = read(sampleLog());
    const RecipeBook& book = s->recipes();
    // The list keeps the log's order: the stick comes first and glass_from_sand last.
    QCOMPARE(names(book).first(), "minecraft:stick");
    QCOMPARE(names(book).last(), "crafttweaker:glass_from_sand");

    // byName gives an index, which crafting() turns into the recipe.
    const CraftingRecipe& stick = book.crafting(book.byName("minecraft:stick"));
    QVERIFY(stick.shaped);
    QCOMPARE(stick.height, 2);
    QCOMPARE(stick.width, 1);
    // The stick recipe makes 4 with sized true; its ingredient below is ore plankWood with 1 and
    // sized false.
    QCOMPARE(book.output(stick), (Stack{Stack::Type::Item, "minecraft:stick", 0, 4, true, {}}));
    // In a grid of height 2 and width 1, slot 1 is the second row.
    QCOMPARE(book.slot(stick, 1).alternatives.value(0),
             (Stack{Stack::Type::Ore, "plankWood", 0, 1, false, {}}));

    const CraftingRecipe& chest = book.crafting(book.byName("minecraft:chest"));
    // The chest grid is 3 by 3, so slot 4 is its centre, which is empty, while slot 5 is not.
    QCOMPARE(chest.slotCount, 9);
    QVERIFY(book.slot(chest, 4).empty());
    QVERIFY(!book.slot(chest, 5).empty());

    const CraftingRecipe& torch = book.crafting(book.byName("minecraft:torch"));
    // The torch's first ingredient matches any meta.
    QCOMPARE(book.slot(torch, 0).alternatives.value(0).meta, kAnyMeta);

    const CraftingRecipe& wool = book.crafting(book.byName("minecraft:red_wool"));
    // Red wool is shapeless with two slots; its output carries meta 14 and sized false.
    QVERIFY(!wool.shaped);
    QCOMPARE(wool.slotCount, 2);
    QCOMPARE(book.output(wool).meta, 14);
    QCOMPARE(book.output(wool).sized, false);

    // Three recipes make planks; byOutput's size() is compared with an unsigned value.
    QCOMPARE(book.byOutput("minecraft:planks").size(), 3u);
    // A name without its mod prefix finds nothing, and byName reports that as -1.
    QCOMPARE(book.byName("oak_planks"), -1);

    QCOMPARE(book.furnaceCount(), 4);
    // The experience is compared exactly with the float 0.7f.
    QCOMPARE(book.furnace(0).xp, 0.7f);
    QCOMPARE(book.furnaceInput(book.furnace(2)).alternatives.value(0).meta, kAnyMeta);

    // plankWood's one member is planks at the wildcard meta "*"; an unknown ore name gives an
    // empty list.
    QCOMPARE(book.oreMembers("plankWood"), QList<QByteArray>{"minecraft:planks:*"});
    QVERIFY(book.oreMembers("nope").isEmpty());
    QVERIFY(book.hasSubtypes("minecraft:planks"));
    QVERIFY(!book.hasSubtypes("minecraft:stick"));

    // The lists cost little more than their text.
    QVERIFY(book.heldBytes() < 3 * sampleLog().size());
  }

  // A recipe line is checked whole while the list is read; its slots are split out of it when
  // asked for. Shape: height x width (shaped) or the slot count (shapeless); -1 when the line is
  // damaged. Slots joined by "|", "-" for an empty one.
  void gridShapes_data() {
    // Cells are written without a leading '<' and a final '>', so plain stacks read as short ids.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("cells");
    const QByteArray shaped = "recipes.addShaped(\"m:r\", <m:out>, ";
    const QByteArray shapeless = "recipes.addShapeless(\"m:r\", <m:out>, ";
    // The widest row sets the width, so the one-cell second row is padded with an empty cell; null
    // also reads as empty, giving m:a|-|m:b|-.
    QTest::newRow("rows of different lengths") << shaped + "[[<m:a>, null], [<m:b>]]);"
                                               << "2x2"
                                               << "m:a|-|m:b|-";
    // Brackets and commas inside the quoted tag split nothing, so the grid stays 1x1. The cell
    // ends in ')', not '>', so only its leading '<' is removed.
    QTest::newRow("a tag with brackets and commas in a slot")
        << shaped + "[[<m:a>.withTag({n: \"x], [y\"})]]);"
        << "1x1"
        << "m:a>.withTag({n: \"x], [y\"})";
    // A slot in parentheses does not start with '<', so its text is kept whole.
    QTest::newRow("alternatives in a slot") << shaped + "[[(<m:a> | <m:b>), <ore:c>]]);"
                                            << "1x2"
                                            << "(<m:a> | <m:b>)|ore:c";
    QTest::newRow("an empty grid") << shaped + "[]);"
                                   << "0x0"
                                   << "";
    // Two commas in a row make an empty cell, so the row is three wide.
    QTest::newRow("an empty cell between commas") << shaped + "[[<m:a>,, <m:b>]]);"
                                                  << "1x3"
                                                  << "m:a|-|m:b";
    // "<ore:b> * 2" ends in '2', so only its leading '<' goes.
    QTest::newRow("shapeless") << shapeless + "[<m:a>, null, <ore:b> * 2]);"
                               << "3"
                               << "m:a|-|ore:b> * 2";
    QTest::newRow("shapeless, empty") << shapeless + "[ ]);"
                                      << "0"
                                      << "";
    // Every row from here on is a damaged line: it is counted once and adds no recipe.
    QTest::newRow("a shaped row without brackets") << shaped + "[<m:a>, <m:b>]);"
                                                   << "-1"
                                                   << "";
    QTest::newRow("an empty row") << shaped + "[[<m:a>], [ ]]);"
                                  << "-1"
                                  << "";
    QTest::newRow("an empty last row") << shaped + "[[<m:a>], ]);"
                                       << "-1"
                                       << "";
    QTest::newRow("two rows without a comma") << shaped + "[[<m:a>] [<m:b>]]);"
                                              << "-1"
                                              << "";
    QTest::newRow("text after the grid") << shaped + "[[<m:a>]] x);"
                                         << "-1"
                                         << "";
    QTest::newRow("a grid that closes early") << shaped + "[<m:a>] [<m:b>]);"
                                              << "-1"
                                              << "";
    QTest::newRow("text before a row") << shaped + "[x [<m:a>]]);"
                                       << "-1"
                                       << "";
    QTest::newRow("a fourth argument") << shaped + "[[<m:a>]], 1);"
                                       << "-1"
                                       << "";
    QTest::newRow("a bracket closed by the wrong one") << shaped + "[[<m:a>)]);"
                                                       << "-1"
                                                       << "";
    QTest::newRow("an unclosed string") << shaped + "[[\"a]]);"
                                        << "-1"
                                        << "";
  }
  void gridShapes() {
    QFETCH(QByteArray, line);
    QFETCH(QString, shape);
    QFETCH(QString, cells);
    const SnapshotPtr s = read("Recipes:\n" + line + "\n");
    const RecipeBook& book = s->recipes();
    // A damaged line counts once in damagedLines and leaves the book empty.
    QCOMPARE(book.summary().damagedLines, shape == "-1" ? 1 : 0);
    QCOMPARE(book.craftingCount(), shape == "-1" ? 0 : 1);
    if (shape == "-1") return;
    const CraftingRecipe& r = book.crafting(0);
    // Shaped recipes are described as height x width, shapeless ones by their slot count.
    QCOMPARE(r.shaped ? QStringLiteral("%1x%2").arg(r.height).arg(r.width)
                      : QString::number(r.slotCount),
             shape);
    QStringList got;
    for (int i = 0; i < r.slotCount; ++i) {
      // slotText gives empty text for an empty cell, shown as "-".
      const QByteArrayView text = book.slotText(r, i);
      got.append(text.isEmpty() ? QStringLiteral("-")
                                : QString::fromUtf8(text.sliced(text.startsWith('<') ? 1 : 0))
                                      .remove(QRegularExpression(">$")));
    }
    QCOMPARE(got.join(u'|'), cells);
    // The output is read the same way in every grid that is not damaged.
    QCOMPARE(book.output(r).id, QByteArray("m:out"));
  }

  // A copy of a recipe list the game is still writing never replaces the last complete one.
  // Counts: crafting recipes (-1: no list); pending: a new copy is being written.
  void copiesBeingWritten_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("pending");
    // The ordinary line after the first copy closes it, so that copy is complete; the second copy
    // has nothing after it.
    const QByteArray first = craftingList({"a", "b"}) + "[SERVER][INFO] x\n";
    const QByteArray second = craftingList({"c", "d", "e"});
    // Unsettled, the unfinished second copy is pending and the first copy's 2 recipes stand.
    QTest::newRow("a second copy at the end") << first + second << false << 2 << true;
    // Settled, the log is taken as finished, so the second copy's 3 recipes count.
    QTest::newRow("a second copy at the end of a quiet log")
        << first + second << true << 3 << false;
    // Any following line, an ordinary one or the furnace list's header, closes the second copy.
    QTest::newRow("a second copy, then an ordinary line") << first + second + "[SERVER][INFO] y\n"
                                                          << false << 3 << false;
    QTest::newRow("a second copy, then the furnace list") << first + second + "Furnace Recipes:\n"
                                                          << false << 3 << false;
    // With no earlier complete copy there is no list at all, yet the copy still shows as pending.
    QTest::newRow("the only copy, still written") << second << false << -1 << true;
  }
  void copiesBeingWritten() {
    QFETCH(QByteArray, log);
    QFETCH(bool, settled);
    QFETCH(int, count);
    QFETCH(bool, pending);
    const SnapshotPtr s = read(log, settled);
    const RecipeSummary& r = s->summary().recipes;
    QCOMPARE(r.craftingListed ? int(r.crafting) : -1, count);
    QCOMPARE(r.craftingPending, pending);
    // The summary text says, in Chinese, that the game is still writing the crafting recipes.
    if (pending) QVERIFY(describeSummary(s->summary()).contains("合成配方：游戏正在写入"));
    // Fed in pieces of any size, the log reads the same.
    for (qsizetype piece : {1, 7, 64}) {
      LogReader reader;
      for (qsizetype at = 0; at < log.size(); at += piece)
        reader.feed(QByteArrayView(log.constData() + at, std::min(piece, log.size() - at)));
      // finish takes the same settled flag as the one-shot reading, and the recipe names must
      // match it.
      QCOMPARE(names(reader.finish(settled)->recipes()), names(s->recipes()));
    }
  }

  // A game start rewrites the log: each recipe list's last complete copy stands, from the data
  // folder, until the new log holds a new copy.
  void listsKeptBetweenStarts() {
    // The kept copies go to a folder beside the game folder, inside the temporary directory, so
    // nothing outlives the test.
    QTemporaryDir h;
    QVERIFY(QDir(h.path()).mkpath("game/scripts"));
    const QString game = h.filePath("game");
    ReadOptions options;
    options.keepFolder = h.filePath("kept");
    // Just written, so the lists at its end are complete only with a line after them.
    writeFile(game + "/crafttweaker.log", sampleLog() + "[SERVER][INFO] done\n");
    // The first reading takes both lists from the log itself, so no earlier-start time is set.
    const SnapshotPtr first = readPack(game, options);
    QCOMPARE(first->recipes().furnaceCount(), 4);
    QVERIFY(!first->summary().recipes.craftingEarlierStart.isValid());

    // The new log has a closed crafting list but no furnace list, so crafting comes from the log
    // and furnace from the kept copy.
    writeFile(game + "/crafttweaker.log",
              "[INIT][INFO] start\n" + craftingList({"new"}) + "[INIT][INFO] done\n");
    const SnapshotPtr restarted = readPack(game, options);
    const RecipeSummary& r = restarted->summary().recipes;
    QCOMPARE(names(restarted->recipes()), QStringList{"m:new"});
    QVERIFY(!r.craftingEarlierStart.isValid());
    QVERIFY(r.furnaceListed);
    QVERIFY(r.furnaceEarlierStart.isValid());
    QCOMPARE(restarted->recipes().furnaceCount(), 4);
    QCOMPARE(restarted->recipes().furnace(0).xp, 0.7f);
    const QString words = describeSummary(restarted->summary());
    // The furnace line names where the kept list came from, and the text tells the command that
    // would refresh it.
    QVERIFY2(words.contains("熔炉配方：4 个（来自"), qPrintable(words));
    QVERIFY(words.contains("/ct recipes furnace"));
    // The crafting count is followed directly by a line end, with no source note, since the list
    // came from this log.
    QVERIFY(words.contains("合成配方：1 个\n"));

    // The next reading takes the kept list over from the snapshot it replaces; a log without any
    // list takes both kept ones.
    options.previous = restarted;
    const SnapshotPtr again = readPack(game, options);
    // Same address: with previous set, the kept furnace list is reused from the old snapshot, not
    // read again.
    QCOMPARE(&again->recipes().furnace(0), &restarted->recipes().furnace(0));
    writeFile(game + "/crafttweaker.log", "");
    // No previous snapshot here, so both lists come from the kept folder; the crafting copy is now
    // the m:new list kept by the reading before.
    const SnapshotPtr empty = readPack(game, {.keepFolder = h.filePath("kept")});
    QCOMPARE(names(empty->recipes()), QStringList{"m:new"});
    QVERIFY(empty->summary().recipes.craftingEarlierStart.isValid());
    // Name lookup works on a kept list too.
    QCOMPARE(empty->recipes().byName("m:new"), 0);

    // A damaged kept file is no list.
    writeFile(h.filePath("kept/crafting.list"), "TFKL and then nothing of use");
    QVERIFY(!readPack(game, {.keepFolder = h.filePath("kept")})->summary().recipes.craftingListed);
  }

  // The damageable column of /ct names says which items listed at one meta still tell their
  // stacks apart by meta. Columns: whether the list has the column, the item, has subtypes,
  // its first meta.
  void subtypesAndDamage_data() {
    QTest::addColumn<bool>("column");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<bool>("subtypes");
    QTest::addColumn<int>("firstMeta");
    QTest::newRow("a damageable tool") << true << QByteArray("m:sword") << true << 0;
    QTest::newRow("the same tool without the column")
        << false << QByteArray("m:sword") << false << 0;
    QTest::newRow("an item that takes no damage") << true << QByteArray("m:stick") << false << 0;
    QTest::newRow("listed at several metas") << true << QByteArray("m:planks") << true << 0;
    QTest::newRow("listed at metas other than 0 only") << false << QByteArray("m:dye") << true << 3;
    QTest::newRow("not listed") << true << QByteArray("m:nothing") << false << 0;
  }
  void subtypesAndDamage() {
    QFETCH(bool, column);
    QFETCH(QByteArray, item);
    QFETCH(bool, subtypes);
    QFETCH(int, firstMeta);
    // Each row is a registry name and its damageable value; planks and dye appear at more than one
    // meta.
    const QByteArray rows[][2] = {{"m:sword", "true"},   {"m:stick", "false"},
                                  {"m:planks", "false"}, {"m:planks:1", "false"},
                                  {"m:dye:3", "false"},  {"m:dye:5", "false"}};
    // Builds a /ct names list of quoted CSV rows, with or without the DAMAGEABLE column, followed
    // by its closing total line.
    QByteArray log = "List of all registered Items:\n\"REGISTRY_NAME\",\"DISPLAY_NAME\"";
    log += column ? ",\"DAMAGEABLE\"\n" : "\n";
    for (const auto& row : rows)
      log += "\"<" + row[0] + ">\",\"N\"" + (column ? ",\"" + row[1] + "\"" : QByteArray()) + "\n";
    log += "A total of 6 unique Items registered.\n";
    // A recipe for the item, and a removal of the item at meta 5: it hits the recipe (which
    // makes meta 0, or 3 for the dye) only when the meta does not count.
    const QByteArray out = item == "m:dye" ? item + ":3" : item;
    log += "Recipes:\nrecipes.addShapeless(\"m:r\", <" + out + ">, [<m:a>]);\n";
    const SnapshotPtr s = read(log);
    QCOMPARE(s->list(Kind::Item).size(), 6);
    QCOMPARE(s->recipes().hasSubtypes(item), subtypes);
    QCOMPARE(s->recipes().firstMeta(item), firstMeta);
    Ingredient removal;
    removal.alternatives = {Stack{Stack::Type::Item, item, 5, 1, false, {}}};
    const bool listed = item != "m:nothing";
    // The removal at meta 5 hits the one recipe only for a listed item without subtypes: the sword
    // with the column has subtypes, so 0; without the column it has none, so 1.
    QCOMPARE(tf::effects::Matcher(*s).remove(removal).recipes.size(), size_t(listed && !subtypes));

    // Kept between starts with the list.
    QTemporaryDir h;
    // The first reading must find the list so it can keep it; after the log is emptied, the item
    // list and its subtype answers come from the kept copy.
    writeFile(h.filePath("crafttweaker.log"), log);
    QVERIFY(readPack(h.path(), {.keepFolder = h.filePath("kept")})->summary().anyList());
    writeFile(h.filePath("crafttweaker.log"), "");
    const SnapshotPtr kept = readPack(h.path(), {.keepFolder = h.filePath("kept")});
    QCOMPARE(kept->summary().kinds[int(Kind::Item)].source, Source::Earlier);
    QCOMPARE(kept->recipes().hasSubtypes(item), subtypes);
  }

  void germanExperience() {
    // A comma as the decimal sign still reads as 0.15 for the third furnace recipe.
    const SnapshotPtr s = read(QByteArray(sampleLog()).replace("0.150000", "0,150000"));
    QCOMPARE(s->recipes().furnace(2).xp, 0.15f);
  }

  void ingredients_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("alternatives");
    QTest::addColumn<QByteArray>("firstId");
    QTest::addColumn<QByteArray>("tag");
    // null parses successfully with no alternatives, which is how empty cells are stored.
    QTest::newRow("null") << QByteArray("null") << true << 0 << QByteArray() << QByteArray();
    // The meta ":1" is not part of the id, so the first id is minecraft:log.
    QTest::newRow("alternatives in parentheses")
        << QByteArray("(<minecraft:log:1> | <ore:logWood>)") << true << 2
        << QByteArray("minecraft:log") << QByteArray();
    // The '>' and comma inside the quoted title end neither the stack nor the tag, and "* 2" after
    // the tag is still read.
    QTest::newRow("a tag with a '>' and a comma inside its string")
        << QByteArray(R"(<minecraft:book>.withTag({title: "a>b, c"}) * 2)") << true << 1
        << QByteArray("minecraft:book") << QByteArray(R"({title: "a>b, c"})");
    // Text that is not in angle brackets is taken whole as a single id.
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
    // parseIngredient reports success and fills in the ingredient; the failing rows check nothing
    // further.
    QCOMPARE(parseIngredient(text, in), ok);
    if (!ok) return;
    QCOMPARE(in.alternatives.size(), alternatives);
    if (alternatives == 0) return;
    QCOMPARE(in.alternatives[0].id, firstId);
    QCOMPARE(in.alternatives[0].tag, tag);
  }

  // The log's lines that name a script file and line, in the game's formats.
  void gameReports() {
    // The lines mix separator styles, backslashes in paths, continuation lines without a bracket
    // prefix, a stack trace, and INFO and dump lines that must not become reports.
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
    // Each report is shown as file:line, then error or warning, then its message.
    for (const RecipeBook::GameReport& r : s->recipes().gameReports())
      got.append(QStringLiteral("%1:%2 %3 %4")
                     .arg(r.file)
                     .arg(r.line)
                     .arg(r.error ? "error" : "warning", r.message));
    // Lines without a bracket prefix join the report above them; the stack trace's "at" line
    // supplies sub/rt.zs:4 but is not added to the message; the INFO line and the dump failure
    // give no report.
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
    // The loading line's backslash path is given with a forward slash.
    QCOMPARE(s->recipes().loadedScripts(), QStringList{"sub/rt.zs"});
  }

  void summaryWords() {
    // The sample's summary gives the counts of both lists and the dump failure.
    const QString words = describeSummary(read(sampleLog())->summary());
    QVERIFY(words.contains("合成配方：14 个"));
    QVERIFY(words.contains("熔炉配方：4 个"));
    QVERIFY(words.contains("Could not dump recipe"));
    const QString none =
        describeSummary(read("Mods list:\nminecraft - Minecraft - 1\n")->summary());
    // With no lists, the text names both commands; the line end after "/ct recipes" shows it is
    // listed on its own line.
    QVERIFY(none.contains("/ct recipes\n"));
    QVERIFY(none.contains("/ct recipes furnace"));
  }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(RecipeLists)
#include "test_recipes.moc"
