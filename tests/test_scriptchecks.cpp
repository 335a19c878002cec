// What the user sees of the script checker: colours and underlines in the script boxes, the
// question before a broken file is written, the folder check, and that every line a window
// writes from sound values is a script the game reads.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

// Names as bytes, links, pipes and devices: the folder check's cases that only Linux has.
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "check/checker.h"
#include "check/commandline.h"
#include "forms/files.h"
#include "forms/text.h"
#include "forms/values.h"
#include "pack/pack.h"
#include "support/harness.h"
#include "ui/packservice.h"
#include "ui/scriptedit.h"

using namespace tf;

Q_DECLARE_METATYPE(std::vector<ScriptSpan>)

namespace {

ScriptEdit* scriptBox(FormWindow& f, const QString& name) {
  auto* box = qobject_cast<ScriptEdit*>(f.control(name));
  if (box == nullptr) qFatal("%s is no script box", qPrintable(name));
  return box;
}

bool sameSpans(const std::vector<ScriptSpan>& a, const std::vector<ScriptSpan>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].start != b[i].start || a[i].length != b[i].length || a[i].piece != b[i].piece)
      return false;
  return true;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QVERIFY(writeWholeFile(path, bytes).isEmpty());
}

// Windows that write no script lines of their own.
const QStringList kNotGenerators{
    "MainWindow",         "AboutWindow",        "ExportWindow",   "JsonExportWindow",
    "BatchImportWindow",  "ScriptCheckWindow",  "MekanismWindow", "MekanismMachineSelectWindow",
    "CodeTerminalWindow", "FusionRecipeWindow", "PackWindow",     "CollectedScriptWindow",
    "CollectedJsonWindow"};

// A sound value for a box: what its kind takes. A box that starts with a number takes a number;
// the boxes named here take what their window's lines need; every other box takes an id.
QString soundValue(const QString& window, const QString& box, const QString& initial) {
  static const QHash<QString, QHash<QString, QString>> named{
      {"CraftingWindow",
       {{"a", "<minecraft:stone>"},
        {"b", "<minecraft:stone>"},
        {"c", "<minecraft:stone>"},
        {"d", "<minecraft:stone>"},
        {"e", "<minecraft:stone>"},
        {"f", "<minecraft:stone>"},
        {"g", "<minecraft:stone>"},
        {"h", "<minecraft:stone>"},
        {"i", "<minecraft:stone>"}}},
      {"GameStageWindow",
       {{"a", "<minecraft:stone>"},
        {"b", "<minecraft:stone>"},
        {"c", "<minecraft:stone>"},
        {"d", "<minecraft:stone>"},
        {"e", "<minecraft:stone>"},
        {"f", "<minecraft:stone>"},
        {"g", "<minecraft:stone>"},
        {"h", "<minecraft:stone>"},
        {"i", "<minecraft:stone>"},
        {"编辑框2", "-1"},
        {"编辑框8", "_nether"}}},
      {"GameStage2Window", {{"编辑框8", "_nether"}}},
      {"ExNihiloWindow", {{"a1", "2"}, {"a7", "0.5"}}},
      {"FurnaceWindow", {{"编辑框6", "0.5"}, {"编辑框8", "200"}}},
      {"InWorldCraftingWindow",
       {{"编辑框3", "2"}, {"编辑框11", "2"}, {"编辑框12", "2"}, {"编辑框15", "2"}}},
      {"TreeTweakerWindow",
       {{"编辑框1", "oak_tree"}, {"编辑框6", "4"}, {"编辑框7", "2"}, {"编辑框10", "0"}}},
      {"MobEquipmentWindow", {{"编辑框1", "zombie"}}},
  };
  if (window == "ExtremeCraftingWindow" && box.startsWith("编辑框")) {
    bool slot = false;
    const int n = box.mid(3).toInt(&slot);
    if (slot && n >= 1 && n <= 81) return "<minecraft:stone>";
  }
  const QString value = named.value(window).value(box);
  if (!value.isEmpty()) return value;
  bool number = false;
  initial.toDouble(&number);
  return number ? QStringLiteral("2") : QStringLiteral("minecraft:stone");
}

bool onScreen(const FormWindow& f, const ControlDeclaration& c) {
  return c.x < f.declaration().width && c.y < f.declaration().height;
}

