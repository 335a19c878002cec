// ExNihiloWindow: Ex Nihilo Creatio sieve drops and heat sources; the script box goes to
// ExportWindow.

#include <QCoreApplication>

#include "export/handover.h"
#include "forms/text.h"
#include "forms/values.h"
#include "ui/formwindow.h"
#include "ui/registry.h"

namespace tf {
namespace {

// The boxes as the messages name them.
const char* const kBlock = QT_TRANSLATE_NOOP("Required", "方块");
const char* const kHeat = QT_TRANSLATE_NOOP("Required", "热值");
const char* const kMesh = QT_TRANSLATE_NOOP("Required", "筛网");
const char* const kSieved = QT_TRANSLATE_NOOP("Required", "筛出物品");
const char* const kChance = QT_TRANSLATE_NOOP("Required", "几率");

// a1 takes only a whole number, a7 takes any number, and 组合框1 accepts only one of its four mesh
// names. Each button lists in needs the boxes its line reads.
const FormDeclaration& exNihiloForm() {
  static const FormDeclaration declaration{
      "ExNihiloWindow",
      "无中生有",
      508,
      378,
      {
          button("修改工作台配方7", "添加热值", 8, 8, 96, 40).needs({"a", "a1"}),
          label("标签7", "方块", 112, 24, 40, 24),
          edit("a", "", 152, 24, 136, 24).takes(kIdItem).named(kBlock),
          label("标签1", "热值", 304, 24, 40, 24),
          edit("a1", "", 344, 24, 136, 24).wholeNumber().named(kHeat),
          button("修改工作台配方1", "添加筛矿", 8, 72, 96, 40).needs({"组合框1", "a5", "a6", "a7"}),
          label("标签2", "选择筛网", 120, 80, 64, 32),
          label("标签3", "用(block)", 288, 80, 64, 24),
          edit("a5", "", 352, 80, 136, 24).takes(kIdItem).named(kBlock),
          combo("组合框1", {"DiamondMesh", "IronMesh", "FlintMesh", "StringMesh"}, 184, 88, 96, 20)
              .oneOfItems()
              .named(kMesh),
          label("标签4", "筛出", 288, 112, 64, 24),
          edit("a6", "", 352, 112, 136, 24).takes(kIdItem).named(kSieved),
          button("修改工作台配方2", "完成并导出为zs文件", 16, 120, 256, 40),
          label("标签5", "几率", 288, 144, 64, 24),
          edit("a7", "", 352, 144, 136, 24).number().named(kChance),
          memo("编辑框1", "", 8, 176, 488, 152, kScript),
      },
      "编辑框1"};
  return declaration;
}

void setupExNihilo(FormWindow& f) {
  // The mesh's name is part of the method's name: "IronMesh" calls addIronMeshRecipe.
  f.onClick("修改工作台配方1", [&f] {
    // For example, IronMesh with a5 minecraft:gravel, a6 minecraft:iron_nugget and a7 0.1 gives
    // Sieve.addIronMeshRecipe(<minecraft:gravel>,<minecraft:iron_nugget>,0.1);.
    f.append("编辑框1", "Sieve.add" + f.text("组合框1") + "Recipe(<" + f.text("a5") + ">,<" +
                            f.text("a6") + ">," + f.text("a7") + ");\r\n");
  });
  f.onClick("修改工作台配方7", [&f] {
    // The heat line spells out mods.exnihilocreatio.Heat in full, so it relies on no import line.
    f.append("编辑框1", "mods.exnihilocreatio.Heat.addRecipe(<" + f.text("a") + ">," +
                            f.text("a1") + ");\r\n");
  });
  // The export hands over the memo's whole text, including the import line.
  f.onClick("修改工作台配方2", [&f] { exportScript(f, f.text("编辑框1")); });

  // Sieve alone is imported, once, when the window is built, ahead of every recipe line.
  f.append("编辑框1", "import mods.exnihilocreatio.Sieve;\r\n");
}

// Registers ExNihiloWindow by name at static initialisation, pairing its form with setupExNihilo.
const WindowRegistration registration("ExNihiloWindow", &exNihiloForm, &setupExNihilo);

}  // namespace
}  // namespace tf
