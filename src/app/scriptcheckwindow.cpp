// ScriptCheckWindow: checks every script of a pack's `scripts` folder in the order the game
// loads them, lists the problems by file and line, and says which files the game skips after the
// first parse error. The files are read and checked on a worker thread, so that a large folder
// shows its progress and the window keeps answering.

#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QPromise>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

#include "check/checker.h"
#include "check/compiler.h"
#include "effects/findings.h"
#include "forms/files.h"
#include "forms/text.h"
#include "ui/formwindow.h"
#include "ui/packservice.h"
#include "ui/platform.h"
#include "ui/registry.h"

namespace tf {
namespace {

const char* const kFolderKey = "scriptCheck/folder";
// Files named after the first parse error; the rest are counted.
constexpr qsizetype kSkippedListed = 50;

const FormDeclaration& scriptCheckForm() {
  static const FormDeclaration declaration{
      "ScriptCheckWindow",
      "检查脚本",
      720,
      520,
      {
          label("标签1", "游戏的 scripts 文件夹", 8, 8, 272, 24),
          edit("编辑框1", "", 8, 32, 592, 32).enterPresses("按钮2"),
          button("按钮1", "选择文件夹", 608, 32, 104, 32),
          button("按钮2", "开始检查", 8, 72, 104, 32),
          progress("进度条1", 120, 80, 592, 16),
          label("标签2", "按游戏的加载顺序列出每个文件的问题↓", 8, 112, 704, 24),
          memo("编辑框2", "", 8, 136, 704, 352, kScrollV | kScrollH | kReport),
      }};
  return declaration;
}

// One checked file, or something of the folder that could not be checked, as the worker
// hands it over.
struct FileReport {
  QString relative;
  std::vector<check::Problem> problems;
  bool parseError = false;
  QString unreadable;   // why the file could not be read; empty when it was read
  QString walkProblem;  // why a part of the folder was not taken (no file, unreadable, too deep)
  QString notRead;      // why the game does not read this file at all
  // The last report: what belongs to no file (the pack's own recipes, the log's words), and how
  // many files the last start ran as an unknown text.
  bool pack = false;
  int unknown = 0;
};

void checkFolder(QPromise<FileReport>& promise, const QString& folder, const QString& gameFolder,
                 const std::shared_ptr<const check::BracketResolver>& resolver,
                 const pack::SnapshotPtr& pack) {
  const std::function<bool()> stop = [&promise] { return promise.isCanceled(); };
  // How the pack's scripts load: its config/ (ZenUtils' cross-loader access, Packmode's mode).
  const check::PackConfig config = check::readPackConfig(gameFolder);
  const check::ScriptFolder found = check::walkScriptsFolder(folder, resolver.get(), stop, config);
  // Read as ZenUtils extends the language when the pack or the scripts show that it is there.
  const check::Dialect dialect = check::detectDialect(gameFolder, found.files, resolver.get());
  promise.setProgressRange(0, int(found.files.size()));
  for (const check::WalkProblem& p : found.problems) {
    FileReport report;
    report.relative = p.relative;
    report.walkProblem = p.reason;
    promise.addResult(std::move(report));
  }
  int done = 0;
  // Every file is checked first: what the lines do to the pack's recipes is judged across
  // files, in load order.
  std::vector<FileReport> reports;
  std::vector<effects::ScriptInput> inputs;
  QStringList relative;
  bool stopped = false;  // a parse error stops every later file
  // What the files declare for the later ones (their globals), in load order.
  check::ScriptContext context(true);
  context.setCrossLoaderAccess(config.crossLoaderAccess);
  for (const check::ScriptFile& file : found.files) context.addScriptFile(file.relative);
  for (const check::ScriptFile& file : found.files) {
    if (promise.isCanceled()) return;
    FileReport report;
    report.relative = file.relative;
    report.notRead = file.notRead;
    QString text;
    if (file.notRead.isEmpty()) {
      QByteArray bytes;
      report.unreadable = readRegularFile(file.path, bytes, stop);
      if (report.unreadable.isEmpty()) {
        context.beginFile(file.relative);
        check::CheckResult result = check::checkBytes(bytes, resolver.get(), dialect, &context);
        report.parseError = result.hasParseError();
        report.problems = std::move(result.problems);
        if (pack) text = check::decodeAsTheGame(bytes);
      }
    }
    // A file the game does not read does nothing to the recipes.
    const bool read = file.notRead.isEmpty() && report.unreadable.isEmpty();
    inputs.push_back(
        effects::ScriptInput{file.relative, text, !stopped && read && !report.parseError});
    stopped = stopped || report.parseError;
    // As the log names the scripts: relative to the pack's scripts folder.
    relative.append(pack ? QDir(pack->scriptsFolder()).relativeFilePath(file.path) : file.relative);
    reports.push_back(std::move(report));
    promise.setProgressValue(++done);
  }
  FileReport whole;
  whole.pack = true;
  if (pack && !promise.isCanceled()) {
    effects::FolderAnalysis effectsFound =
        effects::analyseFolder(*pack, std::move(inputs), relative, false);
    whole.problems = std::move(effectsFound.packProblems);
    whole.unknown = effectsFound.unknown;
    for (size_t i = 0; i < reports.size() && i < effectsFound.problems.size(); ++i) {
      if (!reports[i].notRead.isEmpty()) continue;
      check::addFindings(reports[i].problems, std::move(effectsFound.problems[i]));
    }
  }
  for (FileReport& report : reports) promise.addResult(std::move(report));
  promise.addResult(std::move(whole));
}

// A check in progress and what it has found so far. A child of its window: closing the window
// cancels the check.
class FolderCheck : public QObject {
 public:
  FolderCheck(FormWindow& f, const QString& folder) : QObject(&f), f_(f) {
    connect(&watcher_, &QFutureWatcher<FileReport>::resultReadyAt, this,
            [this](int index) { show(watcher_.resultAt(index)); });
    connect(&watcher_, &QFutureWatcher<FileReport>::progressValueChanged, this, [this](int value) {
      const int total = watcher_.progressMaximum();
      f_.setProgress("进度条1", total > 0 ? int(qint64(value) * 100 / total) : 100);
    });
    connect(&watcher_, &QFutureWatcher<FileReport>::finished, this, [this] { finish(); });
    watcher_.setFuture(QtConcurrent::run(&checkFolder, folder, PackService::instance().folder(),
                                         PackService::instance().resolver(),
                                         PackService::instance().snapshot()));
  }
  ~FolderCheck() override {
    watcher_.disconnect(this);
    watcher_.cancel();
  }

