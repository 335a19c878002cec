#include "check/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "check/checker.h"
#include "check/compiler.h"
#include "forms/files.h"
#include "system/process.h"

namespace tf::cli {

using namespace tf::check;

namespace {

// The options the command line knows. A new option is one more row here; its value (when it
// takes one) is then in Arguments::values under its name.
struct OptionSpec {
  const char* name;  // without the leading "--"
  const char* shortName;
  bool takesValue;
};
constexpr OptionSpec kOptions[] = {
    {"check", nullptr, false},   {"dialect", nullptr, true},  {"format", nullptr, true},
    {"help", "h", false},        {"lsp", nullptr, false},     {"pack", nullptr, true},
    {"preview", nullptr, false}, {"version", nullptr, false},
};

// The window system's own options (Qt's), which open the windows as before: the command line
// leaves them alone.
struct WindowOption {
  const char* name;  // without the leading "-" or "--"
  bool takesValue;
};
constexpr WindowOption kWindowOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"style", true},
    {"stylesheet", true},    {"name", true},
    {"title", true},         {"reverse", false},
    {"widgetcount", false},  {"nograb", false},
    {"dograb", false},       {"testability", false},
};

struct Arguments {
  QMap<QString, QString> values;  // every option given, by name ("" when it takes no value)
  QStringList paths;
  QString error;
  bool has(const char* name) const { return values.contains(QLatin1String(name)); }
};

const OptionSpec* findOption(const QString& arg) {
  for (const OptionSpec& o : kOptions) {
    if (arg == QLatin1String("--") + QLatin1String(o.name)) return &o;
    if (o.shortName && arg == QLatin1String("-") + QLatin1String(o.shortName)) return &o;
  }
  return nullptr;
}

Arguments parseArguments(const QStringList& args) {
  Arguments a;
  bool onlyPaths = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    QString arg = args[i];
    if (onlyPaths || !arg.startsWith(u'-') || arg == QLatin1String("-")) {
      a.paths << arg;
      continue;
    }
    if (arg == QLatin1String("--")) {
      onlyPaths = true;
      continue;
    }
    QString value;
    bool hasValue = false;
    if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(QLatin1String("--")) && eq > 0) {
      value = arg.mid(eq + 1);
      arg.truncate(eq);
      hasValue = true;
    }
    const OptionSpec* option = findOption(arg);
    if (!option) {
      a.error = QCoreApplication::translate("CommandLine", "不认识的选项「%1」").arg(args[i]);
      return a;
    }
    if (option->takesValue && !hasValue) {
      if (i + 1 >= args.size()) {
        a.error = QCoreApplication::translate("CommandLine", "选项「%1」后面少了值").arg(arg);
        return a;
      }
      value = args[++i];
    } else if (!option->takesValue && hasValue) {
      a.error = QCoreApplication::translate("CommandLine", "选项「%1」不带值").arg(arg);
      return a;
    }
    a.values.insert(QLatin1String(option->name), value);
  }
  return a;
}

