#pragma once
// The language server: the checker's verdicts and the pack's ids for any editor that speaks
// the Language Server Protocol (3.17, JSON-RPC 2.0). A thin adapter: it keeps the editor's
// documents and their versions, waits for typing to pause, and maps the checker's problems to
// diagnostics and the pack's lists to completion and hover; every verdict comes from the same
// calls the command line makes. Qt Core only: "tessaform --lsp" needs no window system.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tf::lsp {

// Installs the interface language, "zh_CN" or "en" (the client's locale decides).
using LanguageHook = std::function<void(const QString& language)>;

class Server : public QObject {
  Q_OBJECT

 public:
  // Receives each message the server sends, framed with its header.
  using Sink = std::function<void(const QByteArray& framed)>;
  explicit Server(Sink sink, LanguageHook useLanguage = {}, QObject* parent = nullptr);
  ~Server() override;

  // One message's body as the client sent it.
  void receive(const QByteArray& body);
  // A complaint about the input that is no message (damaged framing): a log line for the client.
  void inputError(const QString& message);
  // The input ended: the client is gone.
  void inputEnded();

  // How long diagnostics wait for typing to pause (300 ms; benchmarks use 0).
  void setSettleMs(int ms);
  // How long a change of a game folder's log waits for the game to finish writing before the
  // lists are read again (500 ms; tests use less).
  void setPackSettleMs(int ms);

 signals:
  // The client sent "exit" (or the input ended): 0 after "shutdown", 1 without it.
  void exitRequested(int code);

 public:
  // The server's state, shared by its parts (lsp/state.h).
  struct Impl;

 private:
  std::unique_ptr<Impl> d;
};

// Serves the client on standard input and output until it sends "exit" or closes the input,
// under the running QCoreApplication; returns the exit code.
int runOnStdio(const LanguageHook& useLanguage);

}  // namespace tf::lsp
