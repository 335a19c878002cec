#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "lsp/messagereader.h"
#include "lsp/server.h"

namespace tf::lsp {

namespace {

// Writes all of it; false once the client no longer reads.
bool writeAll(int fd, const QByteArray& bytes) {
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    left -= n;
  }
  return true;
}

}  // namespace

int runOnStdio(const LanguageHook& useLanguage) {
  // A client that goes away must end the server with an error, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  int code = -1;
  const auto finish = [&code](int c) {
    if (code >= 0) return;
    code = c;
    QCoreApplication::exit(c);
  };
  Server server(
      [&](const QByteArray& message) {
        if (code < 0 && !writeAll(STDOUT_FILENO, message)) finish(1);
      },
      useLanguage);
  QObject::connect(&server, &Server::exitRequested, &server, finish);
  MessageReader reader;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &server, [&] {
    char buffer[1 << 16];
    // One read per notice: the input has bytes (or its end), so it does not block.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
      input.setEnabled(false);
      server.inputEnded();
      finish(1);  // when the server has not asked for its exit already
      return;
    }
    reader.feed(buffer, qsizetype(n));
    while (code < 0) {
      MessageReader::Event e = reader.next();
      if (e.type == MessageReader::Event::None) break;
      if (e.type == MessageReader::Event::Error)
        server.inputError(e.error);
      else
        server.receive(e.body);
    }
  });
  QCoreApplication::exec();
  return code < 0 ? 1 : code;
}

}  // namespace tf::lsp
