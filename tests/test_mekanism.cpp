// The Mekanism windows: every recipe button's line, lines from several windows collecting in
// one script in click order, the code terminal, the machine selector and the export.

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/harness.h"
#include "ui/captionfit.h"
#include "ui/language.h"

using namespace tf;

namespace {

// Drives each recipe window through the test harness as a user would and checks the script text
// collected in values().mekanismScript. Most slots are data-driven: a _data function fills the
// columns lineColumns declares, and the matching slot expands CHECK_LINE, which fetches one row
// and hands it to checkLine. The harness fake records each window opened by a click, each message
// shown and the answers file questions get, and its whenOpened callbacks run inside a window as it
// opens, so one test can walk nested windows in a fixed order. kEarlier is text seeded into the
// script before clicking, so each check proves a line is appended rather than replacing what was
// there.
const QString kEarlier = QStringLiteral("earlier line\r\n");

// Types into a box, or picks the combo item of that text as a user would.
void enter(FormWindow& f, const QString& name, const QString& text) {
  // qobject_cast gives null for an edit box, so edits, and combos with no exact match, both fall
  // through to typing; an editable combo then takes the text as typed, which the GOLD infuser row
  // relies on.
  if (auto* combo = qobject_cast<QComboBox*>(f.control(name))) {
    // The match is exact and case-sensitive, so a lower-case "\"carbon\"" would not pick the
    // CARBON item and would be typed instead.
    const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) {
      combo->setCurrentIndex(item);
      return;
    }
  }
  // Typing an empty string is how rows empty a box that opens with a value, such as an amount.
  test::type(f, name, text);
}

// Every box of the window with its text.
QHash<QString, QString> boxTexts(const FormWindow& f) {
  // Only edit and combo boxes are gathered, so the comparison in checkLine covers just the
  // controls a user can type into or pick from.
  QHash<QString, QString> texts;
  for (const ControlDeclaration& c : f.declaration().controls)
    if (c.kind == ControlKind::Edit || c.kind == ControlKind::Combo) texts[c.name] = f.text(c.name);
  return texts;
}

// In a fresh window, enters typing (box, text, box, text, ...) and clicks button: its line is
// appended after what the script held, nothing is shown or opened, no box changes, and a
// second click appends the line again. An empty line: the button writes nothing and says why.
void checkLine(const QString& window, const QString& button, const QStringList& typing,
               const QString& expected) {
  // Each row builds its own Harness, and the counts of messages and opened windows checked below
  // are read from that harness's fake.
  test::Harness h;
  // Seeding the script before the window opens lets the comparison show that the new line lands
  // after the existing text.
  values().mekanismScript = kEarlier;
  std::unique_ptr<FormWindow> f = test::open(window);
  // Pairs are read two at a time; the i + 1 bound ignores a trailing name with no text, and an
  // empty list types nothing, leaving every box as the window opens it.
  for (qsizetype i = 0; i + 1 < typing.size(); i += 2) enter(*f, typing[i], typing[i + 1]);
  // The snapshot is taken after typing, so the later comparison proves that the click itself
  // changes no box.
  const QHash<QString, QString> before = boxTexts(*f);
  test::click(*f, button);
  // For a refused line expected is empty, so this also asserts that the script still holds only
  // kEarlier.
  QCOMPARE(values().mekanismScript, kEarlier + expected);
  QCOMPARE(boxTexts(*f), before);
  // a line refused (expected empty) names the box it needs
  QCOMPARE(h.fake.messages.size(), expected.isEmpty() ? 1 : 0);
  // A recipe button writes its line in place, opening neither the terminal nor any other window.
  QVERIFY(h.fake.opened.isEmpty());
  // The second click proves the button neither clears its boxes nor guards against duplicates: the
  // same line is appended once more, and a refused line still adds nothing.
  test::click(*f, button);
  QCOMPARE(values().mekanismScript, kEarlier + expected + expected);
}

// Declares the three columns every *_data function used with checkLine fills, in the order button,
// typing, expected.
void lineColumns() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("typing");
  QTest::addColumn<QString>("expected");
}

// QFETCH declares locals named after the columns, so this macro works only inside a slot whose
// _data function called lineColumns; window is the name passed to test::open.
#define CHECK_LINE(window)     \
  QFETCH(QString, button);     \
  QFETCH(QStringList, typing); \
  QFETCH(QString, expected);   \
  checkLine(window, button, typing, expected)

// Writes the export window's file as a user would: choose the file, then write.
void exportTo(const QString& path, test::Harness& h) {
  // The callback runs each time an ExportWindow opens, so exportTwice writes the file twice; it
  // captures the harness by reference, so the harness must outlive every export that triggers it.
  h.fake.whenOpened["ExportWindow"] = [&h, path](FormWindow& w) {
    // Set before the clicks, so the file the first button asks for is answered with path.
    h.fake.fileAnswers = {path};
    test::click(w, "添加一个配方1");
    test::click(w, "添加一个配方2");
  };
}

}  // namespace

// Each private slot is one test case; a slot with a matching _data slot runs once per row that
// function adds.
class Mekanism : public QObject {
  Q_OBJECT