#ifdef Q_OS_UNIX
// Makes the files of a test folder below root. Each entry is "NAME=CONTENT" for a file,
// "NAME@TARGET" for a symbolic link, "NAME|" for a named pipe and "NAME/" for a folder; NAME
// holds bytes as the system takes them (not UTF-8, line breaks), and "d*N/" in it stands for N
// nested folders "d".
void makeEntries(const QString& root, const QByteArrayList& entries) {
  for (QByteArray entry : entries) {
    static const QRegularExpression nested(QStringLiteral("d\\*(\\d+)/"));
    const QRegularExpressionMatch m = nested.match(QString::fromLatin1(entry));
    if (m.hasMatch())
      entry.replace(m.captured(0).toLatin1(), QByteArray("d/").repeated(m.captured(1).toInt()));
    const qsizetype cut = entry.indexOf("=") >= 0   ? entry.indexOf("=")
                          : entry.indexOf("@") >= 0 ? entry.indexOf("@")
                          : entry.indexOf("|") >= 0 ? entry.indexOf("|")
                                                    : entry.size() - 1;
    const QByteArray name = QFile::encodeName(root) + '/' + entry.left(cut);
    const QByteArray folder = name.left(name.lastIndexOf('/'));
    QVERIFY(QDir().mkpath(QFile::decodeName(folder)));
    const char how = entry.at(cut);
    if (how == '=') {
      const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      QVERIFY(fd >= 0);
      const QByteArray content = entry.mid(cut + 1);
      QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
      ::close(fd);
    } else if (how == '@') {
      QCOMPARE(::symlink(entry.mid(cut + 1).constData(), name.constData()), 0);
    } else if (how == '|') {
      QCOMPARE(::mkfifo(name.constData(), 0644), 0);
    } else {
      QCOMPARE(::mkdir(name.constData(), 0755), 0);
    }
  }
}

