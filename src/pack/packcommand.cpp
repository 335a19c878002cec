#include "pack/packcommand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include "check/commandline.h"
#include "pack/resolver.h"

namespace tf::packcli {

pack::SnapshotPtr readForCommandLine(const QString& gameFolder, QTextStream& err) {
  if (!QFileInfo::exists(gameFolder)) {
    err << "tessaform: "
        << QCoreApplication::translate("PackCommandLine", "找不到游戏文件夹「%1」").arg(gameFolder)
        << '\n';
    return nullptr;
  }
  // The log is read only when it is a regular file, so a pipe or a device never holds the check.
  pack::ReadOptions options;
  options.keepFolder = pack::keptListsFolder(gameFolder);
  pack::SnapshotPtr snapshot = pack::readPack(gameFolder, options);
  // A list or dump the game is still writing into the log: read again once the log has been
  // quiet for a second, for at most kSettleWaitMs; then the last complete copies stand, and
  // the summary says so.
  QElapsedTimer waited;
  waited.start();
  while (snapshot->summary().copiesPending() && waited.elapsed() < kSettleWaitMs) {
    const QFileInfo log(QDir(gameFolder).filePath(QStringLiteral("crafttweaker.log")));
    const qint64 quietFor = log.lastModified().msecsTo(QDateTime::currentDateTime());
    const qint64 pause = std::clamp<qint64>(1100 - quietFor, 100, 1100);
    QThread::msleep(
        quint64(std::min<qint64>(pause, std::max<qint64>(0, kSettleWaitMs - waited.elapsed()))));
    options.previous = snapshot;
    snapshot = pack::readPack(gameFolder, options);
  }
  const pack::LoadSummary& summary = snapshot->summary();
  // Any game folder is a pack: a log with a start's reports, recipe lists, any list or the
  // script API is used for what it holds; only a folder with nothing of use is refused.
  if (!summary.anyUse()) {
    err << "tessaform: "
        << QCoreApplication::translate("PackCommandLine", "整合包「%1」里没有可用的内容：")
               .arg(gameFolder)
        << '\n'
        << pack::describeSummary(summary) << '\n';
    return nullptr;
  }
  bool earlier = false;
  for (const pack::KindSummary& k : summary.kinds) earlier |= k.source == pack::Source::Earlier;
  earlier |= summary.recipes.craftingEarlierStart.isValid() ||
             summary.recipes.furnaceEarlierStart.isValid();
  const pack::ApiSummary& api = summary.api;
  // What is missing or damaged is said with the command that adds it: the whole summary when
  // the id lists are missing or something could not be read, else the API's line when the pack
  // has no dump.
  if (!summary.anyList() || summary.unreadableLines > 0 || !summary.zsrcError.isEmpty() ||
      earlier || api.unreadable > 0 || !api.missingSections.isEmpty() || !api.htmlError.isEmpty() ||
      summary.copiesPending() || api.cutAtLine > 0)
    err << "tessaform: " << pack::describeSummary(summary) << '\n';
  else if (api.source == pack::ApiSource::None || api.fromJars || !api.jarProblems.isEmpty())
    err << "tessaform: " << pack::describeApi(api) << '\n';
  return snapshot;
}

std::unique_ptr<check::BracketResolver> openPack(const QString& gameFolder, QTextStream& err) {
  const pack::SnapshotPtr snapshot = readForCommandLine(gameFolder, err);
  if (!snapshot) return nullptr;
  return std::make_unique<pack::PackResolver>(snapshot);
}

int runCheckWithPack(const QStringList& args, QTextStream& out, QTextStream& err) {
  return cli::runCheckCommand(args, out, err, &openPack);
}

}  // namespace tf::packcli
