// The server's messages (protocol and dispatch): answering, the table of methods, initialize and
// the settings.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

#include "lsp/state.h"

namespace tf::lsp {

// The game folder's log file; packs.cpp looks for it to find a script's game folder and watches it
// to know when to read the lists again.
QString logPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("crafttweaker.log"));
}

QString keyOf(const QString& uri) {
  const QUrl url(uri);
  if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
  return uri;
}

// FullyEncoded percent-encodes what a URI may not hold as is: a space in the path becomes "%20".
QString uriOf(const QString& path) {
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

namespace {

using Request = void (Server::Impl::*)(const QJsonValue& id, const QJsonObject& params);
using Notification = void (Server::Impl::*)(const QJsonObject& params);

// The requests the server answers once initialized; a feature added is a row here.
const std::map<QString, Request>& requests() {
  // Built once, on the first call. receive looks the method name up exactly and calls the handler
  // with the request's id and params.
  static const std::map<QString, Request> table{
      {QStringLiteral("shutdown"), &Server::Impl::shutDown},
      {QStringLiteral("textDocument/completion"), &Server::Impl::completion},
      {QStringLiteral("textDocument/hover"), &Server::Impl::hover},
      {QStringLiteral("textDocument/documentSymbol"), &Server::Impl::symbols},
      {QStringLiteral("textDocument/signatureHelp"), &Server::Impl::signatureHelp},
      {QStringLiteral("textDocument/definition"), &Server::Impl::definition},
  };
  return table;
}

// The notifications it acts on; others ($/cancelRequest, $/setTrace…) need nothing.
const std::map<QString, Notification>& notifications() {
  // A notification not named here is dropped without an answer, as a notification gets none.
  static const std::map<QString, Notification> table{
      {QStringLiteral("initialized"), &Server::Impl::startWorkspaces},
      {QStringLiteral("textDocument/didOpen"), &Server::Impl::didOpen},
      {QStringLiteral("textDocument/didChange"), &Server::Impl::didChange},
      {QStringLiteral("textDocument/didClose"), &Server::Impl::didClose},
      {QStringLiteral("textDocument/didSave"), &Server::Impl::didSave},
      {QStringLiteral("workspace/didChangeConfiguration"), &Server::Impl::settingsChanged},
      {QStringLiteral("workspace/didChangeWatchedFiles"), &Server::Impl::filesChanged},
  };
  return table;
}

}  // namespace

void Server::Impl::send(const QJsonObject& message) {
  // toJson gives UTF-8, so the Content-Length counts bytes, not characters, which is what the
  // message reader on the client's side expects.
  const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
  sink("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

void Server::Impl::respond(const QJsonValue& id, const QJsonValue& result) {
  send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("id"), id},
        {QStringLiteral("result"), result}});
}

void Server::Impl::fail(const QJsonValue& id, int code, const QString& message) {
  // The id is null when the request's own id could not be read, as for a body that is no JSON.
  send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("id"), id},
        {QStringLiteral("error"),
         QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}});
}

void Server::Impl::notify(const QString& method, const QJsonObject& params) {
  send({{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("method"), method},
        {QStringLiteral("params"), params}});
}

void Server::Impl::log(int type, const QString& message) {
  // The type follows state.h: 1 error, 2 warning, 3 information, 4 log.
  notify(QStringLiteral("window/logMessage"),
         {{QStringLiteral("type"), type}, {QStringLiteral("message"), message}});
}