// Removes what makeEntries made below root. The temporary folder's own clean-up goes by names
// as text and leaves behind the files whose names are not UTF-8.
void removeEntries(const QString& root) {
  ::nftw(
      QFile::encodeName(root).constData(),
      [](const char* path, const struct stat*, int kind, struct FTW* at) {
        if (at->level > 0) kind == FTW_DP ? ::rmdir(path) : ::unlink(path);
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}
#endif

// A pack for the command line's "--pack": it knows every id and loads the mods jei and thermal.
class ModsPack : public check::BracketResolver {
 public:
  check::Problem resolve(QStringView) const override { return {}; }
  bool listsMods() const override { return true; }
  bool modLoaded(QStringView mod) const override { return mod == u"jei" || mod == u"thermal"; }
};

std::unique_ptr<check::BracketResolver> openModsPack(const QString&, QTextStream&) {
  return std::make_unique<ModsPack>();
}
}  // namespace

class ScriptChecks : public QObject {
  Q_OBJECT

 private slots:
  // The colours of a line: keywords, brackets, strings, numbers and the three comment kinds,
  // with comments and strings that run over a line's end.
  void colouredPieces_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("startState");
    QTest::addColumn<std::vector<ScriptSpan>>("spans");
    QTest::addColumn<int>("endState");
    using P = ScriptPiece;
    QTest::newRow("recipe line") << "recipes.remove(<minecraft:stone:1>,false);" << 0
                                 << std::vector<ScriptSpan>{{15, 19, P::Bracket},
                                                            {35, 5, P::Keyword}}
                                 << 0;
    QTest::newRow("val, string, number, line comment")
        << "val x = \"a\\\"b\" * 1.5e3; // done" << 0
        << std::vector<ScriptSpan>{{0, 3, P::Keyword},
                                   {8, 6, P::String},
                                   {17, 5, P::Number},
                                   {24, 7, P::Comment}}
        << 0;
    QTest::newRow("preprocessor line")
        << "#priority 10" << 0 << std::vector<ScriptSpan>{{0, 12, P::Comment}} << 0;
    QTest::newRow("comparison is no bracket")
        << "if (a < b) {}" << 0 << std::vector<ScriptSpan>{{0, 2, P::Keyword}} << 0;
    QTest::newRow("block comment opens")
        << "x; /* note" << 0 << std::vector<ScriptSpan>{{3, 7, P::Comment}} << int(kLineInComment);
    QTest::newRow("block comment closes")
        << "still */ 0x1F" << int(kLineInComment)
        << std::vector<ScriptSpan>{{0, 8, P::Comment}, {9, 4, P::Number}} << 0;
    QTest::newRow("string runs on")
        << "print('ab" << 0 << std::vector<ScriptSpan>{{6, 3, P::String}} << 3;
    QTest::newRow("string ends") << "c');" << 3 << std::vector<ScriptSpan>{{0, 2, P::String}} << 0;
    QTest::newRow("Chinese in a string and an id")
        << "val 铁 = '铁锭';" << 0 << std::vector<ScriptSpan>{{0, 3, P::Keyword}, {8, 4, P::String}}
        << 0;
  }
  void colouredPieces() {
    QFETCH(QString, line);
    QFETCH(int, startState);
    QFETCH(std::vector<ScriptSpan>, spans);
    QFETCH(int, endState);
    std::vector<ScriptSpan> found;
    QCOMPARE(scriptLineSpans(line, startState, &found), endState);
    QVERIFY2(sameSpans(found, spans), qPrintable(line));
  }

  // Every script box colours and checks; the other multi-line boxes are plain.
  void scriptBoxesAreMarked() {
    test::Harness h;
    for (const QString& window : registeredWindows()) {
      auto f = buildWindow(window);
      for (const ControlDeclaration& c : f->declaration().controls) {
        if (c.kind != ControlKind::Memo) continue;
        const bool script = qobject_cast<ScriptEdit*>(f->control(c.name)) != nullptr;
        QCOMPARE(script, (c.options & kScript) != 0);
      }
    }
    auto crafting = buildWindow("CraftingWindow");
    QVERIFY(qobject_cast<ScriptEdit*>(crafting->control("编辑框1")));
    auto terminal = buildWindow("CodeTerminalWindow");
    QVERIFY(qobject_cast<ScriptEdit*>(terminal->control("编辑框1")));
    auto batch = buildWindow("BatchImportWindow");
    QVERIFY(!qobject_cast<ScriptEdit*>(batch->control("编辑框1")));
  }

  // An append is checked once the box is left alone: the problem is underlined in red, its
  // tooltip is the message, and a sound script shows nothing.
  void appendedLinesAreChecked() {
    test::Harness h;
    auto f = test::open("CraftingWindow");
    ScriptEdit* box = scriptBox(*f, "编辑框1");
    f->append("编辑框1", "recipes.remove(<minecraft:stone>);\r\nrecipes.remove(<a:b>,,false);\r\n");
    QVERIFY(box->checkPending());
    QTRY_VERIFY(!box->checkPending());
    QCOMPARE(box->problems().size(), size_t(1));
    const check::Problem& p = box->problems().front().problem;
    QCOMPARE(p.line, 2);
    QCOMPARE(box->problemAt(int(p.offset)), &p);
    QCOMPARE(check::describeWhat(*box->problemAt(int(p.offset))),
             QString("两个逗号之间少了一个值"));
    // The wavy red line lies under the problem's place in the second line.
    QTRY_VERIFY(box->screenUpToDate());
    const QTextBlock second = box->document()->findBlockByNumber(1);
    bool underlined = false;
    for (const QTextLayout::FormatRange& r : second.layout()->formats())
      if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
          second.position() + r.start <= p.offset &&
          p.offset < second.position() + r.start + r.length)
        underlined = true;
    QVERIFY(underlined);
    // Resting the mouse on it shows the message.
    QTextCursor at(box->document());
    at.setPosition(int(p.offset));
    const QPoint place = box->cursorRect(at).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, place, box->viewport()->mapToGlobal(place));
    QCoreApplication::sendEvent(box->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QString("两个逗号之间少了一个值"));
    // Mended, the script shows no problem and no underline.
    f->setText("编辑框1", "recipes.remove(<a:b>,false);\r\n");
    QTRY_VERIFY(!box->checkPending());
    QVERIFY(box->problems().empty());
    QTRY_VERIFY(box->screenUpToDate());
    for (const QTextLayout::FormatRange& r : box->document()->firstBlock().layout()->formats())
      QVERIFY(r.format.underlineStyle() != QTextCharFormat::WaveUnderline);
  }

  // A check that finishes after the text changed shows nothing of the old text; the new text is
  // checked in its turn. Appends made meanwhile do not wait on any check.
  void checkOfAChangedTextIsDropped() {
    test::Harness h;
    auto f = test::open("CraftingWindow");
    ScriptEdit* box = scriptBox(*f, "编辑框1");
    f->append("编辑框1", "a(,);\r\n");
    QTest::qWait(ScriptEdit::kCheckDelayMs + 50);  // the first check has started
    f->append("编辑框1", "b();\r\n");
    QTRY_VERIFY(!box->checkPending());
    QCOMPARE(box->problems().size(), size_t(1));
    QCOMPARE(box->problems().front().problem.line, 1);
    QCOMPARE(f->text("编辑框1"), QString("a(,);\r\nb();\r\n"));
  }

  // The question before a broken script or JSON file is written: shown only with errors, with the
  // first errors and what the game does; "取消" writes nothing, "仍然写入" writes the bytes.
  void exportQuestion_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("shown");
    const QByteArray broken = "recipes.remove(<a:b>);\r\nrecipes.remove(<a:c>,,false);\r\n";
    const QStringList brokenShown{"第 2 行", "两个逗号之间少了一个值", "跳过"};
    QTest::newRow("sound script: no question")
        << "ExportWindow" << QByteArray("recipes.remove(<a:b>);\r\n") << "" << false << true
        << QStringList{};
    QTest::newRow("empty script: no question")
        << "ExportWindow" << QByteArray() << "" << false << true << QStringList{};
    QTest::newRow("broken script, cancel")
        << "ExportWindow" << broken << "取消" << true << false << brokenShown;
    QTest::newRow("broken script, write anyway")
        << "ExportWindow" << broken << "仍然写入" << true << true << brokenShown;
    QTest::newRow("sound JSON: no question")
        << "JsonExportWindow" << QByteArray("[\r\n    {\"a\": 1}\r\n]") << "" << false << true
        << QStringList{};
    QTest::newRow("broken JSON, cancel")
        << "JsonExportWindow" << QByteArray("[\r\n    {\"a\": 1},\r\n    {\"b\" 2}\r\n]") << "取消"
        << true << false << QStringList{"第 3 行", "冒号"};
    QTest::newRow("unclosed JSON, write anyway")
        << "JsonExportWindow" << QByteArray("[\r\n    {\"a\": 1},") << "仍然写入" << true << true
        << QStringList{"第 2 行"};
  }
  void exportQuestion() {
    QFETCH(QString, window);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    QFETCH(QStringList, shown);
    test::Harness h;
    const QString target = h.path("out.file");
    writeFile(target, "old bytes");
    values().exportBuffer = bytes;
    auto f = test::open(window);
    test::type(*f, "编辑框4", target);
    if (!answer.isEmpty()) h.fake.questionAnswers = {answer};
    test::click(*f, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), asked ? 1 : 0);
    if (asked) {
      QCOMPARE(h.fake.questions[0].answers, (QStringList{"仍然写入", "取消"}));
      for (const QString& piece : shown)
        QVERIFY2(h.fake.questions[0].text.contains(piece), qPrintable(h.fake.questions[0].text));
    }
    QCOMPARE(readWholeFile(target), written ? bytes : QByteArray("old bytes"));
    if (written) {
      QCOMPARE(h.fake.messages.size(), 1);
      QVERIFY(h.fake.messages[0].text.startsWith("写入完成！"));
    } else {
      QVERIFY(h.fake.messages.isEmpty());
      QCOMPARE(f->progress("进度条1"), 0);
    }
  }

  // At most five errors are listed and the rest counted; errors that are no parse error (ids
  // the pack does not have) let the game go on, so the question does not say that later scripts
  // are skipped.
  void exportQuestionListsFiveErrors() {
    test::Harness h;
    const QString game = h.path("game");
    QVERIFY(QDir().mkpath(game));
    QVERIFY(QFile::copy(TESSAFORM_TEST_DATA "/pack/crafttweaker.log", game + "/crafttweaker.log"));
    PackService::instance().setSnapshot(pack::readPack(game));
    const auto forgetPack = qScopeGuard([] { PackService::instance().reset(); });
    QByteArray script;
    for (int i = 0; i < 7; ++i) script += "recipes.remove(<minecraft:stonee>);\r\n";
    values().exportBuffer = script;
    auto f = test::open("ExportWindow");
    test::type(*f, "编辑框4", h.path("x.zs"));
    h.fake.questionAnswers = {"取消"};
    test::click(*f, "添加一个配方2");
    QCOMPARE(h.fake.questions.size(), 1);
    const QString& text = h.fake.questions[0].text;
    QVERIFY2(text.contains("第 5 行") && !text.contains("第 6 行"), qPrintable(text));
    QVERIFY2(text.contains("还有 2 处"), qPrintable(text));
    QVERIFY(!text.contains("跳过"));
    QVERIFY(!QFileInfo::exists(h.path("x.zs")));
  }

  // The folder check over a small pack: load order by priority then path, #norun listed as not
  // read, the broken file's problem listed, and the files the game skips after it named.
  void folderCheck() {
    test::Harness h;
    const QString scripts = h.path("scripts");
    writeFile(scripts + "/a.zs", "#priority 10\nrecipes.remove(<minecraft:stone>);\n");
    writeFile(scripts + "/b.zs",
              "recipes.remove(<minecraft:dirt>);\nrecipes.remove(<a:b>,,false);\n");
    writeFile(scripts + "/c.zs", "print(\"c\");\n");
    writeFile(scripts + "/sub/d.zs", "print(\"d\");\n");
    writeFile(scripts + "/off.zs", "#norun\nthis is not a script at all (\n");
    writeFile(scripts + "/z.zs", "#priority 20\nprint(\"z\");\n");
    h.fake.folderAnswers = {scripts};
    auto f = test::open("ScriptCheckWindow");
    QCOMPARE(f->text("编辑框1"), QString());
    test::click(*f, "按钮1");
    QCOMPARE(f->text("编辑框1"), scripts);
    test::click(*f, "按钮2");
    QTRY_VERIFY(f->text("编辑框2").contains("共检查"));
    QCOMPARE(f->progress("进度条1"), 100);
    QVERIFY(f->control("按钮2")->isEnabled());
    const QStringList lines = splitLines(f->text("编辑框2"));
    QVERIFY2(lines.size() >= 5, qPrintable(lines.join('\n')));
    QVERIFY2(lines[1].startsWith("[错误] b.zs：第 2 行"), qPrintable(lines[1]));
    QVERIFY(lines[1].contains("两个逗号之间少了一个值"));
    QVERIFY2(f->text("编辑框2").contains("共检查 5 个文件：1 处错误，0 处警告。"),
             qPrintable(lines.join('\n')));
    QVERIFY(f->text("编辑框2").contains(
        "游戏读到 b.zs 的语法错误后会跳过这个文件，以及之后加载的全部 2 个文件："));
    // Skipped in load order: c.zs, then sub/d.zs.
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"    c.zs", "    sub/d.zs"}));
    // The #norun file is listed as one the game does not read, and is no broken file.
    QVERIFY(lines.contains("[不读] off.zs：游戏不会读这个文件：它带有 #norun"));
    QVERIFY(h.fake.messages.isEmpty());
    // The folder is remembered for the next run.
    QCOMPARE(QSettings().value("scriptCheck/folder").toString(), scripts);
    auto again = test::open("ScriptCheckWindow");
    QCOMPARE(again->text("编辑框1"), scripts);
  }

  // The shared fixture folder, the whole report: the problems of every file in load order, then
  // what the game skips after the first parse error.
  void folderCheckReport() {
    test::Harness h;
    const QString folder = QFINDTESTDATA("zenscript/folder");
    QVERIFY(!folder.isEmpty());
    auto f = test::open("ScriptCheckWindow");
    test::type(*f, "编辑框1", folder);
    test::click(*f, "按钮2");
    QTRY_VERIFY(f->text("编辑框2").contains("共检查"));
    QCOMPARE(
        splitLines(f->text("编辑框2")),
        (QStringList{"检查 " + QDir::toNativeSeparators(folder) + " …",
                     "[不读] skipped.zs：游戏不会读这个文件：它带有 #norun",
                     "[错误] sub/broken.zs：第 2 行第 33 列：这里应当是「)」，却是「;」",
                     "[警告] Zeta.zs：第 1 行第 16 列：尖括号里的 id 是空的 (游戏不会读到这个文件)",
                     "共检查 5 个文件：1 处错误，1 处警告。",
                     "游戏读到 sub/broken.zs 的语法错误后会跳过这个文件，以及之后加载的全部 2 "
                     "个文件：",
                     "    Zeta.zs", "    omega.zs"}));
  }

