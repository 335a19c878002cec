// The Modular Machinery, AE2 and Ex Nihilo windows: the lines each button appends, the import
// blocks, Modular Machinery's clear and finishing export, and the hand-over to ExportWindow.

#include <QTest>

#include "support/harness.h"

using namespace tf;

using Inputs = QMap<QString, QString>;

namespace {

// The exact text the Modular Machinery script box holds once opened. The clear button restores
// this text, so the chain, clear and export checks all compare against it, CRLF line endings
// included.
const QString kModularImports =
    "import mods.modularmachinery.RecipePrimer;\r\n"
    "import mods.modularmachinery.RecipeBuilder;\r\n"
    "import crafttweaker.item.IItemStack;\r\n"
    "import crafttweaker.item.IIngredient;\r\n"
    "import crafttweaker.oredict.IOreDictEntry;\r\n"
    "import crafttweaker.data.IData;\r\n"
    "import crafttweaker.liquid.ILiquidStack;\r\n";

// These column names are the ones checkChain fetches, so all three chain *_data functions share
// this one layout and must not rename a column.
void addChainColumns() {
  QTest::addColumn<Inputs>("inputs");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("line");
}

// Types the row's inputs into a freshly opened window, clicks its button and expects exactly
// the row's line after what the script box held; an empty line: nothing written, and a message
// names the box the line needs.
void checkChain(const QString& window) {
  // Each row supplies the boxes to fill, the button to press and the line it should append; an
  // empty line means the press is refused.
  QFETCH(Inputs, inputs);
  QFETCH(QString, button);
  QFETCH(QString, line);
  // The harness lives for the whole check, so h.fake still holds the messages when they are
  // counted at the end.
  test::Harness h;
  auto f = test::open(window);
  // The box is read before typing so the expected text is built from whatever the window opened
  // with, not from a copy of its imports.
  const QString before = f->text("编辑框1");
  // QMap walks its keys in sorted order, so boxes are filled in key order rather than the order
  // the row lists them; a row cannot depend on typing order.
  for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) test::type(*f, it.key(), it.value());
  test::click(*f, button);
  QCOMPARE(f->text("编辑框1"), before + line);
  // A refused press must raise exactly one message, and a press that writes a line must raise
  // none.
  QCOMPARE(h.fake.messages.size(), line.isEmpty() ? 1 : 0);
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class ModWindowsA : public QObject {
  Q_OBJECT

 private slots:
  void creation_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("script");
    QTest::newRow("Modular Machinery") << "ModularMachineryWindow" << kModularImports;
    QTest::newRow("AE2") << "Ae2Window"
                         << "import mods.appliedenergistics2.Cannon;\r\n"
                            "import mods.appliedenergistics2.Grinder;\r\n"
                            "import mods.appliedenergistics2.Inscriber;\r\n";
    QTest::newRow("Ex Nihilo") << "ExNihiloWindow"
                               << "import mods.exnihilocreatio.Sieve;\r\n";
  }
  // Opening alone must fill the script box with that window's imports and nothing more.
  void creation() {
    QFETCH(QString, window);
    QFETCH(QString, script);
    test::Harness h;
    QCOMPARE(test::open(window)->text("编辑框1"), script);
  }