QString usage() {
  return QCoreApplication::translate(
             "CommandLine",
             "用法：tessaform --check [--pack 游戏文件夹] [--dialect zenutils|stock] [--format "
             "格式] "
             "路径...\n"
             "      tessaform --preview --pack 游戏文件夹 [--format 格式] 文件...\n"
             "\n"
             "按游戏读取脚本的方式检查 ZenScript 脚本（.zs），不需要图形界面。\n"
             "路径可以是文件或文件夹；文件夹里的脚本按游戏的加载顺序检查：先按 #priority\n"
             "从高到低，再按相对路径（不分大小写）。游戏不读的文件（带 #norun 的；有 --pack 时\n"
             "还有 #modloaded 的模组没有加载的）只列出一行 note:。\n"
             "\n"
             "每个问题输出一行：路径:行:列: error: 说明（或 warning:、info: 说明）。\n"
             "第一个有语法错误的文件后面还有一行 note:，说明游戏因此会跳过之后的哪些脚本文件；\n"
             "这些文件的问题后面标着「(游戏不会读到这个文件)」。\n"
             "\n"
             "选项：\n"
             "  --check 路径...   检查这些文件和文件夹\n"
             "  --pack 游戏文件夹  同时按这个整合包的 id 列表检查 <...> 里的 "
             "id；日志里有配方列表时，\n"
             "                    "
             "还会说出游戏还没运行过的行会删除哪些配方、和哪个配方用同一个摆法等\n"
             "  --preview 文件... 把这些文件的每一行都当作新行，预告它们对整合包配方的影响（要 "
             "--pack）\n"
             "  --format 格式     text（默认，一行一个问题）、json（一个 JSON 数组）或\n"
             "                    github（::error file=…,line=…::说明，CI "
             "会把它显示在改动的行上）\n"
             "  --dialect zenutils 按装了 ZenUtils "
             "的游戏检查（stock：按没装的）；不给时按整合包和脚本判断\n"
             "  -h, --help        显示这段说明\n"
             "  --version         显示版本号\n"
             "\n"
             "退出码：0 没有错误（警告和提示不算）；1 脚本里有错误；2 有路径读不了或参数不对。\n"
             "不带 --check 时照常打开程序窗口。\n") +
         QCoreApplication::translate(
             "CommandLine",
             "\n"
             "tessaform --lsp 作为编辑器的语言服务器运行（LSP，经由标准输入输出）。\n");
}

// What the check writes for one file: the files of a folder in the game's load order, or one
// file given by name.
struct Target {
  QString shown;  // as the output names it
  QString path;
  QString relative;  // in its scripts folder; empty for a file given by name
  QString notRead;   // why the game does not read it; empty when it does
  // How to read it; none: as the file itself shows (ZenUtils' preprocessors, or stock).
  std::optional<check::Dialect> dialect;
};

enum class Level { Error, Warning, Info, Note };

enum class Format { Text, Json, Github };

const char* levelName(Level level) {
  switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Info: return "info";
    case Level::Note: return "note";
  }
  return "error";
}

Level levelOf(Severity s) {
  switch (s) {
    case Severity::Error: return Level::Error;
    case Severity::Warning: return Level::Warning;
    case Severity::Info: return Level::Info;
  }
  return Level::Error;
}

// A value of a GitHub workflow command: its data, or (property) a property's value.
QString githubEscaped(QString s, bool property) {
  s.replace(u'%', QStringLiteral("%25")).replace(u'\r', QStringLiteral("%0D"));
  s.replace(u'\n', QStringLiteral("%0A"));
  if (property) s.replace(u':', QStringLiteral("%3A")).replace(u',', QStringLiteral("%2C"));
  return s;
}

// Where the check's lines go, in the format asked for: text and GitHub annotations are written
// line by line, JSON is gathered into one array written at the end.
struct Output {
  QTextStream& out;
  Format format = Format::Text;
  QJsonArray json;
};

// One line of the check's output: "PATH:LINE:COLUMN: error: TEXT", or "PATH: note: TEXT" for
// what concerns the whole file (line 0). Every line written to out goes through here, with the
// path escaped so that every line stays one line. problem: the problem the line tells of, whose
// kind and arguments JSON carries too.
void printLine(Output& o, const QString& path, int line, int column, Level level,
               const QString& text, const Problem* problem = nullptr) {
  const QString shown = shownPath(path);
  if (o.format == Format::Json) {
    QJsonObject j{{QStringLiteral("path"), shown},
                  {QStringLiteral("line"), line},
                  {QStringLiteral("column"), column},
                  {QStringLiteral("severity"), QLatin1String(levelName(level))},
                  {QStringLiteral("message"), text}};
    if (problem) {
      const Problem& p = *problem;
      j.insert(QStringLiteral("kind"), p.kind);
      j.insert(QStringLiteral("args"), QJsonArray::fromStringList(p.args));
      if (p.kind == QLatin1String("removes")) {
        j.insert(QStringLiteral("count"), p.args.value(1).toInt());
        j.insert(QStringLiteral("recipes"), QJsonArray::fromStringList(p.args.mid(2)));
      } else if (p.kind == QLatin1String("removes-nothing")) {
        j.insert(QStringLiteral("count"), 0);
        j.insert(QStringLiteral("recipes"), QJsonArray());
      } else if (p.kind == QLatin1String("recipe-conflict")) {
        j.insert(QStringLiteral("with"), p.args.value(1));
      }
    }
    o.json.append(j);
    return;
  }
  if (o.format == Format::Github) {
    const char* command = level == Level::Error     ? "error"
                          : level == Level::Warning ? "warning"
                                                    : "notice";
    o.out << "::" << command << " file=" << githubEscaped(shown, true);
    if (line > 0) o.out << ",line=" << line << ",col=" << column;
    o.out << "::" << githubEscaped(text, false) << '\n';
    return;
  }
  o.out << shown;
  if (line > 0) o.out << ':' << line << ':' << column;
  o.out << ": " << levelName(level) << ": " << text << '\n';
}

