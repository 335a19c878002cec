// What the lines do to the pack's recipes, published with the checker's diagnostics: the
// command line's own analysis ("--check --pack GAMEDIR": removals, removals of nothing,
// conflicts, names used twice, the last start's errors at their lines), over the scripts folder
// in load order with the open scripts as the editor holds them, or over a lone script as the
// command line judges a file named alone. Run once the first sweep has checked every script and
// after each check, never while a change waits to be checked.

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "check/commandline.h"
#include "lsp/state.h"
#include "lsp/text.h"

namespace tf::lsp {

QJsonObject diagnosticOf(const check::Problem& problem, const LineIndex& lines);

namespace {

// The pack whose effects analysis a script gets, once read.
const Pack* analysingPack(Server::Impl& d, const QString& path) {
  if (path.isEmpty()) return nullptr;
  const Pack* p = d.packFor(path);
  return p && !p->loading && p->effects ? p : nullptr;
}

bool waitingForCheck(const Doc& doc) { return doc.open && doc.settle && doc.settle->isActive(); }

}  // namespace

// Marks the analysis that takes in the document as due. Returns whether one will run and
// publish the document (with its effects), so that its check need not publish it first.
bool Server::Impl::effectsDue(Doc& doc) {
  if (shutdown || !analysingPack(*this, doc.path)) return false;
  if (Workspace* w = workspaceOf(doc.key)) {
    w->effectsDue = true;
    doc.publishDue = true;
    effectsTimer.start(0);
    return true;
  }
  if (!doc.open) return false;
  doc.publishDue = true;
  analyseAlone(doc);
  return true;
}

void Server::Impl::analyseDue() {
  if (!sweep.empty()) return;  // the sweep's end starts it again
  for (Workspace& w : workspaces)
    if (w.effectsDue) analyseWorkspace(w);
}

void Server::Impl::analyseWorkspace(Workspace& w) {
  const Pack* p = w.order.empty() ? nullptr : analysingPack(*this, w.order.front());
  std::vector<cli::EffectsAnalyser::File> files;
  std::vector<Doc*> of;
  if (p) {
    for (size_t i = 0; i < w.order.size(); ++i) {
      const auto it = docs.find(w.order[i]);
      if (it == docs.end()) continue;
      Doc& doc = *it->second;
      // A change not checked yet: its check asks again.
      if (waitingForCheck(doc)) return;
      if (!doc.checked || !doc.read || w.notRun.contains(doc.key)) continue;
      files.push_back(
          {QDir(w.scripts).relativeFilePath(doc.key), doc.key, doc.text, qsizetype(i) < w.stop});
      of.push_back(&doc);
    }
  }
  w.effectsDue = false;
  std::vector<std::vector<check::Problem>> found(of.size());
  if (p && !files.empty()) {
    QString notes;
    QTextStream err(&notes);
    cli::EffectsAnalyser::Found f = p->effects->analyse(files, false, err);
    err.flush();
    for (size_t i = 0; i < of.size() && i < f.files.size(); ++i) found[i] = std::move(f.files[i]);
    if (notes != w.notes && !notes.isEmpty()) log(3, notes.trimmed());
    w.notes = notes;
    // What belongs to no line of a script: published on the log.
    QJsonArray onLog;
    const QString logText;
    const LineIndex none(logText);
    for (const check::Problem& problem : f.pack) onLog.append(diagnosticOf(problem, none));
    Pack& pack = *packs.at(p->folder);
    if (onLog != pack.logDiagnostics) {
      pack.logDiagnostics = onLog;
      notify(QStringLiteral("textDocument/publishDiagnostics"),
             {{QStringLiteral("uri"), uriOf(logPath(p->folder))},
              {QStringLiteral("diagnostics"), onLog}});
    }
  }
  for (size_t i = 0; i < of.size(); ++i) setEffects(*of[i], std::move(found[i]));
  // The scripts whose effects were not analysed (none can be) are published as they are.
  for (const QString& path : w.order) {
    const auto it = docs.find(path);
    if (it == docs.end() || !it->second->publishDue) continue;
    it->second->publishDue = false;
    publish(*it->second);
  }
}

void Server::Impl::analyseAlone(Doc& doc) {
  const Pack* p = analysingPack(*this, doc.path);
  std::vector<check::Problem> found;
  if (p) {
    QString notes;
    QTextStream err(&notes);
    cli::EffectsAnalyser::Found f =
        p->effects->analyse({{doc.path, doc.path, doc.text, !doc.parseError}}, false, err);
    if (!f.files.empty()) found = std::move(f.files.front());
  }
  setEffects(doc, std::move(found));
  if (doc.publishDue) {
    doc.publishDue = false;
    publish(doc);
  }
}

void Server::Impl::setEffects(Doc& doc, std::vector<check::Problem> effects) {
  QJsonArray diagnostics;
  if (!effects.empty()) {
    const LineIndex lines(doc.text);
    for (const check::Problem& problem : effects) diagnostics.append(diagnosticOf(problem, lines));
  }
  doc.effects = std::move(effects);
  if (diagnostics == doc.effectDiagnostics && !doc.publishDue) return;
  doc.effectDiagnostics = diagnostics;
  doc.publishDue = false;
  publish(doc);
}

}  // namespace tf::lsp