  void modularMachineryChains_data() {
    addChainColumns();
    // The two names come out single-quoted, while the number in 编辑框6 is written bare.
    QTest::newRow("builder") << Inputs{{"编辑框2", "r1"}, {"编辑框4", "m"}, {"编辑框6", "20"}}
                             << "修改工作台配方6"
                             << "val craft = RecipeBuilder.newBuilder('r1','m',20);\r\n";
    QTest::newRow("builder, empty head") << Inputs{} << "修改工作台配方6"
                                         << "";
    // Only the id is typed, so the *1 count and setChance(1) come from what 编辑框8 and 编辑框14 hold
    // when the window opens.
    QTest::newRow("item input, count and chance as opened")
        << Inputs{{"编辑框5", "minecraft:stone"}} << "修改工作台配方1"
        << "craft.addItemInput(<minecraft:stone>*1).setChance(1);\r\n";
    // The output boxes 编辑框7 and 编辑框9 are filled too; the input button must ignore them.
    QTest::newRow("item input, every box typed")
        << Inputs{{"编辑框5", "ore:ingotIron"},
                  {"编辑框8", "4"},
                  {"编辑框14", "0.5"},
                  {"编辑框7", "minecraft:diamond"},
                  {"编辑框9", "9"}}
        << "修改工作台配方1"
        << "craft.addItemInput(<ore:ingotIron>*4).setChance(0.5);\r\n";
    // The count and chance boxes are emptied and no id is typed, so the button has nothing to
    // write.
    QTest::newRow("item input, all emptied")
        << Inputs{{"编辑框8", ""}, {"编辑框14", ""}} << "修改工作台配方1"
        << "";
    // The typed input boxes (编辑框5, 编辑框8) must not leak into the output line.
    QTest::newRow("item output") << Inputs{{"编辑框7", "minecraft:diamond"},
                                           {"编辑框9", "3"},
                                           {"编辑框5", "x"},
                                           {"编辑框8", "8"}}
                                 << "修改工作台配方3"
                                 << "craft.addItemOutput(<minecraft:diamond>*3);\r\n";
    QTest::newRow("item output, empty id") << Inputs{} << "修改工作台配方3"
                                           << "";
    // Fluid input reads 编辑框13 and 编辑框11 only; the fluid-output name in 编辑框12 is ignored.
    QTest::newRow("fluid input") << Inputs{{"编辑框13", "water"},
                                           {"编辑框11", "1000"},
                                           {"编辑框12", "lava"}}
                                 << "修改工作台配方5"
                                 << "craft.addFluidInput(<liquid:water>*1000);\r\n";
    // This is the mirror case: 编辑框12 with 编辑框10, ignoring the input name in 编辑框13.
    QTest::newRow("fluid output") << Inputs{{"编辑框12", "lava"},
                                            {"编辑框10", "250"},
                                            {"编辑框13", "water"}}
                                  << "修改工作台配方4"
                                  << "craft.addFluidOutput(<liquid:lava>*250);\r\n";
    QTest::newRow("fluid output, empty name") << Inputs{} << "修改工作台配方4"
                                              << "";
    // The text of 组合框1 picks the call: 输出 gives the Output variant and 输入 the Input variant.
    QTest::newRow("energy output")
        << Inputs{{"组合框1", "输出"}, {"编辑框3", "100"}} << "修改工作台配方2"
        << "craft.addEnergyPerTickOutput(100);\r\n";
    QTest::newRow("energy input") << Inputs{{"组合框1", "输入"}, {"编辑框3", "60"}}
                                  << "修改工作台配方2"
                                  << "craft.addEnergyPerTickInput(60);\r\n";
    QTest::newRow("energy input, empty value") << Inputs{{"组合框1", "输入"}} << "修改工作台配方2"
                                               << "";
    // Without a direction nothing is written, even though an amount is present.
    QTest::newRow("energy, no direction") << Inputs{{"编辑框3", "100"}} << "修改工作台配方2"
                                          << "";
    // 输入 followed by a space matches neither direction, so the combo text is compared exactly, not
    // trimmed.
    QTest::newRow("energy, direction with a trailing blank")
        << Inputs{{"组合框1", "输入 "}, {"编辑框3", "100"}} << "修改工作台配方2"
        << "";
  }
  void modularMachineryChains() { checkChain("ModularMachineryWindow"); }

  void ae2Chains_data() {
    addChainColumns();
    // Every AE2 box is filled at once, so each row also proves its button reads only its own
    // boxes.
    const Inputs everyBox{{"编辑框2", "grind"}, {"编辑框3", "result"}, {"编辑框4", "bottom"},
                          {"编辑框5", "top"},   {"编辑框6", "middle"}, {"编辑框7", "gone"}};
    // The argument order traced from everyBox is 编辑框3, 编辑框6, the literal false, 编辑框5, then 编辑框4.
    QTest::newRow("inscriber: result, middle, false, top row, bottom")
        << everyBox << "修改工作台配方1"
        << "Inscriber.addRecipe(<result>,<middle>,false,<top>,<bottom>);\r\n";
    QTest::newRow("inscriber, empty") << Inputs{} << "修改工作台配方1"
                                      << "";
    // Removal reads 编辑框7 alone.
    QTest::newRow("inscriber removal") << everyBox << "修改工作台配方2"
                                       << "Inscriber.removeRecipe(<gone>);\r\n";
    QTest::newRow("inscriber removal, empty") << Inputs{} << "修改工作台配方2"
                                              << "";
    // Grindstone removal takes 编辑框2, not any of the other filled boxes.
    QTest::newRow("grindstone removal, not the Output box") << everyBox << "修改工作台配方4"
                                                            << "Grinder.removeRecipe(<grind>);\r\n";
    QTest::newRow("grindstone removal, empty") << Inputs{} << "修改工作台配方4"
                                               << "";
  }
  void ae2Chains() { checkChain("Ae2Window"); }