#ifdef Q_OS_UNIX
  // What the folder check cannot read is named, never read and never waited on: a script that
  // is a link to an endless device, a pipe, folders nested too deep. Names that are not UTF-8 or
  // hold a line break are checked and shown escaped, one line each.
  void folderCheckNamesWhatItSkips() {
    test::Harness h;
    const QString scripts = h.path("scripts");
    makeEntries(scripts, {"a.zs=print(1);\n", "dev.zs@/dev/zero", "pipe.zs|",
                          "\xd6\xd0.zs=recipes.remove(<a:b>,,false);\n", "new\nline.zs=x(;\n",
                          "d*70/x.zs=x(;\n"});
    auto f = test::open("ScriptCheckWindow");
    test::type(*f, "编辑框1", scripts);
    test::click(*f, "按钮2");
    QTRY_VERIFY(f->text("编辑框2").contains("共检查"));
    const QStringList lines = splitLines(f->text("编辑框2"));
    removeEntries(scripts);
    QCOMPARE(
        lines.mid(1, 3),
        (QStringList{
            "[错误] " + QString("d/").repeated(64) + "d：文件夹嵌套超过 64 层，里面的脚本没有检查",
            "[错误] dev.zs：无法读取这个文件：这不是普通文件（可能是管道、设备或指向它们"
            "的链接）",
            "[错误] pipe.zs：无法读取这个文件：这不是普通文件（可能是管道、设备或指向它"
            "们的链接）"}));
    QVERIFY2(lines[4].startsWith("[错误] new\\nline.zs：第 1 行第 3 列："), qPrintable(lines[4]));
    QVERIFY2(lines[5].startsWith("[错误] \\xd6\\xd0.zs：第 1 行第 22 列：两个逗号之间少了一个值 "
                                 "(游戏不会读到这个文件)"),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("共检查 3 个文件：5 处错误，0 处警告。"), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains("    \\xd6\\xd0.zs"));
  }