void complain(QTextStream& err, const QString& text) { err << "tessaform: " << text << '\n'; }

QString cannotRead(const QString& path, const QString& reason) {
  return QCoreApplication::translate("CommandLine", "读不了「%1」：%2")
      .arg(shownPath(path), reason);
}

// The note on the first parse error of a folder: the files the game then skips, the first few
// by name.
QString skippedNote(const QStringList& skipped) {
  constexpr qsizetype kNamed = 5;
  QStringList names;
  for (qsizetype i = 0; i < skipped.size() && i < kNamed; ++i) names << shownPath(skipped[i]);
  QString list = names.join(QStringLiteral(", "));
  if (skipped.size() > kNamed)
    list = QCoreApplication::translate("CommandLine", "%1，还有 %2 个")
               .arg(list, QString::number(skipped.size() - kNamed));
  return QCoreApplication::translate("CommandLine",
                                     "游戏遇到这个语法错误就会跳过之后的 %1 个脚本文件：%2")
      .arg(QString::number(skipped.size()), list);
}

// One file to report on: its target, and (when it was read) its text and problems.
struct Checked {
  const Target* target = nullptr;
  bool read = false;
  QString text;
  CheckResult result;
  QString ignored;  // why the game ignores a file given by name; its problems are warnings
};

// Reads and checks the files of one folder (in load order) or one file given by name; false
// when a file could not be read.
// What the pack's own scripts folder declares for a file named alone: the globals of the files
// the game loads before it (all of them for a file outside the folder), as a folder's check
// feeds them.
void packContext(const QString& game, const Target& t, const BracketResolver* resolver,
                 const PackConfig& config, ScriptContext& context) {
  const QString scripts = QDir::cleanPath(QDir(game + QStringLiteral("/scripts")).absolutePath());
  const QString self = QDir::cleanPath(QFileInfo(t.path).absoluteFilePath());
  if (pathKind(scripts) != PathKind::Folder) return;
  const std::vector<ScriptFile> files = walkScriptsFolder(scripts, resolver, {}, config).files;
  for (const ScriptFile& f : files) context.addScriptFile(f.relative);
  for (const ScriptFile& f : files) {
    if (QDir::cleanPath(f.path) == self) break;
    if (!f.notRead.isEmpty()) continue;
    QByteArray bytes;
    if (!readRegularFile(f.path, bytes).isEmpty()) continue;
    const FileDeclarations d =
        readDeclarations(decodeAsTheGame(bytes), t.dialect.value_or(Dialect::Stock));
    if (!d.compiled) break;  // the game compiles nothing after it
    context.addFile(f.relative, d);
  }
  context.beginFile(QDir(scripts).relativeFilePath(self));
}

