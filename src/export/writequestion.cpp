/*
 * Asks the user before collected text is written to a file. A script is checked by the script
 * checker and, when a pack is loaded and the script parses, by the effects analysis; JSON is
 * parsed with Qt. With no errors, only the note about an earlier write is asked about. Otherwise
 * one question lists the errors, and each confirm function returns true only when the first
 * answer, "仍然写入", is chosen.
 */
#include "export/writequestion.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include "check/checker.h"
#include "effects/findings.h"
#include "ui/packservice.h"
#include "ui/platform.h"

namespace tf {
namespace {

// The question's answers; the last is the safe one.
bool askToWriteAnyway(QWidget* parent, const QString& title, const QString& text) {
  const QStringList answers{QCoreApplication::translate("WriteQuestion", "仍然写入"),
                            QCoreApplication::translate("WriteQuestion", "取消")};
  // Only index 0 counts as yes, so any other result from the question is a refusal.
  return platform().askQuestion(parent, text, title, answers) == 0;
}

// A question about the note alone, for a file without errors; none without a note.
bool confirmNote(QWidget* parent, const QString& note) {
  // An empty note means the buffer was not written elsewhere before, so the write goes ahead
  // without a dialog.
  if (note.isEmpty()) return true;
  return askToWriteAnyway(
      parent, QCoreApplication::translate("WriteQuestion", "再次写入"),
      note + QStringLiteral("\n\n") + QCoreApplication::translate("WriteQuestion", "仍然写入吗？"));
}

// The note as the head of a longer question.
QString noteHead(const QString& note) {
  return note.isEmpty() ? QString() : note + QStringLiteral("\n\n");
}

// The JSON parser's complaint in the interface's language.
QString jsonErrorText(QJsonParseError::ParseError error) {
  switch (error) {
    case QJsonParseError::UnterminatedObject:
      return QCoreApplication::translate("WriteQuestion", "对象缺少结尾的 }");
    case QJsonParseError::MissingNameSeparator:
      return QCoreApplication::translate("WriteQuestion", "名称后面缺少冒号");
    case QJsonParseError::UnterminatedArray:
      return QCoreApplication::translate("WriteQuestion", "数组缺少结尾的 ]");
    case QJsonParseError::MissingValueSeparator:
      return QCoreApplication::translate("WriteQuestion", "两个值之间缺少逗号");
    case QJsonParseError::IllegalValue:
      return QCoreApplication::translate("WriteQuestion", "这里不是一个合法的值");
    case QJsonParseError::TerminationByNumber:
      return QCoreApplication::translate("WriteQuestion", "文件在一个数字中间结束了");
    case QJsonParseError::IllegalNumber:
      return QCoreApplication::translate("WriteQuestion", "数字写得不对");
    case QJsonParseError::IllegalEscapeSequence:
      return QCoreApplication::translate("WriteQuestion", "字符串里有不合法的转义");
    case QJsonParseError::IllegalUTF8String:
      return QCoreApplication::translate("WriteQuestion", "字符串不是合法的 UTF-8");
    case QJsonParseError::UnterminatedString:
      return QCoreApplication::translate("WriteQuestion", "字符串缺少结尾的引号");
    case QJsonParseError::MissingObject:
      return QCoreApplication::translate("WriteQuestion", "这里应当是一个对象");
    case QJsonParseError::DeepNesting:
      return QCoreApplication::translate("WriteQuestion", "嵌套层数太多");
    case QJsonParseError::DocumentTooLarge:
      return QCoreApplication::translate("WriteQuestion", "文件太大");
    case QJsonParseError::GarbageAtEnd:
      return QCoreApplication::translate("WriteQuestion", "内容结束后还有多余的字符");
    case QJsonParseError::NoError: break;
  }
  return QCoreApplication::translate("WriteQuestion", "无法解析");
}

}  // namespace

bool confirmScriptWrite(QWidget* parent, const QByteArray& script, const QString& note) {
  check::CheckResult result = check::checkBytes(script, PackService::instance().resolver().get());
  // What the script's lines will do to the pack's recipes: its errors count as errors, its
  // warnings are listed under them.
  std::vector<check::Problem> effectWarnings;
  // The effects analysis runs only when a snapshot exists and the script parsed; without a pack
  // only the checker's own problems are reported.
  if (const pack::SnapshotPtr pack = PackService::instance().snapshot();
      pack && !result.hasParseError()) {
    effects::Analysis found =
        effects::analyse(*pack, {effects::ScriptInput{{}, check::decodeAsTheGame(script)}});
    std::vector<check::Problem> effectErrors;
    // One ScriptInput was passed, so the first problem list is this script's. Problems that are
    // neither errors nor warnings are dropped.
    for (check::Problem& p : found.problems.front()) {
      if (p.severity == check::Severity::Error)
        effectErrors.push_back(std::move(p));
      else if (p.severity == check::Severity::Warning)
        effectWarnings.push_back(std::move(p));
    }
    // Only effect errors join the checker's list, so only they can decide whether the question is
    // asked.
    check::addFindings(result.problems, std::move(effectErrors));
  }
  // Warnings alone never trigger the error question; they are shown only alongside errors.
  if (!result.hasError()) return confirmNote(parent, note);
  constexpr int kListed = 5;
  QStringList lines;
  int errors = 0;
  for (const check::Problem& p : result.problems) {
    if (p.severity != check::Severity::Error) continue;
    if (++errors <= kListed) lines.append(check::describe(p));
  }
  // For example, 8 errors list the first 5 and end with "还有 3 处".
  if (errors > kListed)
    lines.append(QCoreApplication::translate("WriteQuestion", "还有 %1 处").arg(errors - kListed));
  QString text = noteHead(note) + QCoreApplication::translate("WriteQuestion", "这个脚本有错误：") +
                 u'\n' + lines.join(u'\n') + QStringLiteral("\n\n");
  // Effect warnings follow the same limit of five, plus a count of the remainder.
  if (!effectWarnings.empty()) {
    QStringList warnings;
    for (size_t i = 0; i < effectWarnings.size() && i < size_t(kListed); ++i)
      warnings.append(check::describe(effectWarnings[i]));
    if (effectWarnings.size() > size_t(kListed))
      warnings.append(QCoreApplication::translate("WriteQuestion", "还有 %1 处")
                          .arg(effectWarnings.size() - size_t(kListed)));
    text += QCoreApplication::translate("WriteQuestion", "还有这些警告：") + u'\n' +
            warnings.join(u'\n') + QStringLiteral("\n\n");
  }
  // The skip warning appears only for a parse error, which is also the case where the effects
  // analysis was skipped.
  if (result.hasParseError())
    text += QCoreApplication::translate(
                "WriteQuestion", "游戏读到语法错误时，会跳过这个脚本和在它之后加载的所有脚本。") +
            u'\n';
  text += QCoreApplication::translate("WriteQuestion", "仍然写入吗？");
  return askToWriteAnyway(parent, QCoreApplication::translate("WriteQuestion", "脚本有错误"), text);
}

bool confirmJsonWrite(QWidget* parent, const QByteArray& json, const QString& note) {
  QJsonParseError error;
  QJsonDocument::fromJson(json, &error);
  // A document that parses asks only about the note, as a clean script does.
  if (error.error == QJsonParseError::NoError) return confirmNote(parent, note);
  // The place of the error: its line and its column in characters, from 1.
  const QString before = QString::fromUtf8(json.left(qMax(0, error.offset)));
  const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
  const qsizetype line = before.count(u'\n') + 1;
  const qsizetype column = before.size() - lineStart + 1;
  const QString text =
      noteHead(note) +
      QCoreApplication::translate("WriteQuestion", "这个 JSON 文件有语法错误，游戏读不了它：") +
      u'\n' +
      QCoreApplication::translate("WriteQuestion", "第 %1 行第 %2 列：%3")
          .arg(line)
          .arg(column)
          .arg(jsonErrorText(error.error)) +
      QStringLiteral("\n\n") + QCoreApplication::translate("WriteQuestion", "仍然写入吗？");
  // The title differs from the script question, but the answers and the rule that only the first
  // answer writes are the same.
  return askToWriteAnyway(parent, QCoreApplication::translate("WriteQuestion", "JSON 有错误"),
                          text);
}

}  // namespace tf
