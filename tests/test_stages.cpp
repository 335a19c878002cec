// GameStageWindow and GameStage2Window: every row's lines, the batch rows over the stored id
// list, and the export of the script box.

#include <QFile>
#include <QTest>

#include "support/harness.h"

using namespace tf;

namespace {

// Stores a list the way a user does: BatchImportWindow, "写入".
void storeList(const QString& list) {
  // Each test calls this before opening a stage window. The click on 按钮1 gives the one message
  // that the tests later count as "the batch import's own".
  auto batch = test::open("BatchImportWindow");
  test::type(*batch, "编辑框1", list);
  test::click(*batch, "按钮1");
}

// Three ids with CRLF endings and no blank lines. The batch rows expect one chain per id, in this
// order. An entity, an ore-dictionary name and a mod id all pass through unchanged, so the rows do
// not treat the id differently by its kind.
const QString kThreeIds = "minecraft:zombie\r\nore:logWood\r\ntwilightforest:naga\r\n";

// Types each (box, text) pair, presses the button, and gives what the press appended.
QString press(FormWindow& f, const QString& scriptBox, const QStringList& typed,
              const QString& button) {
  // The loop walks (box, text) pairs. Because of the i + 1 bound, an odd last entry is never
  // typed. An empty list types nothing, so the press uses the texts the form opened with.
  for (qsizetype i = 0; i + 1 < typed.size(); i += 2) test::type(f, typed[i], typed[i + 1]);
  // The snapshot is taken after typing, so only the button's effect is measured.
  const QString before = f.text(scriptBox);
  test::click(f, button);
  const QString after = f.text(scriptBox);
  // An insertion above existing text, such as the stage import, fails this prefix check. A marker
  // is returned so the compare shows that case plainly instead of a misleading tail. Example:
  // before "A\r\n", after "A\r\nB\r\n" gives "B\r\n".
  if (!after.startsWith(before)) return QStringLiteral("<the script box was rewritten>");
  return after.mid(before.size());
}

// These column names must match the QFETCH names in checkChain. Both chain tables share them.
void chainColumns() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QString>("appended");
}

// Every single-mode press appends its chain once; a stored list changes nothing for a row
// whose check box is not ticked.
void checkChain(const QString& window, const QString& scriptBox) {
  QFETCH(QString, button);
  QFETCH(QStringList, typed);
  QFETCH(QString, appended);
  // A fresh Harness per row keeps the fake platform's message list counting only this row's
  // messages.
  test::Harness h;
  // One id is stored so that, if an unticked row wrongly read the list, "listed:id" would show up
  // in the appended text.
  storeList("listed:id\r\n");
  auto f = test::open(window);
  QCOMPARE(press(*f, scriptBox, typed, button), appended);
  // only the batch import's own, and a line refused names the box it needs
  QCOMPARE(h.fake.messages.size(), appended.isEmpty() ? 2 : 1);
}

}  // namespace

class StageWindows : public QObject {
  Q_OBJECT

