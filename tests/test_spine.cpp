// The main window, the export windows, the batch list, and the crafting and furnace windows,
// driven through the real widgets.

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/harness.h"

using namespace tf;
using test::click;
using test::type;

namespace {

using Inputs = QList<QPair<QString, QString>>;

// Each pair is typed through test::type in list order. Typing replaces a box's text, as the later
// retyping of 编辑框2 and the clearing of cell f show, so a later pair for the same name wins. An
// empty list types nothing.
void typeAll(FormWindow& f, const Inputs& inputs) {
  for (const auto& [name, text] : inputs) type(f, name, text);
}

}  // namespace

// Each slot builds its own test::Harness before opening any window. The harness's fake then
// records only that slot's opened windows, messages, questions and file dialogs, and the slot
// checks them against values() after driving the real widgets.
class Spine : public QObject {
  Q_OBJECT

 private slots:
  // Each row is named after the window class and pairs one main-window button with the one window
  // it must open. The digit in a button's name does not follow the order of the windows, so the
  // table is the only map.
  void navigation_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    const QList<QPair<const char*, const char*>> table = {
        {"修改工作台配方1", "ExportWindow"},
        {"修改工作台配方11", "BatchImportWindow"},
        {"修改工作台配方5", "AboutWindow"},
        {"修改工作台配方12", "FusionRecipeWindow"},
        {"修改工作台配方10", "MekanismWindow"},
        {"修改工作台配方7", "ExNihiloWindow"},
        {"修改工作台配方13", "ExtremeCraftingWindow"},
        {"修改工作台配方8", "Ae2Window"},
        {"修改工作台配方6", "GameStage2Window"},
        {"修改工作台配方3", "ModularMachineryWindow"},
        {"修改工作台配方4", "GameStageWindow"},
        {"修改工作台配方9", "InWorldCraftingWindow"},
        {"修改工作台配方14", "TreeTweakerWindow"},
        {"修改工作台配方15", "MobEquipmentWindow"},
        {"修改工作台配方", "CraftingWindow"},
        {"修改工作台配方2", "FurnaceWindow"},
    };
    // The structured binding unpacks each pair. The window name doubles as the row tag, so a
    // failing row names the window it expected.
    for (const auto& [button, window] : table) QTest::newRow(window) << button << window;
  }
  void navigation() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    test::Harness h;
    auto main = test::open("MainWindow");
    click(*main, button);
    // A list of exactly one entry, together with no message, means a press opens that window once
    // and nothing else.
    QCOMPARE(h.fake.opened, QStringList{window});
    QVERIFY(h.fake.messages.isEmpty());
  }

  // Button 16 must open nothing on every press. Two presses must give two messages, so a warning
  // shown only on the first press would fail here.
  void unfinishedFeatureWarnsEveryTime() {
    test::Harness h;
    auto main = test::open("MainWindow");
    click(*main, "修改工作台配方16");
    click(*main, "修改工作台配方16");
    QVERIFY(h.fake.opened.isEmpty());
    QCOMPARE(h.fake.messages.size(), 2);
    QCOMPARE(h.fake.messages[1].text, QString("该功能仍在编写，请等待下次更新"));
    // Refusals carry this flags value 48 too, while the greeting carries 0.
    QCOMPARE(h.fake.messages[1].flags, 48);
    QCOMPARE(h.fake.messages[1].title, QString("信息："));
  }

  // monthDay is the month-and-day text the window is expected to store in values().todayMonthDay.
  // Only the first day of the year greets. The other rows change the day, the month, or fall on
  // the last day of the year before, so a loose match on any part would greet wrongly.
  void greeting_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<bool>("greets");
    QTest::newRow("1 January") << QDate(2027, 1, 1) << "0101" << true;
    QTest::newRow("10 January") << QDate(2027, 1, 10) << "0110" << false;
    QTest::newRow("1 February") << QDate(2027, 2, 1) << "0201" << false;
    QTest::newRow("31 December") << QDate(2026, 12, 31) << "1231" << false;
  }
  void greeting() {
    QFETCH(QDate, date);
    QFETCH(QString, monthDay);
    QFETCH(bool, greets);
    test::Harness h;
    h.fake.date = date;
    auto main = test::open("MainWindow");
    // QTRY_COMPARE spins the event loop until the stored month-day appears. The processEvents
    // after it lets any greeting already queued reach the fake before the messages are counted.
    QTRY_COMPARE(values().todayMonthDay, monthDay);
    QCoreApplication::processEvents();
    QCOMPARE(h.fake.messages.size(), greets ? 1 : 0);
    if (greets) {
      QCOMPARE(h.fake.messages[0].text, QString("新年快乐！"));
      QCOMPARE(h.fake.messages[0].flags, 0);
      QCOMPARE(h.fake.messages[0].title, QString("信息："));
    }
  }

  // The text in 组合框1 picks the line that is written. Only three exact texts write anything, and
  // each line ends in CR LF. The "all recipes" mode uses only 编辑框2, which is why its row also
  // types an input that never shows.
  void craftingRemoval_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("appended");
    QTest::newRow("no mode") << ""
                             << "";
    QTest::newRow("all recipes ignores the input") << "移除这个物品的所有合成方式"
                                                   << "recipes.remove(<minecraft:egg>,false);\r\n";
    QTest::newRow("shapeless") << "删除一个无序合成"
                               << "recipes.removeShapeless(<minecraft:egg>,<mod:in>,false);\r\n";
    QTest::newRow("shaped") << "删除一个有序合成"
                            << "recipes.removeShaped(<minecraft:egg>,<mod:in>);\r\n";
    // Matching is exact: one trailing space after a known mode text is treated like no mode, so
    // the line stays empty.
    QTest::newRow("item text with a trailing blank matches nothing") << "删除一个有序合成 "
                                                                     << "";
    QTest::newRow("typed text") << "anything"
                                << "";
  }
  void craftingRemoval() {
    QFETCH(QString, mode);
    QFETCH(QString, appended);
    test::Harness h;
    auto f = test::open("CraftingWindow");
    typeAll(*f, {{"组合框1", mode}, {"编辑框2", "minecraft:egg"}, {"编辑框3", "mod:in"}});
    click(*f, "移除一个配方");
    // 编辑框1 is the crafting window's script box, the box that lines are appended to.
    QCOMPARE(f->text("编辑框1"), appended);
  }

  // A button whose line needs a box that is empty, still shows its hint, or holds no number
  // writes nothing: the box is framed in red and a message names it.
  void refusedLines_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("says");
    // A name and one filled cell, e, but no output. Rows that need a valid grid reuse it, and the
    // count row adds to it with the + operator on lists.
    const Inputs grid{{"编辑框4", "x"}, {"e", "<a:1>"}};
    // With no mode chosen, the combo box is blamed even though 编辑框2 is filled, so the mode is
    // checked before the boxes.
    QTest::newRow("crafting remove without a mode")
        << "CraftingWindow" << Inputs{{"编辑框2", "a:b"}} << "移除一个配方"
        << "组合框1"
        << "请先选择一种删除方式";
    // The mode is set but both boxes are empty; the output box is named first.
    QTest::newRow("crafting remove, empty boxes")
        << "CraftingWindow" << Inputs{{"组合框1", "删除一个无序合成"}} << "移除一个配方"
        << "编辑框2"
        << "请填写输出物品";
    QTest::newRow("crafting remove, no input")
        << "CraftingWindow" << Inputs{{"组合框1", "删除一个有序合成"}, {"编辑框2", "a:b"}}
        << "移除一个配方"
        << "编辑框3"
        << "请填写输入物品";
    // 编辑框13 is never typed into here, so it shows only its placeholder, and that counts as empty.
    QTest::newRow("crafting output still the hint") << "CraftingWindow" << grid << "添加一个配方1"
                                                    << "编辑框13"
                                                    << "请填写输出物品";
    QTest::newRow("crafting without a name")
        << "CraftingWindow" << Inputs{{"编辑框13", "a:b"}, {"e", "<a:1>"}} << "添加一个配方1"
        << "编辑框4"
        << "请填写合成名称";
    // The letters are set through type(), which the row relies on to reach the box even though
    // keyboard input takes digits only. The refusal on 编辑框5 is still expected.
    QTest::newRow("crafting count not a number")
        << "CraftingWindow" << (grid + Inputs{{"编辑框13", "a:b"}, {"编辑框5", "abc"}})
        << "添加一个配方1"
        << "编辑框5"
        << "数量只能填写整数";
    // The grid cells are the one-letter boxes a to i. With all of them empty, the first cell, a,
    // is the one framed.
    QTest::newRow("crafting all-null grid")
        << "CraftingWindow" << Inputs{{"编辑框4", "x"}, {"编辑框13", "a:b"}} << "添加一个配方1"
        << "a"
        << "请至少填写一个合成格";
    QTest::newRow("furnace remove without a mode")
        << "FurnaceWindow" << Inputs{{"编辑框3", "o:1"}} << "修改工作台配方"
        << "组合框1"
        << "请先选择一种删除方式";
    // A furnace recipe with nothing typed blames its output box, 编辑框4, first.
    QTest::newRow("furnace recipe, empty boxes") << "FurnaceWindow" << Inputs{} << "修改工作台配方1"
                                                 << "编辑框4"
                                                 << "请填写输出物品";
    // The experience box 编辑框6 takes any number, as 0.5 in furnace_data shows, but x is refused.
    QTest::newRow("furnace experience not a number")
        << "FurnaceWindow" << Inputs{{"编辑框4", "o:1"}, {"编辑框5", "i:1"}, {"编辑框6", "x"}}
        << "修改工作台配方1"
        << "编辑框6"
        << "经验只能填写数字";
    // The burn time must be whole, so 1.5, a number, is still refused.
    QTest::newRow("furnace burn time not whole")
        << "FurnaceWindow" << Inputs{{"编辑框7", "f:1"}, {"编辑框8", "1.5"}} << "修改工作台配方2"
        << "编辑框8"
        << "燃烧时间只能填写整数";
    // The extreme crafting window uses 编辑框92 for its output and 编辑框1 for its first grid cell, as
    // the next row expects.
    QTest::newRow("extreme output still the hint")
        << "ExtremeCraftingWindow" << Inputs{{"编辑框41", "<a:1>"}} << "修改工作台配方1"
        << "编辑框92"
        << "请填写输出物品";
    QTest::newRow("extreme all-null grid")
        << "ExtremeCraftingWindow" << Inputs{{"编辑框92", "a:b"}} << "修改工作台配方1"
        << "编辑框1"
        << "请至少填写一个合成格";
  }
  // The script box name comes from the window's declaration, so one check of "nothing written"
  // serves every window in the table.
  void refusedLines() {
    QFETCH(QString, window);
    QFETCH(Inputs, inputs);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, says);
    test::Harness h;
    auto f = test::open(window);
    typeAll(*f, inputs);
    click(*f, button);
    const QString scriptBox = f->declaration().scriptBox;
    QCOMPARE(f->text(scriptBox), QString());
    // Exactly one message, so a refusal stops at the first faulty box rather than listing each
    // one.
    QCOMPARE(h.fake.messages.size(), 1);
    QCOMPARE(h.fake.messages[0].text, says);
    QCOMPARE(h.fake.messages[0].flags, 48);
    QVERIFY(f->framedMissing(box));
    // the frame goes once the box is changed
    if (f->controlDeclaration(box).kind == ControlKind::Edit) {
      QTest::keyClicks(f->control(box), "1");
      QVERIFY(!f->framedMissing(box));
    }
  }

  // A box whose text is a hint shows it grey and holds nothing; a count takes digits only.
  void hintsAndNumberBoxes() {
    // f->text reads the box's real text, never the placeholder, so an untouched box reads as empty
    // to the line writers.
    test::Harness h;
    auto f = test::open("CraftingWindow");
    auto* output = qobject_cast<QLineEdit*>(f->control("编辑框13"));
    QCOMPARE(output->placeholderText(), QString("必填"));
    QCOMPARE(output->text(), QString());
    QCOMPARE(f->text("编辑框13"), QString());
    auto* count = qobject_cast<QLineEdit*>(f->control("编辑框5"));
    // The count box starts at 1, as reopeningShowsFormTextsAgain expects, so selecting all first
    // makes the typed keys replace it.
    count->selectAll();
    // Worked example: of 1 a 2 . - 3 only the digits survive, giving 123; the letter, the point
    // and the minus are all dropped.
    QTest::keyClicks(count, "1a2.-3");
    QCOMPARE(count->text(), QString("123"));
  }

  void craftingShapedRecipe() {
    test::Harness h;
    // Each added recipe takes the next queued random number into its name. With the name x, the
    // first gives CTax123456. The second, the largest 32-bit signed int, must be printed whole.
    h.fake.randoms = {123456, 2147483647};
    auto f = test::open("CraftingWindow");
    typeAll(*f, {{"编辑框4", "x"}, {"编辑框13", "minecraft:stone"}, {"f", "<f:1>"}});
    click(*f, "添加一个配方1");
    // The name box keeps its text after a recipe is added, so further recipes reuse it.
    QCOMPARE(f->text("编辑框4"), QString("x"));
    // The cells a to i fill the 3×3 grid row by row, so f is row 2, column 3. The count defaults
    // to *1.
    QCOMPARE(f->text("编辑框1"),
             QString("recipes.addShaped('CTax123456',<minecraft:stone>*1,"
                     "[[null,null,null],[null,null,<f:1>],[null,null,null]]);\r\n"));
    // Clearing f makes it null in the next recipe.
    type(*f, "f", "");
    // a second recipe of the same name carries another number; the grid goes in as typed, a
    // cell left empty or blank as null
    typeAll(*f, {{"a", "<a:1>"}, {"e", "<e:5>"}, {"i", ""}, {"c", "  "}, {"编辑框5", "64"}});
    click(*f, "添加一个配方1");
    // endsWith, because the first recipe's line stays in the box above the new one.
    QVERIFY(f->text("编辑框1").endsWith(
        "recipes.addShaped('CTax2147483647',<minecraft:stone>*64,"
        "[[<a:1>,null,null],[null,<e:5>,null],[null,null,null]]);\r\n"));
    QCOMPARE(f->text("编辑框4"), QString("x"));
  }

  // A press collects only what was added since the last press, and says how much.
  void collectingAddsOnlyNewLines() {
    // The buffer's earlier content must survive as a prefix; collecting only appends to it.
    test::Harness h;
    values().exportBuffer = "before;";
    auto f = test::open("CraftingWindow");
    type(*f, "组合框1", "移除这个物品的所有合成方式");
    type(*f, "编辑框2", "a:b");
    click(*f, "移除一个配方");
    // 添加一个配方2 collects: it appends to values().exportBuffer the lines added since the last collect
    // and reports the count.
    click(*f, "添加一个配方2");
    QCOMPARE(h.fake.messages.last().text, QString("已写入 1 行到总变量"));
    type(*f, "编辑框2", "c:d");
    click(*f, "移除一个配方");
    // Two identical lines are both collected; duplicates are not merged, so the count is 2.
    click(*f, "移除一个配方");
    click(*f, "添加一个配方2");
    QCOMPARE(h.fake.messages.last().text, QString("已写入 2 行到总变量"));
    // Nothing new since the last press gives a different message and appends nothing.
    click(*f, "添加一个配方2");
    QCOMPARE(h.fake.messages.last().text, QString("没有新的代码需要写入总变量"));
    QCOMPARE(values().exportBuffer, QByteArray("before;recipes.remove(<a:b>,false);\r\n"
                                               "recipes.remove(<c:d>,false);\r\n"
                                               "recipes.remove(<c:d>,false);\r\n"));
    QVERIFY(h.fake.questions.isEmpty());
    QVERIFY(h.fake.opened.isEmpty());
    // close() returning true with no question recorded shows the close check sees every line as
    // collected.
    QVERIFY(f->close());  // everything is collected: closing asks nothing
  }

  // Once the collected part was edited, the user chooses what to collect.
  void collectingAfterAnEdit_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("added");
    QTest::newRow("whole box again") << "重新写入整个脚本框"
                                     << QByteArray(
                                            "furnace.setFuel(<a:1>,9);\r\n"
                                            "furnace.setFuel(<b:1>,200);\r\n");
    QTest::newRow("only the new lines") << "只写入新的行"
                                        << QByteArray(
                                               "furnace.setFuel(<a:1>,9);\r\n"
                                               "furnace.setFuel(<b:1>,200);\r\n");
    QTest::newRow("cancel") << "取消" << QByteArray();
  }
  void collectingAfterAnEdit() {
    QFETCH(QString, answer);
    QFETCH(QByteArray, added);
    test::Harness h;
    auto f = test::open("FurnaceWindow");
    typeAll(*f, {{"编辑框7", "a:1"}, {"编辑框8", "100"}});
    click(*f, "修改工作台配方2");
    click(*f, "添加一个配方2");
    const QByteArray first = values().exportBuffer;
    QCOMPARE(first, QByteArray("furnace.setFuel(<a:1>,100);\r\n"));
    // This replaces the box's already collected line with an edited one, so the box no longer
    // starts with what was collected.
    f->setText("编辑框2", "furnace.setFuel(<a:1>,9);\r\n");
    typeAll(*f, {{"编辑框7", "b:1"}, {"编辑框8", "200"}});
    click(*f, "修改工作台配方2");
    // Queued answers are consumed in order, and each picks a question's button by its text.
    h.fake.questionAnswers = {answer};
    click(*f, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), 1);
    // The question must offer these three answers, in this order.
    QCOMPARE(h.fake.questions[0].answers,
             (QStringList{"重新写入整个脚本框", "只写入新的行", "取消"}));
    // first stays in front in every case, so no answer rewrites what was already collected.
    QCOMPARE(values().exportBuffer, first + added);
    // Cancel is only checked for adding nothing; it shows no count message.
    if (answer == "取消") return;
    QCOMPARE(h.fake.messages.last().text, QString("已写入 2 行到总变量"));
    // After either answer the box as it now stands counts as collected, so another press neither
    // asks nor appends.
    click(*f, "添加一个配方2");  // the box as collected now counts as collected
    QCOMPARE(h.fake.questions.size(), 1);
    QCOMPARE(values().exportBuffer, first + added);
  }

  // Presses that arrive while a press's message or question is still open (fast clicks queued
  // behind the box) collect nothing twice, and nothing at all from an empty box.
  void fastPressesCollectOnce() {
    // whileBoxOpen runs while a fake message or question is open. Each run presses the collect
    // button again, like a click queued behind the box, until nested reaches 5.
    test::Harness h;
    auto f = test::open("FurnaceWindow");
    int nested = 0;
    h.fake.whileBoxOpen = [&] {
      if (nested >= 5) return;
      ++nested;
      click(*f, "添加一个配方2");
    };
    // An empty box is pressed 120 times and must add no bytes at all.
    for (int i = 0; i < 120; ++i) click(*f, "添加一个配方2");
    QCOMPARE(values().exportBuffer, QByteArray());
    typeAll(*f, {{"编辑框7", "a:1"}, {"编辑框8", "100"}});
    click(*f, "修改工作台配方2");
    // nested is reset only between phases, so each phase allows at most five nested presses in
    // all, not five per outer press.
    nested = 0;
    for (int i = 0; i < 120; ++i) click(*f, "添加一个配方2");
    // More than a hundred presses, some nested inside an open message, still collect the one line
    // exactly once.
    QCOMPARE(values().exportBuffer, QByteArray("furnace.setFuel(<a:1>,100);\r\n"));
    // the same while the question about an edited box is open
    f->setText("编辑框2", "furnace.setFuel(<a:1>,1);\r\n");
    // The same check with the edit question open: the single queued answer is consumed, and the
    // edited line is appended once.
    nested = 0;
    h.fake.questionAnswers = {"只写入新的行"};
    click(*f, "添加一个配方2");
    QCOMPARE(values().exportBuffer,
             QByteArray("furnace.setFuel(<a:1>,100);\r\nfurnace.setFuel(<a:1>,1);\r\n"));
  }

  // Each row presses one furnace button with its inputs and expects the single line appended to
  // 编辑框2, the furnace script box.
  void furnace_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("appended");
    QTest::newRow("remove by output ignores the input")
        << "修改工作台配方"
        << Inputs{{"组合框1", "删除所有Output的熔炉配方"}, {"编辑框3", "o:1"}, {"编辑框1", "i:1"}}
        << "furnace.remove(<o:1>);\r\n";
    // This mode uses both boxes; the mode in the row above uses the output alone.
    QTest::newRow("remove by output and input")
        << "修改工作台配方"
        << Inputs{{"组合框1", "删除所有以input为输入的output配方"},
                  {"编辑框3", "o:1"},
                  {"编辑框1", "i:1"}}
        << "furnace.remove(<o:1>,<i:1>);\r\n";
    // Here no mode appends nothing. refusedLines has the same case with a message and a red frame.
    QTest::newRow("remove without a mode") << "修改工作台配方" << Inputs{{"编辑框3", "o:1"}} << "";
    QTest::newRow("add a recipe") << "修改工作台配方1"
                                  << Inputs{{"编辑框4", "o:2"},
                                            {"编辑框5", "i:2"},
                                            {"编辑框6", "0.5"}}
                                  << "furnace.addRecipe(<o:2>,<i:2>,0.5);\r\n";
    // Experience is optional: an empty 编辑框6 drops the third argument entirely rather than writing
    // an empty one.
    QTest::newRow("add a recipe without experience")
        << "修改工作台配方1" << Inputs{{"编辑框4", "o:2"}, {"编辑框5", "i:2"}}
        << "furnace.addRecipe(<o:2>,<i:2>);\r\n";
    QTest::newRow("fuel") << "修改工作台配方2" << Inputs{{"编辑框7", "f:1"}, {"编辑框8", "1600"}}
                          << "furnace.setFuel(<f:1>,1600);\r\n";
  }
  void furnace() {
    QFETCH(QString, button);
    QFETCH(Inputs, inputs);
    QFETCH(QString, appended);
    test::Harness h;
    auto f = test::open("FurnaceWindow");
    typeAll(*f, inputs);
    click(*f, button);
    QCOMPARE(f->text("编辑框2"), appended);
  }

  // Crafting lines, then furnace lines, through the main window's export into one file.
  void craftingAndFurnaceToFile() {
    // One random value is queued, so the single crafting recipe's name ends in 7.
    test::Harness h;
    h.fake.randoms = {7};
    // h.path places the file in the harness folder; the name has no suffix, so .zs is added to it.
    const QString target = h.path("out");
    auto main = test::open("MainWindow");
    // whenOpened hooks run as the main window opens each tool window. Each hook fills its window
    // in and collects, so the buffer fills in the order the windows open.
    h.fake.whenOpened["CraftingWindow"] = [](FormWindow& f) {
      type(f, "编辑框4", "阶段");
      type(f, "编辑框13", "a:b");
      type(f, "i", "<i:1>");
      click(f, "添加一个配方1");
      click(f, "添加一个配方2");
    };
    h.fake.whenOpened["FurnaceWindow"] = [](FormWindow& f) {
      type(f, "编辑框7", "c:d");
      type(f, "编辑框8", "200");
      click(f, "修改工作台配方2");
      click(f, "添加一个配方2");
    };
    // The first button asks for the file, which is answered with target; the second writes. A
    // finished write leaves the progress bar at 100.
    h.fake.whenOpened["ExportWindow"] = [&](FormWindow& f) {
      h.fake.fileAnswers = {target};
      click(f, "添加一个配方1");
      click(f, "添加一个配方2");
      QCOMPARE(f.progress("进度条1"), 100);
    };
    // Going by the navigation table, these open the crafting, furnace and export windows in that
    // order, so crafting lines come before furnace lines in the file.
    click(*main, "修改工作台配方");
    click(*main, "修改工作台配方2");
    click(*main, "修改工作台配方1");
    // The expected bytes are compared raw, so the name typed into 编辑框4 must reach the file byte
    // for byte as UTF-8, followed by the random 7.
    const QByteArray expected =
        "recipes.addShaped('CTa\xe9\x98\xb6\xe6\xae\xb5"
        "7',<a:b>*1,"
        "[[null,null,null],[null,null,null],[null,null,<i:1>]]);\r\n"
        "furnace.setFuel(<c:d>,200);\r\n";
    QCOMPARE(readWholeFile(target + ".zs"), expected);
    QVERIFY(h.fake.messages.last().text.startsWith("写入完成！"));
    QVERIFY(h.fake.messages.last().text.contains(target + ".zs"));
    QCOMPARE(h.fake.messages.last().title, QString("信息："));
    // Only one file dialog is recorded, the export window's, with this single filter string.
    QCOMPARE(h.fake.filters, QStringList{"ZenScript脚本|*.zs"});
  }

  // A lowercase ".zs" anywhere in the file name itself keeps the path as chosen. Worked examples:
  // a.zs.bak stays; a.ZS gets .zs appended, since the test is case-sensitive; a .zs only in a
  // folder name does not count.
  void chooseSuffix_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing") << "/tmp/a"
                             << "/tmp/a.zs";
    QTest::newRow("present") << "/tmp/a.zs"
                             << "/tmp/a.zs";
    QTest::newRow("capitals") << "/tmp/a.ZS"
                              << "/tmp/a.ZS.zs";
    QTest::newRow("inside a folder name only") << "/tmp/x.zs/a"
                                               << "/tmp/x.zs/a.zs";
    QTest::newRow("inside the name") << "/tmp/x/a.zs.bak"
                                     << "/tmp/x/a.zs.bak";
  }
  void chooseSuffix() {
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    test::Harness h;
    h.fake.fileAnswers = {chosen};
    auto f = test::open("ExportWindow");
    click(*f, "添加一个配方1");
    QCOMPARE(f->text("编辑框4"), shown);
    // A path chosen in the dialog is both shown and remembered in lastExportPath for later export
    // windows.
    QCOMPARE(values().lastExportPath, shown);
  }

  // A cancelled dialog (or Escape in it) leaves the box as typed, in both windows.
  void cancelledDialogKeepsTypedPath() {
    test::Harness h;
    // No file answers are queued, so in both windows the dialog comes back cancelled.
    for (const QString window : {"ExportWindow", "JsonExportWindow"}) {
      auto f = test::open(window);
      type(*f, "编辑框4", "/pack/scripts/kb.zs");
      click(*f, "添加一个配方1");
      QCOMPARE(f->text("编辑框4"), QString("/pack/scripts/kb.zs"));
    }
    // Each window opened its dialog once, so the cancel came from the dialog and not from a
    // skipped one.
    QCOMPARE(h.fake.filters.size(), 2);
    QCOMPARE(values().lastExportPath, QString());
  }

  void exportRemembersPathButJsonDoesNot() {
    test::Harness h;
    // File answers are consumed in order. The second one, empty, stands for the cancelled dialog
    // of the second press.
    h.fake.fileAnswers = {"/tmp/p.zs", "", "/tmp/q"};
    {
      auto f = test::open("ExportWindow");
      QCOMPARE(f->text("编辑框4"), QString());
      click(*f, "添加一个配方1");
      click(*f, "添加一个配方1");  // cancelled: the dialog's previous name stays
      QCOMPARE(f->text("编辑框4"), QString("/tmp/p.zs"));
    }
    // A fresh export window starts from the remembered path, and its progress bar starts at 0.
    auto again = test::open("ExportWindow");
    QCOMPARE(again->text("编辑框4"), QString("/tmp/p.zs"));
    QCOMPARE(again->progress("进度条1"), 0);
    // The JSON window neither shows the remembered .zs path nor sets a window title.
    auto json = test::open("JsonExportWindow");
    QCOMPARE(json->text("编辑框4"), QString());
    QCOMPARE(json->windowTitle(), QString());
    click(*json, "添加一个配方1");
    QCOMPARE(json->text("编辑框4"), QString("/tmp/q.json"));
    QCOMPARE(values().lastExportPath, QString("/tmp/p.zs"));
    QCOMPARE(h.fake.filters.last(), QString("JSON|*.json"));
  }

  void writeTwiceAndEmptyBuffer() {
    test::Harness h;
    const QString target = h.path("twice.zs");
    values().exportBuffer = "abc\r\n";
    auto f = test::open("ExportWindow");
    type(*f, "编辑框4", target);
    // Writing twice replaces the file rather than appending, so it holds the buffer once.
    click(*f, "添加一个配方2");
    click(*f, "添加一个配方2");
    QCOMPARE(readWholeFile(target), QByteArray("abc\r\n"));
    values().exportBuffer.clear();
    // An empty buffer still writes, leaving an empty file rather than skipping the write or
    // deleting the file.
    click(*f, "添加一个配方2");
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(readWholeFile(target), QByteArray());
    // One message per write, three in all.
    QCOMPARE(h.fake.messages.size(), 3);
    QCOMPARE(values().lastExportPath, QString());  // a typed path is not kept
  }

  // A path that names no file the user meant writes nothing and says why; with a broken script
  // in the buffer the path is refused before any question about the script.
  void failedWriteIsReported_data() {
    // inTestFolder puts the path under the harness folder. The empty and relative rows are typed
    // as they stand, so they stay empty or relative.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inTestFolder");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty path") << "" << false << "没有填写文件路径";
    QTest::newRow("missing folder") << "missing/a.zs" << true << "文件夹不存在";
    QTest::newRow("path is a folder") << "." << true << "路径中没有文件名";
    // existing.zs is a regular file, created below, so a path inside it fails as a missing folder.
    QTest::newRow("inside a regular file") << "existing.zs/a.zs" << true << "文件夹不存在";
    QTest::newRow("relative") << "kb.zs" << false << "这不是完整的路径";
    QTest::newRow("only the suffix") << ".zs" << true << "路径中没有文件名";
    QTest::newRow("only the json suffix") << ".json" << true << "路径中没有文件名";
    QTest::newRow("ends at a folder") << "sub/" << true << "路径中没有文件名";
  }
  void failedWriteIsReported() {
    QFETCH(QString, path);
    QFETCH(bool, inTestFolder);
    QFETCH(QString, why);
    test::Harness h;
    // The folder sub must exist so that the trailing-slash row fails for the lack of a file name,
    // not of a folder.
    QVERIFY(QDir(h.dir.path()).mkdir("sub"));
    const QString existing = h.path("existing.zs");
    QVERIFY(writeWholeFile(existing, "old bytes").isEmpty());
    // The buffer's brace has no match. This is the broken script the question is about, while the
    // checks below show the path check comes first.
    values().exportBuffer = "new bytes {";
    const QString target = inTestFolder ? h.path(path) : path;
    for (const QString window : {"ExportWindow", "JsonExportWindow"}) {
      h.fake.messages.clear();
      auto f = test::open(window);
      // A full bar from an earlier write must drop to 0 when this write fails.
      f->setProgress("进度条1", 100);  // left full by an earlier write
      type(*f, "编辑框4", target);
      click(*f, "添加一个配方2");
      QCOMPARE(h.fake.messages.size(), 1);
      QCOMPARE(h.fake.messages[0].flags, 48);
      QVERIFY(!h.fake.messages[0].text.contains("写入完成！"));
      QVERIFY(h.fake.messages[0].text.contains(target));
      QVERIFY2(h.fake.messages[0].text.contains(why), qPrintable(h.fake.messages[0].text));
      QCOMPARE(f->progress("进度条1"), 0);
    }
    // Only the missing-folder rows may have asked about the script first; every other reason must
    // be given before any question.
    const bool refusedBeforeAsking = why != "文件夹不存在";
    if (refusedBeforeAsking) QVERIFY(h.fake.questions.isEmpty());
    // The existing file keeps its bytes, and neither the relative kb.zs in the working folder nor
    // a file named only .zs is created.
    QCOMPARE(readWholeFile(existing), QByteArray("old bytes"));
    QVERIFY(!QFileInfo::exists("kb.zs"));
    QVERIFY(!QFileInfo::exists(h.path(".zs")));
  }

  // The export window shows how many lines it will write; they can be corrected in a script box
  // and emptied. Writing keeps them, and writing the same lines to another file asks first.
  void collectedLinesSeenEditedCleared() {
    // Both files sit in the harness folder, so only the second-file question, not the path,
    // decides whether second is written.
    test::Harness h;
    const QString first = h.path("first.zs");
    const QString second = h.path("second.zs");
    values().exportBuffer = "print(\"a\");\r\nprint(\"b\");\r\n";
    auto f = test::open("ExportWindow");
    // The label counts the buffer's lines: two CR LF lines read as 2.
    QCOMPARE(f->text("收集行数"), QString("将写入 2 行"));
    // The viewer opened by 查看编辑 gets the buffer in a script edit box. Appending a line there and
    // saving must write it back into the buffer.
    h.fake.whenOpened["CollectedScriptWindow"] = [](FormWindow& w) {
      QCOMPARE(w.text("编辑框1"), QString("print(\"a\");\r\nprint(\"b\");\r\n"));
      QVERIFY(w.control("编辑框1")->inherits("tf::ScriptEdit"));
      w.append("编辑框1", "print(\"c\");\r\n");
      click(w, "保存");
    };
    click(*f, "查看编辑");
    QCOMPARE(values().exportBuffer,
             QByteArray("print(\"a\");\r\nprint(\"b\");\r\nprint(\"c\");\r\n"));
    QCOMPARE(f->text("收集行数"), QString("将写入 3 行"));

    type(*f, "编辑框4", first);
    click(*f, "添加一个配方2");
    QVERIFY(h.fake.questions.isEmpty());
    QVERIFY(h.fake.messages.last().text.contains(first));
    QVERIFY(h.fake.messages.last().text.contains("仍留在总变量中"));
    // Writing leaves the buffer as it was, so its size equals that of the file just written.
    QCOMPARE(values().exportBuffer.size(), readWholeFile(first).size());

    // The same lines bound for a different file raise a question naming the first file. Cancel
    // writes nothing, and the answer 仍然写入 then writes an identical copy.
    type(*f, "编辑框4", second);
    h.fake.questionAnswers = {"取消"};
    click(*f, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), 1);
    QVERIFY(h.fake.questions[0].text.contains("这些行已经写入过 " + first));
    QVERIFY(!QFileInfo::exists(second));
    h.fake.questionAnswers = {"仍然写入"};
    click(*f, "添加一个配方2");
    QCOMPARE(readWholeFile(second), readWholeFile(first));

    // Two answers are queued: the first press of 清空 is cancelled and leaves the buffer whole; the
    // second confirms. Its question mentions the count 3.
    h.fake.questionAnswers = {"取消", "清空"};
    click(*f, "清空");
    QCOMPARE(values().exportBuffer.size(), readWholeFile(first).size());
    click(*f, "清空");
    QVERIFY(h.fake.questions.last().text.contains("3"));
    QVERIFY(values().exportBuffer.isEmpty());
    QCOMPARE(f->text("收集行数"), QString("将写入 0 行"));
  }

  // Closing the editor with changes not saved asks, as a generator window does.
  void collectedEditorAsksBeforeLosingEdits() {
    // The JSON viewer is a plain box, not tf::ScriptEdit. Closing it with an unsaved edit asks
    // exactly once, and the answer 不写入，关闭 leaves the buffer unchanged.
    test::Harness h;
    values().exportBuffer = "[\r\n]\r\n";
    auto f = test::open("JsonExportWindow");
    h.fake.whenOpened["CollectedJsonWindow"] = [&h](FormWindow& w) {
      QVERIFY(!w.control("编辑框1")->inherits("tf::ScriptEdit"));
      w.setText("编辑框1", "[1]\r\n");
      h.fake.questionAnswers = {"不写入，关闭"};
      click(w, "关闭");
    };
    click(*f, "查看编辑");
    QCOMPARE(h.fake.questions.size(), 1);
    QCOMPARE(values().exportBuffer, QByteArray("[\r\n]\r\n"));
  }

  // count is the stored line count as text. Worked examples: a final break adds no line (a b c
  // with or without it is 3), an empty line between ids counts, an empty box is 0, and a lone
  // break is 1.
  void batchCounting_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("count");
    QTest::newRow("three ids, final break") << "a\nb\nc\n"
                                            << "3";
    QTest::newRow("three ids, no final break") << "a\nb\nc"
                                               << "3";
    QTest::newRow("empty line counts") << "a\n\nc"
                                       << "3";
    QTest::newRow("empty box") << ""
                               << "0";
    QTest::newRow("a single break") << "\n"
                                    << "1";
  }
  void batchCounting() {
    QFETCH(QString, typed);
    QFETCH(QString, count);
    test::Harness h;
    auto f = test::open("BatchImportWindow");
    type(*f, "编辑框1", typed);
    click(*f, "按钮1");
    // The list is stored with CR LF between lines, both in values() and in the list file, and the
    // box is rewritten to match.
    const QString crlf = toCrLf(typed);
    QCOMPARE(values().batchList, crlf);
    QCOMPARE(values().batchCount, count);
    QCOMPARE(readWholeFile(listFilePath()), toBytes(crlf));
    QCOMPARE(f->text("编辑框1"), crlf);
    QCOMPARE(h.fake.messages.size(), 1);
    QCOMPARE(h.fake.messages[0].text, QString("写入完毕！"));
  }

  // A list file left from an earlier run does not make the count nonzero before the first store.
  void batchBeforeAnyStoreCountsZero() {
    test::Harness h;
    QVERIFY(writeListFile("left\r\nfrom\r\nlast run\r\n").isEmpty());
    QCOMPARE(textToNumber(values().batchCount), 0);
  }

  void failedBatchStoreKeepsTheLastList() {
    test::Harness h;
    auto f = test::open("BatchImportWindow");
    type(*f, "编辑框1", "a\nb");
    click(*f, "按钮1");
    // The list file is pointed at a folder that does not exist, so the next store must fail.
    setListFilePath(h.path("missing/临时文件.txt"));
    type(*f, "编辑框1", "x\ny\nz");
    click(*f, "按钮1");
    QCOMPARE(h.fake.messages.size(), 2);
    QCOMPARE(h.fake.messages[1].flags, 48);
    QVERIFY(h.fake.messages[1].text.contains("missing"));
    // A failed store keeps the last good list and count. Putting the path back shows the file
    // still holds a and b, with no final break.
    QCOMPARE(values().batchList, QString("a\r\nb"));
    QCOMPARE(values().batchCount, QString("2"));
    setListFilePath(h.path("临时文件.txt"));
    QCOMPARE(readListLines(), (QStringList{"a", "b"}));
  }

  // Texts typed into a window are not kept: a new window shows the form's own texts again, null
  // for a cell and 1 for the count.
  void reopeningShowsFormTextsAgain() {
    test::Harness h;
    {
      auto f = test::open("CraftingWindow");
      typeAll(*f, {{"a", "<x:y>"}, {"编辑框13", "z"}, {"编辑框5", "9"}, {"编辑框1", "typed"}});
    }
    auto f = test::open("CraftingWindow");
    QCOMPARE(f->text("a"), QString("null"));
    QCOMPARE(f->text("编辑框13"), QString());
    QCOMPARE(f->text("编辑框5"), QString("1"));
    QCOMPARE(f->text("编辑框1"), QString());
    QCOMPARE(f->text("组合框1"), QString());
  }

  // Enter in an id box presses no button; Enter on a focused button presses it; Escape closes
  // a tool window, through the close question when its lines are not kept.
  void keyboard() {
    test::Harness h;
    auto f = test::open("CraftingWindow");
    type(*f, "组合框1", "移除这个物品的所有合成方式");
    type(*f, "编辑框2", "a:b");
    // Both Return and keypad Enter are tried in single-line boxes; neither may trigger a button.
    QTest::keyClick(f->control("编辑框2"), Qt::Key_Return);
    QTest::keyClick(f->control("编辑框13"), Qt::Key_Enter);
    QCOMPARE(f->text("编辑框1"), QString());
    QVERIFY(h.fake.messages.isEmpty());
    // Return on the button does press it, writing the removal line.
    QTest::keyClick(f->control("移除一个配方"), Qt::Key_Return);
    QCOMPARE(f->text("编辑框1"), QString("recipes.remove(<a:b>,false);\r\n"));
    h.fake.questionAnswers = {"取消"};
    // Escape with one uncollected line asks first. The question names the count, and the answer 取消
    // keeps the window open.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    QVERIFY(f->isVisible());
    QCOMPARE(h.fake.questions.size(), 1);
    QVERIFY(h.fake.questions[0].text.contains("1 行"));
    h.fake.questionAnswers = {"不写入，关闭"};
    // Closing without collecting leaves the buffer empty.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QCOMPARE(values().exportBuffer, QByteArray());
  }

  // Enter in the path box writes, as the write button does.
  void enterInPathBoxWrites() {
    test::Harness h;
    const QString target = h.path("enter.zs");
    values().exportBuffer = "print(\"x\");\r\n";
    auto f = test::open("ExportWindow");
    type(*f, "编辑框4", target);
    // Return in 编辑框4 writes the buffer to the typed path.
    QTest::keyClick(f->control("编辑框4"), Qt::Key_Return);
    QCOMPARE(readWholeFile(target), values().exportBuffer);
    // Escape then closes at once: the export window has no uncollected lines to ask about.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
  }

  // Enter in the pack window's and the script check's path box loads or checks, as the main
  // button does: here a folder that is not there, which the main action names.
  void enterInPathBoxDoesTheMainAction_data() {
    // The two windows word the missing-folder message differently. Each message is its prefix
    // followed directly by the typed path.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("says");
    QTest::newRow("pack window loads") << "PackWindow"
                                       << "找不到文件夹：";
    QTest::newRow("script check checks") << "ScriptCheckWindow"
                                         << "找不到这个文件夹：";
  }
  void enterInPathBoxDoesTheMainAction() {
    QFETCH(QString, window);
    QFETCH(QString, says);
    test::Harness h;
    const QString missing = h.path("no such folder");
    auto f = test::open(window);
    type(*f, "编辑框1", missing);
    QTest::keyClick(f->control("编辑框1"), Qt::Key_Return);
    QCOMPARE(h.fake.messages.size(), 1);
    QCOMPARE(h.fake.messages[0].text, says + missing);
    // The window stays open after the error, so the user can correct the path.
    QVERIFY(f->isVisible());
  }

  // A multi-line box gives back exactly what was put in: CR LF between lines, and characters
  // such as no-break spaces, line separators, emoji and combining marks unchanged.
  void multiLineBoxRoundTrip() {
    test::Harness h;
    auto f = test::open("CraftingWindow");
    const QString text = QString::fromUtf8(
        "a\xc2\xa0"
        "b\r\n\r\nc\xe2\x80\xa8"
        "d\t\xf0\x9f\x98\x80"
        "e\xcc\x81\r\n");
    // setText and text round-trip exactly, and append adds after the existing CR LF without
    // inserting one of its own.
    f->setText("编辑框1", text);
    QCOMPARE(f->text("编辑框1"), text);
    f->append("编辑框1", "x\r\n");
    QCOMPARE(f->text("编辑框1"), text + "x\r\n");
    // single-line boxes have no length limit either
    const QString longId(100000, u'x');
    f->setText("编辑框2", longId);
    QCOMPARE(f->text("编辑框2"), longId);
  }

  void aboutShowsPictureAndVersion() {
    test::Harness h;
    auto f = test::open("AboutWindow");
    // The label's text, including its CR LF padding around the version line, must match exactly.
    QCOMPARE(f->text("标签1"),
             QString("\r\n\r\n\r\n\r\n\r\nTessaform，版本号：1.0.1.4\r\n\r\n\r\n"));
    const auto* picture = qobject_cast<QLabel*>(f->control("图片框1"));
    QVERIFY(picture != nullptr);
    // The picture is 300×300 and keeps its alpha channel.
    QCOMPARE(picture->pixmap().size(), QSize(300, 300));
    QVERIFY(picture->pixmap().hasAlphaChannel());
  }
};

// QTEST_MAIN creates the application and runs every private slot of Spine, with each _data slot
// feeding the rows of its test.
QTEST_MAIN(Spine)
#include "test_spine.moc"