 private slots:
  // Hub rows; several type their boxes in an order different from the one the line lists, showing
  // that the argument order comes from the button and not from the order of typing.
  void hubLines_data() {
    lineColumns();
    // Adding puts 编辑框2 as a gas first and 编辑框3 as an item second.
    QTest::newRow("crystallizer add")
        << "修改工作台配方10" << QStringList{"编辑框2", "brine", "编辑框3", "mekanism:salt"}
        << "mods.mekanism.chemical.crystallizer.addRecipe(<gas:brine>, <mekanism:salt>);\r\n";
    // With nothing typed the add button refuses, so checkLine expects one message and an unchanged
    // script.
    QTest::newRow("crystallizer add, empty") << "修改工作台配方10" << QStringList{} << "";
    // Typed 编辑框5 then 编辑框4, yet the line puts 编辑框4 first and the gas from 编辑框5 second.
    QTest::newRow("crystallizer removal: output, then input")
        << "修改工作台配方2" << QStringList{"编辑框5", "lithium", "编辑框4", "mekanism:dust:4"}
        << "mods.mekanism.chemical.crystallizer.removeRecipe(<mekanism:dust:4>, <gas:lithium>);"
           "\r\n";
    QTest::newRow("crystallizer removal, empty") << "修改工作台配方2" << QStringList{} << "";
    // Removal by output takes the single box 编辑框1 and wraps it as an item.
    QTest::newRow("crystallizer removal by output")
        << "修改工作台配方1" << QStringList{"编辑框1", "mekanism:crystal:2"}
        << "mods.mekanism.chemical.crystallizer.removeRecipe(<mekanism:crystal:2>);\r\n";
    // Spaces, angle brackets, quotes, a backslash and non-ASCII text land between < and > with no
    // escaping or trimming.
    QTest::newRow("typed text goes in unchanged")
        << "修改工作台配方1" << QStringList{"编辑框1", " a<b>\"c\"\\ 盐 "}
        << "mods.mekanism.chemical.crystallizer.removeRecipe(< a<b>\"c\"\\ 盐 >);\r\n";
    // Remove-all ignores whatever is typed, so text in a box does not change its line.
    QTest::newRow("crystallizer remove all")
        << "修改工作台配方3" << QStringList{"编辑框1", "ignored"}
        << "mods.mekanism.chemical.crystallizer.removeAllRecipes();\r\n";
    QTest::newRow("dissolution add")
        << "修改工作台配方7"
        << QStringList{"编辑框10", "minecraft:gravel", "编辑框9", "sulfuricacid"}
        << "mods.mekanism.chemical.dissolution.addRecipe(<minecraft:gravel>, <gas:sulfuricacid>);"
           "\r\n";
    // Dissolution removal puts the gas from 编辑框6 before the item from 编辑框7, the reverse of the
    // order typed.
    QTest::newRow("dissolution removal: output, then input")
        << "修改工作台配方5" << QStringList{"编辑框7", "mekanism:oreblock", "编辑框6", "slurry"}
        << "mods.mekanism.chemical.dissolution.removeRecipe(<gas:slurry>, <mekanism:oreblock>);"
           "\r\n";
    QTest::newRow("dissolution removal, empty") << "修改工作台配方5" << QStringList{} << "";
    QTest::newRow("dissolution removal by output")
        << "修改工作台配方6" << QStringList{"编辑框8", "ethene"}
        << "mods.mekanism.chemical.dissolution.removeRecipe(<gas:ethene>);\r\n";
    QTest::newRow("dissolution remove all")
        << "修改工作台配方4" << QStringList{}
        << "mods.mekanism.chemical.dissolution.removeAllRecipes();\r\n";
    // Infuser add joins its three gases with bare commas, while its removal below uses a comma and
    // a blank; these rows pin both spellings.
    QTest::newRow("chemical infuser add: no blank after the commas")
        << "修改工作台配方12" << QStringList{"编辑框15", "hydrogen", "编辑框16",
                                             "chlorine", "编辑框17", "hydrogenchloride"}
        << "mods.mekanism.chemical.infuser.addRecipe(<gas:hydrogen>,<gas:chlorine>,"
           "<gas:hydrogenchloride>);\r\n";
    QTest::newRow("chemical infuser add, empty") << "修改工作台配方12" << QStringList{} << "";
    // The line takes 编辑框12 first, then 编辑框13, then 编辑框11, whatever order the boxes are typed in.
    QTest::newRow("chemical infuser removal: output, then both inputs")
        << "修改工作台配方8" << QStringList{"编辑框13", "sulfurtrioxide", "编辑框11",
                                            "water",    "编辑框12",       "sulfuricacid"}
        << "mods.mekanism.chemical.infuser.removeRecipe(<gas:sulfuricacid>, <gas:sulfurtrioxide>, "
           "<gas:water>);\r\n";
    QTest::newRow("chemical infuser removal by output")
        << "修改工作台配方11" << QStringList{"编辑框14", "oxygen"}
        << "mods.mekanism.chemical.infuser.removeRecipe(<gas:oxygen>);\r\n";
    QTest::newRow("chemical infuser remove all")
        << "修改工作台配方9" << QStringList{}
        << "mods.mekanism.chemical.infuser.removeAllRecipes();\r\n";
  }
  void hubLines() { CHECK_LINE("MekanismWindow"); }

  void crusherLines_data() {
    lineColumns();
    // The amount in 编辑框4 follows the output as " * 2".
    QTest::newRow("add")
        << "修改工作台配方10"
        << QStringList{"编辑框1", "minecraft:iron_ore", "编辑框3", "mekanism:dirtydust", "编辑框4",
                       "2"}
        << "mods.mekanism.crusher.addRecipe(<minecraft:iron_ore>, <mekanism:dirtydust> * 2);\r\n";
    // With 编辑框4 untouched the line ends in " * 1", so that box opens holding 1.
    QTest::newRow("add, amount as opened")
        << "修改工作台配方10"
        << QStringList{"编辑框1", "minecraft:stone", "编辑框3", "minecraft:sand"}
        << "mods.mekanism.crusher.addRecipe(<minecraft:stone>, <minecraft:sand> * 1);\r\n";
    // With the amount emptied and no items typed, the button refuses.
    QTest::newRow("add, emptied amount") << "修改工作台配方10" << QStringList{"编辑框4", ""} << "";
    // Removal attaches 编辑框2's amount to 编辑框5 and puts 编辑框6 after a comma with no blank, unlike the
    // add line.
    QTest::newRow("removal: output with amount, then input after \",<\"")
        << "修改工作台配方1"
        << QStringList{"编辑框6", "minecraft:gravel", "编辑框5", "minecraft:flint", "编辑框2", "3"}
        << "mods.mekanism.crusher.removeRecipe(<minecraft:flint> * 3,<minecraft:gravel>);\r\n";
    QTest::newRow("removal, empty") << "修改工作台配方1" << QStringList{"编辑框2", ""} << "";
    QTest::newRow("removal by output")
        << "修改工作台配方2" << QStringList{"编辑框7", "mekanism:dust:1"}
        << "mods.mekanism.crusher.removeRecipe(<mekanism:dust:1>);\r\n";
    // Removal by output with nothing typed is refused like the other buttons.
    QTest::newRow("removal by output, empty") << "修改工作台配方2" << QStringList{} << "";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.crusher.removeAllRecipes();\r\n";
  }
  void crusherLines() { CHECK_LINE("CrusherWindow"); }

