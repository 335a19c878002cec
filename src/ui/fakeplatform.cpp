/*
 * Test doubles for the platform's dialogs: each call is recorded and then answered from queues the
 * test filled, taking answers front first.
 */
#include "ui/fakeplatform.h"

#include "ui/formwindow.h"

namespace tf {

void FakePlatform::showMessage(QWidget*, const QString& text, int flags, const QString& title) {
  // The box is recorded first and whileBoxOpen runs after, so a test can act while the message is
  // still "open".
  messages.append(Message{text, flags, title});
  if (whileBoxOpen) whileBoxOpen();
}

QString FakePlatform::askFileName(QWidget*, const QString& filter, const QString& folder) {
  filters.append(filter);
  folders.append(folder);
  // With no answer left, an empty string is returned, which callers treat as a cancelled dialog.
  return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

int FakePlatform::askQuestion(QWidget*, const QString& text, const QString& title,
                              const QStringList& answers) {
  questions.append(Question{text, title, answers});
  if (whileBoxOpen) whileBoxOpen();
  const QString answer = questionAnswers.isEmpty() ? QString() : questionAnswers.takeFirst();
  // Answers are matched by button text. An unknown non-empty answer stops the test rather than
  // passing silently. An empty answer gives button 0.
  const qsizetype chosen = answers.indexOf(answer);
  if (chosen >= 0) return int(chosen);
  if (!answer.isEmpty())
    qFatal("the question \"%s\" has no answer \"%s\"", qPrintable(title), qPrintable(answer));
  return 0;
}

QString FakePlatform::askFolder(QWidget*, const QString& start) {
  folderStarts.append(start);
  return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

qint64 FakePlatform::randomInt(qint64 lo, qint64 hi) {
  if (randoms.isEmpty()) return lo;
  // Queued values are clamped: with lo=1, hi=6 and 9 queued, the result is 6.
  return qBound(lo, randoms.takeFirst(), hi);
}

void FakePlatform::runModal(FormWindow& window) {
  opened.append(window.windowName());
  const auto it = whenOpened.constFind(window.windowName());
  // Only windows with a whenOpened handler are shown and driven; any other window is just
  // recorded.
  if (it != whenOpened.constEnd()) {
    window.show();
    (*it)(window);
  }
}

}  // namespace tf
