/*
 * Runs the language server over standard input and output in the Qt event loop: input bytes go
 * through a message reader to the server, the server's replies go to standard output, and the
 * first exit code set by a failed write, an exit request or the end of input stops the loop and is
 * returned.
 */
#include "system/stdio.h"

#include <QCoreApplication>

#include "lsp/messagereader.h"
#include "lsp/server.h"

namespace tf::lsp {

int runOnStdio(const LanguageHook& useLanguage) {
  int code = -1;
  const auto finish = [&code](int c) {
    // Only the first code counts: when input ends after the server has already asked to exit, the
    // server's code stays.
    if (code >= 0) return;
    code = c;
    QCoreApplication::exit(c);
  };
  Server server(
      [&](const QByteArray& message) {
        if (code < 0 && !sys::writeStandardOutput(message)) finish(1);
      },
      useLanguage);
  QObject::connect(&server, &Server::exitRequested, &server, finish);
  MessageReader reader;
  const auto input = sys::readStandardInput(
      &server,
      [&](const QByteArray& bytes) {
        reader.feed(bytes.constData(), bytes.size());
        // Once a code is set, no further message is handed to the server, even if some are already
        // buffered.
        while (code < 0) {
          MessageReader::Event e = reader.next();
          if (e.type == MessageReader::Event::None) break;
          if (e.type == MessageReader::Event::Error)
            server.inputError(e.error);
          else
            server.receive(e.body);
        }
      },
      [&] {
        server.inputEnded();
        finish(1);  // when the server has not asked for its exit already
      });
  QCoreApplication::exec();
  // An event loop that ended without finish being called still reports failure, 1.
  return code < 0 ? 1 : code;
}

}  // namespace tf::lsp
