// Closing a window never loses lines without a word: a script box whose lines were changed
// since they were last kept (added to a program-wide value, or written by an export) asks
// before the window closes, and a window may add a question of its own.

#include <QCloseEvent>
#include <QHash>
#include <QPushButton>

#include "check/checker.h"
#include "forms/text.h"
#include "forms/values.h"
#include "ui/formwindow.h"
#include "ui/packservice.h"
#include "ui/platform.h"

namespace tf {

void FormWindow::connectScriptKeeping() {
  if (declaration_.scriptBox.isEmpty()) return;
  controlDeclaration(declaration_.scriptBox);  // a misspelt name stops the program here
  if (!declaration_.keepButton.isEmpty()) {
    auto* keep = qobject_cast<QPushButton*>(control(declaration_.keepButton));
    if (keep == nullptr)
      qFatal("%s: %s is not a button", qPrintable(declaration_.windowName),
             qPrintable(declaration_.keepButton));
    connect(keep, &QPushButton::clicked, this, [this] {
      if (scriptCollector_)
        scriptCollector_();
      else
        markScriptKept();
    });
  }
  markScriptKept();
}

void FormWindow::markScriptKept() {
  if (declaration_.scriptBox.isEmpty()) return;
  keptScript_ = text(declaration_.scriptBox);
}

bool FormWindow::scriptPending() const {
  if (declaration_.scriptBox.isEmpty()) return false;
  const QString now = text(declaration_.scriptBox);
  return !now.isEmpty() && now != keptScript_;
}

void FormWindow::setScriptKeeper(std::function<void()> keep) { scriptKeeper_ = std::move(keep); }

void FormWindow::setScriptCollector(std::function<bool()> collect) {
  scriptCollector_ = std::move(collect);
}

QString linesNotIn(const QString& before, const QString& now) {
  QHash<QString, int> seen;
  for (const QString& line : splitLines(before)) ++seen[line];
  QString added;
  for (const QString& line : splitLines(now)) {
    auto it = seen.find(line);
    if (it != seen.end() && *it > 0) {
      --*it;
      continue;
    }
    added += line;
    added += QStringView(kCrLf);
  }
  return added;
}

// Keeping lines the game cannot read is asked about first; true when they may be kept.
bool FormWindow::mayKeepScript() {
  // Only a script box holds ZenScript; another box (JSON) is kept as it is.
  if (!(controlDeclaration(declaration_.scriptBox).options & kScript)) return true;
  const QString script = text(declaration_.scriptBox);
  const check::CheckResult result =
      check::checkText(script, PackService::instance().resolver().get());
  if (!result.hasError()) return true;
  QString first;
  for (const check::Problem& p : result.problems)
    if (p.severity == check::Severity::Error) {
      first = check::describe(p);
      break;
    }
  const QString text = tr("脚本框中的代码有错误：") + u'\n' + first + QStringLiteral("\n\n") +
                       tr("仍然写入总变量并关闭吗？");
  return platform().askQuestion(this, text, tr("脚本有错误"), {tr("仍然写入并关闭"), tr("取消")}) ==
         0;
}

void FormWindow::setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

bool FormWindow::mayClose() {
  if (scriptPending()) {
    const qsizetype lost = countLines(linesNotIn(keptScript_, text(declaration_.scriptBox)));
    const int answer = platform().askQuestion(
        this,
        tr("脚本框中有 %n 行尚未写入总变量的代码，关闭窗口会丢失它们。", nullptr,
           int(qMin<qsizetype>(lost, INT_MAX))),
        tr("提醒"), {tr("写入总变量并关闭"), tr("不写入，关闭"), tr("取消")});
    if (answer != 0 && answer != 1) return false;
    if (answer == 0) {
      if (!mayKeepScript()) return false;
      if (scriptCollector_) {
        if (!scriptCollector_()) return false;
      } else if (!declaration_.keepButton.isEmpty())
        static_cast<QPushButton*>(control(declaration_.keepButton))->click();
      else if (scriptKeeper_)
        scriptKeeper_();
      else
        values().exportBuffer += toBytes(text(declaration_.scriptBox));
      markScriptKept();
    }
  }
  return !closeGuard_ || closeGuard_();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace tf