  void exNihiloChains_data() {
    addChainColumns();
    // These are the shared sieve and heat inputs. 组合框1 is left out here so each mesh row can add
    // its own value.
    const Inputs sieve{{"a5", "minecraft:gravel"},
                       {"a6", "minecraft:flint"},
                       {"a7", "0.25"},
                       {"a", "minecraft:torch"},
                       {"a1", "3"}};
    // The map is copied before the mesh is inserted, so the diamond and no-mesh rows still start
    // from the bare sieve map.
    Inputs iron = sieve;
    iron.insert("组合框1", "IronMesh");
    QTest::newRow("sieve, iron mesh")
        << iron << "修改工作台配方1"
        << "Sieve.addIronMeshRecipe(<minecraft:gravel>,<minecraft:flint>,0.25);\r\n";
    Inputs diamond = sieve;
    diamond.insert("组合框1", "DiamondMesh");
    QTest::newRow("sieve, diamond mesh")
        << diamond << "修改工作台配方1"
        << "Sieve.addDiamondMeshRecipe(<minecraft:gravel>,<minecraft:flint>,0.25);\r\n";
    // Without a mesh choice the sieve line is refused, even with every other box filled.
    QTest::newRow("sieve, no mesh") << sieve << "修改工作台配方1"
                                    << "";
    // A mesh value other than the two accepted ones writes nothing.
    QTest::newRow("sieve, typed mesh") << Inputs{{"组合框1", "GoldMesh"}} << "修改工作台配方1"
                                       << "";
    // Heat uses a and a1 and ignores the sieve boxes.
    QTest::newRow("heat") << sieve << "修改工作台配方7"
                          << "mods.exnihilocreatio.Heat.addRecipe(<minecraft:torch>,3);\r\n";
    QTest::newRow("heat, empty") << Inputs{} << "修改工作台配方7"
                                 << "";
  }
  void exNihiloChains() { checkChain("ExNihiloWindow"); }

  // Clearing before anything was added still leaves exactly the imports, not an empty box.
  void modularMachineryClearRightAfterOpening() {
    test::Harness h;
    auto f = test::open("ModularMachineryWindow");
    test::click(*f, "修改工作台配方8");
    QCOMPARE(f->text("编辑框1"), kModularImports);
  }

