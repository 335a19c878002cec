// The editor's documents and the scripts folders: texts and versions, changes, the load order
// and the files the game skips, and the checks whose diagnostics are published.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>

#include "check/compiler.h"
#include "forms/files.h"
#include "lsp/state.h"
#include "lsp/text.h"

namespace tf::lsp {

namespace {

int severityOf(check::Severity severity) {
  // Findings of severities this server does not know are information.
  if (severity == check::Severity::Error) return 1;
  if (severity == check::Severity::Warning) return 2;
  return 3;
}

}  // namespace

QJsonObject diagnosticOf(const check::Problem& problem, const LineIndex& lines) {
  return QJsonObject{
      {QStringLiteral("range"), lines.range(problem.offset, problem.offset + problem.length)},
      {QStringLiteral("severity"), severityOf(problem.severity)},
      {QStringLiteral("code"), problem.kind},
      {QStringLiteral("source"), QStringLiteral("tessaform")},
      {QStringLiteral("message"), check::describeWhat(problem)}};
}

Doc* Server::Impl::docFor(const QString& uri) {
  const auto it = docs.find(keyOf(uri));
  return it == docs.end() ? nullptr : it->second.get();
}

Doc& Server::Impl::ensureDoc(const QString& key, const QString& uri) {
  std::unique_ptr<Doc>& slot = docs[key];
  if (!slot) {
    slot = std::make_unique<Doc>();
    slot->key = key;
    slot->uri = uri;
    slot->path = QUrl(uri).isLocalFile() ? key : QString();
  }
  return *slot;
}

QString Server::Impl::uriParam(const QJsonObject& params) {
  return params.value(QLatin1String("textDocument"))
      .toObject()
      .value(QLatin1String("uri"))
      .toString();
}

void Server::Impl::didOpen(const QJsonObject& params) {
  const QJsonObject td = params.value(QLatin1String("textDocument")).toObject();
  const QString uri = td.value(QLatin1String("uri")).toString();
  if (uri.isEmpty()) return;
  Doc& doc = ensureDoc(keyOf(uri), uri);
  doc.uri = uri;  // published under the client's own spelling
  doc.open = true;
  doc.text = td.value(QLatin1String("text")).toString();
  doc.declaredKnown = false;
  if (Workspace* w = workspaceOf(doc.key)) w->context.reset();
  doc.version = integerOf(td.value(QLatin1String("version")));
  if (!doc.path.isEmpty()) {
    // A script of a game folder that no workspace names: its scripts folder joins.
    const QString game = gameFolderFor(doc.path);
    const QString scripts = game.isEmpty() ? QString() : QDir(game).filePath("scripts");
    if (!scripts.isEmpty() && doc.path.startsWith(scripts + u'/') && !workspaceOf(doc.path))
      addWorkspace(scripts, true);
  }
  check(doc);
}

void Server::Impl::didChange(const QJsonObject& params) {
  const QJsonObject td = params.value(QLatin1String("textDocument")).toObject();
  Doc* doc = docFor(td.value(QLatin1String("uri")).toString());
  if (!doc || !doc->open) {
    log(2, QStringLiteral("A change to a document that is not open was ignored"));
    return;
  }
  // Ranged changes go to a text that keeps its lines as it changes: however many a message
  // holds, each costs about as much as its own size, never the document's.
  EditText edited;
  bool ranged = false;
  for (const QJsonValue& c : params.value(QLatin1String("contentChanges")).toArray()) {
    const QJsonObject change = c.toObject();
    const QString text = change.value(QLatin1String("text")).toString();
    if (!change.contains(QLatin1String("range"))) {
      doc->text = text;
      ranged = false;
      continue;
    }
    if (!ranged) {
      edited.setText(doc->text);
      ranged = true;
    }
    const QJsonObject range = change.value(QLatin1String("range")).toObject();
    const QJsonObject start = range.value(QLatin1String("start")).toObject();
    const QJsonObject end = range.value(QLatin1String("end")).toObject();
    const qsizetype from = edited.offset(integerOf(start.value(QLatin1String("line"))),
                                         integerOf(start.value(QLatin1String("character"))));
    const qsizetype to =
        std::max(from, edited.offset(integerOf(end.value(QLatin1String("line"))),
                                     integerOf(end.value(QLatin1String("character")))));
    if (edited.size() - (to - from) + text.size() > kMaxChecked * 2) {
      log(1,
          QCoreApplication::translate("LanguageServer", "文档「%1」太大，不再同步").arg(doc->uri));
      edited.setText(QString());
      break;
    }
    edited.replace(from, to, text);
  }
  if (ranged) doc->text = edited.text();
  doc->declaredKnown = false;
  if (Workspace* w = workspaceOf(doc->key)) w->context.reset();
  doc->version = integerOf(td.value(QLatin1String("version")), doc->version);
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

void Server::Impl::didClose(const QJsonObject& params) {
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

void Server::Impl::didSave(const QJsonObject& params) {
  Doc* doc = docFor(uriParam(params));
  // #priority lines decide the load order: read it again.
  if (doc && workspaceOf(doc->key)) refreshOrder(*workspaceOf(doc->key));
}

void Server::Impl::filesChanged(const QJsonObject& params) {
  gameFolderOfDir.clear();  // a log may have come or gone
  QSet<Workspace*> touched;
  for (const QJsonValue& c : params.value(QLatin1String("changes")).toArray()) {
    const QJsonObject change = c.toObject();
    const QString path = keyOf(change.value(QLatin1String("uri")).toString());
    const qint64 type = integerOf(change.value(QLatin1String("type")));  // 1 created, 2, 3 deleted
    if (QFileInfo(path).fileName() == QLatin1String("crafttweaker.log")) {
      // The game writes its log for a while: the lists are read once it has settled.
      const auto it = packs.find(QFileInfo(path).absolutePath());
      if (it != packs.end()) it->second->settle->start(packSettleMs);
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

void Server::Impl::check(Doc& doc) {
  QByteArray bytes;
  if (doc.open) {
    if (doc.text.size() > kMaxChecked) {
      log(2, QCoreApplication::translate("LanguageServer", "「%1」太大，没有检查").arg(doc.uri));
      doc.read = false;
      setResult(doc, {}, false, 0);
      return;
    }
    bytes = doc.text.toUtf8();
  } else {
    // Only a regular file, and only as much as a script may hold: a pipe or a device could
    // block the server.
    if (!QFileInfo(doc.path).isFile()) {
      doc.read = false;
      doc.text.clear();
      setResult(doc, {}, false, 0);
      return;
    }
    if (QFileInfo(doc.path).size() > kMaxChecked) {
      log(2, QCoreApplication::translate("LanguageServer", "「%1」太大，没有检查").arg(doc.path));
      doc.read = false;
      doc.text.clear();
      setResult(doc, {}, false, 0);
      return;
    }
    const QString failure = readRegularFile(doc.path, bytes);
    if (!failure.isEmpty()) {
      log(2,
          QCoreApplication::translate("LanguageServer", "读不了「%1」：%2").arg(doc.path, failure));
      doc.read = false;
      doc.text.clear();
      setResult(doc, {}, false, 0);
      return;
    }
  }
  Pack* p = doc.path.isEmpty() ? nullptr : packFor(doc.path);
  // A script of a folder is judged with what the scripts loaded before it declare, as the
  // command line's check of the folder judges it; another document on its own.
  Workspace* w = workspaceOf(doc.key);
  const check::Dialect dialect = dialectOf(doc);
  check::ScriptContext* context = w ? &folderContext(doc, *w) : nullptr;
  const check::FileDeclarations before = doc.declared;
  const bool knownBefore = doc.declaredRead;
  doc.declaredKnown = false;
  const check::CheckResult result =
      check::checkBytes(bytes, p && p->resolver ? p->resolver.get() : nullptr, dialect, context);
  if (w) w->contextEnd = w->index.value(doc.key) + 1;  // the check fed it
  // The places are offsets into the text as the game reads the bytes.
  if (!doc.open) doc.text = check::decodeAsTheGame(bytes);
  doc.read = true;
  const LineIndex lines(doc.text);
  QJsonArray diagnostics;
  bool parseError = false;
  int parseLine = 0;
  for (const check::Problem& problem : result.problems) {
    diagnostics.append(diagnosticOf(problem, lines));
    if (problem.parseError && !parseError) {
      parseError = true;
      parseLine = problem.line;
    }
  }
  setResult(doc, diagnostics, parseError, parseLine);
  // What it declares for the later scripts changed: they are judged again.
  if (!w || !knownBefore) return;
  const check::FileDeclarations& now = declaredBy(doc, dialect);
  if (now.compiled == before.compiled && now.loader == before.loader &&
      now.globals == before.globals && now.declares == before.declares)
    return;
  for (size_t i = size_t(w->index.value(doc.key)) + 1; i < w->order.size(); ++i) {
    const QString& path = w->order[i];
    const auto later = docs.find(path);
    if (later == docs.end() || !later->second->checked) continue;
    if (!later->second->open) {
      queue(path);
    } else {
      QTimer::singleShot(0, q, [this, path] {
        const auto it = docs.find(path);
        if (it != docs.end() && it->second->open) check(*it->second);
      });
    }
  }
}

check::Dialect Server::Impl::dialectOf(const Doc& doc) {
  // As the command line decides it for a folder: the pack's mods, or the folder's scripts.
  const Workspace* w = workspaceOf(doc.key);
  if (w && w->zenUtilsScripts) return check::Dialect::ZenUtils;
  Pack* p = doc.path.isEmpty() ? nullptr : packFor(doc.path);
  if (!p) return check::Dialect::Stock;
  if (!p->dialect) p->dialect = check::detectDialect(p->folder, QString(), p->resolver.get());
  return *p->dialect;
}

const check::FileDeclarations& Server::Impl::declaredBy(Doc& doc, check::Dialect dialect) {
  if (doc.declaredKnown) return doc.declared;
  doc.declaredKnown = doc.declaredRead = true;
  doc.declared = check::FileDeclarations();
  if (doc.open || doc.read) {
    doc.declared = check::readDeclarations(doc.text, dialect);
  } else {
    QByteArray bytes;
    if (QFileInfo(doc.path).isFile() && QFileInfo(doc.path).size() <= kMaxChecked &&
        readRegularFile(doc.path, bytes).isEmpty())
      doc.declared = check::readDeclarations(check::decodeAsTheGame(bytes), dialect);
  }
  return doc.declared;
}

check::ScriptContext& Server::Impl::folderContext(const Doc& doc, Workspace& w) {
  // The scripts are checked in load order as a rule: the context the last check left (with
  // what that script declares) serves the next one. Any other script is judged with a context
  // made anew from what the scripts before it declare.
  const qsizetype self = w.index.value(doc.key, qsizetype(w.order.size()));
  const auto relative = [&](const QString& path) { return path.mid(w.scripts.size() + 1); };
  if (!w.context || w.contextEnd != self) {
    w.context = std::make_unique<check::ScriptContext>(true);
    w.context->setCrossLoaderAccess(w.config.crossLoaderAccess);
    for (const QString& path : w.order) w.context->addScriptFile(relative(path));
    const check::Dialect dialect = dialectOf(doc);
    for (qsizetype i = 0; i < self && i < qsizetype(w.order.size()); ++i) {
      const QString& path = w.order[size_t(i)];
      const auto it = docs.find(path);
      if (it != docs.end() && !w.notRun.contains(path))
        w.context->addFile(relative(path), declaredBy(*it->second, dialect));
    }
  }
  w.contextEnd = -1;  // until the check has fed the script
  w.context->beginFile(relative(doc.key));
  return *w.context;
}

void Server::Impl::setResult(Doc& doc, const QJsonArray& diagnostics, bool parseError,
                             int parseLine) {
  const bool stopChanged =
      !doc.checked || doc.parseError != parseError || doc.parseLine != parseLine;
  doc.checked = true;
  doc.checkedVersion = doc.version;
  doc.diagnostics = diagnostics;
  doc.parseError = parseError;
  doc.parseLine = parseLine;
  Workspace* w = workspaceOf(doc.key);
  if (w && stopChanged) updateStop(*w, w->index.value(doc.key));
  doc.notice = w ? noticeFor(*w, doc.key) : QString();
  // The effects are published with the text they were found in: until the analysis of this
  // version, the last ones are dropped rather than shown at places that moved.
  doc.effects.clear();
  doc.effectDiagnostics = QJsonArray();
  if (!effectsDue(doc)) publish(doc);
}

void Server::Impl::publish(const Doc& doc) {
  QJsonArray diagnostics = doc.diagnostics;
  if (!doc.notice.isEmpty())
    diagnostics.prepend(QJsonObject{
        {QStringLiteral("range"),
         QJsonObject{{QStringLiteral("start"),
                      QJsonObject{{QStringLiteral("line"), 0}, {QStringLiteral("character"), 0}}},
                     {QStringLiteral("end"),
                      QJsonObject{{QStringLiteral("line"), 0}, {QStringLiteral("character"), 0}}}}},
        {QStringLiteral("severity"), 3},
        {QStringLiteral("code"), QStringLiteral("skipped-file")},
        {QStringLiteral("source"), QStringLiteral("tessaform")},
        {QStringLiteral("message"), doc.notice}});
  // A finding both the check and the effects make (a name where TableCrafting's tier belongs)
  // is told once: the same code over the same range.
  const auto key = [](const QJsonValue& d) {
    const QJsonObject o = d.toObject();
    return QJsonDocument(o.value(QStringLiteral("range")).toObject())
               .toJson(QJsonDocument::Compact) +
           o.value(QStringLiteral("code")).toString().toUtf8();
  };
  QSet<QByteArray> checked;
  if (!doc.effectDiagnostics.isEmpty())
    for (const QJsonValue& d : doc.diagnostics) checked.insert(key(d));
  for (const QJsonValue& d : doc.effectDiagnostics)
    if (!checked.contains(key(d))) diagnostics.append(d);
  QJsonObject params{{QStringLiteral("uri"), doc.uri},
                     {QStringLiteral("diagnostics"), diagnostics}};
  if (doc.open) params.insert(QStringLiteral("version"), double(doc.checkedVersion));
  notify(QStringLiteral("textDocument/publishDiagnostics"), params);
}

Workspace* Server::Impl::workspaceOf(const QString& key) {
  for (Workspace& w : workspaces)
    if (w.index.contains(key)) return &w;
  return nullptr;
}

void Server::Impl::addWorkspace(const QString& scripts, bool sweepNow) {
  for (const Workspace& w : workspaces)
    if (w.scripts == scripts) return;
  workspaces.push_back({scripts, {}, {}});
  readOrder(workspaces.back());
  if (sweepNow)
    for (const QString& path : workspaces.back().order) queue(path);
}

void Server::Impl::readOrder(Workspace& w) {
  w.context.reset();
  w.order.clear();
  w.index.clear();
  w.notRun.clear();
  w.zenUtilsScripts = false;
  w.config = check::readPackConfig(gameFolderFor(QDir(w.scripts).filePath(QStringLiteral("x"))));
  for (const check::ScriptFile& f : check::loadOrder(w.scripts, w.config)) {
    const QString path = QDir::cleanPath(f.path);
    w.zenUtilsScripts = w.zenUtilsScripts || !f.facts.zenUtilsPreprocessors.isEmpty();
    if (!f.notRead.isEmpty()) w.notRun.insert(path);
    w.index.insert(path, qsizetype(w.order.size()));
    w.order.push_back(path);
    ensureDoc(path, uriOf(path));
  }
  w.stop = qsizetype(w.order.size());
  w.stopNotice.clear();
}

void Server::Impl::refreshOrder(Workspace& w) {
  const std::vector<QString> before = w.order;
  readOrder(w);
  for (const QString& path : w.order)
    if (!docs.at(path)->checked) queue(path);
  updateStop(w, -1);
  if (before != w.order) {
    // Every notice may have moved.
    for (const QString& path : w.order) {
      Doc& doc = *docs.at(path);
      if (!doc.checked) continue;
      const QString notice = noticeFor(w, path);
      if (notice == doc.notice) continue;
      doc.notice = notice;
      publish(doc);
    }
    w.effectsDue = true;
    effectsTimer.start(0);
  }
}

// The notice for a script that the game skips: an earlier script stops it.
QString Server::Impl::noticeFor(const Workspace& w, const QString& key) const {
  const auto at = w.index.constFind(key);
  if (at == w.index.constEnd() || *at <= w.stop) return QString();
  return w.stopNotice;
}

// Finds the first script that stops the game again after the check of the script at index
// changed (-1: look at all), and mends the notices that this changes: those between the old
// and the new place, or every later one when the stopping script's words changed. A script
// checked in load order costs no walk over the others.
void Server::Impl::updateStop(Workspace& w, qsizetype changed) {
  const qsizetype n = qsizetype(w.order.size());
  const auto stops = [&](qsizetype i) {
    const auto it = docs.find(w.order[size_t(i)]);
    return it != docs.end() && it->second->parseError;
  };
  qsizetype stop = w.stop;
  if (changed >= 0 && changed < w.stop) {
    if (!stops(changed)) return;
    stop = changed;
  } else if (changed >= 0 && changed > w.stop) {
    return;
  } else {
    stop = changed >= 0 && stops(changed) ? changed : n;
    for (qsizetype i = changed >= 0 ? changed + 1 : 0; stop == n && i < n; ++i)
      if (stops(i)) stop = i;
  }
  QString notice;
  if (stop < n) {
    const Doc& stopping = *docs.at(w.order[size_t(stop)]);
    notice = QCoreApplication::translate("LanguageServer",
                                         "游戏会跳过这个文件：加载顺序在它前面的「%1」第 %2 "
                                         "行有语法错误")
                 .arg(QDir(w.scripts).relativeFilePath(stopping.key))
                 .arg(stopping.parseLine);
  }
  if (stop == w.stop && notice == w.stopNotice) return;
  const qsizetype from = std::min(stop, w.stop);
  const qsizetype to = notice == w.stopNotice ? std::max(stop, w.stop) : n - 1;
  w.stop = stop;
  w.stopNotice = notice;
  // The notices go out with the analysis this asks for (whether a script runs decides what it
  // does), in load order after the stopping script's own diagnostics.
  for (qsizetype i = from + 1; i <= to && i < n; ++i) {
    Doc& doc = *docs.at(w.order[size_t(i)]);
    if (!doc.checked) continue;
    const QString now = noticeFor(w, doc.key);
    if (now == doc.notice) continue;
    doc.notice = now;
    doc.publishDue = true;
  }
  w.effectsDue = true;
  effectsTimer.start(0);
}

void Server::Impl::startWorkspaces(const QJsonObject&) {
  for (const Workspace& w : workspaces)
    for (const QString& path : w.order) queue(path);
}

void Server::Impl::queue(const QString& path) {
  if (shutdown || sweeping.contains(path)) return;
  sweeping.insert(path);
  sweep.push_back(path);
  sweepTimer.start(0);
}

// Checks the next waiting script; one per turn of the event loop, so requests are answered
// in between.
void Server::Impl::sweepOne() {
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
  if (!sweep.empty())
    sweepTimer.start(0);
  else
    effectsTimer.start(0);
}

void Server::Impl::recheckAll() {
  for (auto& [key, doc] : docs) {
    if (doc->open)
      check(*doc);
    else if (doc->checked && !doc->path.isEmpty())
      queue(doc->path);
  }
}

}  // namespace tf::lsp