 private slots:
  // GameStageWindow opens with two CraftTweaker imports in its script box. GameStage2Window opens
  // with an empty one.
  void opening_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scriptBox");
    QTest::addColumn<QString>("text");
    QTest::newRow("GameStage") << "GameStageWindow"
                               << "编辑框1"
                               << "import crafttweaker.item.IItemStack;\r\n"
                                  "import crafttweaker.item.IIngredient;\r\n";
    QTest::newRow("GameStage2") << "GameStage2Window"
                                << "编辑框2"
                                << "";
  }
  void opening() {
    QFETCH(QString, window);
    QFETCH(QString, scriptBox);
    QFETCH(QString, text);
    test::Harness h;
    auto f = test::open(window);
    QCOMPARE(f->text(scriptBox), text);
    // Both check boxes start unticked, so a newly opened window is in single mode and every row
    // uses its typed id.
    for (const char* box : {"选择框1", "选择框2"}) QVERIFY(!f->checked(box));
  }

  // Each row presses one button of GameStageWindow. Rows with an empty typed list expect nothing
  // appended and, through checkChain, one refusal message on top of the batch import's.
  void gameStageChains_data() {
    chainColumns();
    // The stage name is quoted and the dimension id is written bare, so "-1" keeps its sign
    // without quotes.
    QTest::newRow("dimension, negative id unquoted")
        << "添加维度限制" << QStringList{"编辑框7", "nether_access", "编辑框2", "-1"}
        << "mods.DimensionStages.addDimensionStage('nether_access',-1);\r\n";
    QTest::newRow("dimension, empty") << "添加维度限制" << QStringList{} << "";
    // The stage text keeps its inner space and its non-ASCII characters, and the id gains angle
    // brackets.
    QTest::newRow("item") << "添加维度限制1"
                          << QStringList{"编辑框4", "铁器 时代", "编辑框3", "ore:ingotIron"}
                          << "mods.ItemStages.addItemStage('铁器 时代',<ore:ingotIron>);\r\n";
    QTest::newRow("item, empty") << "添加维度限制1" << QStringList{} << "";
    // The typed suffix is joined straight onto "stage" with no separator, and the line ends with a
    // semicolon.
    QTest::newRow("import, no separator, semicolon")
        << "添加维度限制3" << QStringList{"编辑框8", "_nether"}
        << "import scripts.crafttweaker.stages.stage_nether;\r\n";
    QTest::newRow("import, empty") << "添加维度限制3" << QStringList{} << "";
    QTest::newRow("add stage") << "添加维度限制4" << QStringList{"编辑框9", "two"}
                               << "addGameStage('two');\r\n";
    QTest::newRow("add stage, empty") << "添加维度限制4" << QStringList{} << "";
    QTest::newRow("remove stage") << "添加维度限制5" << QStringList{"编辑框10", "three"}
                                  << "removeGameStage('three');\r\n";
    // Object names a to i are the nine grid cells, written row by row into a 3x3 array. 编辑框11
    // supplies the count after the '*'. 编辑框5 is typed but does not appear in the output.
    QTest::newRow("staged shaped recipe")
        << "添加一个配方1" << QStringList{"编辑框12", "smith",
                                          "编辑框13", "minecraft:anvil",
                                          "编辑框11", "2",
                                          "a",        "<a:1>",
                                          "b",        "<b:2>",
                                          "c",        "<c:3>",
                                          "d",        "<d:4>",
                                          "e",        "<e:5>",
                                          "f",        "<f:6>",
                                          "g",        "<g:7>",
                                          "h",        "<h:8>",
                                          "i",        "<i:9>",
                                          "编辑框5",  "minecraft:creeper"}
        << "mods.recipestages.Recipes.addShaped('smith',<minecraft:anvil>*2,"
           "[[<a:1>,<b:2>,<c:3>],[<d:4>,<e:5>,<f:6>],[<g:7>,<h:8>,<i:9>]]);\r\n";
    // the output box's hint is no output: nothing is written
    QTest::newRow("staged shaped recipe, form texts") << "添加一个配方1" << QStringList{} << "";
    // Only cells a, e and i are typed, yet every other cell also becomes null, and so does the
    // space in i. With 编辑框11 left as the form has it, the count comes out as 1.
    QTest::newRow("staged shaped recipe, cells emptied")
        << "添加一个配方1"
        << QStringList{"编辑框12", "s", "编辑框13", "a:b", "a", "", "e", "<e:5>", "i", " "}
        << "mods.recipestages.Recipes.addShaped('s',<a:b>*1,"
           "[[null,null,null],[null,<e:5>,null],[null,null,null]]);\r\n";
    // Unlike the dimension id, the three colour numbers are each written in quotes.
    QTest::newRow("stage colour") << "添加一个配方2"
                                  << QStringList{"编辑框19", "gold", "编辑框18", "255",
                                                 "编辑框21", "215",  "编辑框20", "0"}
                                  << "mods.tieredtooltips.colorStage('gold','255','215','0');\r\n";
    QTest::newRow("stage colour, empty") << "添加一个配方2" << QStringList{} << "";
    QTest::newRow("whole mod")
        << "添加维度限制11" << QStringList{"编辑框26", "tech", "编辑框25", "mekanism"}
        << "mods.recipestages.Recipes.setRecipeStageByMod('tech','mekanism');\r\n";
    // The Tinker and Waila rows append no line break. linesWithoutBreakContinue checks where the
    // next chain then lands.
    QTest::newRow("tool building, no line break")
        << "添加维度限制8" << QStringList{"编辑框22", "tools"}
        << "mods.TinkerStages.addGeneralCraftingStage('tools');";
    QTest::newRow("part building, no line break")
        << "添加维度限制9" << QStringList{"编辑框23", "parts"}
        << "mods.TinkerStages.addGeneralPartBuildingStage('parts');";
    QTest::newRow("waila, no line break, empty") << "添加维度限制10" << QStringList{} << "";
    // The mob row writes two lines per id: addStage, then toggleSpawner with the same id quoted.
    QTest::newRow("mob, typed id")
        << "添加维度限制2" << QStringList{"编辑框6", "hostile", "编辑框5", "minecraft:creeper"}
        << "mods.MobStages.addStage('hostile','minecraft:creeper');\r\n"
           "mods.MobStages.toggleSpawner('minecraft:creeper',true);\r\n";
    QTest::newRow("mob, empty") << "添加维度限制2" << QStringList{} << "";
    // Button 6 wraps the item in angle brackets. Button 7 in the next row quotes the same text as
    // a name.
    QTest::newRow("recipe of item, brackets")
        << "添加维度限制6" << QStringList{"编辑框14", "steel", "编辑框15", "minecraft:piston"}
        << "mods.recipestages.Recipes.setRecipeStage('steel',<minecraft:piston>);\r\n";
    QTest::newRow("recipe by name, quotes")
        << "添加维度限制7" << QStringList{"编辑框17", "steel", "编辑框16", "minecraft:piston"}
        << "mods.recipestages.Recipes.setRecipeStage('steel','minecraft:piston');\r\n";
  }
  void gameStageChains() { checkChain("GameStageWindow", "编辑框1"); }

  void gameStage2Chains_data() {
    chainColumns();
    QTest::newRow("hidden block")
        << "修改工作台配方6" << QStringList{"编辑框6", "miner", "编辑框1", "minecraft:diamond_ore"}
        << "mods.orestages.OreStages.addReplacement('miner',<minecraft:diamond_ore>);\r\n";
    QTest::newRow("hidden block, empty") << "修改工作台配方6" << QStringList{} << "";
    QTest::newRow("unfamiliar item")
        << "修改工作台配方1" << QStringList{"编辑框4", "魔法", "编辑框3", "botania:manasteel"}
        << "mods.ItemStages.setUnfamiliarName('魔法',<botania:manasteel>);\r\n";
    QTest::newRow("unfamiliar item, empty") << "修改工作台配方1" << QStringList{} << "";
    // GameStage2Window's import works like GameStageWindow's: "Hidden" becomes "stageHidden" with
    // no separator.
    QTest::newRow("import, no separator, semicolon")
        << "添加维度限制3" << QStringList{"编辑框8", "Hidden"}
        << "import scripts.crafttweaker.stages.stageHidden;\r\n";
    QTest::newRow("import, empty") << "添加维度限制3" << QStringList{} << "";
  }
  void gameStage2Chains() { checkChain("GameStage2Window", "编辑框2"); }

  // The stage import goes after the last import at the top of the script (at the very top when
  // there is none), never below a statement, in both windows; its own bytes stay as they are.
  void stageImportPlacement_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scriptBox");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The inserted line always ends with CRLF, whatever line endings the existing script uses.
    const QString imp = "import scripts.crafttweaker.stages.stage_x;\r\n";
    // The seven rows are built once for each window. Each row is named "<window>, <case>".
    for (const auto& [window, box] :
         {std::pair{"GameStageWindow", "编辑框1"}, std::pair{"GameStage2Window", "编辑框2"}}) {
      // The lambda returns the QTestData reference, so the before/after values streamed after
      // row(...) go into that same row.
      const auto row = [&](const char* name) -> QTestData& {
        return QTest::addRow("%s, %s", window, name) << QString(window) << QString(box);
      };
      row("empty box") << "" << imp;
      row("statements only") << "addGameStage('a');\r\naddGameStage('b');\r\n"
                             << imp + "addGameStage('a');\r\naddGameStage('b');\r\n";
      // The scan for imports stops at the first statement, so "import late.E" after addGameStage
      // does not move the insertion point.
      row("after the imports, before statements")
          << "import a.B;\r\nimport c.D;\r\naddGameStage('a');\r\nimport late.E;\r\n"
          << "import a.B;\r\nimport c.D;\r\n" + imp + "addGameStage('a');\r\nimport late.E;\r\n";
      // #priority, comment and blank lines before the last import are passed over. The insertion
      // lands right after "import a.B;", ahead of the blank line that follows it.
      row("comments, preprocessor and blanks passed over")
          << "#priority 5\r\n// stages\r\n\r\nimport a.B;\r\n\r\nval x = 1;\r\n"
          << "#priority 5\r\n// stages\r\n\r\nimport a.B;\r\n" + imp + "\r\nval x = 1;\r\n";
      // When the last import has no line break, one is added to it before the new import.
      row("last import without a line break") << "import a.B;"
                                              << "import a.B;\r\n" + imp;
      row("a line without break continues after the insertion")
          << "addGameStage('a');" << imp + "addGameStage('a');";
      // A line counts as an import only when "import" is a word of its own, so "importance.x()"
      // counts as a statement.
      row("a name starting with import is no import") << "importance.x();\r\n"
                                                      << imp + "importance.x();\r\n";
    }
  }
  void stageImportPlacement() {
    QFETCH(QString, window);
    QFETCH(QString, scriptBox);
    QFETCH(QString, before);
    QFETCH(QString, after);
    test::Harness h;
    auto f = test::open(window);
    // setText replaces the opening imports of GameStageWindow, so "before" is the whole box
    // content.
    f->setText(scriptBox, before);
    test::type(*f, "编辑框8", "_x");
    test::click(*f, "添加维度限制3");
    QCOMPARE(f->text(scriptBox), after);
  }

  // Two Waila presses, then the tool and part chains: none of them end a line. The final
  // addGameStage therefore continues that same line.
  void linesWithoutBreakContinue() {
    test::Harness h;
    auto f = test::open("GameStageWindow");
    test::type(*f, "编辑框24", "look");
    test::type(*f, "编辑框22", "tool");
    test::type(*f, "编辑框23", "part");
    test::type(*f, "编辑框9", "next");
    for (const char* button :
         {"添加维度限制10", "添加维度限制10", "添加维度限制8", "添加维度限制9", "添加维度限制4"})
      test::click(*f, button);
    // The last five literals have no commas between them and join into one string, so three lines
    // are expected. The third line holds all five chains.
    QCOMPARE(splitLines(f->text("编辑框1")),
             (QStringList{"import crafttweaker.item.IItemStack;",
                          "import crafttweaker.item.IIngredient;",
                          "mods.WailaStages.addWailaStage('look');"
                          "mods.WailaStages.addWailaStage('look');"
                          "mods.TinkerStages.addGeneralCraftingStage('tool');"
                          "mods.TinkerStages.addGeneralPartBuildingStage('part');"
                          "addGameStage('next');"}));
  }

  // Each batch row with the three ids of kThreeIds stored and the row's boxes typed into.
  void batchRows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scriptBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("appended");
    QTest::newRow("mob") << "GameStageWindow"
                         << "编辑框1"
                         << "添加维度限制2"
                         << "选择框3" << QStringList{"编辑框6", "night", "编辑框5", "typed:mob"}
                         << "mods.MobStages.addStage('night','minecraft:zombie');\r\n"
                            "mods.MobStages.toggleSpawner('minecraft:zombie',true);\r\n"
                            "mods.MobStages.addStage('night','ore:logWood');\r\n"
                            "mods.MobStages.toggleSpawner('ore:logWood',true);\r\n"
                            "mods.MobStages.addStage('night','twilightforest:naga');\r\n"
                            "mods.MobStages.toggleSpawner('twilightforest:naga',true);\r\n";
    QTest::newRow("recipe of item")
        << "GameStageWindow"
        << "编辑框1"
        << "添加维度限制6"
        << "选择框1" << QStringList{"编辑框14", "craft", "编辑框15", "typed:item"}
        << "mods.recipestages.Recipes.setRecipeStage('craft',<minecraft:zombie>);\r\n"
           "mods.recipestages.Recipes.setRecipeStage('craft',<ore:logWood>);\r\n"
           "mods.recipestages.Recipes.setRecipeStage('craft',<twilightforest:naga>);\r\n";
    QTest::newRow("recipe by name")
        << "GameStageWindow"
        << "编辑框1"
        << "添加维度限制7"
        << "选择框2" << QStringList{"编辑框17", "craft", "编辑框16", "typed:item"}
        << "mods.recipestages.Recipes.setRecipeStage('craft','minecraft:zombie');\r\n"
           "mods.recipestages.Recipes.setRecipeStage('craft','ore:logWood');\r\n"
           "mods.recipestages.Recipes.setRecipeStage('craft','twilightforest:naga');\r\n";
    QTest::newRow("hidden block")
        << "GameStage2Window"
        << "编辑框2"
        << "修改工作台配方6"
        << "选择框2" << QStringList{"编辑框6", "hidden", "编辑框1", "typed:block"}
        << "mods.orestages.OreStages.addReplacement('hidden',<minecraft:zombie>);\r\n"
           "mods.orestages.OreStages.addReplacement('hidden',<ore:logWood>);\r\n"
           "mods.orestages.OreStages.addReplacement('hidden',<twilightforest:naga>);\r\n";
    QTest::newRow("unfamiliar item")
        << "GameStage2Window"
        << "编辑框2"
        << "修改工作台配方1"
        << "选择框1" << QStringList{"编辑框4", "seen", "编辑框3", "typed:item"}
        << "mods.ItemStages.setUnfamiliarName('seen',<minecraft:zombie>);\r\n"
           "mods.ItemStages.setUnfamiliarName('seen',<ore:logWood>);\r\n"
           "mods.ItemStages.setUnfamiliarName('seen',<twilightforest:naga>);\r\n";
  }
  void batchRows() {
    QFETCH(QString, window);
    QFETCH(QString, scriptBox);
    QFETCH(QString, button);
    QFETCH(QString, checkBox);
    QFETCH(QStringList, typed);
    QFETCH(QString, appended);
    test::Harness h;
    storeList(kThreeIds);
    auto f = test::open(window);
    // The click toggles the box. The QVERIFY confirms it ended up ticked and was not already
    // ticked.
    test::click(*f, checkBox);
    QVERIFY(f->checked(checkBox));
    QCOMPARE(press(*f, scriptBox, typed, button), appended);
    // The typed texts stay in their boxes, so the second press must give the same three chains.
    // The stored list is not used up by the first press.
    QCOMPARE(press(*f, scriptBox, {}, button), appended);  // again: appended once more
    // Batch presses that skip nothing add no message of their own.
    QCOMPARE(h.fake.messages.size(), 1);                   // only the batch import's own
  }

  // Empty lines of the list write nothing (the game refuses '' and <>); the window says how
  // many it skipped.
  void blankLinesSkipped_data() { batchRows_data(); }
  void blankLinesSkipped() {
    QFETCH(QString, window);
    QFETCH(QString, scriptBox);
    QFETCH(QString, button);
    QFETCH(QString, checkBox);
    QFETCH(QStringList, typed);
    QFETCH(QString, appended);
    test::Harness h;
    // An empty line and a whitespace-only line sit between the ids. The output matches the
    // three-id list exactly.
    storeList("minecraft:zombie\r\n\r\nore:logWood\r\n  \r\ntwilightforest:naga\r\n");
    auto f = test::open(window);
    test::click(*f, checkBox);
    QCOMPARE(press(*f, scriptBox, typed, button), appended);
    // The second message is the skip notice. Its count of two covers both the empty line and the
    // blank-looking line.
    QCOMPARE(h.fake.messages.size(), 2);
    QVERIFY2(h.fake.messages.last().text.contains(" 2 "), qPrintable(h.fake.messages.last().text));
  }

  // A list file left from an earlier run is not used: nothing was stored in this one.
  void checkedBeforeAnyImport_data() { batchRows_data(); }
  void checkedBeforeAnyImport() {
    QFETCH(QString, window);
    QFETCH(QString, scriptBox);
    QFETCH(QString, button);
    QFETCH(QString, checkBox);
    QFETCH(QStringList, typed);
    test::Harness h;
    // The list file holds three ids, but this harness never ran storeList. The ticked row must
    // therefore append nothing and show no message.
    QVERIFY(writeListFile(kThreeIds).isEmpty());
    auto f = test::open(window);
    test::click(*f, checkBox);
    QCOMPARE(press(*f, scriptBox, typed, button), QString());
    QVERIFY(h.fake.messages.isEmpty());
  }

  // The upper row's box is 选择框2, the lower row's 选择框1; each switches its own row only.
  void gameStage2CheckBoxesIndependent_data() {
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("appended");
    QTest::newRow("block row ticked") << "选择框2"
                                      << "mods.orestages.OreStages.addReplacement('b',<x:one>);\r\n"
                                         "mods.orestages.OreStages.addReplacement('b',<x:two>);\r\n"
                                         "mods.ItemStages.setUnfamiliarName('i',<typed:item>);\r\n";
    QTest::newRow("item row ticked")
        << "选择框1"
        << "mods.orestages.OreStages.addReplacement('b',<typed:block>);\r\n"
           "mods.ItemStages.setUnfamiliarName('i',<x:one>);\r\n"
           "mods.ItemStages.setUnfamiliarName('i',<x:two>);\r\n";
  }
  void gameStage2CheckBoxesIndependent() {
    QFETCH(QString, ticked);
    QFETCH(QString, appended);
    test::Harness h;
    // The typed ids and the stored ids differ, so each expected line shows which row took its ids
    // from the list.
    storeList("x:one\r\nx:two");
    auto f = test::open("GameStage2Window");
    test::type(*f, "编辑框6", "b");
    test::type(*f, "编辑框1", "typed:block");
    test::type(*f, "编辑框4", "i");
    test::type(*f, "编辑框3", "typed:item");
    test::click(*f, ticked);
    test::click(*f, "修改工作台配方6");
    test::click(*f, "修改工作台配方1");
    QCOMPARE(f->text("编辑框2"), appended);
  }

  // The list file changed behind the program's back after "写入" (another copy of the program
  // stored its own list there): the row asks first, naming the file and both counts, and writes
  // the ids the file now holds only when the user agrees. A removed file has nothing to use: a
  // warning says that none of the stored ids were found.
  void listFileChangedFromOutside_data() {
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QByteArray>("fileNow");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("said");  // in the question, or in the warning without one
    const QString zombie = "mods.recipestages.Recipes.setRecipeStage('s',<minecraft:zombie>);\r\n";
    QTest::newRow("one id left, used")
        << false << QByteArray("minecraft:zombie\r\n") << true << zombie << "现在的列表有 1 个id";
    QTest::newRow("one id left, declined")
        << false << QByteArray("minecraft:zombie\r\n") << false << ""
        << "现在的列表有 1 个id";
    // Accepting an emptied file appends nothing. It still replaces the stored count, as the
    // batchCount check shows.
    QTest::newRow("emptied, used") << false << QByteArray() << true << ""
                                   << "现在的列表有 0 个id";
    // A removed file asks no question. The warning names zero written out of the three stored.
    QTest::newRow("removed") << true << QByteArray() << true << ""
                             << "写入了 0 个";
  }
  void listFileChangedFromOutside() {
    QFETCH(bool, removed);
    QFETCH(QByteArray, fileNow);
    QFETCH(bool, accept);
    QFETCH(QString, appended);
    QFETCH(QString, said);
    test::Harness h;
    storeList(kThreeIds);
    if (removed) {
      QVERIFY(QFile::remove(listFilePath()));
    } else {
      // The bytes are written raw, without going through the batch window, so the program's own
      // stored state still says three ids.
      QFile file(listFilePath());  // as another program writes it
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      QCOMPARE(file.write(fileNow), fileNow.size());
    }
    // The answer is queued before the press because the question is asked during the click. Its
    // text picks the button to press.
    h.fake.questionAnswers = {accept ? "使用文件中的列表" : "取消"};
    auto f = test::open("GameStageWindow");
    test::click(*f, "选择框1");
    // Only 编辑框14 is typed. With 选择框1 ticked, the ids come from the list and not from 编辑框15.
    QCOMPARE(press(*f, "编辑框1", {"编辑框14", "s"}, "添加维度限制6"), appended);
    if (removed) {
      QVERIFY(h.fake.questions.isEmpty());
      QCOMPARE(h.fake.messages.size(), 2);
      const FakePlatform::Message& warning = h.fake.messages.last();
      // The warning must carry kMessageWarning, which tells it apart from the batch import's own
      // message.
      QCOMPARE(warning.flags, int(kMessageWarning));
      QVERIFY2(warning.text.contains(said) && warning.text.contains(" 3 个"),
               qPrintable(warning.text));
      return;
    }
    QCOMPARE(h.fake.questions.size(), 1);
    const QString asked = h.fake.questions.front().text;
    QVERIFY(asked.startsWith("临时文件已被另一个程序修改……"));
    QVERIFY2(
        asked.contains(listFilePath()) && asked.contains("列表有 3 个id") && asked.contains(said),
        qPrintable(asked));
    QCOMPARE(h.fake.messages.size(), 1);  // only the batch import's own
    // batchCount keeps "3" when the user declines. Accepting replaces it with the line count of
    // the new file content: 1 for the one-id file, 0 for the emptied one.
    QCOMPARE(values().batchCount,
             accept ? QString::number(countLines(fromBytes(fileNow))) : QString("3"));
  }

  void exportHandsOverTheScriptBox_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("scriptBox");
    QTest::newRow("GameStage") << "GameStageWindow"
                               << "编辑框1";
    QTest::newRow("GameStage2") << "GameStage2Window"
                                << "编辑框2";
  }
  void exportHandsOverTheScriptBox() {
    QFETCH(QString, window);
    QFETCH(QString, scriptBox);
    test::Harness h;
    // The buffer is filled beforehand, so the comparisons show it was overwritten rather than
    // appended to.
    values().exportBuffer = "earlier export\r\n";
    auto f = test::open(window);
    // A non-ASCII stage name checks that the buffer holds the box text encoded by toBytes.
    test::type(*f, "编辑框8", "_末地");
    test::click(*f, "添加维度限制3");
    const QString script = f->text(scriptBox);
    QVERIFY(script.endsWith("import scripts.crafttweaker.stages.stage_末地;\r\n"));
    QByteArray whileOpen;
    // The hook reads the buffer at the moment ExportWindow opens. This shows the buffer is filled
    // before the window appears, not after it closes.
    h.fake.whenOpened["ExportWindow"] = [&](FormWindow&) { whileOpen = values().exportBuffer; };
    test::click(*f, "修改工作台配方7");
    // Exporting opens exactly one window, ExportWindow.
    QCOMPARE(h.fake.opened, QStringList{"ExportWindow"});
    QCOMPARE(whileOpen, toBytes(script));
    QCOMPARE(values().exportBuffer, toBytes(script));
    // The export leaves the script box unchanged.
    QCOMPARE(f->text(scriptBox), script);
  }
};

// QTEST_MAIN runs every private slot. Each *_data slot feeds the rows of the slot with the same
// name without the suffix.
QTEST_MAIN(StageWindows)
#include "test_stages.moc"
