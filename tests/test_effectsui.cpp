// What the user sees of what a line will do to the pack's recipes: findings in the script
// boxes, beside the parser's problems, through the real windows.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include "check/checker.h"
#include "forms/values.h"
#include "pack/pack.h"
#include "support/harness.h"
#include "ui/packservice.h"
#include "ui/scriptedit.h"

using namespace tf;
using namespace tf::test;

namespace {

pack::SnapshotPtr samplePack() {
  QFile f(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("the sample log is missing");
  QByteArray log = f.readAll();
  QBuffer buffer(&log);
  buffer.open(QIODevice::ReadOnly);
  return pack::readLog(buffer, log.size());
}

}  // namespace

class EffectsUi : public QObject {
  Q_OBJECT

 private slots:
  // A removal in a script box: how many recipes it removes, as information under the line;
  // a grid the pack uses: a warning.
  void scriptBoxShowsEffects() {
    Harness h;
    PackService::instance().setSnapshot(samplePack());
    auto crafting = open("CraftingWindow");
    auto* box = qobject_cast<ScriptEdit*>(crafting->control("编辑框1"));
    QVERIFY(box);
    crafting->append("编辑框1",
                     "recipes.remove(<minecraft:planks:*>,false);\r\n"
                     "recipes.addShapeless(\"n\", <minecraft:glass>, [<minecraft:wool>, "
                     "<minecraft:dye:1>]);\r\n");
    QTRY_VERIFY(!box->checkPending() && box->problems().size() == 2);
    const check::Problem& removes = box->problems()[0].problem;
    QCOMPARE(removes.kind, QString("removes"));
    QCOMPARE(removes.severity, check::Severity::Info);
    QVERIFY(check::describeWhat(removes).startsWith("将删除 3 个配方"));
    QCOMPARE(box->problemAt(5), &box->problems()[0].problem);
    const check::Problem& conflict = box->problems()[1].problem;
    QCOMPARE(conflict.kind, QString("recipe-conflict"));
    QCOMPARE(conflict.line, 2);
    QVERIFY(check::describeWhat(conflict).contains("minecraft:red_wool"));
    PackService::instance().reset();
  }

  // The remove rows of the crafting and furnace windows say what the removal will remove while
  // the user types.
  void removeRowsCount() {
    Harness h;
    auto crafting = open("CraftingWindow");
    auto* count = qobject_cast<QLabel*>(crafting->control("标签9"));
    QVERIFY(count);
    crafting->setText("组合框1", "移除这个物品的所有合成方式");
    type(*crafting, "编辑框2", "minecraft:planks:*");
    QCOMPARE(count->text(), QString());  // no pack yet
    PackService::instance().setSnapshot(samplePack());
    QCOMPARE(count->text(), QString("将删除 3 个配方"));
    crafting->setText("编辑框2", "");
    type(*crafting, "编辑框2", "minecraft:diamond");
    QCOMPARE(count->text(), QString("不会删除任何配方"));
    // One ingredient of a two-ingredient shapeless recipe: the sizes differ.
    crafting->setText("组合框1", "删除一个无序合成");
    crafting->setText("编辑框2", "minecraft:wool:14");
    type(*crafting, "编辑框3", "minecraft:dye:1");
    QCOMPARE(count->text(), QString("不会删除任何配方"));

    auto furnace = open("FurnaceWindow");
    auto* furnaceCount = qobject_cast<QLabel*>(furnace->control("标签9"));
    QVERIFY(furnaceCount);
    furnace->setText("组合框1", "删除所有Output的熔炉配方");
    type(*furnace, "编辑框3", "minecraft:iron_ingot");
    QCOMPARE(furnaceCount->text(), QString("将删除 1 个配方"));
    PackService::instance().reset();
    QCOMPARE(furnaceCount->text(), QString());
  }

  // The export question lists the errors of what the lines do, and their warnings under them;
  // a script with only warnings is written without a question.
  void exportQuestion() {
    Harness h;
    PackService::instance().setSnapshot(samplePack());
    values().exportBuffer =
        "recipes.addShaped(\"x\", <ore:ingotIron>, [[<minecraft:sand>]]);\r\n"
        "recipes.remove(<minecraft:diamond>);\r\n";
    auto exportWindow = open("ExportWindow");
    exportWindow->setText("编辑框4", h.path("out.zs"));
    h.fake.questionAnswers = {"取消"};
    click(*exportWindow, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), 1);
    const QString& text = h.fake.questions[0].text;
    QVERIFY2(text.indexOf("<ore:ingotIron>") >= 0 &&
                 text.indexOf("<ore:ingotIron>") < text.indexOf("不会删除任何配方"),
             qPrintable(text));
    QVERIFY(!QFile::exists(h.path("out.zs")));