  void enrichmentLines_data() {
    lineColumns();
    // Enrichment add follows the crusher's shape: input, then output with " * " and the amount
    // from 编辑框4.
    QTest::newRow("add") << "修改工作台配方10" << QStringList{"编辑框1", "minecraft:redstone_ore",
                                                              "编辑框3", "minecraft:redstone",
                                                              "编辑框4", "12"}
                         << "mods.mekanism.enrichment.addRecipe(<minecraft:redstone_ore>, "
                            "<minecraft:redstone> * 12);"
                            "\r\n";
    // Removal puts 编辑框6 first and attaches the amount from 编辑框2 to 编辑框5's item, which comes
    // second.
    QTest::newRow("removal: input first, then output with amount")
        << "修改工作台配方1" << QStringList{"编辑框5", "minecraft:diamond", "编辑框2",
                                            "2",       "编辑框6",           "minecraft:diamond_ore"}
        << "mods.mekanism.enrichment.removeRecipe(<minecraft:diamond_ore>, <minecraft:diamond> * "
           "2);"
           "\r\n";
    // With nothing typed the removal is refused even though the amount box keeps the value it
    // opens with.
    QTest::newRow("removal, amount as opened") << "修改工作台配方1" << QStringList{} << "";
    QTest::newRow("removal by output")
        << "修改工作台配方2" << QStringList{"编辑框7", "mekanism:compresseddiamond"}
        << "mods.mekanism.enrichment.removeRecipe(<mekanism:compresseddiamond>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.enrichment.removeAllRecipes();\r\n";
  }
  void enrichmentLines() { CHECK_LINE("EnrichmentWindow"); }

  void smelterLines_data() {
    lineColumns();
    // Smelter lines carry no amounts at all.
    QTest::newRow("add")
        << "修改工作台配方10"
        << QStringList{"编辑框1", "minecraft:iron_ore", "编辑框3", "minecraft:iron_ingot"}
        << "mods.mekanism.smelter.addRecipe(<minecraft:iron_ore>, <minecraft:iron_ingot>);\r\n";
    QTest::newRow("add, empty") << "修改工作台配方10" << QStringList{} << "";
    // Typed 编辑框5 before 编辑框6, yet 编辑框6 comes first in the line.
    QTest::newRow("removal: input first")
        << "修改工作台配方1"
        << QStringList{"编辑框5", "minecraft:glass", "编辑框6", "minecraft:sand"}
        << "mods.mekanism.smelter.removeRecipe(<minecraft:sand>, <minecraft:glass>);\r\n";
    QTest::newRow("removal by one box")
        << "修改工作台配方2" << QStringList{"编辑框7", "minecraft:cooked_beef"}
        << "mods.mekanism.smelter.removeRecipe(<minecraft:cooked_beef>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.smelter.removeAllRecipes();\r\n";
  }
  void smelterLines() { CHECK_LINE("SmelterWindow"); }

  void sawmillLines_data() {
    lineColumns();
    // Sawmill writes " *6" with no blank after the star, unlike the crusher's " * 2", and the
    // secondary product from 编辑框5 takes 编辑框2's amount.
    QTest::newRow("add: \"> *\" without a blank")
        << "修改工作台配方10" << QStringList{"编辑框1", "minecraft:log",
                                             "编辑框3", "minecraft:planks",
                                             "编辑框4", "6",
                                             "编辑框5", "mekanism:sawdust",
                                             "编辑框2", "2"}
        << "mods.mekanism.sawmill.addRecipe(<minecraft:log>, <minecraft:planks> *6, "
           "<mekanism:sawdust> *2);\r\n";
    // Without a secondary product in 编辑框5 the add is refused, even though both amounts keep their
    // opening values.
    QTest::newRow("add, no second product, amounts as opened")
        << "修改工作台配方10"
        << QStringList{"编辑框1", "minecraft:log:1", "编辑框3", "minecraft:planks:1"} << "";
    // Emptying both amount boxes with no items typed also refuses.
    QTest::newRow("add, all emptied")
        << "修改工作台配方10" << QStringList{"编辑框4", "", "编辑框2", ""} << "";
    // Here 修改工作台配方1 is remove-all, unlike most windows where it removes a single recipe.
    QTest::newRow("remove all") << "修改工作台配方1" << QStringList{}
                                << "mods.mekanism.sawmill.removeAllRecipes();\r\n";
  }
  void sawmillLines() { CHECK_LINE("SawmillWindow"); }