void Server::Impl::receive(const QByteArray& body) {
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
  // Only a number or a string makes a message a request. Without one it is a notification and gets
  // no answer.
  const bool request = id.isDouble() || id.isString();
  if (!m.value(QLatin1String("method")).isString()) {
    // A response to the server (it asks nothing), or nonsense: only a request is answered.
    if (!m.contains(QLatin1String("result")) && !m.contains(QLatin1String("error")))
      fail(request ? id : QJsonValue(QJsonValue::Null), kInvalidRequest,
           QStringLiteral("A message without a method"));
    return;
  }
  const QString method = m.value(QLatin1String("method")).toString();
  const QJsonObject params = m.value(QLatin1String("params")).toObject();
  // An id that is present but of another type, null included, is refused rather than taken for a
  // notification.
  if (m.contains(QLatin1String("id")) && !request) {
    fail(QJsonValue::Null, kInvalidRequest, QStringLiteral("An id is a number or a string"));
    return;
  }
  // "exit" is taken in any state, before the checks for initialize and shutdown. The exit code is
  // 0 only if "shutdown" came first.
  if (method == QLatin1String("exit")) {
    exited = true;
    emit q->exitRequested(shutdown ? 0 : 1);
    return;
  }
  // Until initialize, only the initialize request is served. Any other request gets -32002.
  if (!initialized) {
    if (request && method == QLatin1String("initialize"))
      initialize(id, params);
    else if (request)
      fail(id, kServerNotInitialized, QStringLiteral("The server is not initialized yet"));
    return;  // notifications before initialize are dropped
  }
  // After shutdown, every request is refused and every notification ignored.
  if (shutdown) {
    if (request) fail(id, kInvalidRequest, QStringLiteral("The server is shutting down"));
    return;
  }
  if (request) {
    const auto handler = requests().find(method);
    // initialize is not in the table, so a second one would otherwise be answered as an unknown
    // method.
    if (method == QLatin1String("initialize"))
      fail(id, kInvalidRequest, QStringLiteral("The server is already initialized"));
    else if (handler == requests().end())
      fail(id, kMethodNotFound, QStringLiteral("Unknown method %1").arg(method));
    else if (!waitsForPack(id, method, params))
      (this->*handler->second)(id, params);
    return;
  }
  const auto handler = notifications().find(method);
  if (handler != notifications().end()) (this->*handler->second)(params);
}

// How long a request waits for the first read of its pack at most.
constexpr int kPackWaitMs = 10000;

// Only completion, hover and signature help wait, and only for a pack's first read: loading with
// no snapshot yet. A later read keeps the old snapshot, so requests meanwhile are answered from
// it. packFor may create the pack and start its read here, so the first request in a new game
// folder starts the read and then waits for it.
bool Server::Impl::waitsForPack(const QJsonValue& id, const QString& method,
                                const QJsonObject& params) {
  if (method != QLatin1String("textDocument/completion") &&
      method != QLatin1String("textDocument/hover") &&
      method != QLatin1String("textDocument/signatureHelp"))
    return false;
  const Doc* doc = docFor(uriParam(params));
  const Pack* p = doc && !doc->path.isEmpty() ? packFor(doc->path) : nullptr;
  if (!p || !p->loading || p->snapshot) return false;
  waiting.push_back({id, method, params, p->folder});
  // The timer starts only for the first parked request. A later one joins the same deadline and
  // may wait less than 10 s; on timeout every parked request is answered at once.
  if (!waitTimer.isActive()) waitTimer.start(kPackWaitMs);
  return true;
}

// An empty folder means every parked request. The order of arrival is kept on both sides of the
// split.
void Server::Impl::answerWaiting(const QString& folder) {
  std::vector<Waiting> due;
  std::vector<Waiting> still;
  for (Waiting& w : waiting)
    (folder.isEmpty() || w.folder == folder ? due : still).push_back(std::move(w));
  // The list is replaced before any handler runs, so a handler sees only the requests still
  // parked. Handlers are called directly, never through waitsForPack, so none is parked twice.
  waiting = std::move(still);
  if (waiting.empty()) waitTimer.stop();
  for (const Waiting& w : due) {
    const auto handler = requests().find(w.method);
    if (handler != requests().end()) (this->*handler->second)(w.id, w.params);
  }
}

void Server::Impl::initialize(const QJsonValue& id, const QJsonObject& params) {
  const QString locale = params.value(QLatin1String("locale")).toString();
  // Any locale beginning with "zh", "zh-TW" as well, selects zh_CN; every other locale selects en.
  // Without a locale or a hook the language is left as it is.
  if (!locale.isEmpty() && useLanguage) {
    const bool chinese = locale.startsWith(QLatin1String("zh"), Qt::CaseInsensitive);
    useLanguage(chinese ? QStringLiteral("zh_CN") : QStringLiteral("en"));
  }
  // initialized is still false here, so configure only records the game folder. It neither adds a
  // workspace nor rechecks.
  configure(params.value(QLatin1String("initializationOptions")));
  QStringList roots;
  // workspaceFolders come first. rootUri is used only when they give no root, and rootPath only
  // when neither does.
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
       QJsonObject{{QStringLiteral("openClose"), true},
                   {QStringLiteral("change"), 2},  // incremental
                   {QStringLiteral("save"), QJsonObject{{QStringLiteral("includeText"), false}}}}},
      {QStringLiteral("completionProvider"),
       QJsonObject{{QStringLiteral("triggerCharacters"),
                    QJsonArray{QStringLiteral("<"), QStringLiteral(":"), QStringLiteral(".")}},
                   {QStringLiteral("resolveProvider"), false}}},
      {QStringLiteral("signatureHelpProvider"),
       QJsonObject{{QStringLiteral("triggerCharacters"),
                    QJsonArray{QStringLiteral("("), QStringLiteral(",")}}}},
      {QStringLiteral("hoverProvider"), true},
      {QStringLiteral("definitionProvider"), true},
      {QStringLiteral("documentSymbolProvider"), true}};
  QJsonObject info{{QStringLiteral("name"), QStringLiteral("tessaform")}};
  // The version is reported only when the application has one set.
  if (!QCoreApplication::applicationVersion().isEmpty())
    info.insert(QStringLiteral("version"), QCoreApplication::applicationVersion());
  respond(id, QJsonObject{{QStringLiteral("capabilities"), capabilities},
                          {QStringLiteral("serverInfo"), info}});
}

