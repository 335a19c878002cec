// Ae2Window: Applied Energistics 2 inscriber recipes added and removed, grindstone recipes
// removed; the script box goes to ExportWindow.

#include <QCoreApplication>

#include "export/handover.h"
#include "forms/text.h"
#include "forms/values.h"
#include "ui/formwindow.h"
#include "ui/registry.h"

namespace tf {
namespace {

// The boxes as the messages name them.
const char* const kGrinderInput = QT_TRANSLATE_NOOP("Required", "输入物品");
const char* const kResult = QT_TRANSLATE_NOOP("Required", "压印成品");
const char* const kMiddle = QT_TRANSLATE_NOOP("Required", "中间的材料");
const char* const kTop = QT_TRANSLATE_NOOP("Required", "上方的材料");
const char* const kBottom = QT_TRANSLATE_NOOP("Required", "下方的材料");
const char* const kItem = QT_TRANSLATE_NOOP("Required", "物品id");

// Each recipe button lists in needs the boxes its line reads. The export button and the script
// memo list none.
const FormDeclaration& ae2Form() {
  static const FormDeclaration declaration{
      "Ae2Window",
      "AE2",
      595,
      415,
      {
          button("修改工作台配方4", "石英磨具删除配方", 8, 8, 96, 40).needs({"编辑框2"}),
          label("标签1", "Input", 120, 8, 48, 40),
          edit("编辑框2", "", 184, 16, 144, 32).takes(kIdItem).named(kGrinderInput),
          label("标签3", "Output", 336, 16, 48, 40),
          edit("编辑框5", "", 408, 16, 144, 32).takes(kIdItem | kIdOre).named(kTop),
          button("修改工作台配方1", "增加压印器配方", 8, 64, 96, 40)
              .needs({"编辑框3", "编辑框6", "编辑框5", "编辑框4"}),
          edit("编辑框6", "", 120, 72, 144, 32).takes(kIdItem | kIdOre).named(kMiddle),
          edit("编辑框3", "", 376, 104, 144, 32).takes(kIdItem).named(kResult),
          label("标签2", "合成→", 280, 112, 80, 24),
          edit("编辑框4", "", 120, 144, 144, 32).takes(kIdItem | kIdOre).named(kBottom),
          button("修改工作台配方2", "删除压印器配方", 8, 184, 96, 40).needs({"编辑框7"}),
          label("标签4", "物品id", 112, 192, 40, 40),
          edit("编辑框7", "", 160, 192, 144, 32).takes(kIdItem).named(kItem),
          button("修改工作台配方7", "完成并导出为zs文件", 312, 192, 256, 40),
          memo("编辑框1", "", 0, 248, 584, 136, kScrollV | kScript),
      },
      "编辑框1"};
  return declaration;
}

void setupAe2(FormWindow& f) {
  // The result (right of the arrow) comes first; the box beside "Output" in the top row is the
  // fourth argument.
  f.onClick("修改工作台配方1", [&f] {
    // With 编辑框3, 编辑框6, 编辑框5 and 编辑框4 holding r, m, t and b, the line is
    // Inscriber.addRecipe(<r>,<m>,false,<t>,<b>);.
    f.append("编辑框1", "Inscriber.addRecipe(<" + f.text("编辑框3") + ">,<" + f.text("编辑框6") +
                            ">,false,<" + f.text("编辑框5") + ">,<" + f.text("编辑框4") +
                            ">);\r\n");
  });
  f.onClick("修改工作台配方2", [&f] {
    // An inscriber recipe is removed by its result id alone.
    f.append("编辑框1", "Inscriber.removeRecipe(<" + f.text("编辑框7") + ">);\r\n");
  });
  f.onClick("修改工作台配方4", [&f] {
    // A grindstone recipe is removed by its input item.
    f.append("编辑框1", "Grinder.removeRecipe(<" + f.text("编辑框2") + ">);\r\n");
  });
  // The export takes the memo's whole text, so the import lines and any hand edits go with it.
  f.onClick("修改工作台配方7", [&f] { exportScript(f, f.text("编辑框1")); });

  // The imports are appended when the window is built, so they head the memo before any line the
  // buttons add. The order is Cannon, then Grinder, then Inscriber.
  f.append("编辑框1", "import mods.appliedenergistics2.Cannon;\r\n");
  f.append("编辑框1", "import mods.appliedenergistics2.Grinder;\r\n");
  f.append("编辑框1", "import mods.appliedenergistics2.Inscriber;\r\n");
}

// Registers Ae2Window by name at static initialisation, pairing its form with setupAe2.
const WindowRegistration registration("Ae2Window", &ae2Form, &setupAe2);

}  // namespace
}  // namespace tf