  void compressorLines_data() {
    lineColumns();
    // The line order is 编辑框6, the gas from 编辑框5, then 编辑框4: the reverse of the order typed.
    QTest::newRow("add: item, gas, output")
        << "修改工作台配方1"
        << QStringList{"编辑框4",      "mekanism:ingot:3", "编辑框5",
                       "liquidosmium", "编辑框6",          "minecraft:glowstone_dust"}
        << "mods.mekanism.compressor.addRecipe(<minecraft:glowstone_dust>, <gas:liquidosmium>, "
           "<mekanism:ingot:3>);\r\n";
    QTest::newRow("add, empty") << "修改工作台配方1" << QStringList{} << "";
    // Removal puts 编辑框3 first, then 编辑框1, then the gas from 编辑框2.
    QTest::newRow("removal: output, item, gas")
        << "修改工作台配方10"
        << QStringList{"编辑框2", "hydrogen",        "编辑框1", "minecraft:obsidian",
                       "编辑框3", "mekanism:ingot:1"}
        << "mods.mekanism.compressor.removeRecipe(<mekanism:ingot:1>, <minecraft:obsidian>, "
           "<gas:hydrogen>);\r\n";
    QTest::newRow("removal, empty") << "修改工作台配方10" << QStringList{} << "";
    QTest::newRow("removal by output")
        << "修改工作台配方2" << QStringList{"编辑框7", "mekanism:ingot"}
        << "mods.mekanism.compressor.removeRecipe(<mekanism:ingot>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.compressor.removeAllRecipes();\r\n";
  }
  void compressorLines() { CHECK_LINE("CompressorWindow"); }

  void combinerLines_data() {
    lineColumns();
    // The amount from 编辑框4 attaches to 编辑框1, the first argument, while 编辑框3 comes last.
    QTest::newRow("add: main input with amount, second input, output")
        << "修改工作台配方10"
        << QStringList{"编辑框3", "minecraft:diamond_ore", "编辑框2", "minecraft:cobblestone",
                       "编辑框1", "minecraft:diamond",     "编辑框4", "3"}
        << "mods.mekanism.combiner.addRecipe(<minecraft:diamond> * 3, <minecraft:cobblestone>, "
           "<minecraft:diamond_ore>);\r\n";
    // Nothing typed refuses even though the amount box holds its opening value.
    QTest::newRow("add, amount as opened") << "修改工作台配方10" << QStringList{} << "";
    // Here the amount from 编辑框5 attaches to 编辑框6, which the line puts first, followed by 编辑框8 and
    // then 编辑框7.
    QTest::newRow("removal: output with the row's amount, then inputs")
        << "修改工作台配方1"
        << QStringList{"编辑框8", "minecraft:emerald", "编辑框5", "4",
                       "编辑框7", "minecraft:stone",   "编辑框6", "minecraft:emerald_ore"}
        << "mods.mekanism.combiner.removeRecipe(<minecraft:emerald_ore> * 4, <minecraft:emerald>, "
           "<minecraft:stone>);\r\n";
    // Emptying only the amount, with the item boxes also empty, is refused.
    QTest::newRow("removal, emptied amount")
        << "修改工作台配方1" << QStringList{"编辑框5", ""} << "";
    QTest::newRow("removal by output")
        << "修改工作台配方2" << QStringList{"编辑框9", "minecraft:gold_ore"}
        << "mods.mekanism.combiner.removeRecipe(<minecraft:gold_ore>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.combiner.removeAllRecipes();\r\n";
  }
  void combinerLines() { CHECK_LINE("CombinerWindow"); }

  void infuserLines_data() {
    lineColumns();
    // The type is picked from the combo through enter; 编辑框9 opens as 10 and both amount boxes as
    // 1, and the type and 10 join with a bare comma.
    QTest::newRow("add with REDSTONE chosen, amounts as opened")
        << "修改工作台配方8"
        << QStringList{"组合框1", "\"REDSTONE\"",         "编辑框1", "minecraft:iron_ingot",
                       "编辑框3", "mekanism:enrichediron"}
        << "mods.mekanism.infuser.addRecipe(\"REDSTONE\",10, <minecraft:iron_ingot> * 1, "
           "<mekanism:enrichediron> * 1);\r\n";
    // Typing 编辑框9, 编辑框2 and 编辑框4 replaces the opening 10, 1 and 1.
    QTest::newRow("add, every box typed")
        << "修改工作台配方8" << QStringList{"组合框1", "\"CARBON\"",
                                            "编辑框9", "20",
                                            "编辑框1", "mekanism:enrichediron",
                                            "编辑框2", "2",
                                            "编辑框3", "mekanism:steeldust",
                                            "编辑框4", "3"}
        << "mods.mekanism.infuser.addRecipe(\"CARBON\",20, <mekanism:enrichediron> * 2, "
           "<mekanism:steeldust> * 3);\r\n";
    // The type combo opens empty, so leaving it untouched refuses the add.
    QTest::newRow("add without a type")
        << "修改工作台配方8"
        << QStringList{"编辑框1", "minecraft:dirt", "编辑框3", "minecraft:grass"} << "";
    // "\"GOLD\"" is not among the items, so enter types it into the editable combo and the line
    // uses it as typed.
    QTest::newRow("add with a typed type")
        << "修改工作台配方8"
        << QStringList{"组合框1", "\"GOLD\"", "编辑框1", "a:b", "编辑框3", "c:d"}
        << "mods.mekanism.infuser.addRecipe(\"GOLD\",10, <a:b> * 1, <c:d> * 1);\r\n";
    // 编辑框5 and 编辑框6 are typed yet absent from the line, and the type follows the input after a
    // bare comma.
    QTest::newRow("removal: output, input, type; the row's amounts feed nothing")
        << "修改工作台配方2" << QStringList{"编辑框8", "minecraft:iron_ingot",
                                            "编辑框7", "mekanism:enrichedalloy",
                                            "组合框2", "\"REDSTONE\"",
                                            "编辑框5", "7",
                                            "编辑框6", "9"}
        << "mods.mekanism.infuser.removeRecipe(<mekanism:enrichedalloy>, <minecraft:iron_ingot>,"
           "\"REDSTONE\");\r\n";
    // Without a type, and with nothing else typed, removal is refused.
    QTest::newRow("removal without a type") << "修改工作台配方2" << QStringList{} << "";
    QTest::newRow("removal by output")
        << "修改工作台配方1" << QStringList{"编辑框10", "mekanism:reinforcedalloy"}
        << "mods.mekanism.infuser.removeRecipe(<mekanism:reinforcedalloy>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.infuser.removeAllRecipes();\r\n";
  }
  void infuserLines() { CHECK_LINE("InfuserWindow"); }

