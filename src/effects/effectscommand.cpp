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

  std::vector<std::vector<check::Problem>> analyse(const std::vector<File>& files, bool preview,
                                                   QTextStream& err) const override {
    const pack::RecipeBook& book = snapshot_->recipes();
    const QDir scripts(snapshot_->scriptsFolder());
    std::vector<ScriptInput> inputs;
    int unknown = 0;
    QStringList names;
    for (const File& f : files) {
      ScriptInput in;
      const QString relative = scripts.relativeFilePath(QFileInfo(f.path).absoluteFilePath());
      in.name = f.shown;
      in.text = f.text;
      in.runs = f.runs;
      names.append(relative);
      if (!preview && book.loadedScripts().contains(relative)) {
        // The last start ran this file: its lines are in the lists already.
        in.allNew = false;
        in.newLines.assign(size_t(f.text.count(u'\n') + 1), false);
        ++unknown;
      }
      inputs.push_back(std::move(in));
    }
    const bool wholeFolder = !preview && !book.loadedScripts().isEmpty() &&
                             std::all_of(book.loadedScripts().begin(), book.loadedScripts().end(),
                                         [&](const QString& s) { return names.contains(s); });
    if (unknown > 0)
      err << "tessaform: "
          << QCoreApplication::translate(
                 "EffectsCommand", "%n 个文件的影响要等下次启动游戏后才知道", nullptr, unknown)
          << '\n';
    if (!book.summary().craftingListed)
      err << "tessaform: "
          << QCoreApplication::translate(
                 "EffectsCommand", "日志里没有配方列表：请在游戏里输入 %1，才能预告删除和冲突")
                 .arg(QStringLiteral("/ct recipes"))
          << '\n';
    std::vector<std::vector<check::Problem>> problems =
        effects::analyse(*snapshot_, inputs, wholeFolder).problems;
    // What the game said about these files at its last start.
    if (!preview)
      for (size_t i = 0; i < files.size(); ++i)
        for (check::Problem& p : gameReported(*snapshot_, names[qsizetype(i)], files[i].text))
          problems[i].push_back(std::move(p));
    return problems;
  }

 private:
  pack::SnapshotPtr snapshot_;
};

}  // namespace

std::unique_ptr<check::BracketResolver> openPackWithEffects(const QString& gameFolder,
                                                            QTextStream& err) {
  const pack::SnapshotPtr snapshot = packcli::readForCommandLine(gameFolder, err);
  if (!snapshot) return nullptr;
  return std::make_unique<PackEffects>(snapshot);
}

}  // namespace tf::effects
