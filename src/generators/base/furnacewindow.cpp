// FurnaceWindow: furnace removals, recipes and fuels; what is new in its script box is added to
// ExportBuffer.

#include <QCoreApplication>

#include "forms/text.h"
#include "forms/values.h"
#include "generators/base/collect.h"
#include "ui/formwindow.h"
#include "ui/registry.h"
#include "ui/removalcount.h"

namespace tf {
namespace {

// The boxes as the messages name them.
const char* const kOutput = QT_TRANSLATE_NOOP("Required", "输出物品");
// QT_TRANSLATE_NOOP only marks each text for extraction under the "Required" context and yields
// the source string itself. These constants therefore hold the untranslated names that named()
// attaches to the boxes below.
const char* const kInput = QT_TRANSLATE_NOOP("Required", "输入物品");
const char* const kExperience = QT_TRANSLATE_NOOP("Required", "经验");
const char* const kFuel = QT_TRANSLATE_NOOP("Required", "燃料");
const char* const kBurnTime = QT_TRANSLATE_NOOP("Required", "燃烧时间");

// The function-local static is built on the first call, and every later call returns the same
// object. Only the two add buttons carry needs() lists. The remove button has none, so remove()
// does its own checks, and which boxes it checks depends on the chosen mode.
const FormDeclaration& furnaceForm() {
  static const FormDeclaration declaration{
      "FurnaceWindow",
      "熔炉",
      710,
      490,
      {
          button("修改工作台配方", "删除熔炉配方", 8, 8, 96, 40),
          combo("组合框1", {"删除所有以input为输入的output配方", "删除所有Output的熔炉配方"}, 112,
                16, 136, 20),
          label("标签9", "", 544, 46, 160, 20),  // what the removal will remove
          label("标签1", "Output", 264, 8, 48, 40),
          edit("编辑框3", "", 328, 16, 136, 24).takes(kIdItem).named(kOutput),
          label("标签2", "Input", 488, 8, 48, 40),
          edit("编辑框1", "", 544, 16, 136, 24).takes(kIdItem | kIdOre).named(kInput),
          button("修改工作台配方1", "添加熔炉配方", 8, 72, 96, 40).needs({"编辑框4", "编辑框5"}),
          label("标签4", "Output", 112, 72, 48, 40),
          edit("编辑框4", "", 160, 80, 136, 24).takes(kIdItem).named(kOutput),
          label("标签3", "Input", 304, 72, 48, 40),
          edit("编辑框5", "", 360, 80, 136, 24).takes(kIdItem | kIdOre).named(kInput),
          label("标签5", "给予经验", 500, 72, 48, 40),
          edit("编辑框6", "", 552, 80, 136, 24).number().named(kExperience),
          button("修改工作台配方2", "添加燃料", 8, 136, 96, 40).needs({"编辑框7", "编辑框8"}),
          label("标签6", "燃料", 112, 136, 48, 40),
          edit("编辑框7", "", 160, 144, 136, 24).takes(kIdItem | kIdOre).named(kFuel),
          label("标签7", "燃烧时间（tick）", 312, 136, 96, 40),
          edit("编辑框8", "", 408, 144, 136, 24).wholeNumber().named(kBurnTime),
          label("标签8", "导出zs可以写入总变量后退回到主页面并点击导出", 240, 184, 280, 48),
          button("添加一个配方2", "必点！把代码写入到总变量", 8, 240, 688, 48),
          memo("编辑框2", "", 16, 288, 664, 168, kScrollV | kScript),
      },
      "编辑框2",
      "添加一个配方2"};
  return declaration;
}

// The line the remove row writes; empty while no removal mode is chosen.
QString removeLine(const FormWindow& f) {
  // The combo text must match one of the two option strings exactly; any other text, such as no
  // choice yet, falls through to an empty string. With 编辑框3 = a:b and 编辑框1 = c:d, the input mode
  // gives "furnace.remove(<a:b>,<c:d>);\r\n", and the other mode leaves out the second item.
  const QString mode = f.text("组合框1");
  if (mode == QStringLiteral("删除所有Output的熔炉配方"))
    return "furnace.remove(<" + f.text("编辑框3") + ">);\r\n";
  if (mode == QStringLiteral("删除所有以input为输入的output配方"))
    return "furnace.remove(<" + f.text("编辑框3") + ">,<" + f.text("编辑框1") + ">);\r\n";
  return QString();
}

void remove(FormWindow& f) {
  const QString mode = f.text("组合框1");
  // byOutput holds only for the output-only option, and the check below rejects every text that is
  // neither option. Past that check, removeLine never returns empty.
  const bool byOutput = mode == QStringLiteral("删除所有Output的熔炉配方");
  if (!byOutput && mode != QStringLiteral("删除所有以input为输入的output配方"))
    return f.showMissing("组合框1",
                         QCoreApplication::translate("FurnaceWindow", "请先选择一种删除方式"));
  if (!f.require({"编辑框3"})) return;
  // The input box matters only when the line names an input, so it is required only in that mode.
  if (!byOutput && !f.require({"编辑框1"})) return;
  f.append("编辑框2", removeLine(f));
}

void setupFurnace(FormWindow& f) {
  f.onClick("修改工作台配方", [&f] { remove(f); });
  // The label preview and the remove button both build their text with removeLine, so they always
  // agree. The three listed controls are exactly the ones removeLine reads.
  showRemovalCount(f, "标签9", {"组合框1", "编辑框3", "编辑框1"}, [&f] { return removeLine(f); });
  f.onClick("修改工作台配方1", [&f] {
    // The experience may be left out; given, it must be a number.
    const bool withExperience = !f.text("编辑框6").trimmed().isEmpty();
    // Empty or blank experience skips the check and the argument, so output a:b and input c:d give
    // "furnace.addRecipe(<a:b>,<c:d>);\r\n". An experience of 0.7 gives "...,<c:d>,0.7);" instead.
    // The untrimmed box text is what gets written.
    if (withExperience && !f.require({"编辑框6"})) return;
    f.append("编辑框2", "furnace.addRecipe(<" + f.text("编辑框4") + ">,<" + f.text("编辑框5") +
                            ">" + (withExperience ? "," + f.text("编辑框6") : QString()) +
                            ");\r\n");
  });
  // This handler checks nothing; 编辑框7 and 编辑框8 are the boxes in this button's needs() list. Fuel
  // a:b with 1600 ticks appends "furnace.setFuel(<a:b>,1600);\r\n".
  f.onClick("修改工作台配方2", [&f] {
    f.append("编辑框2",
             "furnace.setFuel(<" + f.text("编辑框7") + ">," + f.text("编辑框8") + ");\r\n");
  });
  collectScriptBoxOnKeep(f);
}

// This is a namespace-scope object, constructed before main runs. It pairs the window name with
// furnaceForm and setupFurnace as function pointers, so the form is built only when furnaceForm is
// first called.
const WindowRegistration registration("FurnaceWindow", &furnaceForm, &setupFurnace);

}  // namespace
}  // namespace tf