#endif

  // A scripts folder that uses ZenUtils' preprocessors is read as ZenUtils extends the
  // language: its template strings and operators are no errors there.
  void folderCheckReadsZenUtilsScripts() {
    test::Harness h;
    const QString scripts = h.path("zenutils/scripts");
    writeFile(scripts + "/a.zs", "#reloadable\nval n = 2;\nprint(`${n} items`);\n");
    writeFile(scripts + "/b.zs", "val m as string[int]$orderly = {};\nprint(m?.length ?? 0);\n");
    auto f = test::open("ScriptCheckWindow");
    test::type(*f, "编辑框1", scripts);
    test::click(*f, "按钮2");
    QTRY_VERIFY(f->text("编辑框2").contains("共检查"));
    QVERIFY2(f->text("编辑框2").contains("共检查 2 个文件：0 处错误，0 处警告。"),
             qPrintable(f->text("编辑框2")));
  }

  void folderCheckOfAMissingFolder() {
    test::Harness h;
    auto f = test::open("ScriptCheckWindow");
    test::type(*f, "编辑框1", h.path("nowhere"));
    test::click(*f, "按钮2");
    QCOMPARE(h.fake.messages.size(), 1);
    QVERIFY(h.fake.messages[0].text.contains(h.path("nowhere")));
    QCOMPARE(f->text("编辑框2"), QString());
  }