 private:
  void show(const FileReport& report) {
    if (report.pack) {
      showPack(report);
      return;
    }
    const QString name = shownPath(report.relative);
    if (!report.walkProblem.isEmpty()) {
      ++errors_;
      f_.append("编辑框2", toCrLf(QCoreApplication::translate("ScriptCheckWindow", "[错误] %1：%2")
                                      .arg(name, report.walkProblem) +
                                  u'\n'));
      return;
    }
    if (!report.notRead.isEmpty()) {
      f_.append("编辑框2", toCrLf(QCoreApplication::translate("ScriptCheckWindow",
                                                              "[不读] %1：游戏不会读这个文件：%2")
                                      .arg(name, report.notRead) +
                                  u'\n'));
      return;
    }
    ++files_;
    // A file after the first parse error is never reached by the game; its own problems are
    // still listed, marked.
    const bool skipped = !firstBroken_.isEmpty();
    if (!skipped) {
      if (report.parseError) firstBroken_ = name;
    } else {
      skipped_.append(name);
    }
    const QString mark =
        skipped ? QStringLiteral(" ") +
                      QCoreApplication::translate("ScriptCheckWindow", "(游戏不会读到这个文件)")
                : QString();
    QString lines;
    if (!report.unreadable.isEmpty()) {
      ++errors_;
      lines += QCoreApplication::translate("ScriptCheckWindow", "[错误] %1：无法读取：%2")
                   .arg(name, report.unreadable) +
               u'\n';
    }
    for (const check::Problem& p : report.problems) {
      if (p.severity == check::Severity::Info) {
        // What a line will do: information, counted as neither.
        lines += QCoreApplication::translate("ScriptCheckWindow", "[提示] %1：%2")
                     .arg(name, check::describe(p)) +
                 u'\n';
        continue;
      }
      const bool error = p.severity == check::Severity::Error;
      (error ? errors_ : warnings_) += 1;
      lines += (error ? QCoreApplication::translate("ScriptCheckWindow", "[错误] %1：%2")
                      : QCoreApplication::translate("ScriptCheckWindow", "[警告] %1：%2"))
                   .arg(name, check::describe(p) + mark) +
               u'\n';
    }
    if (!lines.isEmpty()) f_.append("编辑框2", toCrLf(lines));
  }