  // Both type boxes offer the seven types, each a quoted script string, and can be typed into.
  void infusionTypes() {
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open("InfuserWindow");
    const QStringList types{"\"OBSIDIAN\"", "\"BIO\"", "\"FUNGI\"", "\"REDSTONE\"",
                            "\"DIAMOND\"",  "\"TIN\"", "\"CARBON\""};
    // The literal is converted to a QString on each pass.
    for (const QString name : {"组合框1", "组合框2"}) {
      auto* combo = qobject_cast<QComboBox*>(f->control(name));
      // The null check runs before the dereferences below, so a missing or non-combo control fails
      // here instead of crashing.
      QVERIFY(combo != nullptr && combo->isEditable());
      QStringList items;
      for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
      // Item order matters: the list must match exactly, not just as a set.
      QCOMPARE(items, types);
      // Both combos open with no current text, which is why infuser rows without a type are
      // refused.
      QCOMPARE(f->text(name), QString());
    }
  }

  void injectionLines_data() {
    lineColumns();
    // Injection add lists 编辑框1, the gas from 编辑框2, then 编辑框3.
    QTest::newRow("add") << "修改工作台配方10" << QStringList{"编辑框3", "mekanism:shard:2",
                                                              "编辑框2", "hydrogenchloride",
                                                              "编辑框1", "minecraft:gold_ore"}
                         << "mods.mekanism.chemical.injection.addRecipe(<minecraft:gold_ore>, "
                            "<gas:hydrogenchloride>, <mekanism:shard:2>);\r\n";
    QTest::newRow("add, empty") << "修改工作台配方10" << QStringList{} << "";
    QTest::newRow("removal: output, item, gas")
        << "修改工作台配方1"
        << QStringList{"编辑框5", "water",           "编辑框6", "mekanism:crystal:1",
                       "编辑框4", "mekanism:shard:1"}
        << "mods.mekanism.chemical.injection.removeRecipe(<mekanism:shard:1>, "
           "<mekanism:crystal:1>, <gas:water>);\r\n";
    QTest::newRow("removal by output")
        << "修改工作台配方2" << QStringList{"编辑框7", "mekanism:shard"}
        << "mods.mekanism.chemical.injection.removeRecipe(<mekanism:shard>);\r\n";
    // This line ends with no CRLF, so whatever is appended next continues on the same text line,
    // as the click-order test's expected script shows.
    QTest::newRow("remove all: no line break")
        << "修改工作台配方3" << QStringList{}
        << "mods.mekanism.chemical.injection.removeAllRecipes();";
  }
  void injectionLines() { CHECK_LINE("ChemicalInjectionWindow"); }

  void oxidizerLines_data() {
    lineColumns();
    // Oxidizer add puts the item from 编辑框1 before the gas from 编辑框2.
    QTest::newRow("add")
        << "修改工作台配方1"
        << QStringList{"编辑框2", "sulfurdioxide", "编辑框1", "mekanism:sulfurdust"}
        << "mods.mekanism.chemical.oxidizer.addRecipe(<mekanism:sulfurdust>, <gas:sulfurdioxide>);"
           "\r\n";
    QTest::newRow("add, empty") << "修改工作台配方1" << QStringList{} << "";
    // Removal puts the gas from 编辑框3 before the item from 编辑框4, the reverse of the order typed.
    QTest::newRow("removal: output, then input")
        << "修改工作台配方2" << QStringList{"编辑框4", "mekanism:lithiumdust", "编辑框3", "lithium"}
        << "mods.mekanism.chemical.oxidizer.removeRecipe(<gas:lithium>, <mekanism:lithiumdust>);"
           "\r\n";
    QTest::newRow("removal by output")
        << "修改工作台配方3" << QStringList{"编辑框5", "brine"}
        << "mods.mekanism.chemical.oxidizer.removeRecipe(<gas:brine>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方4" << QStringList{}
                                << "mods.mekanism.chemical.oxidizer.removeAllRecipes();\r\n";
  }
  void oxidizerLines() { CHECK_LINE("ChemicalOxidizerWindow"); }

  void washerLines_data() {
    lineColumns();
    // Washer add puts 编辑框2 first and 编辑框1 second; both are gases.
    QTest::newRow("add")
        << "修改工作台配方2"
        << QStringList{"编辑框1", "slurrycleaniron", "编辑框2", "slurrydirtyiron"}
        << "mods.mekanism.chemical.washer.addRecipe(<gas:slurrydirtyiron>, <gas:slurrycleaniron>);"
           "\r\n";
    QTest::newRow("removal: output, then input")
        << "修改工作台配方1"
        << QStringList{"编辑框4", "slurrydirtygold", "编辑框3", "slurrycleangold"}
        << "mods.mekanism.chemical.washer.removeRecipe(<gas:slurrycleangold>, "
           "<gas:slurrydirtygold>);\r\n";
    QTest::newRow("removal, empty") << "修改工作台配方1" << QStringList{} << "";
    QTest::newRow("removal by output")
        << "修改工作台配方3" << QStringList{"编辑框5", "slurrycleancopper"}
        << "mods.mekanism.chemical.washer.removeRecipe(<gas:slurrycleancopper>);\r\n";
    QTest::newRow("remove all") << "修改工作台配方4" << QStringList{}
                                << "mods.mekanism.chemical.washer.removeAllRecipes();\r\n";
  }
  void washerLines() { CHECK_LINE("ChemicalWasherWindow"); }