#ifdef Q_OS_UNIX
  // The command line, run in this program on a small folder: what it writes on stdout (one line
  // per problem or note, exactly), what stderr says, and its exit code.
  void commandLine_data() {
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("err");  // pieces of stderr; none: stderr stays empty
    const QByteArray broken = "recipes.remove(<a:b>,,false);\n";
    const QByteArray sound = "print(1);\n";
    const QString comma = ":1:22: error: 两个逗号之间少了一个值";
    QTest::newRow("the files after a parse error: named, their problems marked")
        << QByteArrayList{"s/a.zs=" + broken, "s/b.zs=" + sound, "s/c.zs=" + sound,
                          "s/d.zs=" + broken, "s/e.zs=" + sound, "s/f.zs=" + sound,
                          "s/g.zs=" + sound,  "s/h.zs=" + sound}
        << QByteArrayList{"--check", "s"} << 1
        << "s/a.zs" + comma +
               "\ns/a.zs:1:22: note: 游戏遇到这个语法错误就会跳过之后的 7 个脚本文件：b.zs, c.zs, "
               "d.zs, e.zs, f.zs，还有 2 个\ns/d.zs" +
               comma + " (游戏不会读到这个文件)\n"
        << QStringList{};
    QTest::newRow("a parse error in the last file: no note")
        << QByteArrayList{"s/a.zs=" + sound, "s/z.zs=" + broken} << QByteArrayList{"--check", "s"}
        << 1 << "s/z.zs" + comma + "\n"
        << QStringList{};
    QTest::newRow("#norun in a folder: listed, never the file that stops the game")
        << QByteArrayList{"s/a.zs=#norun\n" + broken, "s/b.zs=" + sound, "s/c.zs=" + broken}
        << QByteArrayList{"--check", "s"} << 1
        << "s/a.zs: note: 游戏不会读这个文件：它带有 #norun\ns/c.zs" + comma + "\n"
        << QStringList{};
    QTest::newRow("#norun by name: checked, its problems as warnings")
        << QByteArrayList{"s/a.zs=  #norun\n" + broken} << QByteArrayList{"--check", "s/a.zs"} << 0
        << "s/a.zs: note: 游戏不会读这个文件：它带有 #norun；下面的问题只作为警告列出\n"
           "s/a.zs:2:22: warning: 两个逗号之间少了一个值\n"
        << QStringList{};
    QTest::newRow("#modloaded with a pack: a missing mod is named")
        << QByteArrayList{"s/a.zs=#modloaded jei tconstruct\n" + broken,
                          "s/b.zs=#modloaded thermal !jei\n" + broken,
                          "s/c.zs=#modloaded jei thermal\n" + sound}
        << QByteArrayList{"--check", "--pack", "game", "s"} << 0
        << "s/a.zs: note: 游戏不会读这个文件：#modloaded 要求的模组 tconstruct 整合包没有加载\n"
           "s/b.zs: note: 游戏不会读这个文件：#modloaded 要求没有模组 jei，整合包却加载了它\n"
        << QStringList{};
    QTest::newRow("#modloaded by name with a pack: checked as warnings")
        << QByteArrayList{"s/a.zs=#modloaded tconstruct\n" + broken}
        << QByteArrayList{"--check", "--pack", "game", "s/a.zs"} << 0
        << "s/a.zs: note: 游戏不会读这个文件：#modloaded 要求的模组 tconstruct "
           "整合包没有加载；下面的问题只作为警告列出\ns/a.zs:2:22: warning: "
           "两个逗号之间少了一个值\n"
        << QStringList{};
    QTest::newRow("#modloaded without a pack: read as any file")
        << QByteArrayList{"s/a.zs=#modloaded tconstruct\n" + broken}
        << QByteArrayList{"--check", "s"} << 1 << "s/a.zs:2:22: error: 两个逗号之间少了一个值\n"
        << QStringList{};
    QTest::newRow("not a .zs file, by name: checked, with a warning")
        << QByteArrayList{"s/notes.txt=" + broken} << QByteArrayList{"--check", "s/notes.txt"} << 1
        << "s/notes.txt: warning: 游戏只加载 .zs 文件，不会读这个文件；仍按脚本检查\ns/notes.txt" +
               comma + "\n"
        << QStringList{};
    QTest::newRow("a folder with no .zs file")
        << QByteArrayList{"s/readme.txt=" + sound, "s/sub/"} << QByteArrayList{"--check", "s"} << 2
        << "" << QStringList{"「s」里没有 .zs 脚本文件"};
    QTest::newRow("a device, a pipe and a dangling link among the scripts: named, never read")
        << QByteArrayList{"s/dev.zs@/dev/zero", "s/pipe.zs|", "s/gone.zs@nowhere.zs",
                          "s/other@/dev/zero", "s/a.zs=" + broken}
        << QByteArrayList{"--check", "s"} << 2 << "s/a.zs" + comma + "\n"
        << QStringList{"「s/dev.zs」：无法读取这个文件：这不是普通文件",
                       "「s/pipe.zs」：无法读取这个文件：这不是普通文件",
                       "「s/gone.zs」：链接指向的文件不存在"};
    QTest::newRow("a link back up the folder: walked once")
        << QByteArrayList{"s/sub/up@..", "s/sub/a.zs=" + broken} << QByteArrayList{"--check", "s"}
        << 2 << "s/sub/a.zs" + comma + "\n"
        << QStringList{"「s/sub/up」：这是指向已经检查过的文件夹的链接，跳过"};
    QTest::newRow("folders nested too deep: reported")
        << QByteArrayList{"s/d*70/x.zs=" + broken, "s/a.zs=" + sound}
        << QByteArrayList{"--check", "s"} << 2 << ""
        << QStringList{"「s/" + QString("d/").repeated(64) + "d」：文件夹嵌套超过 64 层"};
    QTest::newRow("a name that is not UTF-8, in a folder")
        << QByteArrayList{"s/\xd6\xd0.zs=" + broken} << QByteArrayList{"--check", "s"} << 1
        << "s/\\xd6\\xd0.zs" + comma + "\n"
        << QStringList{};
    QTest::newRow("a name that is not UTF-8, by name")
        << QByteArrayList{"s/\xd6\xd0.zs=" + broken} << QByteArrayList{"--check", "s/\xd6\xd0.zs"}
        << 1 << "s/\\xd6\\xd0.zs" + comma + "\n"
        << QStringList{};
    QTest::newRow("a line break in a name: one line per problem")
        << QByteArrayList{"s/new\nline.zs=" + broken} << QByteArrayList{"--check", "s"} << 1
        << "s/new\\nline.zs" + comma + "\n"
        << QStringList{};
    QTest::newRow("a tab and a backslash before t: two names, shown apart")
        << QByteArrayList{"s/a\tb.zs=" + broken, "s/a\\tb.zs=" + broken}
        << QByteArrayList{"--check", "s"} << 1
        << "s/a\\tb.zs" + comma +
               "\ns/a\\tb.zs:1:22: note: 游戏遇到这个语法错误就会跳过之后的 1 "
               "个脚本文件：a\\\\tb.zs\ns/a\\\\tb.zs" +
               comma + " (游戏不会读到这个文件)\n"
        << QStringList{};
    QTest::newRow("a script linked to a file that never ends: not read, the bound named")
        << QByteArrayList{"s/endless.zs@/proc/self/pagemap", "s/a.zs=" + sound}
        << QByteArrayList{"--check", "s"} << 2 << ""
        << QStringList{"「s/endless.zs」：无法读取这个文件：文件超过 64 MB，没有读取"};
    QTest::newRow("a missing path") << QByteArrayList{} << QByteArrayList{"--check", "s/none.zs"}
                                    << 2 << "" << QStringList{"s/none.zs", "没有这个文件或文件夹"};
    QTest::newRow("--version") << QByteArrayList{} << QByteArrayList{"--version"} << 0
                               << "tessaform " TESSAFORM_VERSION "\n"
                               << QStringList{};
    QTest::newRow("an unknown option: the usage")
        << QByteArrayList{} << QByteArrayList{"--chekc", "s"} << 2 << ""
        << QStringList{"「--chekc」", "用法：tessaform --check", "--version"};
    if (::geteuid() != 0) {  // the system's administrator reads everything
      QTest::newRow("a subfolder that cannot be opened")
          << QByteArrayList{"s/a.zs=" + sound, "s/locked/b.zs=" + broken}
          << QByteArrayList{"--check", "s"} << 2 << ""
          << QStringList{"「s/locked」：无法打开这个文件夹：没有权限读取"};
      QTest::newRow("a script that cannot be read")
          << QByteArrayList{"s/a.zs=" + sound, "s/locked.zs=" + broken}
          << QByteArrayList{"--check", "s"} << 2 << ""
          << QStringList{"「s/locked.zs」：无法读取这个文件：没有权限读取"};
    }
  }
  void commandLine() {
    QFETCH(QByteArrayList, entries);
    QFETCH(QByteArrayList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QStringList, err);
    test::Harness h;
    makeEntries(h.path(""), entries);
    for (const QByteArray locked : {QByteArray("/s/locked"), QByteArray("/s/locked.zs")})
      ::chmod(QFile::encodeName(h.path("") + locked).constData(), 0);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(h.path("")));
    QStringList arguments;
    for (const QByteArray& a : args) arguments << pathFromNative(a);
    QString output, errors;
    QTextStream outStream(&output), errStream(&errors);
    const int exitCode = cli::runCheckCommand(arguments, outStream, errStream, &openModsPack);
    outStream.flush();
    errStream.flush();
    QDir::setCurrent(before);
    for (const QByteArray locked : {QByteArray("/s/locked"), QByteArray("/s/locked.zs")})
      ::chmod(QFile::encodeName(h.path("") + locked).constData(), 0755);
    removeEntries(h.path(""));
    QCOMPARE(output, out);
    for (const QString& piece : err) QVERIFY2(errors.contains(piece), qPrintable(errors));
    if (err.isEmpty()) QCOMPARE(errors, QString());
    QCOMPARE(exitCode, code);
  }

  // The program itself, with no window system at all: the version, the usage for an unknown
  // option, and a name that is not UTF-8 given on the real command line.
  void commandLineWithoutADisplay_data() {
    QTest::addColumn<QString>("shell");  // run in a folder holding "\xd6\xd0.zs"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--version") << "\"$0\" --version" << 0 << "tessaform " TESSAFORM_VERSION "\n"
                               << "";
    QTest::newRow("an unknown option") << "\"$0\" --bogus" << 2 << ""
                                       << "Usage: tessaform --check";
    QTest::newRow("a name that is not UTF-8")
        << "\"$0\" --check \"$(printf '\\326\\320.zs')\"" << 1 << "\\xd6\\xd0.zs:1:11: error: "
        << "";
  }
  void commandLineWithoutADisplay() {
    QFETCH(QString, shell);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    test::Harness h;
    makeEntries(h.path(""), {"\xd6\xd0.zs=print(1) +;\n"});
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
      env.remove(name);
    env.insert("LC_ALL", "en_US.UTF-8");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(h.path(""));
    p.start("/bin/sh", {"-c", shell, TESSAFORM_BINARY});
    QVERIFY(p.waitForFinished(60000));
    removeEntries(h.path(""));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), code);
    const QString stdoutText = QString::fromUtf8(p.readAllStandardOutput());
    const QString stderrText = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(out.isEmpty() ? stdoutText.isEmpty() : stdoutText.startsWith(out),
             qPrintable(stdoutText));
    QVERIFY2(err.isEmpty() ? stderrText.isEmpty() : stderrText.contains(err),
             qPrintable(stderrText));
  }
