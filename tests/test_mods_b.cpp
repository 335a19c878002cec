// The in-world crafting and extreme crafting windows: the line each button appends, and the
// export of the script box.

#include <QComboBox>
#include <QTest>

#include "support/harness.h"

using namespace tf;

namespace {

// Box names and texts, alternating.
void fill(FormWindow& f, const QStringList& boxesAndTexts) {
  // Steps two at a time and stops while a name still has its text, so an odd-length list drops its
  // last, unpaired box name instead of reading past the end, and an empty list types nothing.
  for (qsizetype i = 0; i + 1 < boxesAndTexts.size(); i += 2)
    test::type(f, boxesAndTexts[i], boxesAndTexts[i + 1]);
}

// Builds the name of grid slot n. The extreme window numbers its 81 slots 1 to 81, row by row from
// the top left, as extremeGridOrder and extremeSlotPlaces check.
QString slot(int n) { return "编辑框" + QString::number(n); }

// The head of a line named after its output.
QString head(const QString& name) {
  // Expected start of an extreme crafting line: the recipe name in quotes, then the opening
  // bracket of the output item, which each caller finishes. The rows pass the output id with
  // colons as underscores, e.g. avaritia:resource:6 gives avaritia_resource_6.
  return "mods.avaritia.ExtremeCrafting.addShaped(\"" + name + "\", <";
}
// One grid row of nine untouched slots; nine of these joined by "],[" make an empty 9 by 9 grid.
const QString kNullRow = "null,null,null,null,null,null,null,null,null";

}  // namespace

