// The pack in the windows: the pack window, the remembered folder, reading again when the game
// rewrites its log, completion and unknown-id frames in the id boxes, every window's lines with
// the sample pack, and the command line with a pack.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "check/checker.h"
#include "forms/values.h"
#include "pack/brackets.h"
#include "pack/packcommand.h"
#include "pack/resolver.h"
#include "support/harness.h"
#include "ui/packservice.h"
#include "ui/scriptedit.h"

using namespace tf;
using namespace tf::test;

namespace {

// Path to the sample log, built from the compile-time TESSAFORM_TEST_DATA folder. The counts
// several tests expect (17 items, 3 fluids, 4 gases) come from this file.
const QString kSample = QStringLiteral(TESSAFORM_TEST_DATA "/pack/crafttweaker.log");

// A game folder with the sample log and an empty scripts folder.
QString makeGame(const Harness& h, const QString& name = QStringLiteral("game")) {
  const QString game = h.path(name);
  QDir().mkpath(game + "/scripts");
  // QFile::copy does not overwrite an existing file, so any earlier log is removed first. Without
  // this, a second makeGame with the same name would hit qFatal.
  QFile::remove(game + "/crafttweaker.log");
  // qFatal ends the whole run rather than failing one test, because no later check means anything
  // without the log.
  if (!QFile::copy(kSample, game + "/crafttweaker.log")) qFatal("cannot copy the sample log");
  return game;
}

// Truncate keeps a shorter new content from leaving the tail of the old file behind. The QFile
// closes, and so writes out, when f leaves scope at the end of the function.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    qFatal("cannot write %s", qPrintable(path));
  f.write(bytes);
}

// The snapshot is built and installed before usePack returns. Tests that use it therefore need no
// waitUntilLoaded, unlike those that go through PackService::load.
void usePack(const QString& game) { PackService::instance().setSnapshot(pack::readPack(game)); }

// An id box may be an editable combo box or a plain line edit. For a combo this returns its inner
// line edit. For any other widget, qobject_cast gives null.
QLineEdit* lineEditOf(FormWindow& f, const QString& name) {
  QWidget* w = f.control(name);
  if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->lineEdit();
  return qobject_cast<QLineEdit*>(w);
}

// The completion popup is a top-level widget known only by the object name "idPopup". Only a
// visible one counts, so once a choice closes it this returns null.
QAbstractItemView* visiblePopup() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("idPopup") && w->isVisible())
      return qobject_cast<QAbstractItemView*>(w);
  return nullptr;
}

