#include "pack/packcommand.h"

#include <QCoreApplication>
#include <QFileInfo>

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
  const pack::SnapshotPtr snapshot = pack::readPack(gameFolder, options);
  const pack::LoadSummary& summary = snapshot->summary();
  if (!summary.anyList()) {
    err << "tessaform: "
        << QCoreApplication::translate("PackCommandLine", "整合包「%1」里没有可用的 id 列表：")
               .arg(gameFolder)
        << '\n'
        << pack::describeSummary(summary) << '\n';
    return nullptr;
  }
  bool earlier = false;
  for (const pack::KindSummary& k : summary.kinds) earlier |= k.source == pack::Source::Earlier;
  earlier |= summary.recipes.craftingEarlierStart.isValid() ||
             summary.recipes.furnaceEarlierStart.isValid();
  if (summary.unreadableLines > 0 || !summary.zsrcError.isEmpty() || earlier)
    err << "tessaform: " << pack::describeSummary(summary) << '\n';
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
