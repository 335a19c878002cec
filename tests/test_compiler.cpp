// The syntax tree and the compiler's scopes: the tree's shape and bounds, the verdicts unchanged
// by writing it, and the findings that need no API agreeing with the game's compiler on its own
// cases (both ways), in a file and across the files of a folder.

#include <QFile>
#include <QTest>

#include <set>

#include "check/checker.h"
#include "check/compiler.h"
#include "check/parser.h"
#include "check/syntax.h"

using namespace tf::check;

Q_DECLARE_METATYPE(tf::check::Dialect)

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The findings of the compiler's kinds as "line:kind:first arg", in the order of the text.
const QStringList kCompilerKinds = {"undefined-name", "val-changed", "defined-twice",
                                    "not-assignable", "import-script"};

QStringList findings(const CheckResult& r) {
  QStringList out;
  for (const Problem& p : r.problems)
    if (kCompilerKinds.contains(p.kind))
      out << QStringLiteral("%1:%2:%3").arg(p.line).arg(p.kind, p.args.value(0));
  return out;
}

QStringList check(const QString& script, Dialect dialect = Dialect::Stock) {
  ScriptContext folder(true);
  folder.addScriptFile(QStringLiteral("other.zs"));
  SyntaxTree tree;
  return findings(checkText(script, tree, nullptr, dialect, &folder));
}

}  // namespace

class Compiler : public QObject {
  Q_OBJECT

 private slots:
  // The tree of a script with each kind of statement and the expressions that chain: operators
  // bind as the game reads them, chains are left or right as it builds them.
  void treeShape() {
    const QString script = QStringLiteral(
        "import crafttweaker.item.IItemStack as S;\n"
        "val a as int[][string] = {x: 1};\n"
        "if a == 1 { print(\"x\"); } else if b { c = d = 3; } else { -!e; }\n"
        "f.g(1, <minecraft:x>)[2] = a ? b : c ? d : e;\n"
        "for i in 0 .. 3 x += 1 * 2 + 3;\n");
    SyntaxTree tree;
    const CheckResult r = checkText(script, tree, nullptr);
    QVERIFY(!r.hasParseError());
    QVERIFY(tree.complete);
    QCOMPARE(dumpSyntax(tree), QStringLiteral("File\n"
                                              "  Import S\n"
                                              "  Var a\n"
                                              "    TypeMap [\n"
                                              "      TypeArray [\n"
                                              "        Type int\n"
                                              "      Type string\n"
                                              "    Map {\n"
                                              "      Name x\n"
                                              "      Int 1\n"
                                              "  If if\n"
                                              "    Binary ==\n"
                                              "      Name a\n"
                                              "      Int 1\n"
                                              "    Block {\n"
                                              "      ExprStmt print\n"
                                              "        Call (\n"
                                              "          Name print\n"
                                              "          String \"x\"\n"
                                              "    If if\n"
                                              "      Name b\n"
                                              "      Block {\n"
                                              "        ExprStmt c\n"
                                              "          Assign =\n"
                                              "            Name c\n"
                                              "            Assign =\n"
                                              "              Name d\n"
                                              "              Int 3\n"
                                              "      Block {\n"
                                              "        ExprStmt -\n"
                                              "          Unary -\n"
                                              "            Unary !\n"
                                              "              Name e\n"
                                              "  ExprStmt f\n"
                                              "    Assign =\n"
                                              "      Index [\n"
                                              "        Call (\n"
                                              "          Member g\n"
                                              "            Name f\n"
                                              "          Int 1\n"
                                              "          Bracket <minecraft:x>\n"
                                              "        Int 2\n"
                                              "      Conditional ?\n"
                                              "        Name a\n"
                                              "        Name b\n"
                                              "        Conditional ?\n"
                                              "          Name c\n"
                                              "          Name d\n"
                                              "          Name e\n"
                                              "  For for\n"
                                              "    LoopName i\n"
                                              "    Range ..\n"
                                              "      Int 0\n"
                                              "      Int 3\n"
                                              "    ExprStmt x\n"
                                              "      Assign +=\n"
                                              "        Name x\n"
                                              "        Binary +\n"
                                              "          Binary *\n"
                                              "            Int 1\n"
                                              "            Int 2\n"
                                              "          Int 3\n"));
    // places: the outer If's span covers its chain; the key of the Member is its name
    const SyntaxTree::Range items = tree.childrenOf(tree.root());
    const std::int32_t ifNode = items[2];
    QCOMPARE(tree.text(ifNode), QStringView(u"if a == 1 { print(\"x\"); } else if b { c = d = 3; } "
                                            u"else { -!e; }"));
    QVERIFY(tree[ifNode].has(syntax::HasElse));
    QCOMPARE(tree.placeOf(tree[items[3]].begin).line, 4);
    QCOMPARE(tree.text(items[0]), QStringView(u"crafttweaker.item.IItemStack"));
  }

