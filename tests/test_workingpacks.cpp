// Scripts of packs that work in the game get no false alarm: a bare name that is the expected
// type's static, ZenUtils' own globals, a mod's own root package, ZenUtils' cross-loader access,
// Packmode's variants of a file, and a file named alone judged with its pack's scripts folder.
// Each rule with a small case, and what the game does refuse beside it. No windows.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "check/checker.h"
#include "check/commandline.h"
#include "check/compiler.h"
#include "check/syntax.h"

using namespace tf::check;

Q_DECLARE_METATYPE(tf::check::Dialect)

namespace {

const QString kFacing = QStringLiteral("crafttweaker.world.IFacing");
const QString kPos = QStringLiteral("crafttweaker.world.IBlockPos");

// A resolver that knows no ids and offers the API it is given (or none).
class ApiOnly : public BracketResolver {
 public:
  explicit ApiOnly(const ScriptApi* api = nullptr) : api_(api) {}
  Problem resolve(QStringView) const override { return {}; }
  const ScriptApi* scriptApi() const override { return api_; }

 private:
  const ScriptApi* api_;
};

// The facings as statics of their type, and a block position whose method takes one.
ScriptApi facingApi() {
  ScriptApi api;
  ApiType& facing = api.types[kFacing];
  facing.name = kFacing;
  for (const char* name : {"down", "up", "east", "west"}) {
    ApiMember& m = facing.statics[QLatin1String(name)];
    m.hasGetter = true;
    m.getterType = kFacing;
  }
  ApiType& pos = api.types[kPos];
  pos.name = kPos;
  ApiMethod offset;
  offset.returnType = kPos;
  offset.parameters = {kFacing, QStringLiteral("int")};
  offset.optional = {false, false};
  pos.members[QStringLiteral("getOffset")].methods.push_back(offset);
  for (const char* package : {"crafttweaker", "crafttweaker.world"})
    api.packages.insert(QLatin1String(package));
  return api;
}

// Every problem as "line:kind:first arg", in the order of the text.
QStringList findings(const CheckResult& r) {
  QStringList out;
  for (const Problem& p : r.problems)
    out << QStringLiteral("%1:%2:%3").arg(p.line).arg(p.kind, p.args.value(0));
  return out;
}

// Checks a script as the only file of a folder, with the API or without.
QStringList check(const QString& script, const ScriptApi* api, Dialect dialect = Dialect::Stock) {
  const ApiOnly resolver(api);
  ScriptContext folder(true);
  SyntaxTree tree;
  return findings(checkText(script, tree, &resolver, dialect, &folder));
}

void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The command line's check: its exit code and its lines.
struct Run {
  int code = -1;
  QString out;
};
Run runCheck(const QStringList& args) {
  Run r;
  QString err;
  QTextStream out(&r.out), errors(&err);
  r.code = tf::cli::runCheckCommand(args, out, errors, [](const QString&, QTextStream&) {
    return std::unique_ptr<BracketResolver>(new ApiOnly());
  });
  out.flush();
  return r;
}

}  // namespace

class WorkingPacks : public QObject {
  Q_OBJECT

