#include "lsp/server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <deque>
#include <map>
#include <vector>

#include "check/checker.h"
#include "lsp/text.h"
#include "pack/brackets.h"
#include "pack/pack.h"
#include "pack/resolver.h"

namespace tf::lsp {

namespace {

// JSON-RPC and LSP error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// Documents and script files larger than this are not checked (the message reader refuses
// larger messages anyway).
constexpr qsizetype kMaxChecked = qsizetype(32) << 20;
// Completion offers at most this many ids; the client asks again as the user types on.
constexpr int kCompletionLimit = 100;

QString logPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("crafttweaker.log"));
}

// The key a document is kept under: its clean local path, or its URI when it is no file.
QString keyOf(const QString& uri) {
  const QUrl url(uri);
  if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
  return uri;
}

QString uriOf(const QString& path) {
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

int severityOf(check::Severity severity) {
  // Findings of severities this server does not know are information.
  if (severity == check::Severity::Error) return 1;
  if (severity == check::Severity::Warning) return 2;
  return 3;
}

struct Doc {
  QString key, uri, path;  // path: empty for a document that is no local file
  bool open = false;
  QString text;
  qint64 version = 0;
  qint64 checkedVersion = 0;  // the version the diagnostics are of
  std::unique_ptr<QTimer> settle;
  // The last check: its diagnostics, and whether the game stops at a parse error.
  bool checked = false;
  QJsonArray diagnostics;
  bool parseError = false;
  int parseLine = 0;
  QString notice;  // the skipped-file notice last published with it
};

struct Workspace {
  QString scripts;
  std::vector<QString> order;  // the scripts in load order, clean paths
  QHash<QString, qsizetype> index;
};

struct Pack {
  QString folder;
  pack::SnapshotPtr snapshot;
  std::unique_ptr<pack::PackResolver> resolver;
  bool loading = false;
  quint64 generation = 0;
  std::unique_ptr<QFileSystemWatcher> watcher;
  std::unique_ptr<QTimer> settle;
  qint64 logSize = -1, logModified = -1;
};

}  // namespace

struct Server::Impl {
  Server* q;
  Sink sink;
  LanguageHook useLanguage;
  int settleMs = 300;
  bool initialized = false;
  bool shutdown = false;
  bool exited = false;
  QString gameFolderSetting;

  std::map<QString, std::unique_ptr<Doc>> docs;
  std::vector<Workspace> workspaces;
  std::deque<QString> sweep;  // script files waiting for their first check, in load order
  QSet<QString> sweeping;
  QTimer sweepTimer;

  std::map<QString, std::unique_ptr<Pack>> packs;
  QHash<QString, QString> gameFolderOfDir;
  std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
  std::vector<QThread*> threads;

  // --- sending ---