class ModWindowsB : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the button pressed, the box and text pairs typed, the 组合框1 index and the exact
  // text one press must leave in 编辑框5; an empty expected line means the press is refused.
  void inWorldLines_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("choice");  // the item picked in 组合框1; -1: none
    QTest::addColumn<QString>("line");

    // The output fluid from 编辑框4 comes first, the input fluid from 编辑框1 second, and the item from
    // 编辑框2 is written with the count from 编辑框3 as "*4", with no space after the asterisk.
    QTest::newRow("fluid to fluid: result first, count right behind the asterisk")
        << "修改工作台配方10" << QStringList{"编辑框1", "water", "编辑框2", "minecraft:gravel",
                                             "编辑框3", "4",     "编辑框4", "lava"}
        << -1
        << "mods.inworldcrafting.FluidToFluid.transform(<liquid:lava>, <liquid:water>, "
           "[<minecraft:gravel> *4]);\r\n";
    QTest::newRow("fluid to fluid, empty") << "修改工作台配方10" << QStringList{} << -1 << "";
    // With index -1 nothing follows the closing bracket; the next two rows show index 1 adding
    // ",true" and index 0 adding ",false", with no space after the comma.
    QTest::newRow("fluid to item, no choice")
        << "修改工作台配方1"
        << QStringList{"编辑框6", "minecraft:clay", "编辑框8", "water", "编辑框9", "minecraft:dirt"}
        << -1
        << "mods.inworldcrafting.FluidToItem.transform(<minecraft:clay>, <liquid:water>, "
           "[<minecraft:dirt>]);\r\n";
    QTest::newRow("fluid to item, ,true picked")
        << "修改工作台配方1"
        << QStringList{"编辑框6", "minecraft:clay", "编辑框8", "water", "编辑框9", "minecraft:dirt"}
        << 1
        << "mods.inworldcrafting.FluidToItem.transform(<minecraft:clay>, <liquid:water>, "
           "[<minecraft:dirt>],true);\r\n";
    QTest::newRow("fluid to item, ,false picked")
        << "修改工作台配方1" << QStringList{"编辑框6", "a:b", "编辑框8", "c", "编辑框9", "d:e"} << 0
        << "mods.inworldcrafting.FluidToItem.transform(<a:b>, <liquid:c>, [<d:e>],false);\r\n";
    QTest::newRow("fluid to item, empty") << "修改工作台配方1" << QStringList{} << -1 << "";
    // The item from 编辑框10 gets ".firstItem", the block from 编辑框7 follows, and the number from
    // 编辑框11 comes after a comma with no space.
    QTest::newRow("explosion")
        << "修改工作台配方2" << QStringList{"编辑框10", "minecraft:diamond",
                                            "编辑框7",  "minecraft:coal_block",
                                            "编辑框11", "50"}
        << -1
        << "mods.inworldcrafting.ExplosionCrafting.explodeItemRecipe(<minecraft:diamond>"
           ".firstItem, <minecraft:coal_block>,50);\r\n";
    QTest::newRow("explosion, empty") << "修改工作台配方2" << QStringList{} << -1 << "";
    // The output from 编辑框13 comes first, the input from 编辑框14 with the count from 编辑框12 as " *1",
    // then the number from 编辑框15.
    QTest::newRow("fire")
        << "修改工作台配方3"
        << QStringList{"编辑框13", "minecraft:coal", "编辑框14", "minecraft:log", "编辑框12",
                       "1",        "编辑框15",       "40"}
        << -1
        << "mods.inworldcrafting.FireCrafting.addRecipe(<minecraft:coal>, <minecraft:log> *1,40);"
           "\r\n";
    QTest::newRow("fire, empty") << "修改工作台配方3" << QStringList{} << -1 << "";
  }

  void inWorldLines() {
    QFETCH(QString, button);
    QFETCH(QStringList, inputs);
    QFETCH(int, choice);
    QFETCH(QString, line);
    // The harness is built before the window, and its fake records the messages counted at the
    // end.
    test::Harness h;
    auto f = test::open("InWorldCraftingWindow");
    // The script box must start empty, so the doubled line checked below can only be this test's
    // own output.
    QCOMPARE(f->text("编辑框5"), QString());
    fill(*f, inputs);
    // Index -1 leaves no item picked; the cast expects 组合框1 to be a QComboBox.
    qobject_cast<QComboBox*>(f->control("组合框1"))->setCurrentIndex(choice);
    test::click(*f, button);
    QCOMPARE(f->text("编辑框5"), line);
    // A second press appends rather than replaces, so the box holds the line twice; for a refused
    // row it stays empty.
    test::click(*f, button);
    QCOMPARE(f->text("编辑框5"), line + line);
    // a line refused names the box it needs, at each press
    QCOMPARE(h.fake.messages.size(), line.isEmpty() ? 2 : 0);
  }

  void extremeLine_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("line");

    // Slot 41 is the fifth slot of the fifth row (41 = 4 × 9 + 5), so the middle-only grid is four
    // empty rows, this row, then four empty rows.
    const QString middleRow = "null,null,null,null,<m:1>,null,null,null,null";
    const QString middleOnly = QStringList(4, kNullRow).join("],[") + "],[" + middleRow + "],[" +
                               QStringList(4, kNullRow).join("],[");
    // 编辑框91 is left untouched here, and the line carries a count of 1.
    QTest::newRow("output and the middle slot")
        << QStringList{"编辑框92", "avaritia:resource:6", "编辑框41", "<m:1>"}
        << head("avaritia_resource_6") + "avaritia:resource:6> * 1, [[" + middleOnly + "]]);\r\n";
    // an emptied or blank slot writes null, as an untouched one does
    QTest::newRow("first slot emptied, last slot blank")
        << QStringList{"编辑框92", "a:b", "编辑框41", "<m:1>", "编辑框1", "", "编辑框81", " "}
        << head("a_b") + "a:b> * 1, [[" + middleOnly + "]]);\r\n";
    // Slot 10 is the first of row two and slot 81 the last of row nine, so row one is empty and
    // rows three to eight, six in all, sit between them.
    QTest::newRow("first of the second row, last of the last row")
        << QStringList{"编辑框92", "avaritia:resource", "编辑框91", "4",
                       "编辑框10", "<minecraft:stone>", "编辑框81", "<minecraft:dirt>"}
        << head("avaritia_resource") + "avaritia:resource> * 4, [[" + kNullRow +
               "],[<minecraft:stone>,null,null,null,null,null,null,null,null],[" +
               QStringList(6, kNullRow).join("],[") +
               "],[null,null,null,null,null,null,null,null,<minecraft:dirt>]]);\r\n";
  }

  // A single press of the line button; 编辑框93 must be empty at opening, so the whole text compared
  // is this one line.
  void extremeLine() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, line);
    test::Harness h;
    auto f = test::open("ExtremeCraftingWindow");
    QCOMPARE(f->text("编辑框93"), QString());
    fill(*f, inputs);
    test::click(*f, "修改工作台配方1");
    QCOMPARE(f->text("编辑框93"), line);
  }

  // Every slot distinct: each row in its place, each slot in its row.
  void extremeGridOrder() {
    test::Harness h;
    auto f = test::open("ExtremeCraftingWindow");
    // Values s1 to s81 are all distinct, so any swapped row or slot shows up in the exact string
    // below.
    for (int n = 1; n <= 81; ++n) test::type(*f, slot(n), "s" + QString::number(n));
    test::type(*f, "编辑框92", "avaritia:infinity_catalyst");
    test::type(*f, "编辑框91", "64");
    test::click(*f, "修改工作台配方1");
    QCOMPARE(f->text("编辑框93"), head("avaritia_infinity_catalyst") +
                                      "avaritia:infinity_catalyst> * 64, [["
                                      "s1,s2,s3,s4,s5,s6,s7,s8,s9],["
                                      "s10,s11,s12,s13,s14,s15,s16,s17,s18],["
                                      "s19,s20,s21,s22,s23,s24,s25,s26,s27],["
                                      "s28,s29,s30,s31,s32,s33,s34,s35,s36],["
                                      "s37,s38,s39,s40,s41,s42,s43,s44,s45],["
                                      "s46,s47,s48,s49,s50,s51,s52,s53,s54],["
                                      "s55,s56,s57,s58,s59,s60,s61,s62,s63],["
                                      "s64,s65,s66,s67,s68,s69,s70,s71,s72],["
                                      "s73,s74,s75,s76,s77,s78,s79,s80,s81]]);\r\n");
  }

  // The grid is kept after a line, so the second line starts from the first recipe; each line
  // has a name of its own, since the game keeps one extreme recipe per name.
  void extremeSecondLine() {
    // Three presses with the same output: the first keeps the plain name, later ones add _2 and
    // _3.
    test::Harness h;
    auto f = test::open("ExtremeCraftingWindow");
    test::type(*f, "编辑框92", "avaritia:resource:6");
    test::type(*f, "编辑框41", "<minecraft:nether_star>");
    test::click(*f, "修改工作台配方1");
    const QString first = f->text("编辑框93");
    // Only the count changes before the second press; the grid, output and slot 41 are left as
    // typed.
    test::type(*f, "编辑框91", "2");
    test::click(*f, "修改工作台配方1");
    QCOMPARE(f->text("编辑框41"), QString("<minecraft:nether_star>"));
    // The expected second line is the first with its count changed from 1 to 2 and its name from
    // avaritia_resource_6 to avaritia_resource_6_2.
    QString second = first;
    second.replace("> * 1, ", "> * 2, ")
        .replace("\"avaritia_resource_6\"", "\"avaritia_resource_6_2\"");
    QVERIFY(first.contains("(\"avaritia_resource_6\", <avaritia:resource:6>"));
    QVERIFY(first.contains(",<minecraft:nether_star>,"));
    QCOMPARE(f->text("编辑框93"), first + second);
    test::click(*f, "修改工作台配方1");
    QVERIFY(
        f->text("编辑框93").contains("(\"avaritia_resource_6_3\", <avaritia:resource:6> * 2, "));
    QVERIFY(!f->text("编辑框93").contains("NAMEPLACEHOLDER"));
  }

  void extremeSlotPlaces_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QRect>("place");
    // Slots sit at x = 32 + 96 × column and y = 72 + 40 × row, each 88 by 32; e.g. slot 41 is
    // column 4, row 4, so x = 32 + 384 = 416 and y = 72 + 160 = 232.
    QTest::newRow("top left") << 1 << QRect(32, 72, 88, 32);
    QTest::newRow("top right") << 9 << QRect(800, 72, 88, 32);
    QTest::newRow("second row starts at the left") << 10 << QRect(32, 112, 88, 32);
    QTest::newRow("middle") << 41 << QRect(416, 232, 88, 32);
    QTest::newRow("bottom left") << 73 << QRect(32, 392, 88, 32);
    QTest::newRow("bottom right") << 81 << QRect(800, 392, 88, 32);
  }

  void extremeSlotPlaces() {
    QFETCH(int, n);
    QFETCH(QRect, place);
    test::Harness h;
    auto f = test::open("ExtremeCraftingWindow");
    QCOMPARE(f->control(slot(n))->geometry(), place);
    // Each slot opens with the text null, the same word a blank slot writes into the line.
    QCOMPARE(f->text(slot(n)), QString("null"));
  }

  // Its title; the 81 slots and nine other controls, the head box out of sight.
  void extremeForm() {
    test::Harness h;
    auto f = test::open("ExtremeCraftingWindow");
    QCOMPARE(f->windowTitle(), QString("无尽工作台"));
    // Ninety declared controls: the 81 slots plus the nine others.
    QCOMPARE(f->declaration().controls.size(), size_t(90));
    // The box named a starts at or beyond the window's width, so it is placed out of sight.
    QVERIFY(f->control("a")->x() >= f->width());
  }

  // The export hands over the whole script box, the user's own edits included, and leaves it
  // as it was.
  void exportScriptBox_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("lineButton");
    QTest::addColumn<QString>("exportButton");
    QTest::addColumn<QString>("scriptBox");
    QTest::newRow("in-world crafting") << "InWorldCraftingWindow"
                                       << "修改工作台配方3"
                                       << "修改工作台配方7"
                                       << "编辑框5";
    QTest::newRow("extreme crafting") << "ExtremeCraftingWindow"
                                      << "修改工作台配方1"
                                      << "修改工作台配方7"
                                      << "编辑框93";
  }

  void exportScriptBox() {
    QFETCH(QString, window);
    QFETCH(QString, lineButton);
    QFETCH(QString, exportButton);
    QFETCH(QString, scriptBox);
    test::Harness h;
    // The buffer is preset so the test can tell that the export replaces it rather than keeping
    // older content.
    values().exportBuffer = "older export";
    auto f = test::open(window);
    // The user's own text goes in before the line is made, so the line is appended after it with
    // no separator added.
    test::type(*f, scriptBox, "#loader 世界\r\n");
    if (window == "ExtremeCraftingWindow") fill(*f, {"编辑框92", "a:b", "编辑框41", "<c:d>"});
    if (window == "InWorldCraftingWindow")
      fill(*f, {"编辑框13", "a:b", "编辑框14", "c:d", "编辑框12", "1", "编辑框15", "20"});
    test::click(*f, lineButton);
    const QString script = f->text(scriptBox);
    // The generated line follows the user's text directly, after the user's own line break.
    QVERIFY(script.startsWith("#loader 世界\r\nmods."));
    QByteArray seenByExport;
    // The callback reads the buffer at the moment ExportWindow opens, which checks that the buffer
    // is filled before that window appears.
    h.fake.whenOpened["ExportWindow"] = [&](FormWindow&) { seenByExport = values().exportBuffer; };
    test::click(*f, exportButton);
    QCOMPARE(h.fake.opened, QStringList{"ExportWindow"});
    QCOMPARE(seenByExport, script.toUtf8());
    QCOMPARE(values().exportBuffer, script.toUtf8());
    // Exporting must not alter the script box.
    QCOMPARE(f->text(scriptBox), script);
  }
};

// QTEST_MAIN builds the program's main, which creates the application object and runs every
// private slot as a test.
QTEST_MAIN(ModWindowsB)
#include "test_mods_b.moc"
