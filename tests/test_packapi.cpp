// The pack's script API read from the game's dumps: the sample game folder (the log's dump and
// the html dump of CraftTweaker's own registry), the html alone, the log alone, damaged dumps,
// and the dump kept across game starts. No windows.

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "pack/api.h"
#include "pack/pack.h"
#include "pack/packcommand.h"
#include "pack/resolver.h"

using namespace tf::pack;
using tf::check::ApiMember;
using tf::check::ApiMethod;
using tf::check::ApiOrigin;
using tf::check::ApiType;
using tf::check::ScriptApi;

namespace {

const QString kGame = QStringLiteral(TESSAFORM_TEST_DATA "/api/game");

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("a sample file is missing");
  return f.readAll();
}
QByteArray sampleLog() { return readAll(kGame + "/crafttweaker.log"); }
QByteArray sampleHtml() { return readAll(kGame + "/crafttweaker_dump/tree3.html"); }

// Writes the file as the game left it some time ago (a log no longer being written).
void writeFile(const QString& path, const QByteArray& bytes,
               const QDateTime& written = QDateTime::currentDateTime().addSecs(-60)) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write a file");
  f.write(bytes);
  f.setFileTime(written, QFileDevice::FileModificationTime);
}

// A game folder with the given log and html dump (none when empty).
QString gameFolder(const QTemporaryDir& dir, const QByteArray& log, const QByteArray& html) {
  const QString game = dir.filePath("game");
  QDir().mkpath(game + "/scripts");
  writeFile(game + "/crafttweaker.log", log);
  if (!html.isEmpty()) writeFile(game + "/crafttweaker_dump/tree3.html", html);
  return game;
}

SnapshotPtr readBytes(const QByteArray& log) {
  QByteArray copy = log;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readLog(buffer, copy.size());
}

// The overloads of a member, each as "(p1, p2?)": an optional parameter is marked "?" after it.
QStringList overloads(const ScriptApi& api, const QString& type, const QString& member,
                      bool isStatic = false) {
  QStringList out;
  const ApiType t = api.types.value(type);
  const ApiMember m = (isStatic ? t.statics : t.members).value(member);
  for (const ApiMethod& f : m.methods) {
    QStringList params;
    for (qsizetype i = 0; i < f.parameters.size(); ++i)
      params.append(f.parameters[i] +
                    (size_t(i) < f.optional.size() && f.optional[size_t(i)] ? "?" : ""));
    out.append(u'(' + params.join(u", ") + u')');
  }
  out.sort();
  return out;
}

const QString kShapedWithName =
    "(string, crafttweaker.item.IItemStack, crafttweaker.item.IIngredient[][], "
    "crafttweaker.recipes.IRecipeFunction?, crafttweaker.recipes.IRecipeAction?)";
const QString kShaped =
    "(crafttweaker.item.IItemStack, crafttweaker.item.IIngredient[][], "
    "crafttweaker.recipes.IRecipeFunction?, crafttweaker.recipes.IRecipeAction?)";