    values().exportBuffer = "recipes.remove(<minecraft:diamond>);\r\n";
    click(*exportWindow, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), 1);
    QVERIFY(QFile::exists(h.path("out.zs")));
    PackService::instance().reset();
  }

  // The script check window: what the scripts the last start did not run will do, and the
  // game's own words about the others.
  void folderCheckShowsEffects() {
    Harness h;
    QVERIFY(QDir(h.path("game")).mkpath("scripts"));
    QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
    QFile log(h.path("game/crafttweaker.log"));
    QVERIFY(sample.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly));
    log.write(sample.readAll() +
              "[INITIALIZATION][CLIENT][ERROR] tweaks.zs:1 > No such member: addShapd\n");
    log.close();
    QFile::copy(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/scripts/tweaks.zs"),
                h.path("game/scripts/tweaks.zs"));
    QFile script(h.path("game/scripts/new.zs"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("recipes.remove(<minecraft:planks:*>);\n");
    script.close();
    PackService::instance().load(h.path("game"));
    QVERIFY(PackService::instance().waitUntilLoaded(10000));

    auto folderCheck = open("ScriptCheckWindow");
    folderCheck->setText("编辑框1", h.path("game/scripts"));
    click(*folderCheck, "按钮2");
    QTRY_VERIFY(folderCheck->control("按钮2")->isEnabled());
    const QString report = folderCheck->text("编辑框2");
    QVERIFY2(report.contains("[提示] new.zs：第 1 行第 1 列：将删除 3 个配方"), qPrintable(report));
    QVERIFY(
        report.contains("[错误] tweaks.zs：第 1 行第 1 列：上次启动时游戏报告：No such member"));
    PackService::instance().reset();
  }

  // The check window judges only the lines typed since the last start in a script it ran, and
  // names the pack's own recipes that share a grid.
  void folderCheckJudgesNewLines() {
    Harness h;
    QVERIFY(QDir(h.path("game")).mkpath("scripts"));
    QFile sample(QStringLiteral(TESSAFORM_TEST_DATA "/recipes/crafttweaker.log"));
    QFile log(h.path("game/crafttweaker.log"));
    QVERIFY(sample.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly));
    log.write(
        sample.readAll().replace("[SERVER_STARTED]",
                                 "recipes.addShaped(\"minecraft:small_chest\", <minecraft:chest>, "
                                 "[[<ore:plankWood>, <ore:plankWood>], [<ore:plankWood>, "
                                 "<ore:plankWood>]]);\n[SERVER_STARTED]"));
    log.close();
    QFile script(h.path("game/scripts/tweaks.zs"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("recipes.remove(<minecraft:flint>);\n");
    script.flush();
    script.setFileTime(QFileInfo(log).lastModified().addSecs(-60),
                       QFileDevice::FileModificationTime);
    script.close();
    // Reading the pack keeps the script as the last start ran it; then a line is added.
    PackService::instance().load(h.path("game"));
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    QVERIFY(script.open(QIODevice::Append));
    script.write("recipes.remove(<minecraft:planks:*>);\n");
    script.close();

    auto folderCheck = open("ScriptCheckWindow");
    folderCheck->setText("编辑框1", h.path("game/scripts"));
    click(*folderCheck, "按钮2");
    QTRY_VERIFY(folderCheck->control("按钮2")->isEnabled());
    const QString report = folderCheck->text("编辑框2");
    QVERIFY2(report.contains("[提示] tweaks.zs：第 2 行第 1 列：将删除 3 个配方"),
             qPrintable(report));
    QVERIFY(!report.contains("第 1 行"));
    QVERIFY(
        report.contains("[警告] crafttweaker.log：整合包里的配方 minecraft:crafting_table 和 "
                        "minecraft:small_chest 用同一个摆法"));
    PackService::instance().reset();
    QDir(pack::keptListsFolder(h.path("game"))).removeRecursively();
  }
};

QTEST_MAIN(EffectsUi)
#include "test_effectsui.moc"