  void separatorLines_data() {
    lineColumns();
    // Energy from 编辑框4 follows the liquid after ">," with no blank, and the gases come as 编辑框3
    // then 编辑框2.
    QTest::newRow("add: liquid, energy after \">,\", gases")
        << "修改工作台配方10" << QStringList{"编辑框2", "oxygen", "编辑框3", "hydrogen",
                                             "编辑框4", "800",    "编辑框1", "water"}
        << "mods.mekanism.separator.addRecipe(<liquid:water>,800, <gas:hydrogen>, <gas:oxygen>);"
           "\r\n";
    // Energy keeps its opening value, but with no gases typed the add is refused.
    QTest::newRow("add, energy as opened, no gases")
        << "修改工作台配方10" << QStringList{"编辑框1", "brine"} << "";
    // Removal puts the liquid from 编辑框8 first, then the gases from 编辑框7 and 编辑框5.
    QTest::newRow("removal: input first, then both outputs")
        << "修改工作台配方1"
        << QStringList{"编辑框5", "oxygen", "编辑框7", "deuterium", "编辑框8", "heavywater"}
        << "mods.mekanism.separator.removeRecipe(<liquid:heavywater>, <gas:deuterium>, "
           "<gas:oxygen>);\r\n";
    // Removal by one box uses the input liquid from 编辑框6, not an output.
    QTest::newRow("removal by input")
        << "修改工作台配方2" << QStringList{"编辑框6", "water"}
        << "mods.mekanism.separator.removeRecipe(<liquid:water>);\r\n";
    QTest::newRow("removal by input, empty") << "修改工作台配方2" << QStringList{} << "";
    QTest::newRow("remove all") << "修改工作台配方3" << QStringList{}
                                << "mods.mekanism.separator.removeAllRecipes();\r\n";
  }
  void separatorLines() { CHECK_LINE("SeparatorWindow"); }

  void reactionLines_data() {
    lineColumns();
    // The line order is 编辑框7, 编辑框5, 编辑框1, 编辑框3, 编辑框8, then the bare numbers from 编辑框4 and 编辑框2;
    // from 编辑框3 on, the arguments join with bare commas.
    QTest::newRow("add: seven arguments")
        << "修改工作台配方10" << QStringList{"编辑框2", "100",
                                             "编辑框4", "2000",
                                             "编辑框8", "ethene",
                                             "编辑框3", "mekanism:substrate",
                                             "编辑框1", "hydrogen",
                                             "编辑框5", "water",
                                             "编辑框7", "mekanism:sawdust"}
        << "mods.mekanism.reaction.addRecipe(<mekanism:sawdust>, <liquid:water>, <gas:hydrogen>, "
           "<mekanism:substrate>,<gas:ethene>,2000,100);\r\n";
    // Nothing typed refuses even though the numeric boxes hold their opening values.
    QTest::newRow("add, numbers as opened") << "修改工作台配方10" << QStringList{} << "";
    QTest::newRow("add, all emptied")
        << "修改工作台配方10" << QStringList{"编辑框4", "", "编辑框2", ""} << "";
    // 修改工作台配方1 is remove-all here as well.
    QTest::newRow("remove all") << "修改工作台配方1" << QStringList{}
                                << "mods.mekanism.reaction.removeAllRecipes();\r\n";
  }
  void reactionLines() { CHECK_LINE("ReactionWindow"); }

  void solarNeutronActivatorLines_data() {
    lineColumns();
    // 编辑框1 goes first and 编辑框2 second, both as gases.
    QTest::newRow("add") << "修改工作台配方1"
                         << QStringList{"编辑框2", "tritium", "编辑框1", "lithium"}
                         << "mods.mekanism.solarneutronactivator.addRecipe(<gas:lithium>, "
                            "<gas:tritium>);\r\n";
    QTest::newRow("add, empty") << "修改工作台配方1" << QStringList{} << "";
  }
  void solarNeutronActivatorLines() { CHECK_LINE("SolarNeutronActivatorWindow"); }

  void thermalEvaporationLines_data() {
    lineColumns();
    // Both boxes become liquids, 编辑框1 first.
    QTest::newRow("add") << "修改工作台配方1" << QStringList{"编辑框2", "brine", "编辑框1", "water"}
                         << "mods.mekanism.thermalevaporation.addRecipe(<liquid:water>, "
                            "<liquid:brine>);\r\n";
    QTest::newRow("add, empty") << "修改工作台配方1" << QStringList{} << "";
  }
  void thermalEvaporationLines() { CHECK_LINE("ThermalEvaporationWindow"); }