// Key by key, as a user types (Chinese included).
void typeKeys(QLineEdit* e, const QString& text) {
  for (const QChar c : text) {
    // ASCII characters go through keyClick, which maps them to key codes. Any other character,
    // such as a Chinese one, is sent with Key_unknown and the character as the event's text, so
    // the line edit still inserts it.
    if (c.unicode() < 0x80)
      QTest::keyClick(e, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Types into the box as a user does and picks the popup's first entry with the keyboard;
// returns the box's text, or "(no popup)".
QString chooseFirst(FormWindow& f, const QString& box, const QString& typed) {
  QLineEdit* e = lineEditOf(f, box);
  e->setFocus();
  // Clearing first keeps earlier text from joining the typed prefix and changing what the popup
  // offers.
  e->clear();
  typeKeys(e, typed);
  QAbstractItemView* popup = visiblePopup();
  // Both results that are not a choice begin with "(", and everyWindowWithThePack relies on that
  // to tell a failed completion from a chosen id.
  if (popup == nullptr || popup->model()->rowCount() == 0) return QStringLiteral("(no popup)");
  // Row 0 is made current explicitly so that Return takes the first entry rather than whatever the
  // popup had selected.
  popup->setCurrentIndex(popup->model()->index(0, 0));
  QTest::keyClick(popup, Qt::Key_Return);
  // A choice must close the popup. A popup still open after Return is reported as its own result,
  // not as the box's text.
  if (visiblePopup() != nullptr) return QStringLiteral("(popup still open)");
  return e->text();
}

// The tooltip as it shows when the mouse rests on the box.
QString tooltipOf(FormWindow& f, const QString& box) {
  QLineEdit* e = lineEditOf(f, box);
  // The ToolTip help event a resting mouse would send, at (2,2) inside the box, is delivered
  // before toolTip() is read, so the result is what hovering shows.
  QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(e, &event);
  return e->toolTip();
}

bool framed(FormWindow& f, const QString& box) {
  // The unknown-id frame is read from the dynamic property "unknownId". A control that never set
  // it yields an invalid QVariant, which converts to false.
  return f.control(box)->property("unknownId").toBool();
}

}  // namespace

// Each slot builds its own Harness and windows. PackService is a single instance shared by all of
// them, so init and cleanup reset it around every test.
class PackUi : public QObject {
  Q_OBJECT

 private slots:
  // Every test starts without a pack, as a fresh program with no remembered folder does.
  void init() { PackService::instance().reset(); }
  // Resetting again afterwards keeps a pack loaded or watched by one test from reaching the next
  // one through the shared instance.
  void cleanup() { PackService::instance().reset(); }

  void mainWindowOpensThePackWindow() {
    Harness h;
    auto main = open("MainWindow");
    const ControlDeclaration& c = main->controlDeclaration("整合包");
    // The pack button's declared place and size on the main window are pinned, along with its
    // caption.
    QCOMPARE(QRect(c.x, c.y, c.w, c.h), QRect(344, 88, 96, 40));
    QCOMPARE(c.text, QString("整合包"));
    click(*main, "整合包");
    // The harness's fake records windows opened by a click. The pack button must open exactly one,
    // the pack window.
    QCOMPARE(h.fake.opened, QStringList{"PackWindow"});
  }

  void loadingShowsCountsAndIsRemembered() {
    Harness h;
    const QString game = makeGame(h);
    auto f = open("PackWindow");
    click(*f, "按钮2");  // nothing chosen yet
    // Loading with an empty folder box gives exactly one message and loads nothing.
    QCOMPARE(h.fake.messages.size(), 1);
    QCOMPARE(h.fake.messages[0].text, QString("请先选择游戏文件夹"));
    // A path under the harness that was never created must give a second message that starts with
    // the not-found wording.
    f->setText("编辑框1", h.path("nowhere"));
    click(*f, "按钮2");
    QCOMPARE(h.fake.messages.size(), 2);
    QVERIFY(h.fake.messages[1].text.startsWith("找不到文件夹："));

    // The queued answer is what the fake folder dialog returns when the choose button is clicked,
    // and it lands in the folder box.
    h.fake.folderAnswers = {game};
    click(*f, "按钮1");
    QCOMPARE(f->text("编辑框1"), game);
    click(*f, "按钮2");
    // Loading runs in the background. waitUntilLoaded waits for it, here up to 10 seconds, and the
    // test fails if it times out.
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    const QString summary = f->text("编辑框2");
    QVERIFY2(summary.contains("物品：17 个"), qPrintable(summary));
    QVERIFY(summary.contains("流体：3 个"));
    QVERIFY(summary.contains("气体：4 个"));
    // Every id list is there; only the recipe lists, which this log lacks, name their commands.
    for (const char* command : {"/ct names", "/ct liquids", "/ct oredict", "/ct gases",
                                "/ct entities", "/ct blocks", "/ct mods"})
      QVERIFY(!summary.contains(command));
    // The sample log lacks recipe lists, so the summary names the furnace recipe command the user
    // has to run.
    QVERIFY(summary.contains("/ct recipes furnace"));
    // Nor a dump of the script API.
    QVERIFY(summary.contains("/ct dumpzs html log"));
    // A successful load fills the progress bar to 100. A failed one leaves it at 0, as later tests
    // check.
    QCOMPARE(f->progress("进度条1"), 100);
    // The folder is remembered under the QSettings key "pack/folder". The test below and
    // rememberedFolderThatIsNoLonger depend on that key.
    QCOMPARE(QSettings().value("pack/folder").toString(), game);
    QCOMPARE(PackService::instance().scriptsFolder(), game + "/scripts");

    // The next run reads the remembered folder by itself.
    PackService::instance().reset();
    PackService::instance().loadRemembered();
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    QVERIFY(PackService::instance().snapshot());
    QCOMPARE(PackService::instance().snapshot()->list(pack::Kind::Item).size(), 17);
  }

  void missingKindsNameTheirCommand() {
    Harness h;
    const QString game = makeGame(h);
    // The log holds only a start line and a gas list with one gas, so every other kind must be
    // reported as missing.
    writeFile(game + "/crafttweaker.log",
              "[INIT][CLIENT][INFO] start\nGases:\n<gas:oxygen>, 氧气\n");
    auto f = open("PackWindow");
    f->setText("编辑框1", game);
    click(*f, "按钮2");
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    // The log ends inside the gas list: it counts once the game has stopped writing for a second.
    QTRY_VERIFY_WITH_TIMEOUT(f->text("编辑框2").contains("气体：1 个"), 10000);
    const QString summary = f->text("编辑框2");
    // Every kind absent from the log is named by its command. Unlike the full sample, the names
    // command appears with its display argument.
    for (const char* command : {"/ct names display", "/ct liquids", "/ct oredict", "/ct entities",
                                "/ct blocks", "/ct mods"})
      QVERIFY2(summary.contains(command), command);
  }

  // The window counts the script API of a pack whose log holds the dump, and loads a folder
  // whose log holds nothing but a start's reports, naming the commands for the rest.
  void packWindowCountsTheScriptApi() {
    Harness h;
    const QString game = h.path("apigame");
    // The dump folder sits next to the log, as the sample under api/game is laid out.
    QDir().mkpath(game + "/crafttweaker_dump");
    const QString sample = QStringLiteral(TESSAFORM_TEST_DATA "/api/game");
    QVERIFY(QFile::copy(sample + "/crafttweaker.log", game + "/crafttweaker.log"));
    QVERIFY(QFile::copy(sample + "/crafttweaker_dump/tree3.html",
                        game + "/crafttweaker_dump/tree3.html"));
    auto f = open("PackWindow");
    f->setText("编辑框1", game);
    click(*f, "按钮2");
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    // The count of script API types can appear after loading reports done, so it is polled.
    QTRY_VERIFY_WITH_TIMEOUT(f->text("编辑框2").contains("脚本 API：248 个类型"), 10000);
    // Once the API is counted, the dump command is no longer suggested.
    QVERIFY(!f->text("编辑框2").contains("/ct dumpzs"));

    // A second game folder whose log holds only one error report from a script start, with no
    // lists and no dump.
    const QString reports = h.path("reports");
    QDir().mkpath(reports + "/scripts");
    writeFile(reports + "/crafttweaker.log",
              "[INITIALIZATION][CLIENT][ERROR] a.zs:1 > could not find x\n");
    f->setText("编辑框1", reports);
    click(*f, "按钮2");
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    const QString summary = f->text("编辑框2");
    // With nothing counted, the summary names both the names command and the dump command. The bar
    // still reaches 100 because the folder and log were found.
    QVERIFY2(summary.contains("/ct names display") && summary.contains("/ct dumpzs html log"),
             qPrintable(summary));
    QCOMPARE(f->progress("进度条1"), 100);
  }

  void aRewrittenLogIsReadAgain() {
    Harness h;
    const QString game = makeGame(h);
    PackService::instance().load(game);
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    QCOMPARE(PackService::instance().snapshot()->list(pack::Kind::Gas).size(), 4);
    // The spy is attached after the first load, so it sees only changes caused by the rewrite
    // below.
    QSignalSpy changed(&PackService::instance(), &PackService::snapshotChanged);
    // The game writes its log from scratch at every start.
    QFile::remove(game + "/crafttweaker.log");
    writeFile(game + "/crafttweaker.log", "Gases:\n<gas:oxygen>, 氧气\n");
    // Rereading happens in the background after the change is noticed, so the gas count is polled
    // for up to 10 seconds until it drops from 4 to 1.
    QTRY_VERIFY_WITH_TIMEOUT(
        PackService::instance().snapshot() &&
            PackService::instance().snapshot()->list(pack::Kind::Gas).size() == 1,
        10000);
    // The reread must be announced through snapshotChanged, not only swapped in quietly.
    QVERIFY(!changed.isEmpty());
  }

  // The scripts, mods or config folder, or a file in the game folder, means the game folder;
  // a folder without a log says where it looked and what to do, and the bar stays empty.
  void packWindowFindsTheGameFolder() {
    Harness h;
    const QString game = makeGame(h);
    auto f = open("PackWindow");
    // The scripts subfolder is given instead of the game folder itself.
    f->setText("编辑框1", game + "/scripts");
    click(*f, "按钮2");
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    // The box is rewritten to the game folder, and the service loads from there too.
    QCOMPARE(f->text("编辑框1"), game);
    QCOMPARE(PackService::instance().folder(), game);
    QString summary = f->text("编辑框2");
    // The summary tells the user which folder was used instead of the one given.
    QVERIFY2(summary.contains("已改用它所在的游戏文件夹 " + game), qPrintable(summary));
    QVERIFY(summary.contains("物品：17 个"));
    QCOMPARE(f->progress("进度条1"), 100);

    const QString empty = h.path("empty");
    // A game folder with a mods subfolder but no log.
    QDir().mkpath(empty + "/mods");
    f->setText("编辑框1", empty + "/mods");
    click(*f, "按钮2");
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    // The folder box is corrected to the parent even when no log is found there.
    QCOMPARE(f->text("编辑框1"), empty);
    summary = f->text("编辑框2");
    QVERIFY2(summary.contains("在 " + empty + " 里没有找到 crafttweaker.log"), qPrintable(summary));
    QVERIFY(summary.contains("启动一次游戏") && summary.contains("/ct names display"));
    // Nothing was loaded, so the bar stays at 0.
    QCOMPARE(f->progress("进度条1"), 0);
  }

  // A remembered folder that is gone, or that is a file, is called what it is.
  void rememberedFolderThatIsNoLonger() {
    Harness h;
    // A plain file stands where a folder is expected, for the second case.
    writeFile(h.path("a file"), "x");
    // Each case pairs a remembered path with words the summary must contain.
    const struct {
      QString folder;
      const char* words;
    } cases[] = {{h.path("gone"), "文件夹已不存在"},
                 {h.path("a file"), "这是一个文件，不是文件夹"}};
    for (const auto& c : cases) {
      // Writing the setting directly imitates what an earlier run would have left behind.
      QSettings().setValue("pack/folder", c.folder);
      PackService::instance().loadRemembered();
      QVERIFY(PackService::instance().waitUntilLoaded(10000));
      // The window opens after the load, so its summary must come from the service's state and not
      // from a click.
      auto f = open("PackWindow");
      const QString summary = f->text("编辑框2");
      QVERIFY2(summary.contains(c.words), qPrintable(summary));
      // With no folder to look in, the summary neither mentions the log nor suggests any command.
      QVERIFY(!summary.contains("crafttweaker.log") && !summary.contains("/ct "));
      QCOMPARE(f->progress("进度条1"), 0);
    }
  }

  // A game start rewrites the log: the lists of the earlier start stand until the new log holds
  // new copies, and the window says which lists are from the earlier start.
  void aRestartKeepsTheLists() {
    Harness h;
    const QString game = makeGame(h);
    PackService::instance().load(game);
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    QFile::remove(game + "/crafttweaker.log");
    // Unlike missingKindsNameTheirCommand, the gas list is followed by another line rather than
    // ending the log.
    writeFile(game + "/crafttweaker.log",
              "[INIT][INFO] start\nGases:\n<gas:oxygen>, 氧气\n[A] b\n");
    QTRY_VERIFY_WITH_TIMEOUT(
        PackService::instance().snapshot() &&
            PackService::instance().snapshot()->list(pack::Kind::Gas).size() == 1,
        10000);
    const pack::SnapshotPtr s = PackService::instance().snapshot();
    // Items are missing from the new log, so the 17 read from the earlier one are kept.
    QCOMPARE(s->list(pack::Kind::Item).size(), 17);
    // Kept lists are marked Earlier in the summary's per-kind entries, indexed by the Kind's
    // number.
    QCOMPARE(s->summary().kinds[int(pack::Kind::Item)].source, pack::Source::Earlier);
    auto f = open("PackWindow");
    // The item line carries a note saying which start it comes from.
    QVERIFY2(f->text("编辑框2").contains("物品：17 个（来自"), qPrintable(f->text("编辑框2")));
    // The gas line ends right after its count, with CRLF and no note, because it was read from the
    // current log.
    QVERIFY2(f->text("编辑框2").contains("气体：1 个\r\n"), qPrintable(f->text("编辑框2")));
  }

  // A log the game writes a line into every 200 ms is still read again within a few seconds.
  void aLogThatNeverStopsChangingIsReadAgain() {
    Harness h;
    const QString game = makeGame(h);
    PackService::instance().load(game);
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    // The log is opened for append, so it keeps growing and is never rewritten from scratch.
    QFile log(game + "/crafttweaker.log");
    QVERIFY(log.open(QIODevice::Append));
    // A one-gas list followed by a line, so the list is complete as soon as it is read.
    log.write("Gases:\n<gas:oxygen>, 氧气\n[SERVER][INFO] tick\n");
    log.flush();
    QElapsedTimer writing;
    writing.start();
    bool seen = false;
    // A line is written every 200 ms for up to 6 seconds, so the log is never quiet for a full
    // second. Each round checks whether the new list has arrived.
    while (!seen && writing.elapsed() < 6000) {
      QTest::qWait(200);
      log.write("[SERVER][INFO] tick\n");
      log.flush();
      const pack::SnapshotPtr s = PackService::instance().snapshot();
      // The snapshot may be null between reads, so it is checked before it is used.
      seen = s && s->list(pack::Kind::Gas).size() == 1;
    }
    QVERIFY2(seen, "the new gas list was not read while the game kept writing");
  }

  // The text typed, the box's window and name, and what choosing the first entry puts there.
  void completion_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // Typing a display name in a box whose line adds the brackets puts in the bare id.
    QTest::newRow("display name, bare id inside <...>") << "CraftingWindow"
                                                        << "编辑框2"
                                                        << "花岗岩"
                                                        << "minecraft:stone:1";
    // A crafting grid cell takes the bracketed form, for the same item as the row above.
    QTest::newRow("the crafting grid takes the brackets") << "CraftingWindow"
                                                          << "a"
                                                          << "花岗岩"
                                                          << "<minecraft:stone:1>";
    // An entry whose item has data keeps its withTag call when chosen into the grid.
    QTest::newRow("an item with data keeps its tag in the grid")
        << "CraftingWindow"
        << "e"
        << "成书"
        << R"(<minecraft:written_book>.withTag({title: "Guide", author: "Pack"}))";
    // Where the line writes the brackets, an ore dictionary name is put in with its "ore:" prefix.
    QTest::newRow("an ore name where the line writes <...>") << "FurnaceWindow"
                                                             << "编辑框1"
                                                             << "ingotIr"
                                                             << "ore:ingotIron";
    QTest::newRow("a liquid where the line writes <liquid:...>") << "InWorldCraftingWindow"
                                                                 << "编辑框4"
                                                                 << "熔"
                                                                 << "lava";
    // Upper-case typing still finds a gas id written in lower case.
    QTest::newRow("a gas, found in any case") << "ChemicalWasherWindow"
                                              << "编辑框2"
                                              << "HYDRO"
                                              << "hydrogen";
    QTest::newRow("fusion: the file's quotes come from the window") << "FusionRecipeWindow"
                                                                    << "编辑框3"
                                                                    << "钻石"
                                                                    << "minecraft:diamond";
    QTest::newRow("an entity in a quoted string") << "MobEquipmentWindow"
                                                  << "编辑框2"
                                                  << "zomb"
                                                  << "minecraft:zombie";
    QTest::newRow("a mod id") << "GameStageWindow"
                              << "编辑框25"
                              << "Meka"
                              << "mekanism";
    QTest::newRow("a block for a tree") << "TreeTweakerWindow"
                                        << "编辑框4"
                                        << "锇矿"
                                        << "mekanism:oreblock";
    // Typed text that starts with "<" still matches, and the choice replaces the whole text.
    QTest::newRow("the typed bracket is looked through") << "ExtremeCraftingWindow"
                                                         << "编辑框1"
                                                         << "<diamond_p"
                                                         << "<minecraft:diamond_pickaxe>";
    // The last three rows expect the "(no popup)" result: a number box, a name box, and text
    // nothing in the pack matches.
    QTest::newRow("a number box gets no popup") << "FurnaceWindow"
                                                << "编辑框6"
                                                << "1"
                                                << "(no popup)";
    QTest::newRow("a name box gets no popup") << "CraftingWindow"
                                              << "编辑框4"
                                              << "stone"
                                              << "(no popup)";
    QTest::newRow("nothing matches") << "CraftingWindow"
                                     << "编辑框2"
                                     << "zzzz"
                                     << "(no popup)";
  }
  void completion() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    Harness h;
    // The pack is installed before the window opens, so the boxes see it from the start.
    usePack(makeGame(h));
    auto f = open(window);
    QCOMPARE(chooseFirst(*f, box, typed), chosen);
  }

  void popupShowsNamesAndIds() {
    Harness h;
    usePack(makeGame(h));
    auto f = open("CraftingWindow");
    QLineEdit* e = lineEditOf(*f, "编辑框2");
    e->setFocus();
    typeKeys(e, "stone");
    QAbstractItemView* popup = visiblePopup();
    QVERIFY(popup);
    // Each entry reads display name, id, and kind in square brackets, separated by two spaces.
    QCOMPARE(popup->model()->index(0, 0).data().toString(),
             QString("石头  minecraft:stone  [物品]"));
    QCOMPARE(popup->model()->index(1, 0).data().toString(),
             QString("花岗岩  minecraft:stone:1  [物品]"));
    // as wide as its widest entry, which reads whole
    for (int row = 0; row < popup->model()->rowCount(); ++row)
      QVERIFY(popup->viewport()->width() >= popup->fontMetrics().horizontalAdvance(
                                                popup->model()->index(row, 0).data().toString()));
    // Escape closes the popup, so no visible "idPopup" remains among the top-level widgets.
    QTest::keyClick(popup, Qt::Key_Escape);
  }

  void tooltipNamesTheKindWithAnExample() {
    Harness h;
    {
      auto f = open("FurnaceWindow");
      QCOMPARE(tooltipOf(*f, "编辑框1"), QString("物品或矿物词典 id"));
    }
    usePack(makeGame(h));
    auto f = open("FurnaceWindow");
    // With a pack, the tooltip adds an example id taken from it, in the box's own form.
    QCOMPARE(tooltipOf(*f, "编辑框1"), QString("物品或矿物词典 id，例如 minecraft:stone"));
    auto grid = open("CraftingWindow");
    // In a grid cell the example carries brackets, matching what completion puts there.
    QCOMPARE(tooltipOf(*grid, "a"), QString("物品或矿物词典 id，例如 <minecraft:stone>"));
    auto washer = open("ChemicalWasherWindow");
    QCOMPARE(tooltipOf(*washer, "编辑框2"), QString("气体 id，例如 hydrogen"));
    // A number box gets no tooltip at all, pack or not.
    QVERIFY(f->control("编辑框6")->toolTip().isEmpty());  // a number box
  }

  // The box's text, and the first line of its tooltip when the pack lacks the id ("" when the
  // box is not framed).
  void unknownIds_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    // The tooltip suggests the closest known id. Here one extra letter is dropped to give the
    // suggestion.
    QTest::newRow("a letter too many") << "CraftingWindow"
                                       << "编辑框2"
                                       << "minecraft:stonee"
                                       << "整合包里没有 minecraft:stonee，是不是 minecraft:stone？";
    QTest::newRow("in the grid's form")
        << "CraftingWindow"
        << "a"
        << "<minecraft:stonee>"
        << "整合包里没有 <minecraft:stonee>，是不是 <minecraft:stone>？";
    QTest::newRow("a liquid") << "InWorldCraftingWindow"
                              << "编辑框4"
                              << "wter"
                              << "整合包里没有 wter，是不是 water？";
    QTest::newRow("an ore name") << "FurnaceWindow"
                                 << "编辑框1"
                                 << "ore:ingotIronn"
                                 << "整合包里没有 ore:ingotIronn，是不是 ore:ingotIron？";
    QTest::newRow("a mod") << "GameStageWindow"
                           << "编辑框25"
                           << "mekanis"
                           << "整合包里没有 mekanis，是不是 mekanism？";
    // Only the id before the meta is checked, so a meta value the pack never listed is not framed.
    QTest::newRow("meta is not checked") << "CraftingWindow"
                                         << "编辑框2"
                                         << "minecraft:stone:5"
                                         << "";
    // A wildcard meta is accepted as well.
    QTest::newRow("any meta") << "CraftingWindow"
                              << "a"
                              << "<minecraft:planks:*>"
                              << "";
    QTest::newRow("a known ore name in the grid") << "CraftingWindow"
                                                  << "a"
                                                  << "<ore:plankWood>"
                                                  << "";
    // The word null in a grid cell is not treated as an id.
    QTest::newRow("an empty grid cell") << "CraftingWindow"
                                        << "a"
                                        << "null"
                                        << "";
    // The last two rows expect no frame: an empty box, and a number box holding letters.
    QTest::newRow("an empty box") << "CraftingWindow"
                                  << "编辑框2"
                                  << ""
                                  << "";
    QTest::newRow("a number box holds no id") << "FurnaceWindow"
                                              << "编辑框6"
                                              << "stonee"
                                              << "";
  }
  void unknownIds() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    Harness h;
    usePack(makeGame(h));
    auto f = open(window);
    f->setText(box, text);
    // A box is framed exactly when a problem line is expected. An empty expected problem means no
    // frame.
    QCOMPARE(framed(*f, box), !problem.isEmpty());
    // Only the tooltip's first line is compared. section on '\n' with 0 to 0 keeps the text before
    // the first newline.
    if (!problem.isEmpty()) QCOMPARE(tooltipOf(*f, box).section(u'\n', 0, 0), problem);
  }

  void framesFollowThePack() {
    Harness h;
    auto f = open("CraftingWindow");
    f->setText("编辑框2", "minecraft:stonee");
    QVERIFY(!framed(*f, "编辑框2"));  // no pack: nothing is known to be wrong
    usePack(makeGame(h));
    // Installing a pack frames the box without its text being touched again.
    QVERIFY(framed(*f, "编辑框2"));
    f->setText("编辑框2", "minecraft:stone");
    QVERIFY(!framed(*f, "编辑框2"));
    f->setText("编辑框2", "minecraft:stonee");
    // Dropping the pack removes the frame from the still-wrong text.
    PackService::instance().reset();
    QVERIFY(!framed(*f, "编辑框2"));
  }

  // With the sample pack, a completion chosen in every id box of every window, a valid value in
  // every other box and every button pressed: every script passes the checker with the pack's
  // lookups, and no line names an id that the pack lacks.
  void everyWindowWithThePack() {
    Harness h;
    usePack(makeGame(h));
    // One snapshot serves completion, the resolver and the bracket check for every window.
    const pack::SnapshotPtr snapshot = PackService::instance().snapshot();
    // Boxes whose text becomes a script name (a variable, an import) rather than a number.
    const QSet<QString> nameBoxes = {"MobEquipmentWindow/编辑框1", "TreeTweakerWindow/编辑框1",
                                     "GameStageWindow/编辑框8", "GameStage2Window/编辑框8"};
    // The resolver lets the checker look ids up in the pack.
    const pack::PackResolver resolver(snapshot);
    int idBoxes = 0, brackets = 0;
    QStringList unknown, problems;
    for (const QString& name : registeredWindows()) {
      // The hub and the pack window write no lines; the export, list and About windows take no
      // ids (and the export windows would write files where the test runs).
      if (name == "MainWindow" || name == "PackWindow" || name == "AboutWindow" ||
          name.contains("Export") || name.contains("BatchImport"))
        continue;
      // mekanismScript is shared state. Clearing it per window keeps lines from an earlier window
      // out of this window's check.
      values().mekanismScript.clear();
      auto f = open(name);
      const FormDeclaration& d = f->declaration();
      for (const ControlDeclaration& c : d.controls) {
        if (c.x >= d.width) continue;  // template pieces out of sight
        if (c.id.kinds != kNoIds) {
          // The box's kind is the lowest kind whose bit is set in its declared kinds, with Item as
          // the fallback.
          pack::Kind kind = pack::Kind::Item;
          for (int k = 0; k < pack::kKindCount; ++k)
            if (c.id.kinds & pack::kindBit(pack::Kind(k))) {
              kind = pack::Kind(k);
              break;
            }
          // The pack's example for that kind is typed and the first completion chosen.
          const QString chosen = chooseFirst(*f, c.name, snapshot->example(kind));
          // A result starting with "(" means no completion was made. The message names the window
          // and box.
          QVERIFY2(!chosen.startsWith(u'('), qPrintable(name + "/" + c.name + ": " + chosen));
          QVERIFY2(!framed(*f, c.name), qPrintable(name + "/" + c.name));
          ++idBoxes;
        } else if (c.kind == ControlKind::Edit) {
          bool number = false;
          // An edit whose declared text parses as a number keeps it. For example, "0.5" stays
          // "0.5", while "abc" becomes "1". The listed name boxes get "tf1" instead.
          c.text.toDouble(&number);
          f->setText(c.name, nameBoxes.contains(name + "/" + c.name) ? "tf1"
                             : number                                ? c.text
                                                                     : "1");
        } else if (c.kind == ControlKind::ComboList || c.kind == ControlKind::Combo) {
          // The combo kinds are cast without a check to QComboBox. One with no entries gets the
          // text "1".
          auto* cb = static_cast<QComboBox*>(f->control(c.name));
          if (cb->count() > 0)
            cb->setCurrentIndex(0);
          else
            f->setText(c.name, "1");
        }
      }
      // Buttons are clicked only after every box is filled, so each line they write uses the final
      // values.
      for (const ControlDeclaration& c : d.controls)
        if (c.kind == ControlKind::Button && c.x < d.width) click(*f, c.name);
      // lines gathers every memo for the bracket scan. scripts gathers only memos flagged kScript
      // for the checker. Both start with the shared mekanism text.
      QString lines = values().mekanismScript;
      QString scripts = values().mekanismScript;
      for (const ControlDeclaration& c : d.controls) {
        if (c.kind == ControlKind::Memo) lines += f->text(c.name);
        if (c.kind == ControlKind::Memo && (c.options & kScript)) scripts += f->text(c.name);
      }
      // Only errors are collected from the check. Each is reported with the window name and an
      // excerpt of the script.
      const check::CheckResult result = check::checkText(scripts, &resolver);
      for (const check::Problem& p : result.problems)
        if (p.severity == check::Severity::Error)
          problems.append(name + ": " + check::describe(p) + "\n" + check::excerpt(p, scripts));
      // Matches a bracket with no spaces or angle brackets inside. For example,
      // "<minecraft:stone:1>" captures "minecraft:stone:1", while "<a b>" is not matched.
      static const QRegularExpression kBracket(QStringLiteral("<([^<>\\s]+)>"));
      for (const QRegularExpressionMatch& m : kBracket.globalMatch(lines)) {
        ++brackets;
        if (pack::judge(*snapshot, m.captured(1)).unknown)
          unknown.append(name + ": <" + m.captured(1) + ">");
      }
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(", ")));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    // The lower bounds show that the loops really reached many id boxes and many brackets, not
    // that they passed on nothing.
    QVERIFY(idBoxes > 100);
    QVERIFY(brackets > 100);
  }

  void scriptDialogsStartInThePacksScripts() {
    Harness h;
    auto exportWindow = open("ExportWindow");
    click(*exportWindow, "添加一个配方1");
    // fake.folders records the start folder of each dialog. An empty string means no folder was
    // given.
    QCOMPARE(h.fake.folders, QStringList{""});  // no pack: the dialog's own place
    const QString game = makeGame(h);
    PackService::instance().load(game);
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    click(*exportWindow, "添加一个配方1");
    // With a pack loaded, the script export dialog starts in the pack's scripts folder.
    QCOMPARE(h.fake.folders.last(), game + "/scripts");
    // A JSON file belongs to the game's config, not its scripts.
    auto json = open("JsonExportWindow");
    click(*json, "添加一个配方1");
    // The JSON export gets no start folder even with a pack loaded.
    QCOMPARE(h.fake.folders.last(), QString());
  }

  // The script boxes, the export's question and the folder check all look ids up in the pack.
  void scriptsAreCheckedAgainstThePack() {
    Harness h;
    const QString game = makeGame(h);
    // A script line removing an id that differs from a known one by an extra letter.
    const QByteArray script = "recipes.remove(<minecraft:stonee>);\r\n";
    auto crafting = open("CraftingWindow");
    // The box must be a ScriptEdit. A null from qobject_cast fails the test here instead of
    // crashing below.
    auto* box = qobject_cast<ScriptEdit*>(crafting->control("编辑框1"));
    QVERIFY(box);
    crafting->append("编辑框1", QString::fromUtf8(script));
    // Checking is asynchronous, so the test waits until no check is pending.
    QTRY_VERIFY(!box->checkPending());
    QVERIFY(box->problems().empty());  // no pack: any id may be right
    PackService::instance().load(game);
    QVERIFY(PackService::instance().waitUntilLoaded(10000));
    // Loading a pack triggers a new check of the box's text, which now finds the unknown id.
    QTRY_VERIFY(!box->checkPending() && !box->problems().empty());
    QCOMPARE(box->problems().front().problem.kind, QString("unknown-id"));
    // The problem's arguments are the unknown id followed by the suggested one.
    QCOMPARE(box->problems().front().problem.args,
             (QStringList{"minecraft:stonee", "minecraft:stone"}));

    // exportBuffer holds the text the export window writes out.
    values().exportBuffer = script;
    auto exportWindow = open("ExportWindow");
    exportWindow->setText("编辑框4", h.path("out.zs"));
    // The queued answer cancels the question asked before exporting, so nothing is written.
    h.fake.questionAnswers = {"取消"};
    click(*exportWindow, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), 1);
    QVERIFY2(h.fake.questions[0].text.contains("minecraft:stonee"),
             qPrintable(h.fake.questions[0].text));
    // After the cancel, the target file must not exist.
    QVERIFY(!QFile::exists(h.path("out.zs")));

    // The same script is placed in the pack's scripts folder for the folder check.
    writeFile(game + "/scripts/recipes.zs", script);
    auto folderCheck = open("ScriptCheckWindow");
    QCOMPARE(folderCheck->text("编辑框1"), game + "/scripts");  // the pack's scripts to begin with
    click(*folderCheck, "按钮2");
    // The check button is enabled again once the folder check has finished, which is when its
    // report can be read.
    QTRY_VERIFY(folderCheck->control("按钮2")->isEnabled());
    QVERIFY2(folderCheck->text("编辑框2").contains("minecraft:stonee"),
             qPrintable(folderCheck->text("编辑框2")));
  }

  void commandLineWithThePack() {
    Harness h;
    const QString game = makeGame(h);
    // The first line has an unknown id. The second names an item the pack lists with that meta.
    writeFile(game + "/scripts/recipes.zs",
              "recipes.remove(<minecraft:stonee>);\nrecipes.remove(<minecraft:stone:1>);\n");
    // The directive at the top exempts this file's unknown ids from being errors.
    writeFile(game + "/scripts/ignored.zs",
              "#ignoreBracketErrors\nrecipes.remove(<minecraft:stonee>);\n");
    QString outText, errText;
    // Both streams write into strings so the output can be inspected.
    QTextStream out(&outText), err(&errText);
    const int code = packcli::runCheckWithPack(
        {"--check", "--pack", game, game + "/scripts/recipes.zs"}, out, err);
    // QTextStream buffers, so out is flushed before outText is read.
    out.flush();
    // Exit code 1 means errors were found.
    QCOMPARE(code, 1);
    QVERIFY2(outText.contains("recipes.zs:1:") && outText.contains(": error:"),
             qPrintable(outText));
    QVERIFY(outText.contains("minecraft:stonee"));
    QVERIFY(outText.contains("minecraft:stone"));
    // Exactly one line is printed, so the known second line gives no report.
    QCOMPARE(outText.count('\n'), 1);

    outText.clear();
    // The exempted file passes, with exit code 0.
    QCOMPARE(packcli::runCheckWithPack({"--check", "--pack", game, game + "/scripts/ignored.zs"},
                                       out, err),
             0);
    // A pack folder that does not exist gives exit code 2.
    QCOMPARE(packcli::runCheckWithPack({"--check", "--pack", h.path("nowhere"), game}, out, err),
             2);
    // A --pack flag with no folder after it also gives exit code 2.
    QCOMPARE(packcli::runCheckWithPack({"--check", "--pack"}, out, err), 2);
  }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot in order.
QTEST_MAIN(PackUi)
#include "test_packui.moc"