  void modularMachineryClearKeepsEveryOtherBox() {
    test::Harness h;
    auto f = test::open("ModularMachineryWindow");
    // Every input box of the window is filled, so the check after clearing covers each of them.
    const Inputs typed{{"编辑框2", "r1"},    {"编辑框4", "m"},      {"编辑框6", "20"},
                       {"组合框1", "输入"},  {"编辑框3", "60"},     {"编辑框5", "minecraft:stone"},
                       {"编辑框8", "2"},     {"编辑框14", "0.5"},   {"编辑框7", "minecraft:dirt"},
                       {"编辑框9", "3"},     {"编辑框13", "water"}, {"编辑框11", "10"},
                       {"编辑框12", "lava"}, {"编辑框10", "20"}};
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) test::type(*f, it.key(), it.value());
    // Each appending button is pressed so the script box really grows before it is cleared.
    for (const char* b : {"修改工作台配方6", "修改工作台配方2", "修改工作台配方1",
                          "修改工作台配方3", "修改工作台配方5", "修改工作台配方4"})
      test::click(*f, b);
    // This guard keeps the clear check from passing trivially on an unchanged box.
    QVERIFY(f->text("编辑框1").size() > kModularImports.size());
    test::click(*f, "修改工作台配方8");
    QCOMPARE(f->text("编辑框1"), kModularImports);
    // Clear resets only 编辑框1; every typed value must survive unchanged.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
      QCOMPARE(f->text(it.key()), it.value());
  }

  // Each export closes the recipe on the same line, grows the name by the number drawn from 1
  // to 2147483647, and hands the whole box over before ExportWindow opens; the builder line
  // already written keeps its name, the next one takes the grown name.
  void modularMachineryExportTwice() {
    test::Harness h;
    h.fake.randoms = {0, 99999999999LL};  // below and beyond the range: its two ends
    QList<QByteArray> handedOver;
    // The callback runs as ExportWindow opens, so it captures the buffer at that moment. This
    // shows the buffer is filled before the window appears.
    h.fake.whenOpened["ExportWindow"] = [&](FormWindow&) { handedOver << values().exportBuffer; };
    auto f = test::open("ModularMachineryWindow");
    test::type(*f, "编辑框2", "r1");
    test::type(*f, "编辑框4", "m");
    test::type(*f, "编辑框6", "20");
    test::click(*f, "修改工作台配方6");
    const QString recipe =
        kModularImports + "val craft = RecipeBuilder.newBuilder('r1','m',20);\r\n";

    test::click(*f, "修改工作台配方7");
    // The closing call is appended with no line break, and 0 is raised to 1, so the name becomes
    // r1 followed by 1.
    QCOMPARE(f->text("编辑框1"), recipe + "craft.build();");
    QCOMPARE(f->text("编辑框2"), QString("r11"));
    test::click(*f, "修改工作台配方7");
    QCOMPARE(f->text("编辑框1"), recipe + "craft.build();craft.build();");
    // 99999999999 is lowered to 2147483647 and appended to r11.
    QCOMPARE(f->text("编辑框2"), QString("r112147483647"));

    QCOMPARE(h.fake.opened, (QStringList{"ExportWindow", "ExportWindow"}));
    // Each hand-over carries the whole box as it stood after that press, imports included.
    QCOMPARE(handedOver, (QList<QByteArray>{toBytes(recipe + "craft.build();"),
                                            toBytes(recipe + "craft.build();craft.build();")}));
    // After both exports the buffer still matches the box exactly.
    QCOMPARE(values().exportBuffer, toBytes(f->text("编辑框1")));

    // Clear leaves 编辑框2 alone, so the next builder line uses the grown name.
    test::click(*f, "修改工作台配方8");
    test::click(*f, "修改工作台配方6");
    QCOMPARE(f->text("编辑框1"),
             kModularImports + "val craft = RecipeBuilder.newBuilder('r112147483647','m',20);\r\n");
  }

  void exportHandsOverTheScriptBox_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    // The export button differs by window: 修改工作台配方7 for AE2, 修改工作台配方2 for Ex Nihilo.
    QTest::newRow("AE2") << "Ae2Window"
                         << "修改工作台配方7";
    QTest::newRow("Ex Nihilo") << "ExNihiloWindow"
                               << "修改工作台配方2";
  }
  // The buffer is replaced, not extended, and the box keeps its text; what the user typed into
  // the box itself goes along.
  void exportHandsOverTheScriptBox() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    test::Harness h;
    // A stale value is set first, so an appended hand-over would show up in the comparison.
    values().exportBuffer = "older export";
    QByteArray handedOver;
    h.fake.whenOpened["ExportWindow"] = [&](FormWindow&) { handedOver = values().exportBuffer; };
    auto f = test::open(window);
    // Text is put into the box directly, not through a button, to show that hand-written edits are
    // exported too.
    f->append("编辑框1", "// 注释\r\n");
    const QString script = f->text("编辑框1");
    test::click(*f, button);
    QCOMPARE(f->text("编辑框1"), script);
    QCOMPARE(h.fake.opened, QStringList{"ExportWindow"});
    QCOMPARE(handedOver, toBytes(script));
    QCOMPARE(values().exportBuffer, toBytes(script));
  }
};

QTEST_MAIN(ModWindowsA)
#include "test_mods_a.moc"