  // Each machine button opens the window titled with its caption, and nothing else.
  void selectorOpens_data() {
    // Each row pairs a selector button with the one window it must open; the row names are labels
    // only.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("化学压射室") << "修改工作台配方10"
                                << "ChemicalInjectionWindow";
    QTest::newRow("化学氧化机") << "修改工作台配方1"
                                << "ChemicalOxidizerWindow";
    QTest::newRow("化学清洗机") << "修改工作台配方2"
                                << "ChemicalWasherWindow";
    QTest::newRow("融合机") << "修改工作台配方3"
                            << "CombinerWindow";
    QTest::newRow("磨粉机") << "修改工作台配方4"
                            << "CrusherWindow";
    QTest::newRow("电解分离器") << "修改工作台配方5"
                                << "SeparatorWindow";
    QTest::newRow("充能冶炼炉") << "修改工作台配方6"
                                << "SmelterWindow";
    QTest::newRow("富集仓") << "修改工作台配方7"
                            << "EnrichmentWindow";
    QTest::newRow("冶金灌注机") << "修改工作台配方8"
                                << "InfuserWindow";
    QTest::newRow("锇压缩机") << "修改工作台配方9"
                              << "CompressorWindow";
    QTest::newRow("精密锯木厂") << "修改工作台配方11"
                                << "SawmillWindow";
    QTest::newRow("加压反应室") << "修改工作台配方12"
                                << "ReactionWindow";
    QTest::newRow("太阳能中子活化器") << "修改工作台配方13"
                                      << "SolarNeutronActivatorWindow";
    QTest::newRow("热力蒸馏塔") << "修改工作台配方14"
                                << "ThermalEvaporationWindow";
  }
  void selectorOpens() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    // The script is seeded so the last comparison can show that opening a machine window writes
    // nothing.
    test::Harness h;
    values().mekanismScript = kEarlier;
    std::unique_ptr<FormWindow> f = test::open("MekanismMachineSelectWindow");
    QString title;
    // The callback runs while the window is open, so the title is read from the live window before
    // the click returns.
    h.fake.whenOpened[window] = [&title](FormWindow& w) { title = w.windowTitle(); };
    test::click(*f, button);
    // Exactly one window opens, the one named in the row.
    QCOMPARE(h.fake.opened, QStringList{window});
    // The opened window's title must equal the clicked button's caption.
    QCOMPARE(title, f->text(button));
    QCOMPARE(values().mekanismScript, kEarlier);
  }

  // From the main window through the hub and the selector into machine windows and back:
  // every line stands in the one script in the order of the clicks, and both terminal buttons
  // show all of it.
  void linesFromSeveralWindowsInClickOrder() {
    test::Harness h;
    QStringList terminalShows;
    // Records the terminal box's text each time a terminal opens, in the order they open.
    h.fake.whenOpened["CodeTerminalWindow"] = [&](FormWindow& w) {
      terminalShows << w.text("编辑框1");
    };
    // Each machine callback writes its line before control returns to the selector's next click.
    h.fake.whenOpened["CrusherWindow"] = [](FormWindow& w) {
      test::type(w, "编辑框7", "mekanism:dust");
      test::click(w, "修改工作台配方2");
    };
    // This line has no CRLF, so the thermal evaporation line written next joins it on the same
    // text line.
    h.fake.whenOpened["ChemicalInjectionWindow"] = [](FormWindow& w) {
      test::click(w, "修改工作台配方3");
    };
    h.fake.whenOpened["ThermalEvaporationWindow"] = [](FormWindow& w) {
      test::type(w, "编辑框1", "water");
      test::type(w, "编辑框2", "brine");
      test::click(w, "修改工作台配方1");
    };
    // The selector opens the crusher, injection and thermal evaporation windows in turn, then 按钮1
    // opens the terminal, which shows the three lines and the hub's first line.
    h.fake.whenOpened["MekanismMachineSelectWindow"] = [](FormWindow& w) {
      test::click(w, "修改工作台配方4");
      test::click(w, "修改工作台配方10");
      test::click(w, "修改工作台配方14");
      test::click(w, "按钮1");
    };
    // The hub writes a crystallizer line, opens the selector with 按钮2, whose callback runs to
    // completion inside that click, writes a dissolution line, then opens the terminal again with
    // 按钮1.
    h.fake.whenOpened["MekanismWindow"] = [](FormWindow& w) {
      test::type(w, "编辑框1", "mekanism:crystal");
      test::click(w, "修改工作台配方1");
      test::click(w, "按钮2");
      test::click(w, "修改工作台配方4");
      test::click(w, "按钮1");
    };
    // MainWindow is opened directly, so it is absent from h.fake.opened; its button opens the hub,
    // and the whole chain runs inside this one click.
    std::unique_ptr<FormWindow> main = test::open("MainWindow");
    test::click(*main, "修改工作台配方10");

    // The script the first terminal sees: everything written before the hub's dissolution click.
    const QString script =
        "mods.mekanism.chemical.crystallizer.removeRecipe(<mekanism:crystal>);\r\n"
        "mods.mekanism.crusher.removeRecipe(<mekanism:dust>);\r\n"
        "mods.mekanism.chemical.injection.removeAllRecipes();"
        "mods.mekanism.thermalevaporation.addRecipe(<liquid:water>, <liquid:brine>);\r\n";
    const QString collected = script + "mods.mekanism.chemical.dissolution.removeAllRecipes();\r\n";
    // Lines from five windows sit in the single shared script in click order.
    QCOMPARE(values().mekanismScript, collected);
    QCOMPARE(h.fake.opened,
             (QStringList{"MekanismWindow", "MekanismMachineSelectWindow", "CrusherWindow",
                          "ChemicalInjectionWindow", "ThermalEvaporationWindow",
                          "CodeTerminalWindow", "CodeTerminalWindow"}));
    // The first terminal, opened from the selector, shows the script before the dissolution line;
    // the second, from the hub, shows all of it.
    QCOMPARE(terminalShows, (QStringList{script, collected}));
  }

  void terminalBox() {
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open("CodeTerminalWindow");
    auto* box = qobject_cast<QPlainTextEdit*>(f->control("编辑框1"));
    // The control must be a QPlainTextEdit; the QVERIFY stops the test before the checks below
    // would dereference null.
    QVERIFY(box != nullptr);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 255, 0));
  }

  void terminalReloadAndWrite() {
    test::Harness h;
    const QString collected =
        "mods.mekanism.smelter.removeAllRecipes();\r\n"
        "mods.mekanism.chemical.injection.removeAllRecipes();"
        "mods.mekanism.crusher.removeRecipe(< 石头 >);\r\n";
    // Opening the terminal loads the script into its box as it stands, including the joined
    // injection line and non-ASCII text.
    values().mekanismScript = collected;
    std::unique_ptr<FormWindow> f = test::open("CodeTerminalWindow");
    QCOMPARE(f->text("编辑框1"), collected);

    // Writing back what it shows changes nothing.
    test::click(*f, "按钮2");
    QCOMPARE(values().mekanismScript, collected);

    // Typing in the box alone does not touch the script; only 按钮2 writes it.
    test::type(*f, "编辑框1", "typed over");
    QCOMPARE(values().mekanismScript, collected);
    // 按钮1 reloads the box from the script, discarding the typed text.
    test::click(*f, "按钮1");
    QCOMPARE(f->text("编辑框1"), collected);

    const QString edited = "mods.mekanism.sawmill.removeAllRecipes();\r\n// kept\r\n";
    test::type(*f, "编辑框1", edited);
    // 按钮2 takes the box text whole, including a line that is no recipe call, and shows no message.
    test::click(*f, "按钮2");
    QCOMPARE(values().mekanismScript, edited);
    QVERIFY(h.fake.messages.isEmpty());
    // The terminal is closed before the smelter opens, so the smelter's line is appended to what
    // 按钮2 wrote.
    f.reset();

    // The next recipe button extends the written script.
    std::unique_ptr<FormWindow> smelter = test::open("SmelterWindow");
    test::click(*smelter, "修改工作台配方3");
    QCOMPARE(values().mekanismScript, edited + "mods.mekanism.smelter.removeAllRecipes();\r\n");
  }

  void terminalClosedWithoutWritingKeepsScript() {
    test::Harness h;
    values().mekanismScript = kEarlier;
    std::unique_ptr<FormWindow> f = test::open("CodeTerminalWindow");
    // Emptying the box and then closing the window without 按钮2 must leave the script as it was.
    test::type(*f, "编辑框1", "");
    f.reset();
    QCOMPARE(values().mekanismScript, kEarlier);
  }

  void emptiedTerminalEmptiesScript() {
    test::Harness h;
    values().mekanismScript = kEarlier;
    std::unique_ptr<FormWindow> f = test::open("CodeTerminalWindow");
    test::type(*f, "编辑框1", "");
    // Writing an empty box is not refused: the script becomes empty.
    test::click(*f, "按钮2");
    QCOMPARE(values().mekanismScript, QString());
  }

  // The export hands over the whole script every time and leaves it as it is.
  void exportTwice() {
    test::Harness h;
    const QString file = h.path("mekanism.zs");
    // The script is expected to hold only the lines clicked here, so the harness starts it empty.
    exportTo(file, h);
    // Text left by another window must be replaced by the export, not appended to.
    values().exportBuffer = "from another window";
    std::unique_ptr<FormWindow> hub = test::open("MekanismWindow");
    test::type(*hub, "编辑框8", "氯");
    test::click(*hub, "修改工作台配方6");
    // 按钮3 opens ExportWindow, whose callback from exportTo chooses file and writes it before the
    // click returns.
    test::click(*hub, "按钮3");
    const QString first = "mods.mekanism.chemical.dissolution.removeRecipe(<gas:氯>);\r\n";
    // The file holds the script's bytes, and the export leaves the script itself unchanged.
    QCOMPARE(readWholeFile(file), toBytes(first));
    QCOMPARE(values().mekanismScript, first);

    test::click(*hub, "修改工作台配方9");
    test::click(*hub, "按钮3");
    const QString both = first + "mods.mekanism.chemical.infuser.removeAllRecipes();\r\n";
    QCOMPARE(readWholeFile(file), toBytes(both));
    // After the second export the buffer holds the whole script, both lines, not just the line
    // added since the first export.
    QCOMPARE(values().exportBuffer, toBytes(both));
    // Each 按钮3 click opens the export window once; nothing else opens.
    QCOMPARE(h.fake.opened, (QStringList{"ExportWindow", "ExportWindow"}));
  }

  void exportWithNothingCollected() {
    test::Harness h;
    values().exportBuffer = "from another window";
    std::unique_ptr<FormWindow> hub = test::open("MekanismWindow");
    // With nothing collected, 按钮3 still opens ExportWindow and replaces the other window's buffer
    // with an empty one.
    test::click(*hub, "按钮3");
    QCOMPARE(values().exportBuffer, QByteArray());
    QCOMPARE(h.fake.opened, QStringList{"ExportWindow"});
  }

  // Two buttons that write different lines never share a caption, and each caption reads whole
  // on its button, in both languages.
  void captionsTellTheButtonsApart_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    const QStringList windows = {"MekanismWindow",         "ChemicalInjectionWindow",
                                 "ChemicalOxidizerWindow", "ChemicalWasherWindow",
                                 "SeparatorWindow",        "CrusherWindow",
                                 "EnrichmentWindow",       "SmelterWindow",
                                 "CompressorWindow",       "CombinerWindow",
                                 "InfuserWindow"};
    // One row per window and language, named from both, such as "CrusherWindow en".
    for (const QString& window : windows)
      for (const char* language : {"zh_CN", "en"})
        QTest::addRow("%s %s", qPrintable(window), language) << window << language;
  }
  void captionsTellTheButtonsApart() {
    QFETCH(QString, window);
    QFETCH(QString, language);
    // The language is switched before the harness and window exist, so the window is built with
    // that language's captions.
    QVERIFY(useLanguage(language));
    test::Harness h;
    std::unique_ptr<FormWindow> f = test::open(window);
    QSet<QString> captions;
    for (const ControlDeclaration& c : f->declaration().controls) {
      // Buttons declared with no text are skipped; the caption is read from the live button, so
      // translated text is what is compared.
      if (c.kind != ControlKind::Button || c.text.isEmpty()) continue;
      const auto* b = qobject_cast<QPushButton*>(f->control(c.name));
      // A repeated caption fails with that caption as the message.
      QVERIFY2(!captions.contains(b->text()), qPrintable(b->text()));
      captions.insert(b->text());
      // captionFits decides whether the caption reads whole on its button; a failure names the
      // caption.
      QVERIFY2(captionFits(b), qPrintable(b->text()));
    }
    // Restores zh_CN so the tests that follow see the language the others assume.
    useLanguage(QStringLiteral("zh_CN"));
  }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(Mekanism)
#include "test_mekanism.moc"
