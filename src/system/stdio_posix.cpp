#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "system/stdio.h"

namespace tf::sys {

bool writeStandardOutput(const QByteArray& bytes) {
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, at, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    left -= n;
  }
  return true;
}

std::unique_ptr<QObject> readStandardInput(QObject* context,
                                           std::function<void(const QByteArray&)> onBytes,
                                           std::function<void()> onEnd) {
  // A client that goes away must end the server with an error (a failed write), not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  auto input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  QSocketNotifier* notifier = input.get();
  QObject::connect(notifier, &QSocketNotifier::activated, context, [=] {
    char buffer[1 << 16];
    // One read per notice: the input has bytes (or its end), so it does not block.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
      notifier->setEnabled(false);
      onEnd();
      return;
    }
    onBytes(QByteArray(buffer, qsizetype(n)));
  });
  return input;
}

}  // namespace tf::sys
