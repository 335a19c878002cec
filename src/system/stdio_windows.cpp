#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <thread>
#include <windows.h>

#include "system/stdio.h"

namespace tf::sys {

bool writeStandardOutput(const QByteArray& bytes) {
  // WriteFile writes the bytes as they are: no text mode in between.
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    DWORD n = 0;
    const DWORD chunk = DWORD(std::min<qsizetype>(left, qsizetype(1) << 30));
    if (!::WriteFile(out, at, chunk, &n, nullptr) || n == 0) return false;
    at += n;
    left -= n;
  }
  return true;
}

namespace {

// Owns nothing but the flag that tells the reading thread its results are no longer wanted.
class InputStop : public QObject {
 public:
  explicit InputStop(std::shared_ptr<std::atomic<bool>> stopped) : stopped_(std::move(stopped)) {}
  ~InputStop() override { *stopped_ = true; }

 private:
  std::shared_ptr<std::atomic<bool>> stopped_;
};

}  // namespace

std::unique_ptr<QObject> readStandardInput(QObject* context,
                                           std::function<void(const QByteArray&)> onBytes,
                                           std::function<void()> onEnd) {
  auto stopped = std::make_shared<std::atomic<bool>>(false);
  // A pipe cannot be watched by the event loop on Windows: a thread of its own waits on it. The
  // thread is left to end with the program (a blocking read cannot be called off); it hands each
  // piece to the application's event loop, which drops it once the reading was stopped.
  Q_UNUSED(context);
  std::thread([stopped, onBytes = std::move(onBytes), onEnd = std::move(onEnd)] {
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    for (;;) {
      char buffer[1 << 16];
      DWORD n = 0;
      const bool ok = ::ReadFile(in, buffer, sizeof buffer, &n, nullptr);
      if (*stopped) return;
      QObject* receiver = QCoreApplication::instance();
      if (!receiver) return;
      if (!ok || n == 0) {
        QMetaObject::invokeMethod(
            receiver,
            [stopped, onEnd] {
              if (!*stopped) onEnd();
            },
            Qt::QueuedConnection);
        return;
      }
      QByteArray piece(buffer, qsizetype(n));
      QMetaObject::invokeMethod(
          receiver,
          [stopped, onBytes, piece] {
            if (!*stopped) onBytes(piece);
          },
          Qt::QueuedConnection);
    }
  }).detach();
  return std::make_unique<InputStop>(stopped);
}

}  // namespace tf::sys