void Server::Impl::shutDown(const QJsonValue& id, const QJsonObject&) {
  // Parked requests are answered before the flag is set, so their handlers still run normally.
  answerWaiting(QString());
  shutdown = true;
  sweep.clear();
  sweeping.clear();
  // Sets the shared stop flag and waits for every reader thread; read returns at once from now on.
  stopReading();
  respond(id, QJsonValue::Null);
}

void Server::Impl::settingsChanged(const QJsonObject& params) {
  configure(params.value(QLatin1String("settings")));
}

// The settings: { "tessaform": { "gameFolder": … } } or { "gameFolder": … }.
void Server::Impl::configure(const QJsonValue& settings) {
  // Both the nested form and the flat one are accepted. Settings without gameFolder leave the
  // setting as it is.
  QJsonObject s = settings.toObject();
  if (s.value(QLatin1String("tessaform")).isObject())
    s = s.value(QLatin1String("tessaform")).toObject();
  if (!s.contains(QLatin1String("gameFolder"))) return;
  // A non-string or blank value gives an empty folder, which clears the setting, so scripts find
  // their game folder by the log again.
  const QString raw = s.value(QLatin1String("gameFolder")).toString().trimmed();
  const QString folder = raw.isEmpty() ? QString() : QDir::cleanPath(raw);
  // An unchanged value returns here, which avoids rechecking every document.
  if (folder == gameFolderSetting) return;
  gameFolderSetting = folder;
  if (!initialized) return;
  if (!folder.isEmpty()) {
    const QString scripts = QDir(folder).filePath(QStringLiteral("scripts"));
    if (QFileInfo(scripts).isDir()) addWorkspace(scripts, true);
  }
  // Every document is checked again, since the game folder that gameFolderFor gives scripts may
  // have changed.
  recheckAll();
}

// Each timer is single-shot, so starting one again only moves its deadline.
Server::Server(Sink sink, LanguageHook useLanguage, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>()) {
  d->q = this;
  d->sink = std::move(sink);
  d->useLanguage = std::move(useLanguage);
  d->sweepTimer.setSingleShot(true);
  connect(&d->sweepTimer, &QTimer::timeout, this, [this] { d->sweepOne(); });
  d->effectsTimer.setSingleShot(true);
  connect(&d->effectsTimer, &QTimer::timeout, this, [this] { d->analyseDue(); });
  d->waitTimer.setSingleShot(true);
  connect(&d->waitTimer, &QTimer::timeout, this, [this] { d->answerWaiting(QString()); });
}

// The reader threads capture Impl and post back to this object, so they must have stopped before
// either is destroyed.
Server::~Server() { d->stopReading(); }

void Server::receive(const QByteArray& body) {
  // After exit, every message is ignored, and so are the input errors and the end of input below.
  if (!d->exited) d->receive(body);
}

void Server::inputError(const QString& message) {
  if (!d->exited) d->log(1, message);
}

// A closed input counts as exit: code 1 unless shutdown came first. The signal is emitted at most
// once.
void Server::inputEnded() {
  if (d->exited) return;
  d->exited = true;
  emit exitRequested(d->shutdown ? 0 : 1);
}

void Server::setSettleMs(int ms) { d->settleMs = ms; }

void Server::setPackSettleMs(int ms) { d->packSettleMs = ms; }

}  // namespace tf::lsp