// A small dump as "/ct dumpzs log" appends it, after an ordinary log line.
const QByteArray kMiniDump =
    "[INITIALIZATION][CLIENT][INFO] Completed script loading in: 2ms\n"
    "\n"
    "Bracket Handlers:\n"
    "crafttweaker.mc1120.brackets.BracketHandlerItem, priority: 100\n"
    "\n"
    "Types:\n"
    "crafttweaker.api.item.IItemStack: crafttweaker.item.IItemStack\n"
    "crafttweaker.api.item.IIngredient: crafttweaker.item.IIngredient\n"
    "java.lang.Integer: int?\n"
    "java.lang.String: string\n"
    "[Lcrafttweaker.api.item.IItemStack;: ZenTypeNative: null.null[]\n"
    "[I: int[]\n"
    "\n"
    "Globals:\n"
    "furnace: SymbolJavaStaticField: public static crafttweaker.api.recipes.IFurnaceManager "
    "crafttweaker.CraftTweakerAPI.furnace\n"
    "max: SymbolJavaStaticMethod: JavaMethod: public static int java.lang.Math.max(int,int)\n"
    "logger: stanhebben.zenscript.symbols.SymbolJavaStaticGetter@6ac13091\n"
    "\n"
    "Expansions:\n"
    "crafttweaker.item.IItemStack: stanhebben.zenscript.TypeExpansion@3967e60c\n"
    "\n"
    "Root (Symbol Package):\n"
    "\titem: SymbolPackage: crafttweaker.item\n"
    "\t\tIItemStack: SymbolType: ZenTypeNative: crafttweaker.item.IItemStack\n"
    "\t\t\tMembers: amount\n"
    "\t\t\tGetter: JavaMethod: public abstract int crafttweaker.api.item.IIngredient.getAmount()\n"
    "\t\t\tMembers: withAmount\n"
    "\t\t\t\tJavaMethod: public abstract crafttweaker.api.item.IItemStack "
    "crafttweaker.api.item.IItemStack.withAmount(int)\n"
    "\t\t\tMembers: pick\n"
    "\t\t\t\tJavaMethod: public abstract crafttweaker.api.item.IItemStack[] "
    "crafttweaker.api.item.IItemStack.pick(java.lang.Integer,int[],net.minecraft.item.Item)\n"
    "\t\t\tStatic Members: empty\n"
    "\t\t\t\tJavaMethod: public static crafttweaker.api.item.IItemStack "
    "crafttweaker.api.item.IItemStack.empty()\n"
    "\t\tIIngredient: SymbolType: ZenTypeNative: crafttweaker.item.IIngredient\n"
    "\t\t\tMembers: amount\n"
    "\t\t\tGetter: JavaMethod: public abstract int crafttweaker.api.item.IIngredient.getAmount()\n"
    "[SERVERSTARTED][SERVER][INFO] next\n";

}  // namespace

