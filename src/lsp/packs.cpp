// The game folders' lists: found above a script (or named in the settings), read on a thread
// of their own as the pack window reads them, and read again once a change of the log has
// settled. One read at a time per folder: a change during a read cancels it and reads again
// when it has stopped.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QThread>

#include <algorithm>

#include "effects/effectscommand.h"
#include "lsp/state.h"

namespace tf::lsp {

// The game folder of a script: the setting, or the nearest folder above it with the log.
QString Server::Impl::gameFolderFor(const QString& path) {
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

Pack* Server::Impl::packFor(const QString& path) {
  const QString folder = gameFolderFor(path);
  if (folder.isEmpty()) return nullptr;
  std::unique_ptr<Pack>& slot = packs[folder];
  if (!slot) {
    slot = std::make_unique<Pack>();
    slot->folder = folder;
    slot->watcher = std::make_unique<QFileSystemWatcher>();
    slot->settle = std::make_unique<QTimer>();
    slot->settle->setSingleShot(true);
    Pack* p = slot.get();
    QObject::connect(p->settle.get(), &QTimer::timeout, q, [this, p] { logMaybeChanged(*p); });
    QObject::connect(p->watcher.get(), &QFileSystemWatcher::fileChanged, q,
                     [this, p] { p->settle->start(packSettleMs); });
    QObject::connect(p->watcher.get(), &QFileSystemWatcher::directoryChanged, q,
                     [this, p] { p->settle->start(packSettleMs); });
    watch(*p);
    read(*p);
  }
  return slot.get();
}

void Server::Impl::watch(Pack& p) {
  if (!p.watcher->files().isEmpty()) p.watcher->removePaths(p.watcher->files());
  if (!p.watcher->directories().isEmpty()) p.watcher->removePaths(p.watcher->directories());
  // The folder too: the game may write its log as a new file.
  if (QFileInfo(p.folder).isDir()) p.watcher->addPath(p.folder);
  if (QFileInfo::exists(logPath(p.folder))) p.watcher->addPath(logPath(p.folder));
}

void Server::Impl::logMaybeChanged(Pack& p) {
  watch(p);
  const QFileInfo log(logPath(p.folder));
  const qint64 size = log.exists() ? log.size() : -1;
  const qint64 modified = log.exists() ? log.lastModified().toMSecsSinceEpoch() : -1;
  if (size != p.logSize || modified != p.logModified || p.copiesPending) read(p);
}

// Reads the pack's lists on a thread of their own, as the pack window does.
void Server::Impl::read(Pack& p) {
  if (shutdown) return;
  const QFileInfo log(logPath(p.folder));
  p.logSize = log.exists() ? log.size() : -1;
  p.logModified = log.exists() ? log.lastModified().toMSecsSinceEpoch() : -1;
  if (p.loading) {
    // The running read is of an older log: it stops, and this one starts when it has.
    *p.cancel = true;
    p.readAgain = true;
    return;
  }
  p.loading = true;
  p.readAgain = false;
  p.cancel = std::make_shared<std::atomic<bool>>(false);
  const quint64 generation = ++p.generation;
  const QString folder = p.folder;
  const auto stop = stopping;
  const auto cancel = p.cancel;
  QThread* thread = QThread::create([this, folder, generation, stop, cancel] {
    pack::SnapshotPtr s =
        pack::readPack(folder, [stop, cancel](int) { return !*stop && !*cancel; });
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

void Server::Impl::finished(const QString& folder, quint64 generation, pack::SnapshotPtr snapshot) {
  const auto it = packs.find(folder);
  if (it == packs.end() || it->second->generation != generation || shutdown) return;
  Pack& p = *it->second;
  p.loading = false;
  if (p.readAgain || *p.cancel) {
    // A newer log waits: this read was cancelled, or is already out of date.
    read(p);
    return;
  }
  p.snapshot = std::move(snapshot);
  const pack::LoadSummary& summary = p.snapshot->summary();
  // A list or dump the game was still writing is taken up once the log has been quiet for a
  // second: the log may never change again to tell.
  p.copiesPending = summary.copiesPending();
  if (p.copiesPending) p.settle->start(std::max(packSettleMs, 1100));
  p.resolver = summary.anyUse() ? effects::packResolverWithEffects(p.snapshot) : nullptr;
  p.effects = p.resolver ? dynamic_cast<const cli::EffectsAnalyser*>(p.resolver.get()) : nullptr;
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
  for (Workspace& w : workspaces)
    if (gameFolderFor(w.scripts + QStringLiteral("/-")) == folder) w.effectsDue = true;
  sweepTimer.start(0);
}

void Server::Impl::stopReading() {
  *stopping = true;
  for (QThread* t : threads) {
    t->wait();
    delete t;
  }
  threads.clear();
}

const Pack* Server::Impl::readPackFor(const Doc& doc) {
  if (doc.path.isEmpty()) return nullptr;
  const Pack* p = packFor(doc.path);
  return p && p->resolver ? p : nullptr;
}

}  // namespace tf::lsp