bool checkTargets(const std::vector<Target>& targets, const BracketResolver* resolver,
                  const QString& game, const PackConfig& config, QTextStream& err,
                  std::vector<Checked>& checked) {
  bool allRead = true;
  // What a folder's files declare for the later ones (its globals), fed in load order; a file
  // named alone is checked with the pack's scripts folder when a pack is given, else alone.
  ScriptContext folder(true);
  folder.setCrossLoaderAccess(config.crossLoaderAccess);
  for (const Target& t : targets)
    if (!t.relative.isEmpty()) folder.addScriptFile(t.relative);
  for (const Target& t : targets) {
    Checked& c = checked.emplace_back();
    c.target = &t;
    const bool byName = t.relative.isEmpty();
    if (!byName && !t.notRead.isEmpty()) continue;
    QByteArray bytes;
    const QString failure = readRegularFile(t.path, bytes);
    if (!failure.isEmpty()) {
      complain(err, cannotRead(t.shown, failure));
      allRead = false;
      checked.pop_back();
      continue;
    }
    c.read = true;
    c.text = decodeAsTheGame(bytes);
    ScriptContext* context = byName ? nullptr : &folder;
    if (context) context->beginFile(t.relative);
    ScriptContext ofThePack(true);
    if (byName && !game.isEmpty()) {
      ofThePack.setCrossLoaderAccess(config.crossLoaderAccess);
      packContext(game, t, resolver, config, ofThePack);
      context = &ofThePack;
    }
    c.result = checkBytes(bytes, resolver, t.dialect.value_or(Dialect::Stock), context);
    // A file named alone that uses ZenUtils' preprocessors is written for it (a folder's files
    // always have their dialect, so the context is never fed twice).
    if (!t.dialect && !c.result.facts.zenUtilsPreprocessors.isEmpty())
      c.result = checkBytes(bytes, resolver, Dialect::ZenUtils);
    // A file given by name that the game ignores is still checked, its problems as warnings.
    if (byName) c.ignored = whyNotRead(c.result.facts, resolver, config);
  }
  return allRead;
}

// Adds what the lines will do to the pack's recipes to the problems of the files the game reads,
// judged across the files of every group in order; what belongs to no line goes to pack.
void addEffects(const EffectsAnalyser& effects, std::vector<std::vector<Checked>>& groups,
                bool preview, QTextStream& err, EffectsAnalyser::Found& pack) {
  std::vector<EffectsAnalyser::File> files;
  std::vector<Checked*> of;
  for (std::vector<Checked>& group : groups) {
    bool stopped = false;  // a parse error stops every later file of the folder
    for (Checked& c : group) {
      if (!c.read || !c.ignored.isEmpty()) continue;
      const bool parseError = c.result.hasParseError();
      files.push_back({c.target->shown, c.target->path, c.text, !stopped && !parseError});
      of.push_back(&c);
      if (!c.target->relative.isEmpty()) stopped = stopped || parseError;
    }
  }
  if (files.empty()) return;
  EffectsAnalyser::Found found = effects.analyse(files, preview, err);
  for (size_t i = 0; i < of.size() && i < found.files.size(); ++i)
    addFindings(of[i]->result.problems, std::move(found.files[i]));
  pack.packPath = found.packPath;
  pack.pack = std::move(found.pack);
}

// Prints the problems of one group's files. anyError turns true at the first error-level
// problem of a file the game reads.
void printGroup(const std::vector<Checked>& group, Output& o, bool& anyError) {
  bool skipping = false;  // past the first parse error of the folder
  for (size_t i = 0; i < group.size(); ++i) {
    const Checked& c = group[i];
    const Target& t = *c.target;
    const bool byName = t.relative.isEmpty();
    if (!c.read) {
      printLine(
          o, t.shown, 0, 0, Level::Note,
          QCoreApplication::translate("CommandLine", "游戏不会读这个文件：%1").arg(t.notRead));
      continue;
    }
    if (byName && !t.path.endsWith(QLatin1String(".zs")))
      printLine(o, t.shown, 0, 0, Level::Warning,
                QCoreApplication::translate("CommandLine",
                                            "游戏只加载 .zs 文件，不会读这个文件；仍按脚本检查"));
    if (!c.ignored.isEmpty())
      printLine(o, t.shown, 0, 0, Level::Note,
                QCoreApplication::translate("CommandLine",
                                            "游戏不会读这个文件：%1；下面的问题只作为警告列出")
                    .arg(c.ignored));
    const QString mark = skipping
                             ? QStringLiteral(" ") + QCoreApplication::translate(
                                                         "CommandLine", "(游戏不会读到这个文件)")
                             : QString();
    for (const Problem& p : c.result.problems) {
      Level level = levelOf(p.severity);
      if (level == Level::Error && !c.ignored.isEmpty()) level = Level::Warning;
      anyError = anyError || level == Level::Error;
      printLine(o, t.shown, p.line, p.column, level, describeWhat(p) + mark, &p);
      if (p.parseError && !byName && !skipping) {
        QStringList skipped;
        for (size_t k = i + 1; k < group.size(); ++k)
          if (group[k].target->notRead.isEmpty()) skipped << group[k].target->relative;
        if (!skipped.isEmpty())
          printLine(o, t.shown, p.line, p.column, Level::Note, skippedNote(skipped));
      }
    }
    if (!byName && c.result.hasParseError()) skipping = true;
  }
}

}  // namespace

