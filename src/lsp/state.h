#pragma once
// The language server's state, shared by its parts (inside the server only):
//   server.cpp     the messages: reading, answering, the table of methods, initialize, settings
//   documents.cpp  the editor's documents, the scripts folders and their load order, checking
//   packs.cpp      the game folders' lists, read on a thread of their own, again when the log
//                  changes
//   effects.cpp    what lines do to the pack's recipes, as the command line judges them
//   members.cpp    what the type checker knows: members after '.', signatures, names' types
//   definition.cpp where a name is declared, in the file or a script loaded before
//   completion.cpp, hover.cpp, symbols.cpp  the editor features, one file per family; a new
//                  feature is a handler of its own, named in the table of methods
// Qt Core only.

#include <QFileSystemWatcher>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QTimer>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "check/checker.h"
#include "check/commandline.h"
#include "lsp/edittext.h"
#include "lsp/server.h"
#include "lsp/text.h"
#include "pack/pack.h"
#include "pack/resolver.h"

class QThread;

namespace tf::lsp {

// JSON-RPC and LSP error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// Documents and script files larger than this are not checked (the message reader refuses
// larger messages anyway).
constexpr qsizetype kMaxChecked = qsizetype(32) << 20;

QString logPath(const QString& folder);
// The key a document is kept under: its clean local path, or its URI when it is no file.
QString keyOf(const QString& uri);
QString uriOf(const QString& path);

struct Doc {
  QString key, uri, path;  // path: empty for a document that is no local file
  bool open = false;
  // The text: as the editor holds it while open, else as last read from the file (for the
  // analysis of the folder's effects).
  QString text;
  qint64 version = 0;
  qint64 checkedVersion = 0;  // the version the diagnostics are of
  std::unique_ptr<QTimer> settle;
  // The last check: its diagnostics, and whether the game stops at a parse error.
  bool checked = false;
  bool read = false;  // the text was read (a file that cannot be read has none)
  QJsonArray diagnostics;
  bool parseError = false;
  int parseLine = 0;
  QString notice;  // the skipped-file notice last published with it
  // What the lines do (see effects.cpp): published with the diagnostics, and what hover tells.
  QJsonArray effectDiagnostics;
  std::vector<check::Problem> effects;
  bool publishDue = false;  // checked, and published once its effects are known
};

struct Workspace {
  QString scripts;
  std::vector<QString> order;  // the scripts in load order, clean paths
  QHash<QString, qsizetype> index;
  // The first script in load order whose check found a parse error (order.size() when none):
  // every later script is skipped by the game.
  qsizetype stop = 0;
  QString stopNotice;    // the notice the later scripts carry
  QSet<QString> notRun;  // scripts the game does not run (#norun, a mod the pack lacks)
  bool effectsDue = false;
  QString notes;  // what the last analysis said is unknown, logged when it changes
};

struct Pack {
  QString folder;
  pack::SnapshotPtr snapshot;
  std::unique_ptr<pack::PackResolver> resolver;
  const cli::EffectsAnalyser* effects = nullptr;  // the resolver's analysis of what lines do
  bool loading = false;
  bool readAgain = false;  // the log changed while it was being read
  // The snapshot left a copy the game was still writing aside: read again once the log has
  // settled, changed or not.
  bool copiesPending = false;
  quint64 generation = 0;
  std::shared_ptr<std::atomic<bool>> cancel;  // the running read's
  std::unique_ptr<QFileSystemWatcher> watcher;
  std::unique_ptr<QTimer> settle;
  qint64 logSize = -1, logModified = -1;
  QJsonArray logDiagnostics;  // what belongs to no script line, published on the log
};

struct Server::Impl {
  Server* q = nullptr;
  Sink sink;
  LanguageHook useLanguage;
  int settleMs = 300;
  int packSettleMs = 500;
  bool initialized = false;
  bool shutdown = false;
  bool exited = false;
  QString gameFolderSetting;

  std::map<QString, std::unique_ptr<Doc>> docs;
  std::vector<Workspace> workspaces;
  std::deque<QString> sweep;  // script files waiting for their first check, in load order
  QSet<QString> sweeping;
  QTimer sweepTimer;
  QTimer effectsTimer;  // analyses the folders whose effects are due, once the sweep has ended

  std::map<QString, std::unique_ptr<Pack>> packs;
  QHash<QString, QString> gameFolderOfDir;
  std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
  std::vector<QThread*> threads;

  // server.cpp
  void send(const QJsonObject& message);
  void respond(const QJsonValue& id, const QJsonValue& result);
  void fail(const QJsonValue& id, int code, const QString& message);
  void notify(const QString& method, const QJsonObject& params);
  // type: 1 error, 2 warning, 3 information, 4 log
  void log(int type, const QString& message);
  void receive(const QByteArray& body);
  void initialize(const QJsonValue& id, const QJsonObject& params);
  void shutDown(const QJsonValue& id, const QJsonObject& params);
  void configure(const QJsonValue& settings);
  void settingsChanged(const QJsonObject& params);

  // documents.cpp
  Doc* docFor(const QString& uri);
  Doc& ensureDoc(const QString& key, const QString& uri);
  static QString uriParam(const QJsonObject& params);
  void didOpen(const QJsonObject& params);
  void didChange(const QJsonObject& params);
  void didClose(const QJsonObject& params);
  void didSave(const QJsonObject& params);
  void filesChanged(const QJsonObject& params);
  void check(Doc& doc);
  void setResult(Doc& doc, const QJsonArray& diagnostics, bool parseError, int parseLine);
  void publish(const Doc& doc);
  Workspace* workspaceOf(const QString& key);
  void addWorkspace(const QString& scripts, bool sweepNow);
  void readOrder(Workspace& w);
  void refreshOrder(Workspace& w);
  QString noticeFor(const Workspace& w, const QString& key) const;
  void updateStop(Workspace& w, qsizetype changed);
  void startWorkspaces(const QJsonObject& params = {});
  void queue(const QString& path);
  void sweepOne();
  void recheckAll();

  // packs.cpp
  QString gameFolderFor(const QString& path);
  Pack* packFor(const QString& path);
  void watch(Pack& p);
  void logMaybeChanged(Pack& p);
  void read(Pack& p);
  void finished(const QString& folder, quint64 generation, pack::SnapshotPtr snapshot);
  void stopReading();
  // The pack of a document once its lists are read, else null.
  const Pack* readPackFor(const Doc& doc);

  // effects.cpp
  bool effectsDue(Doc& doc);
  void analyseDue();
  void analyseWorkspace(Workspace& w);
  void analyseAlone(Doc& doc);
  void setEffects(Doc& doc, std::vector<check::Problem> effects);

  // completion.cpp, hover.cpp, symbols.cpp
  Doc* openDoc(const QJsonValue& id, const QJsonObject& params);
  void completion(const QJsonValue& id, const QJsonObject& params);
  void hover(const QJsonValue& id, const QJsonObject& params);
  void symbols(const QJsonValue& id, const QJsonObject& params);

  // members.cpp
  // After a '.' (true): the members the object's type, type or package offers, into result's
  // items. False when the place follows no '.'.
  bool memberCompletion(const Doc& doc, const LineIndex& lines, qsizetype offset,
                        QJsonObject& result);
  void signatureHelp(const QJsonValue& id, const QJsonObject& params);
  // The type of the name at the place, or the member's overloads; empty when unknown.
  QString describeName(const Doc& doc, qsizetype offset);

  // definition.cpp
  void definition(const QJsonValue& id, const QJsonObject& params);
};

}  // namespace tf::lsp