  // What belongs to no script line: shown as the log's.
  void showPack(const FileReport& report) {
    const QString name = QStringLiteral("crafttweaker.log");
    QString lines;
    for (const check::Problem& p : report.problems) {
      const bool info = p.severity == check::Severity::Info;
      const bool error = p.severity == check::Severity::Error;
      if (!info) (error ? errors_ : warnings_) += 1;
      lines += (info    ? QCoreApplication::translate("ScriptCheckWindow", "[提示] %1：%2")
                : error ? QCoreApplication::translate("ScriptCheckWindow", "[错误] %1：%2")
                        : QCoreApplication::translate("ScriptCheckWindow", "[警告] %1：%2"))
                   .arg(name, check::describeWhat(p)) +
               u'\n';
    }
    if (report.unknown > 0)
      lines +=
          QCoreApplication::translate("EffectsCommand", "%n 个文件的影响要等下次启动游戏后才知道",
                                      nullptr, report.unknown) +
          u'\n';
    if (!lines.isEmpty()) f_.append("编辑框2", toCrLf(lines));
  }

  void finish() {
    QString summary =
        QCoreApplication::translate("ScriptCheckWindow", "共检查 %1 个文件：%2 处错误，%3 处警告。")
            .arg(files_)
            .arg(errors_)
            .arg(warnings_) +
        u'\n';
    if (files_ == 0)
      summary = QCoreApplication::translate("ScriptCheckWindow",
                                            "这个文件夹里没有游戏会运行的 .zs 脚本。") +
                u'\n';
    if (!firstBroken_.isEmpty()) {
      if (skipped_.isEmpty()) {
        summary += QCoreApplication::translate(
                       "ScriptCheckWindow",
                       "游戏读到 %1 "
                       "的语法错误后会跳过这个文件；它是最后加载的文件，后面没有被跳过的脚本。")
                       .arg(firstBroken_) +
                   u'\n';
      } else {
        summary += QCoreApplication::translate(
                       "ScriptCheckWindow",
                       "游戏读到 %1 的语法错误后会跳过这个文件，以及之后加载的全部 %2 个文件：")
                       .arg(firstBroken_, QString::number(skipped_.size())) +
                   u'\n';
        for (qsizetype i = 0; i < skipped_.size() && i < kSkippedListed; ++i)
          summary += QStringLiteral("    ") + skipped_[i] + u'\n';
        if (skipped_.size() > kSkippedListed)
          summary += QStringLiteral("    ") +
                     QCoreApplication::translate("ScriptCheckWindow", "还有 %1 个")
                         .arg(skipped_.size() - kSkippedListed) +
                     u'\n';
      }
    }
    f_.append("编辑框2", toCrLf(summary));
    f_.setProgress("进度条1", 100);
    f_.control("按钮2")->setEnabled(true);
    deleteLater();
  }

  FormWindow& f_;
  QFutureWatcher<FileReport> watcher_;
  int files_ = 0;
  int errors_ = 0;
  int warnings_ = 0;
  QString firstBroken_;
  QStringList skipped_;
};

void startCheck(FormWindow& f) {
  const QString folder = f.text("编辑框1").trimmed();
  if (folder.isEmpty() || !QDir(folder).exists()) {
    message(&f, QCoreApplication::translate("ScriptCheckWindow", "找不到这个文件夹：") + folder,
            kMessageWarning);
    return;
  }
  QSettings().setValue(kFolderKey, folder);
  f.setText("编辑框2", QString());
  f.setProgress("进度条1", 0);
  f.control("按钮2")->setEnabled(false);
  f.append("编辑框2", toCrLf(QCoreApplication::translate("ScriptCheckWindow", "检查 %1 …")
                                 .arg(QDir::toNativeSeparators(folder)) +
                             u'\n'));
  new FolderCheck(f, folder);
}

void setupScriptCheck(FormWindow& f) {
  // The folder checked last; the first time, the pack's scripts folder when a pack is set.
  QString folder = QSettings().value(kFolderKey).toString();
  if (folder.isEmpty()) folder = PackService::instance().scriptsFolder();
  f.setText("编辑框1", folder);
  f.onClick("按钮1", [&f] {
    const QString chosen = platform().askFolder(&f, f.text("编辑框1"));
    if (chosen.isEmpty()) return;
    f.setText("编辑框1", chosen);
    QSettings().setValue(kFolderKey, chosen);
  });
  f.onClick("按钮2", [&f] { startCheck(f); });
}

const WindowRegistration registration("ScriptCheckWindow", &scriptCheckForm, &setupScriptCheck);

}  // namespace
}  // namespace tf