  // After a parse error the tree holds the declarations and statements read whole before it.
  void treeAfterParseError() {
    SyntaxTree tree;
    const CheckResult r = checkText(u"val a = 1;\nfunction f() { val b = ; }\n", tree, nullptr);
    QVERIFY(r.hasParseError());
    QVERIFY(!tree.complete);
    QCOMPARE(dumpSyntax(tree), QStringLiteral("File\n  Var a\n    Int 1\n"));
    // and nothing of what needs a whole file is reported
    QVERIFY(findings(r).isEmpty());
  }

  // Writing the tree changes no verdict: every fixture gives the same problems with and without.
  void treeKeepsVerdicts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Dialect>("dialect");
    for (const char* folder : {"zenscript/cases", "zenscript/generated", "zenscript/styles",
                               "zenscript/differences", "zenscript/zenutils"}) {
      const QString dir = QFINDTESTDATA(folder);
      QVERIFY2(!dir.isEmpty(), folder);
      const Dialect dialect =
          QByteArray(folder).endsWith("zenutils") ? Dialect::ZenUtils : Dialect::Stock;
      for (const QString& name : QDir(dir).entryList({"*.zs"}, QDir::Files))
        QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(folder, name)))
            << dir + '/' + name << dialect;
    }
  }
  void treeKeepsVerdicts() {
    QFETCH(QString, path);
    QFETCH(Dialect, dialect);
    const QString text = decodeAsTheGame(readAll(path));
    std::vector<Problem> without, with;
    const std::optional<Problem> a = parseScript(text, nullptr, false, without, dialect);
    SyntaxTree tree;
    const std::optional<Problem> b = parseScript(text, nullptr, false, with, dialect, &tree);
    QCOMPARE(a.has_value(), b.has_value());
    if (a) {
      QCOMPARE(a->line, b->line);
      QCOMPARE(a->kind, b->kind);
    }
    QCOMPARE(without.size(), with.size());
    QVERIFY(!tree.empty());
    QCOMPARE(tree.complete, !b.has_value());
    // every child index points at a node written before its parent
    for (std::int32_t i = 0; i < std::int32_t(tree.nodes.size()); ++i)
      for (const std::int32_t k : tree.childrenOf(i)) QVERIFY(k >= 0 && k < i);
  }

  // Chains nest as deep as they are long; neither the walk, the dump nor freeing the tree
  // recurses, and the parser's bound still stops real nesting.
  void hostileDepth_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("parses");
    constexpr int n = 100000;
    QTest::newRow("members") << "a" + QString(".b").repeated(n) + ";" << true;
    QTest::newRow("sums") << "x = 1" + QString(" + y").repeated(n) + ";" << true;
    QTest::newRow("signs") << "x = " + QString("-").repeated(n) + "1;" << true;
    QTest::newRow("else if") << "if a {}" + QString(" else if a {}").repeated(n) << true;
    QTest::newRow("assignments") << QString("x = ").repeated(n) + "1;" << true;
    QTest::newRow("conditionals") << "x = " + QString("a ? b : ").repeated(n) + "c;" << true;
    QTest::newRow("brackets") << "x = " + QString("[").repeated(n) + QString("]").repeated(n) + ";"
                              << false;
  }
  void hostileDepth() {
    QFETCH(QString, script);
    QFETCH(bool, parses);
    SyntaxTree tree;
    const CheckResult r = checkText(script, tree, nullptr);
    QCOMPARE(!r.hasParseError(), parses);
    QCOMPARE(qsizetype(dumpSyntax(tree).count(u'\n')), qsizetype(parses ? tree.nodes.size() : 1));
  }

  // The game's own cases (the compiler of CraftTweaker 1.12 on each file alone): every message
  // that needs no API is found on its line, and nothing where the game says nothing. An
  // assignment to a member the type lacks ("not a valid lvalue" after "No such member") needs
  // the API and is left out.
  void gameCases_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");
    const QString dir = QFINDTESTDATA("zenscript/compiler");
    QVERIFY(!dir.isEmpty());
    const QList<QByteArray> rows = readAll(dir + "/verdicts.tsv").split('\n');
    QVERIFY(rows.size() > 100);
    for (const QByteArray& row : rows.mid(1)) {
      const QList<QByteArray> cells = row.split('\t');
      if (cells.size() < 2) continue;
      std::set<std::pair<int, QString>> expected;
      std::set<int> memberLines;
      for (const QByteArray& entry : cells[1].split('|')) {
        const QString e = QString::fromUtf8(entry).trimmed();
        const int colon = e.indexOf(u':');
        if (colon < 0) continue;
        const int line = e.left(colon).toInt();
        const QString message = e.mid(colon + 1).trimmed().remove(QStringLiteral("ERROR: "));
        if ((message.startsWith("could not find ") && !message.startsWith("could not find type")) ||
            message.startsWith("No such static member"))
          expected.insert({line, "undefined-name"});
        else if (message.startsWith("Value already defined"))
          expected.insert({line, "defined-twice"});
        else if (message.startsWith("value cannot be changed"))
          expected.insert({line, "val-changed"});
        else if (message.startsWith("not a valid lvalue") && !memberLines.count(line))
          expected.insert({line, "not-assignable"});
        else if (message.startsWith("No such member in"))
          memberLines.insert(line);
      }
      QStringList lines;
      for (const auto& [line, kind] : expected)
        lines << QStringLiteral("%1:%2").arg(line).arg(kind);
      QTest::newRow(cells[0].constData()) << dir + '/' + QString::fromUtf8(cells[0]) << lines;
    }
  }
  void gameCases() {
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    ScriptContext alone(true);  // the game loaded each file on its own
    const CheckResult r = checkBytes(readAll(path), nullptr, Dialect::Stock, &alone);
    std::set<std::pair<int, QString>> found;
    for (const Problem& p : r.problems)
      if (kCompilerKinds.contains(p.kind)) {
        found.insert({p.line, p.kind});
        QCOMPARE(p.severity, Severity::Error);
      }
    QStringList lines;
    for (const auto& [line, kind] : found) lines << QStringLiteral("%1:%2").arg(line).arg(kind);
    QCOMPARE(lines, expected);
  }

  // The scopes as the game's compiler keeps them, one small script each.
  void scopes_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    const std::pair<const char*, QStringList> cases[] = {
        // a function does not see the top-level vars, but statics, globals, other functions
        {"var a = 1;\nfunction f() { print(a); }", {"2:undefined-name:a"}},
        {"static a = 1;\nglobal b = 2;\nfunction f() { print(a ~ b); g(); }\nfunction g() {}", {}},
        // a lambda sees what is around it
        {"var y = 1;\nval f = function(a) { return a + y; };", {}},
        // a name is known from its statement on, a block's only inside it
        {"print(b);\nval b = 1;", {"1:undefined-name:b"}},
        {"if (true) { var z = 1; }\nprint(z);", {"2:undefined-name:z"}},
        {"for i in 0 .. 3 { print(i); }\nprint(i);", {"2:undefined-name:i"}},
        {"var x = 1;\n{ var x = 2; }\nfor x in [1] {}", {}},
        // map keys are text, members are the type's business, builtins exist
        {"val m = {display: {Name: \"x\"}};\nrecipes.remove(<minecraft:x>);\nmods.a.b(null);", {}},
        {"crafttweaker.item.IItemStack;\nprint(max(1, pow(2, 3)));\nisNull(null);", {}},
        {"val a = 1;\na.b = 2;\nundefinedThing.c = 3;", {"3:undefined-name:undefinedThing"}},
        // names in classes and expansions are not tracked
        {"zenClass C {\n var a = 1;\n function f() { return this.a + b; }\n}", {}},
        // assignments
        {"val x = 1;\nx = 2;\nx += 3;", {"2:val-changed:x", "3:val-changed:x"}},
        {"for i in 0 .. 3 { i = 1; }", {"1:val-changed:i"}},
        {"var v = 1;\nv = 2;\nv += 1;\nglobal g = 1;\ng = 2;", {}},
        {"function f(a) { a = 2; }", {"1:not-assignable:parameter"}},
        {"function f() {}\nf = 1;", {"2:not-assignable:function"}},
        {"print(1) = 2;\n1 = 2;\n<minecraft:x> = 3;",
         {"1:not-assignable:value", "2:not-assignable:value", "3:not-assignable:value"}},
        {"val a = [1];\na[0] = 2;", {}},
        // defined twice
        {"var x = 1;\nvar x = 2;", {"2:defined-twice:x"}},
        {"function f(a, a) {}", {"1:defined-twice:a"}},
        {"function f(a) {\n var a = 1;\n}", {"2:defined-twice:a"}},
        {"function f() {}\nfunction f() {}", {"2:defined-twice:f"}},
        {"import crafttweaker.item.IItemStack;\nimport crafttweaker.item.IItemStack;",
         {"2:defined-twice:IItemStack"}},
        {"global g = 1;\nglobal g = 2;", {"2:defined-twice:g"}},
        {"for a, a in {} {}", {"1:defined-twice:a"}},
        // a script file the game has not compiled yet cannot be imported, what it declares can
        {"import scripts.other;", {"1:import-script:scripts.other"}},
        {"import scripts.other.thing;\nprint(thing);", {}},
        {"import scriptsAndMore.x;", {}},
    };
    for (const auto& [script, expected] : cases)
      QTest::newRow(qPrintable(QString::fromUtf8(script).replace(u'\n', u'⏎')))
          << QString::fromUtf8(script) << expected;
  }
  void scopes() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QCOMPARE(check(script), expected);
  }

  // An undefined name gets the names in sight a slip from it: the file's, the earlier files'
  // globals, CraftTweaker's globals; nothing far from every name.
  void namesMeant_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("local and global")
        << "val recipe = 1;\nprint(recipee);" << QStringList{"recipee", "", "recipe", "recipes"};
    QTest::newRow("case") << "print(Recipes);" << QStringList{"Recipes", "", "recipes"};
    QTest::newRow("short name") << "function f() {}\nff();" << QStringList{"ff", "", "f"};
    QTest::newRow("earlier file") << "print(totl);" << QStringList{"totl", "", "total"};
    QTest::newRow("behind a function")
        << "var a = 1;\nfunction f() { print(a); }" << QStringList{"a", "in-function"};
    QTest::newRow("far from all") << "print(zzzzqqq);" << QStringList{"zzzzqqq"};
  }
  void namesMeant() {
    QFETCH(QString, script);
    QFETCH(QStringList, args);
    ScriptContext folder(true);
    SyntaxTree tree;
    checkText(u"global total = 1;", tree, nullptr, Dialect::Stock, &folder);
    const CheckResult r = checkText(script, tree, nullptr, Dialect::Stock, &folder);
    QCOMPARE(r.problems.size(), size_t(1));
    QCOMPARE(r.problems.front().kind, QStringLiteral("undefined-name"));
    QCOMPARE(r.problems.front().args, args);
    if (args.size() > 2)
      QVERIFY2(describe(r.problems.front())
                   .endsWith(QStringLiteral("是不是 %1？").arg(args.mid(2).join(u'、'))),
               qPrintable(describe(r.problems.front())));
  }

  // ZenUtils can import script files and has its "native" package.
  void zenUtilsNames() {
    QCOMPARE(check("import scripts.other;\nimport native.java.lang.String;", Dialect::ZenUtils),
             QStringList());
    QCOMPARE(check("print(native);"), QStringList({"1:undefined-name:native"}));
  }

  // Across a folder's files in load order: a global is known to the later files (by loader), a
  // var or a static is the file's own, and a second global of a name is refused.
  void acrossFiles() {
    ScriptContext folder(true);
    SyntaxTree tree;
    const QString first = QStringLiteral("global g = 1;\nvar v = 2;\nstatic s = 3;\n");
    QVERIFY(findings(checkText(first, tree, nullptr, Dialect::Stock, &folder)).isEmpty());
    const QString second = QStringLiteral("print(g);\nprint(v);\nprint(s);\n");
    const CheckResult r = checkText(second, tree, nullptr, Dialect::Stock, &folder);
    QCOMPARE(findings(r), QStringList({"2:undefined-name:v", "3:undefined-name:s"}));
    QCOMPARE(r.problems.front().severity, Severity::Error);
    QCOMPARE(findings(checkText(u"global g = 4;", tree, nullptr, Dialect::Stock, &folder)),
             QStringList({"1:defined-twice:g"}));
    // another loader compiles its files on their own
    QCOMPARE(findings(checkText(u"#loader contenttweaker\nprint(g);", tree, nullptr, Dialect::Stock,
                                &folder)),
             QStringList({"2:undefined-name:g"}));
    // a lone file (a script box): another script may declare it, so only a warning
    const CheckResult lone = checkText(second);
    QCOMPARE(findings(lone).size(), 3);
    for (const Problem& p : lone.problems) QCOMPARE(p.severity, Severity::Warning);
  }

  // "import scripts.a.b;" reaches a script file the game compiled before this one (by the same
  // loader) that declares something an import can reach; a file later in the load order, one
  // that declares nothing, and one of another loader are not there yet. An import of a file
  // may take a global's name.
  void scriptImports() {
    ScriptContext folder(true);
    for (const char* file :
         {"sub/lib.zs", "x/recipes.zs", "empty.zs", "main.zs", "other.zs", "later.zs"})
      folder.addScriptFile(QLatin1String(file));
    SyntaxTree tree;
    const auto feed = [&](const char* relative, const char* script) {
      folder.beginFile(QLatin1String(relative));
      return findings(checkText(QString::fromUtf8(script), tree, nullptr, Dialect::Stock, &folder));
    };
    QCOMPARE(feed("sub/lib.zs", "static foo = 1;\nfunction Foo() { return 2; }"), QStringList());
    QCOMPARE(feed("x/recipes.zs", "static mk1_recipes = [1];"), QStringList());
    QCOMPARE(feed("empty.zs", "print(1);"), QStringList());
    QCOMPARE(feed("main.zs",
                  "import scripts.sub.lib;\nimport scripts.empty;\nimport scripts.later;\n"
                  "import scripts.x.recipes;\n"
                  "print(lib.foo);\nval f = lib.Foo();\nprint(recipes.mk1_recipes[0]);"),
             QStringList({"2:import-script:scripts.empty", "3:import-script:scripts.later"}));
    QCOMPARE(feed("other.zs", "#loader contenttweaker\nimport scripts.sub.lib;"),
             QStringList({"2:import-script:scripts.sub.lib"}));
  }

  // Every finding is worded (not shown as its bare kind) and marks its place.
  void messages() {
    ScriptContext lone(false);
    lone.addScriptFile(QStringLiteral("x.zs"));
    SyntaxTree tree;
    const CheckResult r = checkText(
        u"import scripts.x;\nvar a = 1;\nvar a = 2;\nval b = 1;\nb = 2;\n1 = 2;\n"
        u"function f(p) { p = 1; print(a); }\nprint(q);\n",
        tree, nullptr, Dialect::Stock, &lone);
    QCOMPARE(r.problems.size(), size_t(7));
    for (const Problem& p : r.problems) {
      const QString words = describeWhat(p);
      QVERIFY2(!words.startsWith(p.kind), qPrintable(words));
      QVERIFY(p.length >= 1);
    }
    QVERIFY(describeWhat(r.problems[5]).contains(u"static"));  // a: top-level, in a function
  }
};

QTEST_GUILESS_MAIN(Compiler)
#include "test_compiler.moc"