class PackApi : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The sample game folder: the log's dump gives the types, the html the optional marks.
  void readsTheSampleGameFolder() {
    QTemporaryDir dir;
    const SnapshotPtr s = readPack(gameFolder(dir, sampleLog(), sampleHtml()));
    const ApiSummary& summary = s->summary().api;
    QVERIFY(s->api());
    const ScriptApi& api = *s->api();
    QCOMPARE(summary.source, ApiSource::Log);
    QVERIFY(summary.htmlMarks);
    QCOMPARE(summary.unreadable, 0);
    QVERIFY(summary.missingSections.isEmpty());
    QCOMPARE(summary.types, 248);
    QCOMPARE(summary.methods, 1976);
    QCOMPARE(summary.globals, 20);
    QCOMPARE(summary.packages, 40);
    QCOMPARE(summary.optionalMarks, 112);
    QCOMPARE(api.bracketHandlers.size(), 12);
    QVERIFY(describeApi(summary).contains("248"));
    // Every overload, with the html's optional marks.
    QCOMPARE(overloads(api, "crafttweaker.recipes.IRecipeManager", "addShaped"),
             QStringList({kShaped, kShapedWithName}));
    QCOMPARE(overloads(api, "crafttweaker.recipes.IFurnaceManager", "addRecipe"),
             QStringList{"(crafttweaker.item.IItemStack, crafttweaker.item.IIngredient, double?)"});
    QCOMPARE(api.types["crafttweaker.recipes.IRecipeManager"]
                 .members["addShaped"]
                 .methods[0]
                 .requiredCount(),
             api.types["crafttweaker.recipes.IRecipeManager"]
                     .members["addShaped"]
                     .methods[0]
                     .parameters.size() -
                 2);
    // Properties, statics, supertypes from inherited members, expansions.
    const ApiType& stack = api.types["crafttweaker.item.IItemStack"];
    QCOMPARE(stack.javaName, "crafttweaker.api.item.IItemStack");
    QVERIFY(stack.expanded);
    QCOMPARE(stack.supertypes.value(0), "crafttweaker.item.IIngredient");
    QVERIFY(stack.members["amount"].hasGetter);
    QCOMPARE(stack.members["amount"].getterType, "int");
    QVERIFY(api.types["crafttweaker.dispenser.DispenserSound"].statics.contains("fail"));
    QVERIFY(api.types["crafttweaker.server.IServer"].supertypes.contains(
        "crafttweaker.command.ICommandSender"));
    // The Types: section lacks IRecipeManager: its members' declaring class names it.
    QCOMPARE(api.globals["recipes"].type, "crafttweaker.recipes.IRecipeManager");
    QCOMPARE(api.javaToScript["java.lang.Integer"], "int?");
    QVERIFY(api.packages.contains("crafttweaker.item"));
    // CraftTweaker's own expansion members, marked as such; the dump's own members stay.
    const ApiMember& tooltip = api.types["crafttweaker.item.IIngredient"].members["addTooltip"];
    QCOMPARE(tooltip.origin, ApiOrigin::CraftTweakerExpansion);
    QCOMPARE(tooltip.methods.at(0).origin, ApiOrigin::CraftTweakerExpansion);
    QVERIFY(stack.members["isBlock"].hasGetter);
    QCOMPARE(overloads(api, "crafttweaker.item.IIngredient", "addShiftTooltip").size(), 2);
    QCOMPARE(api.types["crafttweaker.item.IItemStack"].members["anyDamage"].origin,
             ApiOrigin::Dump);
    QCOMPARE(overloads(api, "crafttweaker.oredict.IOreDictEntry", "weight"),
             QStringList{"(float)"});
    // The checker asks the pack for it.
    QCOMPARE(PackResolver(s).scriptApi(), s->api().get());
    QCOMPARE(PackResolver(nullptr).scriptApi(), nullptr);
  }

  // Without the log's dump the html gives the API, with each type under its real name though
  // the html's tree shows it elsewhere; without the html the log's dump has no optional marks.
  void eitherDumpAlone() {
    QTemporaryDir dir;
    const QByteArray start = sampleLog().left(sampleLog().indexOf("\nBracket Handlers:"));
    const SnapshotPtr html = readPack(gameFolder(dir, start, sampleHtml()));
    QCOMPARE(html->summary().api.source, ApiSource::Html);
    const ScriptApi& fromHtml = *html->api();
    for (const char* type : {"crafttweaker.item.IItemStack", "crafttweaker.item.IIngredient",
                             "crafttweaker.liquid.ILiquidStack"}) {
      QVERIFY2(fromHtml.types[type].members.size() > 10, type);
      QVERIFY(
          !fromHtml.types.contains(QStringLiteral("crafttweaker.event.PlayerInteractEvent.item.") +
                                   QString::fromLatin1(type).section('.', -1)));
    }
    QCOMPARE(overloads(fromHtml, "crafttweaker.recipes.IRecipeManager", "addShaped"),
             QStringList({kShaped, kShapedWithName}));
    QCOMPARE(fromHtml.globals["recipes"].type, "crafttweaker.recipes.IRecipeManager");

    QTemporaryDir dir2;
    const SnapshotPtr log = readPack(gameFolder(dir2, sampleLog(), {}));
    QCOMPARE(log->summary().api.source, ApiSource::Log);
    QVERIFY(!log->summary().api.htmlMarks);
    QVERIFY(describeApi(log->summary().api).contains("/ct dumpzs html"));
    QCOMPARE(overloads(*log->api(), "crafttweaker.recipes.IFurnaceManager", "addRecipe"),
             QStringList{"(crafttweaker.item.IItemStack, crafttweaker.item.IIngredient, double)"});
    // The same types and overloads as with the html, but for the optional marks.
    QCOMPARE(log->summary().api.types, 248);
    QCOMPARE(log->summary().api.methods, 1976);
  }

  // Java names become script names: arrays, boxed numbers, classes the dump does not map.
  void javaNamesBecomeScriptNames() {
    const SnapshotPtr s = readBytes(kMiniDump);
    QVERIFY(s->api());
    const ScriptApi& api = *s->api();
    QCOMPARE(s->summary().api.source, ApiSource::Log);
    QCOMPARE(overloads(api, "crafttweaker.item.IItemStack", "pick"),
             QStringList{"(int?, int[], java:net.minecraft.item.Item)"});
    QCOMPARE(api.types["crafttweaker.item.IItemStack"].members["pick"].methods[0].returnType,
             "crafttweaker.item.IItemStack[]");
    QCOMPARE(overloads(api, "crafttweaker.item.IItemStack", "empty", true), QStringList{"()"});
    QCOMPARE(api.types["crafttweaker.item.IItemStack"].supertypes,
             QStringList{"crafttweaker.item.IIngredient"});
    QCOMPARE(api.globals["furnace"].type, "java:crafttweaker.api.recipes.IFurnaceManager");
    QCOMPARE(api.globals["max"].functions.at(0).parameters, QStringList({"int", "int"}));
    QCOMPARE(api.globals["logger"].type, "any");
    QCOMPARE(api.bracketHandlers, QStringList{"crafttweaker.mc1120.brackets.BracketHandlerItem"});
    QVERIFY(api.packages.contains("crafttweaker"));
    // The ordinary log line after the tree ends the dump; none of it is unreadable.
    QCOMPARE(s->summary().api.unreadable, 0);
  }

  // A damaged or partial dump never stops the reading: what it holds is used, and the summary
  // says what could not be read.
  void damagedDumps_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("types");
    const qsizetype root = kMiniDump.indexOf("Root (Symbol Package):");
    const qsizetype globals = kMiniDump.indexOf("Globals:");
    QTest::newRow("cut before the tree")
        << kMiniDump.left(root) << true << 0 << "Root (Symbol Package):" << 2;
    QTest::newRow("a log line inside a section")
        << kMiniDump.left(globals) + "[INIT][CLIENT][INFO] x\n"
        << true << 0 << "Globals:" << 2;
    QByteArray garbled = kMiniDump;
    garbled.replace("\t\t\tMembers: withAmount\n",
                    "\t\t\tMembers: withAmount\n\t\t\t\t\xff\xfe(\n");
    QTest::newRow("a line of no shape in the tree") << garbled << true << 1 << "1" << 2;
    QByteArray deep = kMiniDump;
    deep.replace("\t\t\tMembers: pick\n",
                 QByteArray(500, '\t') + "Members: x\n\t\t\tMembers: pick\n");
    QTest::newRow("a tree line deeper than any") << deep << true << 1 << "1" << 2;
    QByteArray orphan = kMiniDump;
    orphan.replace("\titem: SymbolPackage", "\t\tJavaMethod: void x.y()\n\titem: SymbolPackage");
    QTest::newRow("an overload without its member") << orphan << true << 1 << "1" << 2;
    // A second copy still being written: the first stands until it is complete.
    QTest::newRow("a second copy being written")
        << kMiniDump + kMiniDump.mid(kMiniDump.indexOf("\nBracket Handlers:")).left(120) << false
        << 0 << "" << 2;
    QTest::newRow("only a header")
        << QByteArray("Types:\n") << true << 0 << "Bracket Handlers:" << 0;
  }
  void damagedDumps() {
    QFETCH(QByteArray, log);
    QFETCH(bool, settled);
    QFETCH(int, unreadable);
    QFETCH(QString, said);
    QFETCH(int, types);
    QBuffer buffer(&log);
    buffer.open(QIODevice::ReadOnly);
    const SnapshotPtr s = readLog(buffer, log.size(), {}, {}, settled);
    const ApiSummary& summary = s->summary().api;
    QCOMPARE(summary.unreadable, unreadable);
    QCOMPARE(summary.types, types);
    QVERIFY2(said.isEmpty() || describeApi(summary).contains(said),
             qPrintable(describeApi(summary)));
    if (!settled) QVERIFY(summary.newCopyPending);
    if (unreadable > 0) QVERIFY(summary.firstUnreadableLine > 0);
  }

  // The html damaged: cut short, of no shape, or with unescaped text; never a crash, and no
  // API made of nothing.
  void damagedHtml() {
    const QByteArray html = sampleHtml();
    const HtmlDumpReading half = readHtmlDump(html.left(html.size() / 2));
    QVERIFY(half.dump && half.dump->api.types.size() > 10);
    QVERIFY(half.optionalMarks < 112);
    for (const QByteArray& bad :
         {QByteArray("<li><li></ul></li></li></label><span>"), QByteArray(1000, '<'),
          QByteArray("<li><label>Root (Symbol Package)</label><ul><li>a < b > c</li></ul></li>"),
          QByteArray("\xff\xfe\x00<ul")}) {
      const HtmlDumpReading r = readHtmlDump(bad);
      QVERIFY(r.dump && r.dump->api.isEmpty());
    }
    QTemporaryDir dir;
    const QByteArray start = sampleLog().left(sampleLog().indexOf("\nBracket Handlers:"));
    const SnapshotPtr s = readPack(gameFolder(dir, start, "<html>nothing here</html>"));
    QCOMPARE(s->summary().api.source, ApiSource::None);
    QVERIFY(!s->summary().api.htmlError.isEmpty());
    QVERIFY(describeSummary(s->summary()).contains("/ct dumpzs html log"));
    // Marks from a damaged html on a sound log: the log's API stands.
    ScriptApi api = readBytes(kMiniDump)->api() ? *readBytes(kMiniDump)->api() : ScriptApi();
    const qsizetype typesBefore = api.types.size();
    applyHtmlMarks(html.left(html.size() / 3), api);
    QCOMPARE(api.types.size(), typesBefore);
  }

  // The API is kept across game starts like the lists: a new start's log without a dump still
  // has it (from the same kept copy, shared with the snapshot it replaces), until an html dump
  // written after that start replaces it.
  void keptAcrossStarts() {
    QTemporaryDir dir;
    const QString game = gameFolder(dir, sampleLog(), sampleHtml());
    // The html was written during the start whose log holds the dump.
    QFile html(game + "/crafttweaker_dump/tree3.html");
    QVERIFY(html.open(QIODevice::ReadWrite));
    html.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
    html.close();
    ReadOptions options;
    options.keepFolder = dir.filePath("kept");
    const SnapshotPtr first = readPack(game, options);
    QCOMPARE(first->summary().api.source, ApiSource::Log);

    const QByteArray start = sampleLog().left(sampleLog().indexOf("\nBracket Handlers:"));
    writeFile(game + "/crafttweaker.log", start + "\n", QDateTime::currentDateTime().addSecs(-30));
    const SnapshotPtr second = readPack(game, options);
    const ApiSummary& summary = second->summary().api;
    QCOMPARE(summary.source, ApiSource::Earlier);
    QVERIFY(summary.earlierStart.isValid());
    QCOMPARE(summary.types, first->summary().api.types);
    QCOMPARE(summary.methods, first->summary().api.methods);
    QCOMPARE(overloads(*second->api(), "crafttweaker.recipes.IRecipeManager", "addShaped"),
             QStringList({kShaped, kShapedWithName}));
    QCOMPARE(second->api()->types["crafttweaker.item.IIngredient"].members["addTooltip"].origin,
             ApiOrigin::CraftTweakerExpansion);
    QVERIFY(describeApi(summary).contains("/ct dumpzs") == false);

    options.previous = second;
    const SnapshotPtr third = readPack(game, options);
    QCOMPARE(third->api().get(), second->api().get());

    // Without the html the kept copy still stands; an html written later replaces it.
    QFile::remove(game + "/crafttweaker_dump/tree3.html");
    QCOMPARE(readPack(game, options)->summary().api.source, ApiSource::Earlier);
    writeFile(game + "/crafttweaker_dump/tree3.html", sampleHtml(), QDateTime::currentDateTime());
    QCOMPARE(readPack(game, options)->summary().api.source, ApiSource::Html);
    // A damaged kept copy is no API.
    const QString keptFile = dir.filePath("kept/api.list");
    QVERIFY(QFile::exists(keptFile));
    QFile::remove(game + "/crafttweaker_dump/tree3.html");
    QByteArray kept = readAll(keptFile);
    writeFile(keptFile, kept.left(kept.size() / 2));
    options.previous = nullptr;
    QCOMPARE(readPack(game, options)->summary().api.source, ApiSource::None);
  }

  // A dump the game stopped writing mid-line is never whole: it is not kept for later starts,
  // the last whole dump stands (this log's earlier copy, or the one kept from an earlier start),
  // and the summary names the line where it breaks off.
  void cutDumps() {
    QTemporaryDir dir;
    ReadOptions options;
    options.keepFolder = dir.filePath("kept");
    const QByteArray whole = sampleLog();
    const QString game = gameFolder(dir, whole, {});
    const SnapshotPtr first = readPack(game, options);
    QCOMPARE(first->summary().api.source, ApiSource::Log);
    const QByteArray kept = readAll(dir.filePath("kept/api.list"));
    QVERIFY(!kept.isEmpty());

    // The next start's log: the same dump, cut in the middle of a line of its tree.
    const qsizetype at = whole.indexOf("\t\t\tJavaMethod:", whole.size() * 3 / 4) + 20;
    const QByteArray cut = whole.left(at);
    const qint64 cutLine = cut.count('\n') + 1;
    writeFile(game + "/crafttweaker.log", cut);
    const SnapshotPtr second = readPack(game, options);
    const ApiSummary& summary = second->summary().api;
    QCOMPARE(summary.source, ApiSource::Earlier);
    QCOMPARE(summary.cutAtLine, cutLine);
    QVERIFY(summary.cutSetAside);
    QCOMPARE(summary.types, first->summary().api.types);
    QVERIFY2(describeApi(summary).contains(QString::number(cutLine)),
             qPrintable(describeApi(summary)));
    QCOMPARE(readAll(dir.filePath("kept/api.list")), kept);

    // Without a kept dump, the cut one is used for what it holds, said so, and never kept.
    QFile::remove(dir.filePath("kept/api.list"));
    const SnapshotPtr third = readPack(game, options);
    QCOMPARE(third->summary().api.source, ApiSource::Log);
    QCOMPARE(third->summary().api.cutAtLine, cutLine);
    QVERIFY(!third->summary().api.cutSetAside);
    QVERIFY(describeApi(third->summary().api).contains(QString::number(cutLine)));
    QVERIFY(!QFile::exists(dir.filePath("kept/api.list")));

    // A whole dump, then a second copy cut short: the whole one stands.
    const QByteArray twice =
        kMiniDump + kMiniDump.left(kMiniDump.indexOf("\t\t\tMembers: pick") + 12);
    const SnapshotPtr s = readBytes(twice);
    QCOMPARE(s->summary().api.types, readBytes(kMiniDump)->summary().api.types);
    QVERIFY(s->summary().api.cutAtLine > 0);
    QVERIFY(s->summary().api.cutSetAside);
    QVERIFY(s->summary().api.missingSections.isEmpty());
    QCOMPARE(overloads(*s->api(), "crafttweaker.item.IItemStack", "pick").size(), 1);
  }

  // A dump of many short entries would hold many times its size: what it holds stops at its
  // bound, and the summary says from which line the rest was not read.
  void denseDumpsStopAtTheirBound() {
    QByteArray log = "Bracket Handlers:\nx.B, priority: 1\n\nTypes:\n";
    for (int i = 0; i < 40000; ++i) log += "j." + QByteArray::number(i, 36) + ": s.t\n";
    log += "\nGlobals:\n\nExpansions:\n\nRoot (Symbol Package):\n\ts: SymbolPackage: s\n";
    const SnapshotPtr s = readBytes(log + "[SERVERSTARTED][SERVER][INFO] done\n");
    const ApiSummary& summary = s->summary().api;
    QVERIFY(s->api());
    QVERIFY(summary.overBudgetFrom > 5);
    QVERIFY(summary.overBudgetLines > 0 && summary.overBudgetLines < 40000);
    QVERIFY(s->api()->javaToScript.size() < 40000);
    QVERIFY2(describeApi(summary).contains(QString::number(summary.overBudgetFrom)),
             qPrintable(describeApi(summary)));
    // The sample's dump, a real one, stays well within it.
    QCOMPARE(readBytes(sampleLog())->summary().api.overBudgetFrom, 0);
  }

  // Any game folder is a pack: a log with only a start's reports, or only the dump, is used for
  // what it holds, and the command line says what is missing; a folder with nothing is refused.
  void anyGameFolderIsAPack() {
    QTemporaryDir dir;
    const QString game = gameFolder(
        dir,
        "[INITIALIZATION][CLIENT][INFO] Loading scripts for loader with names [crafttweaker]\n"
        "[INITIALIZATION][CLIENT][INFO] Loading Script: {[0:crafttweaker]: a.zs}\n"
        "[INITIALIZATION][CLIENT][ERROR] a.zs:1 > could not find x\n",
        {});
    writeFile(game + "/scripts/a.zs", "print(x);\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    // Named alone, a.zs is judged with its pack's scripts folder, where nothing declares x: an
    // error, as the game's log says.
    QCOMPARE(tf::packcli::runCheckWithPack({"--check", "--pack", game, game + "/scripts/a.zs"}, out,
                                           err),
             1);
    err.flush();
    QVERIFY2(errText.contains("/ct names display") && errText.contains("/ct dumpzs html log"),
             qPrintable(errText));
    const SnapshotPtr s = readPack(game);
    QVERIFY(s->summary().anyUse() && !s->summary().anyList());
    QCOMPARE(s->summary().gameReports, 1);

    // Only the dump.
    const QString dumpOnly = gameFolder(dir, kMiniDump, {});
    QVERIFY(readPack(dumpOnly)->summary().anyUse());

    errText.clear();
    const QString nothing =
        gameFolder(dir, "[INITIALIZATION][CLIENT][INFO] CraftTweaker: Building registry\n", {});
    QCOMPARE(tf::packcli::runCheckWithPack({"--check", "--pack", nothing, game + "/scripts/a.zs"},
                                           out, err),
             2);
    err.flush();
    QVERIFY2(errText.contains("没有可用的内容"), qPrintable(errText));
  }

  // A log the game has only just written: the command line waits for it to settle, then reads
  // its dump, instead of saying there is none.
  void commandLineWaitsForTheLogToSettle() {
    QTemporaryDir dir;
    // The tree last, as the game leaves it while it may still add to it.
    const QByteArray log = kMiniDump.left(kMiniDump.indexOf("[SERVERSTARTED]"));
    const QString game = gameFolder(dir, log, {});
    writeFile(game + "/crafttweaker.log", log, QDateTime::currentDateTime());
    QVERIFY(readPack(game)->summary().copiesPending());
    QString errText;
    QTextStream err(&errText);
    const SnapshotPtr s = tf::packcli::readForCommandLine(game, err);
    err.flush();
    QVERIFY(s);
    QCOMPARE(s->summary().api.source, ApiSource::Log);
    QVERIFY(!s->summary().copiesPending());
    QVERIFY2(!errText.contains("没有找到"), qPrintable(errText));
    // Still being written, without a complete copy: said so, not "not found".
    ApiSummary pending;
    pending.newCopyPending = true;
    QVERIFY(!describeApi(pending).contains("没有找到"));
  }
};

QTEST_MAIN(PackApi)
#include "test_packapi.moc"