bool isCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--") break;
    if (!arg.startsWith('-') || arg == "-") continue;
    // Any option but the window system's own is the command line's, known or not: an unknown
    // one gets the usage, without a display.
    QByteArray name = arg.mid(arg.startsWith("--") ? 2 : 1);
    const qsizetype eq = name.indexOf('=');
    const bool valueAttached = eq >= 0;
    if (valueAttached) name.truncate(eq);
    const auto window = std::find_if(std::begin(kWindowOptions), std::end(kWindowOptions),
                                     [&](const WindowOption& o) { return name == o.name; });
    if (window == std::end(kWindowOptions)) return true;
    if (window->takesValue && !valueAttached) ++i;
  }
  return false;
}

int runCommandLine(int argc, char** argv, const PackOpener& openPack,
                   const std::function<void()>& useLanguage,
                   const std::function<int()>& serveLanguage) {
  // The arguments as the system gave them: a path whose name is not UTF-8 still opens.
  const QStringList args = sys::commandLineArguments(argc, argv);
  sys::useUtf8Console();
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("tessaform"));
  QCoreApplication::setApplicationName(QStringLiteral("tessaform"));
  if (useLanguage) useLanguage();
  QTextStream out(stdout);
  QTextStream err(stderr);
  // "--lsp" alone: the language server owns standard input and output until its client leaves.
  if (const Arguments a = parseArguments(args); a.error.isEmpty() && a.has("lsp")) {
    if (a.values.size() == 1 && a.paths.isEmpty() && serveLanguage) return serveLanguage();
    err << "tessaform: " << QCoreApplication::translate("CommandLine", "--lsp 不带其他选项或路径")
        << '\n';
    return 2;
  }
  const int code = runCheckCommand(args, out, err, openPack);
  out.flush();
  err.flush();
  return code;
}

