/*
 * Wraps a pack snapshot in a resolver that also analyses what scripts will do. PackEffects answers
 * lookups as a PackResolver; its analyse hands every file's shown name, text and run flag, with
 * its path relative to the pack's scripts folder, to analyseFolder. It warns on err when some
 * files' effects stay unknown or the log lacks a recipe list, then returns file and pack problems.
 * The two factories differ only in whether the snapshot is first read from a game folder.
 */
#include "effects/effectscommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "check/commandline.h"
#include "effects/findings.h"
#include "pack/packcommand.h"
#include "pack/resolver.h"

namespace tf::effects {

namespace {

class PackEffects : public pack::PackResolver, public cli::EffectsAnalyser {
 public:
  explicit PackEffects(pack::SnapshotPtr snapshot)
      : PackResolver(snapshot), snapshot_(std::move(snapshot)) {}

  Found analyse(const std::vector<File>& files, bool preview, QTextStream& err) const override {
    const QDir scripts(snapshot_->scriptsFolder());
    std::vector<ScriptInput> inputs;
    QStringList relative;
    for (const File& f : files) {
      inputs.push_back(ScriptInput{f.shown, f.text, f.runs});
      // Absolute first, so a relative f.path still lands correctly against the scripts folder.
      relative.append(scripts.relativeFilePath(QFileInfo(f.path).absoluteFilePath()));
    }
    FolderAnalysis found = analyseFolder(*snapshot_, std::move(inputs), relative, preview);
    const int unknown = found.unknown;
    if (unknown > 0)
      err << "tessaform: "
          << QCoreApplication::translate(
                 "EffectsCommand", "%n 个文件的影响要等下次启动游戏后才知道", nullptr, unknown)
          << '\n';
    if (!snapshot_->recipes().summary().craftingListed)
      err << "tessaform: "
          << QCoreApplication::translate(
                 "EffectsCommand", "日志里没有配方列表：请在游戏里输入 %1，才能预告删除和冲突")
                 .arg(QStringLiteral("/ct recipes"))
          << '\n';
    Found out;
    out.files = std::move(found.problems);
    out.pack = std::move(found.packProblems);
    // Pack-wide problems are placed in the game folder's crafttweaker.log.
    out.packPath = QDir(snapshot_->gameFolder()).filePath(QStringLiteral("crafttweaker.log"));
    return out;
  }

 private:
  pack::SnapshotPtr snapshot_;
};

}  // namespace

std::unique_ptr<check::BracketResolver> openPackWithEffects(const QString& gameFolder,
                                                            QTextStream& err) {
  const pack::SnapshotPtr snapshot = packcli::readForCommandLine(gameFolder, err);
  // No snapshot read means no resolver; the caller gets null.
  if (!snapshot) return nullptr;
  return std::make_unique<PackEffects>(snapshot);
}

std::unique_ptr<pack::PackResolver> packResolverWithEffects(pack::SnapshotPtr snapshot) {
  return std::make_unique<PackEffects>(std::move(snapshot));
}

}  // namespace tf::effects