 private slots:
  // A bare name where the game expects a value of a type (a method's argument, an array cast to
  // the type's array, a declared variable's value, an operator's operands) is that type's
  // static when no variable has the name. Without the API the program cannot tell: it says
  // nothing. With it, a name the type lacks is the game's "No such static member". Where the
  // game expects nothing (an untyped value) or a built-in type, no static is looked for.
  void expectedStatics_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("withoutApi");
    QTest::addColumn<QStringList>("withApi");
    QTest::newRow("method argument") << "function f(pos as crafttweaker.world.IBlockPos) {\n"
                                        "  pos.getOffset(down, 1);\n"
                                        "  pos.getOffset(sideways, 1);\n"
                                        "  pos.getOffset(true ? up : west, 2);\n"
                                        "}"
                                     << QStringList() << QStringList{"3:unknown-static:" + kFacing};
    QTest::newRow("array cast to the type")
        << "import crafttweaker.world.IFacing;\n"
           "val a = [east, west] as IFacing[];\n"
           "val b = [east, nowhere] as IFacing[];\n"
           "val c as IFacing = up;"
        << QStringList() << QStringList{"3:unknown-static:" + kFacing};
    QTest::newRow("nothing or a built-in type expected")
        << "val d = down;\nprint(nowhere);\nval e = [down] as int[];\nif (up) {}"
        << QStringList{"1:undefined-name:down", "2:undefined-name:nowhere", "3:undefined-name:down",
                       "4:undefined-name:up"}
        << QStringList{"1:undefined-name:down", "2:undefined-name:nowhere", "3:undefined-name:down",
                       "4:undefined-name:up"};
    QTest::newRow("a variable of the name")
        << "val down = 1;\nfunction f(pos as crafttweaker.world.IBlockPos) {\n"
           "  pos.getOffset(down, 1);\n}"
        << QStringList() << QStringList();
  }
  void expectedStatics() {
    QFETCH(QString, script);
    QFETCH(QStringList, withoutApi);
    QFETCH(QStringList, withApi);
    QCOMPARE(check(script, nullptr), withoutApi);
    const ScriptApi api = facingApi();
    QCOMPARE(check(script, &api), withApi);
  }

  // ZenUtils registers every public static method of its globals class as a global function;
  // the game without ZenUtils knows none of them.
  void zenUtilsGlobals() {
    const QString script = QStringLiteral(
        "print(typeof(1) ~ toString(2));\nval a = intArrayOf(3, 0);\nval b = arrayOf(2);\n"
        "if (isInt(a[0]) && isLong(1L)) { print(currentLoader()); }\n"
        "addRegexLogFilter(\"x\");\nprint(scriptStatus());\nval c = boolArrayOf(1);");
    QCOMPARE(check(script, nullptr, Dialect::ZenUtils), QStringList());
    QCOMPARE(check(QStringLiteral("print(typeof(1));"), nullptr),
             QStringList{"1:undefined-name:typeof"});
  }

  // A dotted name of two members or more may start at a mod's own root package outside mods.;
  // without the pack's API the program cannot know it is none. A name with one member is a
  // variable's (or nothing's), and the API knows the packages.
  void modRootPackages() {
    const QString script = QStringLiteral(
        "gigaherz.survivalist.Choppable.addRecipe(<minecraft:log>, <minecraft:planks>);\n"
        "val t = loottweaker.LootTweaker.getTable(\"minecraft:chests/simple_dungeon\");\n"
        "extrautilities2.Tweaker.IMachineRegistry.createNewMachine(\"m\", 1, 2, [], [], "
        "\"a\", \"b\", 3);\n"
        "nothing.here = 1;");
    QCOMPARE(check(script, nullptr), QStringList{"4:undefined-name:nothing"});
    const ScriptApi api = facingApi();
    QCOMPARE(check(script, &api),
             QStringList({"1:undefined-name:gigaherz", "2:undefined-name:loottweaker",
                          "3:undefined-name:extrautilities2", "4:undefined-name:nothing"}));
  }

  // With --pack the pack's config/ is read: ZenUtils' crossLoaderAccess (with its
  // fastScriptLoading) lets a loader see the globals of other loaders; Packmode's
  // "#packmode MODE…" leaves out the files of the modes the pack is not in (no "defined twice"
  // between two variants, and a syntax error in another mode's file skips nothing).
  void packConfig_data() {
    QTest::addColumn<QByteArray>("zenUtilsCfg");
    QTest::addColumn<QByteArray>("packmodeCfg");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");  // the kinds found, as "file:line:severity"
    QTest::newRow("neither") << QByteArray() << QByteArray() << 1
                             << QStringList{"b_expert.zs: note", "c_content.zs:2:7: error"};
    QTest::newRow("cross-loader access")
        << QByteArray("general {\n    B:crossLoaderAccess=true\n    B:fastScriptLoading=true\n}\n")
        << QByteArray() << 0 << QStringList{"b_expert.zs: note"};
    QTest::newRow("cross-loader access without fast loading")
        << QByteArray("general {\n    B:crossLoaderAccess=true\n    B:fastScriptLoading=false\n}\n")
        << QByteArray() << 1 << QStringList{"b_expert.zs: note", "c_content.zs:2:7: error"};
    QTest::newRow("expert mode") << QByteArray()
                                 << QByteArray("general {\n    S:packMode=expert\n}\n") << 1
                                 << QStringList{"a_normal.zs: note", "b_expert.zs:3:",
                                                "b_expert.zs:3:", "c_content.zs:2:7: error",
                                                "d_last.zs:1:7: error"};
  }
  void packConfig() {
    QFETCH(QByteArray, zenUtilsCfg);
    QFETCH(QByteArray, packmodeCfg);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString game = dir.path();
    write(game + "/scripts/a_normal.zs", "#packmode normal\nglobal tier as int = 1;\n");
    // the expert variant declares the same global, and does not parse
    write(game + "/scripts/b_expert.zs", "#packmode expert\nglobal tier as int = 2;\nval x = ;\n");
    write(game + "/scripts/c_content.zs", "#loader contenttweaker\nprint(tier);\n");
    write(game + "/scripts/d_last.zs", "print(tier);\n");
    if (!zenUtilsCfg.isEmpty()) write(game + "/config/ZenUtils.cfg", zenUtilsCfg);
    if (!packmodeCfg.isEmpty()) write(game + "/config/packmode.cfg", packmodeCfg);
    const Run r = runCheck({"--check", "--pack", game, game + "/scripts"});
    QCOMPARE(r.code, code);
    QStringList found = r.out.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : found) line = line.mid(game.size() + 9);  // after ".../scripts/"
    QCOMPARE(found.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
      QVERIFY2(found[i].startsWith(lines[i]), qPrintable(found.join(u'\n')));
  }

  // A folder's check: "import scripts.sub.lib;" reaches a script file the game compiled before,
  // one that loads later does not.
  void scriptImportsInAFolder() {
    QTemporaryDir dir;
    write(dir.filePath("scripts/a/lib.zs"), "static foo as int = 1;\n");
    write(dir.filePath("scripts/main.zs"),
          "import scripts.a.lib;\nimport scripts.zz;\nprint(lib.foo);\n");
    write(dir.filePath("scripts/zz.zs"), "static bar as int = 2;\n");
    const Run r = runCheck({"--check", dir.filePath("scripts")});
    QCOMPARE(r.out.count(u'\n'), 1);
    QVERIFY2(r.out.contains("main.zs:2:8: error:"), qPrintable(r.out));
    QCOMPARE(r.code, 1);
  }

  // A file named alone with --pack is judged with the globals of the scripts the game loads
  // before it in the pack's own scripts folder (all of them for a file outside it).
  void fileAloneWithItsPack() {
    QTemporaryDir dir;
    const QString game = dir.path();
    write(game + "/scripts/a.zs", "global tier as int = 1;\n");
    write(game + "/scripts/b.zs", "print(tier);\nprint(unknownThing);\n");
    write(game + "/elsewhere/c.zs", "print(tier);\n");
    Run r = runCheck({"--check", "--pack", game, game + "/scripts/b.zs"});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out.count(u'\n'), 1);
    QVERIFY2(r.out.contains("b.zs:2:7: error:"), qPrintable(r.out));
    r = runCheck({"--check", "--pack", game, game + "/elsewhere/c.zs"});
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 0);
    // without the pack, only a warning: another script may declare it
    r = runCheck({"--check", game + "/elsewhere/c.zs"});
    QVERIFY2(r.out.contains("c.zs:1:7: warning:"), qPrintable(r.out));
    QCOMPARE(r.code, 0);
  }
};

QTEST_GUILESS_MAIN(WorkingPacks)
#include "test_workingpacks.moc"