#endif

  void mainWindowOpensTheFolderCheck() {
    test::Harness h;
    auto f = test::open("MainWindow");
    QCOMPARE(f->control("检查脚本")->geometry(), QRect(448, 88, 96, 40));
    QCOMPARE(f->text("检查脚本"), QString("检查脚本"));
    test::click(*f, "检查脚本");
    QCOMPARE(h.fake.opened, QStringList{"ScriptCheckWindow"});
  }

  // The fusion window writes JSON: a middle record and an end record from sound values, finished
  // and exported, are a JSON file, written without a question.
  void fusionWritesSoundJson() {
    test::Harness h;
    auto f = test::open("FusionRecipeWindow");
    test::type(*f, "编辑框1", "minecraft:ice");
    test::type(*f, "编辑框2", "minecraft:diamond");
    test::type(*f, "编辑框3", "minecraft:nether_star");
    qobject_cast<QComboBox*>(f->control("组合框1"))->setCurrentIndex(1);
    for (const char* place : {"中间", "结尾"}) {
      f->setText("组合框2", place);
      for (const char* button : {"修改工作台配方12", "修改工作台配方5", "修改工作台配方1",
                                 "修改工作台配方2", "修改工作台配方3", "修改工作台配方4"})
        test::click(*f, button);
    }
    QString exported;
    h.fake.whenOpened["JsonExportWindow"] = [&](FormWindow& json) {
      exported = fromBytes(values().exportBuffer);
      test::type(json, "编辑框4", h.path("CustomFusionRecipes.json"));
      test::click(json, "添加一个配方2");
    };
    test::click(*f, "修改工作台配方8");
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(exported.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError,
             qPrintable(error.errorString() + "\n" + exported));
    QCOMPARE(json.array().size(), 2);
    QVERIFY(h.fake.questions.isEmpty());
    QCOMPARE(readWholeFile(h.path("CustomFusionRecipes.json")), toBytes(exported));
  }

  // Every generator window, every box filled with a sound value of its kind and every button
  // pressed: the whole script the window collected is one the game reads without an error.
  void everyWindowWritesSoundScripts_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : registeredWindows())
      if (!kNotGenerators.contains(window)) QTest::newRow(qPrintable(window)) << window;
  }
  void everyWindowWritesSoundScripts() {
    QFETCH(QString, window);
    test::Harness h;
    auto f = test::open(window);
    QStringList scriptBoxes;
    for (const ControlDeclaration& c : f->declaration().controls) {
      if (!onScreen(*f, c)) continue;
      if (c.kind == ControlKind::Edit) test::type(*f, c.name, soundValue(window, c.name, c.text));
      if (c.kind == ControlKind::Combo || c.kind == ControlKind::ComboList) {
        auto* combo = static_cast<QComboBox*>(f->control(c.name));
        if (combo->count() > 0)
          combo->setCurrentIndex(0);
        else
          test::type(*f, c.name, soundValue(window, c.name, c.text));
      }
      if (c.kind == ControlKind::Memo && (c.options & kScript)) scriptBoxes.append(c.name);
    }
    for (const ControlDeclaration& c : f->declaration().controls)
      if (c.kind == ControlKind::Button && onScreen(*f, c) && !c.text.isEmpty())
        test::click(*f, c.name);
    QString script;
    for (const QString& box : scriptBoxes) script += f->text(box);
    script += values().mekanismScript;
    QVERIFY2(!script.isEmpty(), "the window wrote nothing");
    const check::CheckResult result = check::checkText(script);
    QStringList problems;
    for (const check::Problem& p : result.problems)
      if (p.severity == check::Severity::Error)
        problems.append(check::describe(p) + "\n" + check::excerpt(p, script));
    QVERIFY2(problems.isEmpty(), qPrintable(window + ":\n" + problems.join("\n")));
  }
};

QTEST_MAIN(ScriptChecks)
#include "test_scriptchecks.moc"