int runCheckCommand(const QStringList& args, QTextStream& out, QTextStream& err,
                    const PackOpener& openPack) {
  const Arguments a = parseArguments(args);
  if (!a.error.isEmpty()) {
    complain(err, a.error);
    err << '\n' << usage();
    return 2;
  }
  if (a.has("help")) {
    out << usage();
    return 0;
  }
  if (a.has("version")) {
    out << "tessaform " << TESSAFORM_VERSION << '\n';
    return 0;
  }
  const bool preview = a.has("preview");
  if (!a.has("check") && !preview) {
    complain(err, QCoreApplication::translate("CommandLine", "要检查脚本请用 --check 路径..."));
    return 2;
  }
  if (preview && !a.has("pack")) {
    complain(err,
             QCoreApplication::translate("CommandLine", "--preview 要和 --pack 游戏文件夹 一起用"));
    return 2;
  }
  Format format = Format::Text;
  if (a.has("format")) {
    const QString f = a.values.value(QStringLiteral("format"));
    if (f == QLatin1String("json")) {
      format = Format::Json;
    } else if (f == QLatin1String("github")) {
      format = Format::Github;
    } else if (f != QLatin1String("text")) {
      complain(err, QCoreApplication::translate("CommandLine",
                                                "不认识的格式「%1」：可以是 text、json 或 github")
                        .arg(f));
      return 2;
    }
  }
  if (a.paths.isEmpty()) {
    complain(err,
             QCoreApplication::translate("CommandLine", "--check 后面少了要检查的文件或文件夹"));
    return 2;
  }

  std::unique_ptr<BracketResolver> resolver;
  if (a.has("pack")) {
    if (!openPack) {
      complain(err, QCoreApplication::translate("CommandLine", "这个程序不能读整合包"));
      return 2;
    }
    resolver = openPack(a.values.value(QStringLiteral("pack")), err);
    if (!resolver) return 2;
  }

  // The dialect: as asked, or ZenUtils when the pack or the scripts show that the game has it.
  std::optional<Dialect> dialect;
  if (a.has("dialect")) {
    const QString name = a.values.value(QStringLiteral("dialect")).toLower();
    if (name == QLatin1String("zenutils")) {
      dialect = Dialect::ZenUtils;
    } else if (name == QLatin1String("stock")) {
      dialect = Dialect::Stock;
    } else {
      err << "tessaform: "
          << QCoreApplication::translate("CommandLine",
                                         "不认识的方言「%1」：可以用 zenutils 或 stock")
                 .arg(a.values.value(QStringLiteral("dialect")))
          << '\n';
      return 2;
    }
  } else if (a.has("pack")) {
    const QString game = a.values.value(QStringLiteral("pack"));
    if (detectDialect(game, game + QStringLiteral("/scripts"), resolver.get()) == Dialect::ZenUtils)
      dialect = Dialect::ZenUtils;
  }
  // How the pack's scripts load (ZenUtils' and Packmode's settings in its config/).
  const QString game = a.has("pack") ? a.values.value(QStringLiteral("pack")) : QString();
  const PackConfig config = readPackConfig(game);

  bool unreadable = false;
  // One group per path: a folder's files are one load order; a file given by name stands alone.
  std::vector<std::vector<Target>> groups;
  for (const QString& path : a.paths) {
    int error = 0;
    switch (pathKind(path, &error)) {
      case PathKind::Folder: {
        const QString base = path.endsWith(u'/') ? path : path + u'/';
        const ScriptFolder folder = walkScriptsFolder(path, resolver.get(), {}, config);
        const std::optional<Dialect> folderDialect =
            dialect ? dialect : std::optional<Dialect>(detectDialect({}, folder.files));
        for (const WalkProblem& p : folder.problems) {
          complain(err,
                   QCoreApplication::translate("CommandLine", "「%1」：%2")
                       .arg(shownPath(p.relative == QLatin1String(".") ? path : base + p.relative),
                            p.reason));
          unreadable = true;
        }
        if (folder.files.empty()) {
          complain(err, QCoreApplication::translate("CommandLine", "「%1」里没有 .zs 脚本文件")
                            .arg(shownPath(path)));
          unreadable = true;
        }
        std::vector<Target>& group = groups.emplace_back();
        for (const ScriptFile& f : folder.files)
          group.push_back({base + f.relative, f.path, f.relative, f.notRead, folderDialect});
        break;
      }
      case PathKind::File: groups.push_back({{path, path, QString(), QString(), dialect}}); break;
      case PathKind::Other:
        // A pipe or a device: reading it could block or never end.
        complain(err, cannotRead(path, QCoreApplication::translate(
                                           "CommandLine", "这不是普通文件，也不是文件夹")));
        unreadable = true;
        break;
      case PathKind::Missing:
        complain(err, cannotRead(path, QCoreApplication::translate("CommandLine",
                                                                   "没有这个文件或文件夹")));
        unreadable = true;
        break;
      case PathKind::Unreachable:
        complain(err, cannotRead(path, readFailureReason(error)));
        unreadable = true;
        break;
    }
  }

  // Every file is read and checked first: what the lines do is judged across files.
  std::vector<std::vector<Checked>> checked;
  for (const std::vector<Target>& group : groups)
    if (!checkTargets(group, resolver.get(), game, config, err, checked.emplace_back()))
      unreadable = true;
  EffectsAnalyser::Found ofThePack;
  if (const auto* effects = dynamic_cast<const EffectsAnalyser*>(resolver.get()))
    addEffects(*effects, checked, preview, err, ofThePack);

  bool anyError = false;
  Output o{out, format, {}};
  for (const std::vector<Checked>& group : checked) printGroup(group, o, anyError);
  // What the pack's lists and log show of no script line: information and warnings only.
  for (const Problem& p : ofThePack.pack)
    printLine(o, ofThePack.packPath, 0, 0, levelOf(p.severity), describeWhat(p), &p);
  if (format == Format::Json) out << QJsonDocument(o.json).toJson(QJsonDocument::Compact) << '\n';
  if (unreadable) return 2;
  return anyError ? 1 : 0;
}

}  // namespace tf::cli