  void send(const QJsonObject& message) {
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    sink("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  }
  void respond(const QJsonValue& id, const QJsonValue& result) {
    send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
          {QStringLiteral("id"), id},
          {QStringLiteral("result"), result}});
  }
  void fail(const QJsonValue& id, int code, const QString& message) {
    send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
          {QStringLiteral("id"), id},
          {QStringLiteral("error"),
           QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}});
  }
  void notify(const QString& method, const QJsonObject& params) {
    send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
          {QStringLiteral("method"), method},
          {QStringLiteral("params"), params}});
  }
  // type: 1 error, 2 warning, 3 information, 4 log
  void log(int type, const QString& message) {
    notify(QStringLiteral("window/logMessage"),
           {{QStringLiteral("type"), type}, {QStringLiteral("message"), message}});
  }

  // --- messages ---

  void receive(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
      fail(QJsonValue::Null, kParseError,
           QStringLiteral("The message is no JSON: %1").arg(error.errorString()));
      return;
    }
    if (!json.isObject()) {
      fail(QJsonValue::Null, kInvalidRequest, QStringLiteral("A message is a JSON object"));
      return;
    }
    const QJsonObject m = json.object();
    const QJsonValue id = m.value(QLatin1String("id"));
    const bool request = id.isDouble() || id.isString();
    if (!m.value(QLatin1String("method")).isString()) {
      // A response to the server (it asks nothing), or nonsense: only a request is answered.
      if (!m.contains(QLatin1String("result")) && !m.contains(QLatin1String("error")))
        fail(request ? id : QJsonValue(QJsonValue::Null), kInvalidRequest,
             QStringLiteral("A message without a method"));
      return;
    }
    const QString method = m.value(QLatin1String("method")).toString();
    const QJsonValue paramsValue = m.value(QLatin1String("params"));
    const QJsonObject params = paramsValue.toObject();
    if (m.contains(QLatin1String("id")) && !request) {
      fail(QJsonValue::Null, kInvalidRequest, QStringLiteral("An id is a number or a string"));
      return;
    }
    if (method == QLatin1String("exit")) {
      exited = true;
      emit q->exitRequested(shutdown ? 0 : 1);
      return;
    }
    if (!initialized) {
      if (request && method == QLatin1String("initialize"))
        initialize(id, params);
      else if (request)
        fail(id, kServerNotInitialized, QStringLiteral("The server is not initialized yet"));
      return;  // notifications before initialize are dropped
    }
    if (shutdown) {
      if (request) fail(id, kInvalidRequest, QStringLiteral("The server is shutting down"));
      return;
    }
    if (request) {
      if (method == QLatin1String("initialize"))
        fail(id, kInvalidRequest, QStringLiteral("The server is already initialized"));
      else if (method == QLatin1String("shutdown"))
        shutDown(id);
      else if (method == QLatin1String("textDocument/completion"))
        completion(id, params);
      else if (method == QLatin1String("textDocument/hover"))
        hover(id, params);
      else if (method == QLatin1String("textDocument/documentSymbol"))
        symbols(id, params);
      else
        fail(id, kMethodNotFound, QStringLiteral("Unknown method %1").arg(method));
      return;
    }
    if (method == QLatin1String("initialized"))
      startWorkspaces();
    else if (method == QLatin1String("textDocument/didOpen"))
      didOpen(params);
    else if (method == QLatin1String("textDocument/didChange"))
      didChange(params);
    else if (method == QLatin1String("textDocument/didClose"))
      didClose(params);
    else if (method == QLatin1String("textDocument/didSave"))
      didSave(params);
    else if (method == QLatin1String("workspace/didChangeConfiguration"))
      configure(params.value(QLatin1String("settings")));
    else if (method == QLatin1String("workspace/didChangeWatchedFiles"))
      filesChanged(params);
    // Other notifications ($/cancelRequest, $/setTrace…) need nothing.
  }

  void initialize(const QJsonValue& id, const QJsonObject& params) {
    const QString locale = params.value(QLatin1String("locale")).toString();
    if (!locale.isEmpty() && useLanguage) {
      const bool chinese = locale.startsWith(QLatin1String("zh"), Qt::CaseInsensitive);
      useLanguage(chinese ? QStringLiteral("zh_CN") : QStringLiteral("en"));
    }
    configure(params.value(QLatin1String("initializationOptions")));
    QStringList roots;
    for (const QJsonValue& f : params.value(QLatin1String("workspaceFolders")).toArray())
      roots << keyOf(f.toObject().value(QLatin1String("uri")).toString());
    if (roots.isEmpty() && params.value(QLatin1String("rootUri")).isString())
      roots << keyOf(params.value(QLatin1String("rootUri")).toString());
    if (roots.isEmpty() && params.value(QLatin1String("rootPath")).isString())
      roots << QDir::cleanPath(params.value(QLatin1String("rootPath")).toString());
    for (const QString& root : roots) {
      if (root.isEmpty() || !QFileInfo(root).isDir()) continue;
      // The scripts folder itself, or a game folder holding one.
      const QString scripts = QFileInfo(root).fileName() == QLatin1String("scripts")
                                  ? root
                                  : QDir(root).filePath(QStringLiteral("scripts"));
      if (QFileInfo(scripts).isDir()) addWorkspace(scripts, /*sweepNow=*/false);
    }
    initialized = true;
    const QJsonObject capabilities{
        {QStringLiteral("textDocumentSync"),
         QJsonObject{
             {QStringLiteral("openClose"), true},
             {QStringLiteral("change"), 2},  // incremental
             {QStringLiteral("save"), QJsonObject{{QStringLiteral("includeText"), false}}}}},
        {QStringLiteral("completionProvider"),
         QJsonObject{{QStringLiteral("triggerCharacters"),
                      QJsonArray{QStringLiteral("<"), QStringLiteral(":")}},
                     {QStringLiteral("resolveProvider"), false}}},
        {QStringLiteral("hoverProvider"), true},
        {QStringLiteral("documentSymbolProvider"), true}};
    QJsonObject info{{QStringLiteral("name"), QStringLiteral("tessaform")}};
    if (!QCoreApplication::applicationVersion().isEmpty())
      info.insert(QStringLiteral("version"), QCoreApplication::applicationVersion());
    respond(id, QJsonObject{{QStringLiteral("capabilities"), capabilities},
                            {QStringLiteral("serverInfo"), info}});
  }

  void shutDown(const QJsonValue& id) {
    shutdown = true;
    sweep.clear();
    sweeping.clear();
    stopReading();
    respond(id, QJsonValue::Null);
  }

  // The settings: { "tessaform": { "gameFolder": … } } or { "gameFolder": … }.
  void configure(const QJsonValue& settings) {
    QJsonObject s = settings.toObject();
    if (s.value(QLatin1String("tessaform")).isObject())
      s = s.value(QLatin1String("tessaform")).toObject();
    if (!s.contains(QLatin1String("gameFolder"))) return;
    const QString raw = s.value(QLatin1String("gameFolder")).toString().trimmed();
    const QString folder = raw.isEmpty() ? QString() : QDir::cleanPath(raw);
    if (folder == gameFolderSetting) return;
    gameFolderSetting = folder;
    if (!initialized) return;
    if (!folder.isEmpty()) {
      const QString scripts = QDir(folder).filePath(QStringLiteral("scripts"));
      if (QFileInfo(scripts).isDir()) addWorkspace(scripts, true);
    }
    recheckAll();
  }

  // --- documents ---

  Doc* docFor(const QString& uri) {
    const auto it = docs.find(keyOf(uri));
    return it == docs.end() ? nullptr : it->second.get();
  }

  Doc& ensureDoc(const QString& key, const QString& uri) {
    std::unique_ptr<Doc>& slot = docs[key];
    if (!slot) {
      slot = std::make_unique<Doc>();
      slot->key = key;
      slot->uri = uri;
      slot->path = QUrl(uri).isLocalFile() ? key : QString();
    }
    return *slot;
  }

  static QString uriParam(const QJsonObject& params) {
    return params.value(QLatin1String("textDocument"))
        .toObject()
        .value(QLatin1String("uri"))
        .toString();
  }

  void didOpen(const QJsonObject& params) {
    const QJsonObject td = params.value(QLatin1String("textDocument")).toObject();
    const QString uri = td.value(QLatin1String("uri")).toString();
    if (uri.isEmpty()) return;
    Doc& doc = ensureDoc(keyOf(uri), uri);
    doc.uri = uri;  // published under the client's own spelling
    doc.open = true;
    doc.text = td.value(QLatin1String("text")).toString();
    doc.version = qint64(td.value(QLatin1String("version")).toDouble(0));
    if (!doc.path.isEmpty()) {
      // A script of a game folder that no workspace names: its scripts folder joins.
      const QString game = gameFolderFor(doc.path);
      const QString scripts = game.isEmpty() ? QString() : QDir(game).filePath("scripts");
      if (!scripts.isEmpty() && doc.path.startsWith(scripts + u'/') && !workspaceOf(doc.path))
        addWorkspace(scripts, true);
    }
    check(doc);
  }

  void didChange(const QJsonObject& params) {
    const QJsonObject td = params.value(QLatin1String("textDocument")).toObject();
    Doc* doc = docFor(td.value(QLatin1String("uri")).toString());
    if (!doc || !doc->open) {
      log(2, QStringLiteral("A change to a document that is not open was ignored"));
      return;
    }
    for (const QJsonValue& c : params.value(QLatin1String("contentChanges")).toArray()) {
      const QJsonObject change = c.toObject();
      const QString text = change.value(QLatin1String("text")).toString();
      if (!change.contains(QLatin1String("range"))) {
        doc->text = text;
        continue;
      }
      const QJsonObject range = change.value(QLatin1String("range")).toObject();
      const LineIndex lines(doc->text);
      const qsizetype from = lines.offset(range.value(QLatin1String("start")));
      const qsizetype to = std::max(from, lines.offset(range.value(QLatin1String("end"))));
      if (doc->text.size() - (to - from) + text.size() > kMaxChecked * 2) {
        log(1, QCoreApplication::translate("LanguageServer", "文档「%1」太大，不再同步")
                   .arg(doc->uri));
        doc->text.clear();
        break;
      }
      doc->text.replace(from, to - from, text);
    }
    doc->version = qint64(td.value(QLatin1String("version")).toDouble(double(doc->version)));
    if (!doc->settle) {
      doc->settle = std::make_unique<QTimer>();
      doc->settle->setSingleShot(true);
      const QString key = doc->key;
      QObject::connect(doc->settle.get(), &QTimer::timeout, q, [this, key] {
        const auto it = docs.find(key);
        if (it != docs.end() && it->second->open) check(*it->second);
      });
    }
    doc->settle->start(settleMs);
  }

  void didClose(const QJsonObject& params) {
    Doc* doc = docFor(uriParam(params));
    if (!doc) return;
    doc->open = false;
    doc->text.clear();
    doc->settle.reset();
    if (workspaceOf(doc->key)) {
      check(*doc);  // a script of the workspace keeps the diagnostics of its file
      return;
    }
    notify(QStringLiteral("textDocument/publishDiagnostics"),
           {{QStringLiteral("uri"), doc->uri}, {QStringLiteral("diagnostics"), QJsonArray()}});
    docs.erase(doc->key);
  }

  void didSave(const QJsonObject& params) {
    Doc* doc = docFor(uriParam(params));
    // #priority lines decide the load order: read it again.
    if (doc && workspaceOf(doc->key)) refreshOrder(*workspaceOf(doc->key));
  }

  void filesChanged(const QJsonObject& params) {
    gameFolderOfDir.clear();  // a log may have come or gone
    QSet<Workspace*> touched;
    for (const QJsonValue& c : params.value(QLatin1String("changes")).toArray()) {
      const QJsonObject change = c.toObject();
      const QString path = keyOf(change.value(QLatin1String("uri")).toString());
      const int type = change.value(QLatin1String("type")).toInt();  // 1 created, 2, 3 deleted
      if (QFileInfo(path).fileName() == QLatin1String("crafttweaker.log")) {
        const auto it = packs.find(QFileInfo(path).absolutePath());
        if (it != packs.end()) logMaybeChanged(*it->second);
        continue;
      }
      if (!path.endsWith(QLatin1String(".zs"), Qt::CaseInsensitive)) continue;
      for (Workspace& w : workspaces)
        if (path.startsWith(w.scripts + u'/')) touched.insert(&w);
      const auto it = docs.find(path);
      if (it == docs.end() || it->second->open) continue;
      if (type == 3) {
        notify(QStringLiteral("textDocument/publishDiagnostics"),
               {{QStringLiteral("uri"), it->second->uri},
                {QStringLiteral("diagnostics"), QJsonArray()}});
        docs.erase(it);
      } else {
        queue(path);
      }
    }
    for (Workspace* w : touched) refreshOrder(*w);
  }

  // --- checking ---

  void check(Doc& doc) {
    QByteArray bytes;
    if (doc.open) {
      if (doc.text.size() > kMaxChecked) {
        log(2, QCoreApplication::translate("LanguageServer", "「%1」太大，没有检查").arg(doc.uri));
        setResult(doc, {}, false, 0);
        return;
      }
      bytes = doc.text.toUtf8();
    } else {
      QFile file(doc.path);
      // Only a regular file: a pipe or a device could block the server.
      if (!QFileInfo(doc.path).isFile()) {
        setResult(doc, {}, false, 0);
        return;
      }
      if (file.size() > kMaxChecked) {
        log(2, QCoreApplication::translate("LanguageServer", "「%1」太大，没有检查").arg(doc.path));
        setResult(doc, {}, false, 0);
        return;
      }
      if (!file.open(QIODevice::ReadOnly)) {
        log(2, QCoreApplication::translate("LanguageServer", "读不了「%1」：%2")
                   .arg(doc.path, file.errorString()));
        setResult(doc, {}, false, 0);
        return;
      }
      bytes = file.readAll();
    }
    Pack* p = doc.path.isEmpty() ? nullptr : packFor(doc.path);
    const check::CheckResult result =
        check::checkBytes(bytes, p && p->resolver ? p->resolver.get() : nullptr);
    // The places are offsets into the text as the game reads the bytes.
    const QString text = doc.open ? doc.text : check::decodeAsTheGame(bytes);
    const LineIndex lines(text);
    QJsonArray diagnostics;
    bool parseError = false;
    int parseLine = 0;
    for (const check::Problem& problem : result.problems) {
      diagnostics.append(QJsonObject{
          {QStringLiteral("range"), lines.range(problem.offset, problem.offset + problem.length)},
          {QStringLiteral("severity"), severityOf(problem.severity)},
          {QStringLiteral("code"), problem.kind},
          {QStringLiteral("source"), QStringLiteral("tessaform")},
          {QStringLiteral("message"), check::describeWhat(problem)}});
      if (problem.parseError && !parseError) {
        parseError = true;
        parseLine = problem.line;
      }
    }
    setResult(doc, diagnostics, parseError, parseLine);
  }

  void setResult(Doc& doc, const QJsonArray& diagnostics, bool parseError, int parseLine) {
    const bool stopChanged =
        !doc.checked || doc.parseError != parseError || doc.parseLine != parseLine;
    doc.checked = true;
    doc.checkedVersion = doc.version;
    doc.diagnostics = diagnostics;
    doc.parseError = parseError;
    doc.parseLine = parseLine;
    Workspace* w = workspaceOf(doc.key);
    doc.notice = w ? noticeFor(*w, doc.key) : QString();
    publish(doc);
    if (w && stopChanged) updateNotices(*w);
  }

  void publish(const Doc& doc) {
    QJsonArray diagnostics = doc.diagnostics;
    if (!doc.notice.isEmpty())
      diagnostics.prepend(QJsonObject{
          {QStringLiteral("range"),
           QJsonObject{{QStringLiteral("start"),
                        QJsonObject{{QStringLiteral("line"), 0}, {QStringLiteral("character"), 0}}},
                       {QStringLiteral("end"), QJsonObject{{QStringLiteral("line"), 0},
                                                           {QStringLiteral("character"), 0}}}}},
          {QStringLiteral("severity"), 3},
          {QStringLiteral("code"), QStringLiteral("skipped-file")},
          {QStringLiteral("source"), QStringLiteral("tessaform")},
          {QStringLiteral("message"), doc.notice}});
    QJsonObject params{{QStringLiteral("uri"), doc.uri},
                       {QStringLiteral("diagnostics"), diagnostics}};
    if (doc.open) params.insert(QStringLiteral("version"), double(doc.checkedVersion));
    notify(QStringLiteral("textDocument/publishDiagnostics"), params);
  }

  // --- the load order and the files the game skips ---

  Workspace* workspaceOf(const QString& key) {
    for (Workspace& w : workspaces)
      if (w.index.contains(key)) return &w;
    return nullptr;
  }

  void addWorkspace(const QString& scripts, bool sweepNow) {
    for (const Workspace& w : workspaces)
      if (w.scripts == scripts) return;
    workspaces.push_back({scripts, {}, {}});
    readOrder(workspaces.back());
    if (sweepNow)
      for (const QString& path : workspaces.back().order) queue(path);
  }

  void readOrder(Workspace& w) {
    w.order.clear();
    w.index.clear();
    for (const check::ScriptFile& f : check::loadOrder(w.scripts)) {
      const QString path = QDir::cleanPath(f.path);
      w.index.insert(path, qsizetype(w.order.size()));
      w.order.push_back(path);
      ensureDoc(path, uriOf(path));
    }
  }

  void refreshOrder(Workspace& w) {
    const std::vector<QString> before = w.order;
    readOrder(w);
    for (const QString& path : w.order)
      if (!docs.at(path)->checked) queue(path);
    if (before != w.order) updateNotices(w);
  }

  // The notice for a script that the game skips: an earlier script stops it.
  QString noticeFor(const Workspace& w, const QString& key) {
    const auto at = w.index.constFind(key);
    if (at == w.index.constEnd()) return QString();
    for (qsizetype i = 0; i < *at; ++i) {
      const auto it = docs.find(w.order[size_t(i)]);
      if (it == docs.end() || !it->second->parseError) continue;
      const QString earlier = QDir(w.scripts).relativeFilePath(w.order[size_t(i)]);
      return QCoreApplication::translate(
                 "LanguageServer", "游戏会跳过这个文件：加载顺序在它前面的「%1」第 %2 行有语法错误")
          .arg(earlier)
          .arg(it->second->parseLine);
    }
    return QString();
  }

  void updateNotices(Workspace& w) {
    for (const QString& path : w.order) {
      const auto it = docs.find(path);
      if (it == docs.end() || !it->second->checked) continue;
      const QString notice = noticeFor(w, path);
      if (notice == it->second->notice) continue;
      it->second->notice = notice;
      publish(*it->second);
    }
  }

  void startWorkspaces() {
    for (const Workspace& w : workspaces)
      for (const QString& path : w.order) queue(path);
  }

  void queue(const QString& path) {
    if (shutdown || sweeping.contains(path)) return;
    sweeping.insert(path);
    sweep.push_back(path);
    sweepTimer.start(0);
  }

  // Checks the next waiting script; one per turn of the event loop, so requests are answered
  // in between.
  void sweepOne() {
    while (!sweep.empty()) {
      const QString path = sweep.front();
      Pack* p = packFor(path);
      if (p && p->loading) return;  // the pack's arrival goes on with the sweep
      sweep.pop_front();
      sweeping.remove(path);
      const auto it = docs.find(path);
      Doc& doc = it != docs.end() ? *it->second : ensureDoc(path, uriOf(path));
      if (doc.open) continue;  // checked as the editor holds it
      check(doc);
      break;
    }
    if (!sweep.empty()) sweepTimer.start(0);
  }

  void recheckAll() {
    for (auto& [key, doc] : docs) {
      if (doc->open)
        check(*doc);
      else if (doc->checked && !doc->path.isEmpty())
        queue(doc->path);
    }
  }

  // --- the pack ---

  // The game folder of a script: the setting, or the nearest folder above it with the log.
  QString gameFolderFor(const QString& path) {
    if (!gameFolderSetting.isEmpty()) return gameFolderSetting;
    QString dir = QFileInfo(path).absolutePath();
    QStringList visited;
    QString found;
    for (int depth = 0; depth < 64; ++depth) {
      const auto cached = gameFolderOfDir.constFind(dir);
      if (cached != gameFolderOfDir.constEnd()) {
        found = *cached;
        break;
      }
      visited << dir;
      if (QFileInfo(logPath(dir)).isFile()) {
        found = dir;
        break;
      }
      const QString parent = QFileInfo(dir).absolutePath();
      if (parent == dir) break;
      dir = parent;
    }
    for (const QString& v : visited) gameFolderOfDir.insert(v, found);
    return found;
  }

  Pack* packFor(const QString& path) {
    const QString folder = gameFolderFor(path);
    if (folder.isEmpty()) return nullptr;
    std::unique_ptr<Pack>& slot = packs[folder];
    if (!slot) {
      slot = std::make_unique<Pack>();
      slot->folder = folder;
      slot->watcher = std::make_unique<QFileSystemWatcher>();
      slot->settle = std::make_unique<QTimer>();
      slot->settle->setSingleShot(true);
      slot->settle->setInterval(500);
      Pack* p = slot.get();
      QObject::connect(p->settle.get(), &QTimer::timeout, q, [this, p] { logMaybeChanged(*p); });
      QObject::connect(p->watcher.get(), &QFileSystemWatcher::fileChanged, q,
                       [p] { p->settle->start(); });
      QObject::connect(p->watcher.get(), &QFileSystemWatcher::directoryChanged, q,
                       [p] { p->settle->start(); });
      watch(*p);
      read(*p);
    }
    return slot.get();
  }

  void watch(Pack& p) {
    if (!p.watcher->files().isEmpty()) p.watcher->removePaths(p.watcher->files());
    if (!p.watcher->directories().isEmpty()) p.watcher->removePaths(p.watcher->directories());
    // The folder too: the game may write its log as a new file.
    if (QFileInfo(p.folder).isDir()) p.watcher->addPath(p.folder);
    if (QFileInfo::exists(logPath(p.folder))) p.watcher->addPath(logPath(p.folder));
  }

  void logMaybeChanged(Pack& p) {
    watch(p);
    const QFileInfo log(logPath(p.folder));
    const qint64 size = log.exists() ? log.size() : -1;
    const qint64 modified = log.exists() ? log.lastModified().toMSecsSinceEpoch() : -1;
    if (size != p.logSize || modified != p.logModified) read(p);
  }

  // Reads the pack's lists on a thread of their own, as the pack window does.
  void read(Pack& p) {
    if (shutdown) return;
    const QFileInfo log(logPath(p.folder));
    p.logSize = log.exists() ? log.size() : -1;
    p.logModified = log.exists() ? log.lastModified().toMSecsSinceEpoch() : -1;
    p.loading = true;
    const quint64 generation = ++p.generation;
    const QString folder = p.folder;
    const auto stop = stopping;
    QThread* thread = QThread::create([this, folder, generation, stop] {
      pack::SnapshotPtr s = pack::readPack(folder, [stop](int) { return !*stop; });
      if (*stop) return;
      QMetaObject::invokeMethod(
          q, [this, folder, generation, s] { finished(folder, generation, s); },
          Qt::QueuedConnection);
    });
    threads.push_back(thread);
    QObject::connect(
        thread, &QThread::finished, q,
        [this] {
          std::erase_if(threads, [](QThread* t) {
            if (!t->isFinished()) return false;
            t->wait();
            delete t;
            return true;
          });
        },
        Qt::QueuedConnection);
    thread->start(QThread::LowPriority);
  }

  void finished(const QString& folder, quint64 generation, pack::SnapshotPtr snapshot) {
    const auto it = packs.find(folder);
    if (it == packs.end() || it->second->generation != generation || shutdown) return;
    Pack& p = *it->second;
    p.loading = false;
    p.snapshot = std::move(snapshot);
    const pack::LoadSummary& summary = p.snapshot->summary();
    p.resolver = summary.anyList() ? std::make_unique<pack::PackResolver>(p.snapshot) : nullptr;
    if (!summary.anyList() || summary.unreadableLines > 0 || !summary.logError.isEmpty())
      log(2, QCoreApplication::translate("LanguageServer", "整合包「%1」：%2")
                 .arg(folder, pack::describeSummary(summary)));
    else
      log(3, QCoreApplication::translate("LanguageServer", "整合包「%1」：%2")
                 .arg(folder, pack::describeSummary(summary)));
    for (auto& [key, doc] : docs) {
      if (doc->path.isEmpty() || gameFolderFor(doc->path) != folder) continue;
      if (doc->open)
        check(*doc);
      else if (doc->checked)
        queue(doc->path);
    }
    sweepTimer.start(0);
  }

  void stopReading() {
    *stopping = true;
    for (QThread* t : threads) {
      t->wait();
      delete t;
    }
    threads.clear();
  }

  // --- editor features ---

  // The pack of a document once its lists are read, else null.
  const Pack* readPackFor(const Doc& doc) {
    if (doc.path.isEmpty()) return nullptr;
    const Pack* p = packFor(doc.path);
    return p && p->resolver ? p : nullptr;
  }

  Doc* openDoc(const QJsonValue& id, const QJsonObject& params) {
    const QString uri = uriParam(params);
    if (uri.isEmpty() || !params.value(QLatin1String("position")).isObject()) {
      fail(id, kInvalidParams, QStringLiteral("textDocument.uri and position are needed"));
      return nullptr;
    }
    Doc* doc = docFor(uri);
    return doc && doc->open ? doc : nullptr;
  }

  void completion(const QJsonValue& id, const QJsonObject& params) {
    QJsonObject result{{QStringLiteral("isIncomplete"), false},
                       {QStringLiteral("items"), QJsonArray()}};
    Doc* doc = openDoc(id, params);
    if (!doc) {
      if (!uriParam(params).isEmpty() && params.value(QLatin1String("position")).isObject())
        respond(id, result);
      return;
    }
    const LineIndex lines(doc->text);
    const qsizetype offset = lines.offset(params.value(QLatin1String("position")));
    const BracketAt b = bracketAt(doc->text, offset);
    const Pack* p = b.found ? readPackFor(*doc) : nullptr;
    if (!p) {
      // While the pack is being read, the client is told to ask again as the user types on.
      const Pack* reading = b.found && !doc->path.isEmpty() ? packFor(doc->path) : nullptr;
      if (reading && reading->loading) result.insert(QStringLiteral("isIncomplete"), true);
      respond(id, result);
      return;
    }
    // The prefix names the kind ("ore:", "liquid:"…); without one the bracket is an item.
    pack::Kind kind = pack::Kind::Item;
    qsizetype prefixLength = 0;
    for (const pack::BracketPrefix& bp : pack::bracketPrefixes()) {
      const QLatin1String text(bp.text);
      if (text.size() > prefixLength && b.typed.startsWith(text, Qt::CaseInsensitive)) {
        kind = bp.kind;
        prefixLength = text.size();
      }
    }
    const QString prefix = b.typed.left(prefixLength);
    const QString query = b.typed.mid(prefixLength);
    const QString raw = doc->text.sliced(b.start, offset - b.start);
    const pack::Snapshot* s = p->snapshot.get();
    const QJsonObject range = lines.range(b.start, b.end);
    QJsonArray items;
    qsizetype total = 0;
    const std::vector<pack::Match> matches =
        s->match(pack::kindBit(kind), query, kCompletionLimit, &total);
    for (const pack::Match& m : matches) {
      const pack::KindList& list = s->list(m.kind);
      const QString label = prefix + list.id(m.index).toString();
      const QString name = list.name(m.index).toString();
      const QString detail = name.isEmpty()
                                 ? pack::kindName(m.kind)
                                 : QStringLiteral("%1 · %2").arg(name, pack::kindName(m.kind));
      items.append(QJsonObject{
          {QStringLiteral("label"), label},
          {QStringLiteral("kind"), 12},  // value
          {QStringLiteral("detail"), detail},
          {QStringLiteral("sortText"), QString::number(items.size()).rightJustified(5, u'0')},
          // Matched here as the id boxes match (also by display name): the client keeps them all.
          {QStringLiteral("filterText"), raw + label + u' ' + name},
          {QStringLiteral("textEdit"),
           QJsonObject{{QStringLiteral("range"), range},
                       {QStringLiteral("newText"), b.closed ? label : label + u'>'}}}});
    }
    // The kinds' prefixes, while the first word is being typed.
    if (prefixLength == 0 && !b.typed.contains(u':')) {
      QSet<QString> offered;
      for (const pack::BracketPrefix& bp : pack::bracketPrefixes()) {
        const QString text = QString::fromLatin1(bp.text);
        if (offered.contains(text) || !s->list(bp.kind).loaded() || bp.kind == pack::Kind::Item ||
            !text.startsWith(b.typed, Qt::CaseInsensitive))
          continue;
        offered.insert(text);
        items.append(QJsonObject{
            {QStringLiteral("label"), text},
            {QStringLiteral("kind"), 14},  // keyword
            {QStringLiteral("detail"), pack::kindName(bp.kind)},
            {QStringLiteral("sortText"), QString::number(items.size()).rightJustified(5, u'0')},
            {QStringLiteral("textEdit"),
             QJsonObject{{QStringLiteral("range"), lines.range(b.start, offset)},
                         {QStringLiteral("newText"), text}}}});
      }
    }
    result.insert(QStringLiteral("isIncomplete"), total > qsizetype(matches.size()));
    result.insert(QStringLiteral("items"), items);
    respond(id, result);
  }

  void hover(const QJsonValue& id, const QJsonObject& params) {
    Doc* doc = openDoc(id, params);
    if (!doc) {
      if (!uriParam(params).isEmpty() && params.value(QLatin1String("position")).isObject())
        respond(id, QJsonValue::Null);
      return;
    }
    const LineIndex lines(doc->text);
    qsizetype offset = lines.offset(params.value(QLatin1String("position")));
    if (offset < doc->text.size() && doc->text[offset] == u'<') ++offset;
    const BracketAt b = bracketAt(doc->text, offset);
    const Pack* p = b.found && !b.whole.isEmpty() ? readPackFor(*doc) : nullptr;
    const QString words = p ? describeBracket(*p, b.whole) : QString();
    if (words.isEmpty()) {
      respond(id, QJsonValue::Null);
      return;
    }
    respond(id, QJsonObject{{QStringLiteral("contents"),
                             QJsonObject{{QStringLiteral("kind"), QStringLiteral("markdown")},
                                         {QStringLiteral("value"), words}}},
                            {QStringLiteral("range"),
                             lines.range(b.start - 1, b.closed ? b.end + 1 : b.end)}});
  }

  // What the pack knows of a bracket, in Markdown: display name, kind, mod, an ore name's
  // members; for an unknown id the checker's words with their suggestion.
  static QString describeBracket(const Pack& pack, const QString& bracket) {
    const pack::Snapshot& s = *pack.snapshot;
    const pack::Verdict v = pack::judge(s, bracket);
    if (!v.bracket.checked) return QString();
    if (v.unknown) {
      const check::Problem p = pack.resolver->resolve(bracket);
      return p.kind.isEmpty() ? QString() : check::describeWhat(p);
    }
    const pack::Kind kind = v.bracket.kind;
    const pack::KindList& list = s.list(kind);
    qsizetype index = -1;
    for (const QString& id : {v.bracket.id, v.bracket.id.section(u':', 0, 1)}) {
      const std::vector<pack::Match> m = s.match(pack::kindBit(kind), id, 1);
      if (!m.empty() && m.front().rank == 0) {
        index = m.front().index;
        break;
      }
    }
    QStringList lines;
    const QString name =
        index >= 0 && kind != pack::Kind::OreName ? list.name(index).toString() : QString();
    lines << QStringLiteral("**%1** `<%2>`").arg(name.isEmpty() ? v.bracket.id : name, bracket);
    QString facts =
        QCoreApplication::translate("LanguageServer", "种类：%1").arg(pack::kindName(kind));
    if (kind == pack::Kind::Item || kind == pack::Kind::Entity || kind == pack::Kind::Block) {
      const QString ns = v.bracket.id.section(u':', 0, 0);
      QString mod = ns;
      const std::vector<pack::Match> m = s.match(pack::kindBit(pack::Kind::Mod), ns, 1);
      if (!m.empty() && m.front().rank == 0 &&
          !s.list(pack::Kind::Mod).name(m.front().index).isEmpty())
        mod = s.list(pack::Kind::Mod).name(m.front().index).toString();
      facts += QCoreApplication::translate("LanguageServer", "，模组：%1").arg(mod);
    }
    lines << facts;
    if (kind == pack::Kind::OreName && index >= 0) {
      QStringList members =
          list.name(index).toString().split(QStringLiteral(", "), Qt::SkipEmptyParts);
      members.removeAll(QStringLiteral("…"));
      const bool more = members.size() > 10 || list.name(index).endsWith(u'…');
      members = members.mid(0, 10);
      if (!members.isEmpty())
        lines << QCoreApplication::translate("LanguageServer", "成员：%1")
                     .arg(members.join(QStringLiteral(", ")) +
                          (more ? QStringLiteral(", …") : QString()));
    }
    return lines.join(QStringLiteral("\n\n"));
  }

  void symbols(const QJsonValue& id, const QJsonObject& params) {
    const QString uri = uriParam(params);
    if (uri.isEmpty()) {
      fail(id, kInvalidParams, QStringLiteral("textDocument.uri is needed"));
      return;
    }
    Doc* doc = docFor(uri);
    if (!doc || !doc->open) {
      respond(id, QJsonArray());
      return;
    }
    respond(id, documentSymbols(doc->text, LineIndex(doc->text)));
  }
};

Server::Server(Sink sink, LanguageHook useLanguage, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>()) {
  d->q = this;
  d->sink = std::move(sink);
  d->useLanguage = std::move(useLanguage);
  d->sweepTimer.setSingleShot(true);
  connect(&d->sweepTimer, &QTimer::timeout, this, [this] { d->sweepOne(); });
}

Server::~Server() { d->stopReading(); }

void Server::receive(const QByteArray& body) {
  if (!d->exited) d->receive(body);
}

void Server::inputError(const QString& message) {
  if (!d->exited) d->log(1, message);
}

void Server::inputEnded() {
  if (d->exited) return;
  d->exited = true;
  emit exitRequested(d->shutdown ? 0 : 1);
}

void Server::setSettleMs(int ms) { d->settleMs = ms; }

}  // namespace tf::lsp
