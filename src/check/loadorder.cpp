/*
 * Turns a scripts folder into the game's load order and says which files will not run.
 * readPackConfig reads two Forge config files under the game folder's config directory into a
 * PackConfig. walkScriptsFolder walks the folders with its own stack, skipping links back to
 * folders already walked, and reads each .zs file's preprocessor facts. whyNotRead then judges
 * each file against the pack's mods and that PackConfig. Finally the files are sorted by priority
 * and path, and every unreadable folder or file is kept as a WalkProblem. loadOrder is the short
 * form: no pack, no stop, and only the files that run.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "check/checker.h"
#include "check/parser.h"
#include "forms/files.h"

namespace tf::check {

namespace {

// A folder waiting on the walk's stack. depth is 0 for the scripts folder and one more for each
// level below it; it is checked against kMaxFolderDepth before a subfolder is pushed.
struct PendingFolder {
  QString path;      // the folder's path (names as tf::pathFromNative gives them)
  QString relative;  // "" for the scripts folder itself
  int depth = 0;
};

// At the scripts folder itself the relative folder is empty, so a top-level file is "a.zs" rather
// than "/a.zs".
QString joined(const QString& folder, const QString& name) {
  return folder.isEmpty() ? name : folder + u'/' + name;
}

}  // namespace

namespace {

// The value of "TYPE:name=value" in a Forge config file's lines, or a null string.
QString configValue(const QByteArray& text, QByteArrayView key) {
  // The first line that matches wins. A line is skipped when it has no ':' or its '=' comes before
  // the ':' (a missing '=' is -1, so it is skipped too). For example, "B:crossLoaderAccess=true"
  // has its colon at 1 and '=' at 19, giving the key "crossLoaderAccess" and the value "true".
  for (const QByteArray& line : text.split('\n')) {
    const QByteArray l = line.trimmed();
    const qsizetype colon = l.indexOf(':');
    const qsizetype eq = l.indexOf('=');
    if (colon < 0 || eq < colon) continue;
    if (QByteArrayView(l).sliced(colon + 1, eq - colon - 1).trimmed() == key)
      return QString::fromUtf8(l.sliced(eq + 1).trimmed());
  }
  // No matching line, or empty text from an unread file, gives a null string, which callers
  // compare to "true" or test with isEmpty.
  return QString();
}

QByteArray configFile(const QString& gameFolder, const QString& name) {
  QByteArray bytes;
  // The cap is 4 MiB (4 << 20 bytes). A missing path, anything but a regular file, a larger file
  // or a failed read all give empty bytes, so configValue finds nothing.
  constexpr qsizetype kMaxConfig = qsizetype(4) << 20;
  const QString path = gameFolder + QStringLiteral("/config/") + name;
  if (pathKind(path) != PathKind::File || QFileInfo(path).size() > kMaxConfig) return {};
  if (!readRegularFile(path, bytes).isEmpty()) return {};
  return bytes;
}

}  // namespace

PackConfig readPackConfig(const QString& gameFolder) {
  PackConfig config;
  if (gameFolder.isEmpty()) return config;
  const QByteArray zenUtils = configFile(gameFolder, QStringLiteral("ZenUtils.cfg"));
  // The setting counts only when both keys read "true", in any letter case; either key missing
  // leaves it off.
  config.crossLoaderAccess =
      configValue(zenUtils, "crossLoaderAccess").compare(u"true", Qt::CaseInsensitive) == 0 &&
      configValue(zenUtils, "fastScriptLoading").compare(u"true", Qt::CaseInsensitive) == 0;
  const QString mode =
      configValue(configFile(gameFolder, QStringLiteral("packmode.cfg")), "packMode");
  // A missing file, key or empty value keeps PackConfig's own default mode.
  if (!mode.isEmpty()) config.packMode = mode;
  return config;
}

// Empty means the file runs; otherwise the reason, in the interface's language. #norun is judged
// first, then #packmode, and #modloaded last.
QString whyNotRead(const FileFacts& facts, const BracketResolver* pack, const PackConfig& config) {
  if (facts.norun) return QCoreApplication::translate("LoadOrder", "它带有 #norun");
  // A file without #packmode runs in every mode; a listed mode matches the pack's in any letter
  // case.
  if (!facts.packModes.isEmpty() && !facts.packModes.contains(config.packMode, Qt::CaseInsensitive))
    return QCoreApplication::translate("LoadOrder", "#packmode 只有 %1，整合包的模式是 %2")
        .arg(facts.packModes.join(u' '), config.packMode);
  // Without a pack, or one that does not list its mods, #modloaded cannot be judged, so the file
  // counts as running.
  if (!pack || !pack->listsMods()) return {};
  // "#modloaded a !b": the file runs when a is loaded and b is not.
  for (const QString& mod : facts.modloaded) {
    if (mod.startsWith(u'!')) {
      // A bare "!" leaves an empty name, which excludes nothing.
      const QString excluded = mod.mid(1);
      if (!excluded.isEmpty() && pack->modLoaded(excluded))
        return QCoreApplication::translate("LoadOrder",
                                           "#modloaded 要求没有模组 %1，整合包却加载了它")
            .arg(excluded);
    } else if (!pack->modLoaded(mod)) {
      return QCoreApplication::translate("LoadOrder", "#modloaded 要求的模组 %1 整合包没有加载")
          .arg(mod);
    }
  }
  return {};
}

ScriptFolder walkScriptsFolder(const QString& scriptsFolder, const BracketResolver* pack,
                               const std::function<bool()>& stop, const PackConfig& config) {
  ScriptFolder result;
  const QString root = QDir::cleanPath(QDir(scriptsFolder).absolutePath());
  // Each folder once: a link back to a folder already walked would otherwise repeat it forever.
  std::set<std::pair<quint64, quint64>> walked;
  // A stack (last in, first out), so the walk is depth-first. The order folders are met in does
  // not matter, since the files are sorted at the end.
  std::vector<PendingFolder> pending{{root, QString(), 0}};
  auto problem = [&](const QString& relative, const QString& reason) {
    // A problem of the scripts folder itself has no relative path and is shown as ".".
    result.problems.push_back({relative.isEmpty() ? QStringLiteral(".") : relative, reason});
  };
  while (!pending.empty()) {
    // stop is asked before each folder and each entry. After it says yes, the files found so far
    // are still sorted and returned.
    if (stop && stop()) break;
    const PendingFolder folder = std::move(pending.back());
    pending.pop_back();
    sys::FolderListing listing(folder.path);
    if (const int reason = listing.error(); reason != 0) {
      problem(folder.relative, QCoreApplication::translate("LoadOrder", "无法打开这个文件夹：%1")
                                   .arg(readFailureReason(reason)));
      continue;
    }
    std::pair<quint64, quint64> self;
    if (listing.identity(self) && !walked.insert(self).second) {
      problem(folder.relative,
              QCoreApplication::translate("LoadOrder", "这是指向已经检查过的文件夹的链接，跳过"));
      continue;
    }
    QString name;
    while (listing.next(name)) {
      if (stop && stop()) break;
      const bool script = name.endsWith(QLatin1String(".zs"));
      const QString path = folder.path + u'/' + name;
      const QString relative = joined(folder.relative, name);
      int reason = 0;
      const PathKind kind = pathKind(path, &reason);
      if (kind == PathKind::Missing || kind == PathKind::Unreachable) {
        // A link to nothing, or a name that cannot be looked at: only a script's matters.
        if (script || reason != ENOENT)
          problem(relative, reason == ENOENT
                                ? QCoreApplication::translate("LoadOrder", "链接指向的文件不存在")
                                : QCoreApplication::translate("LoadOrder", "无法读取这个文件：%1")
                                      .arg(readFailureReason(reason)));
        continue;
      }
      if (kind == PathKind::Folder) {
        // A folder one level past kMaxFolderDepth is reported and not entered, so nothing below it
        // is read.
        if (folder.depth + 1 > kMaxFolderDepth)
          problem(relative, QCoreApplication::translate("LoadOrder",
                                                        "文件夹嵌套超过 %1 层，里面的脚本没有检查")
                                .arg(kMaxFolderDepth));
        else
          pending.push_back({path, relative, folder.depth + 1});
        continue;
      }
      if (!script) continue;
      ScriptFile file;
      file.path = path;
      file.relative = relative;
      QByteArray bytes;
      const QString failure = readRegularFile(file.path, bytes, stop);
      if (!failure.isEmpty()) {
        problem(relative,
                QCoreApplication::translate("LoadOrder", "无法读取这个文件：%1").arg(failure));
        continue;
      }
      file.facts = readFacts(decodeAsTheGame(bytes));
      // A file that will not run is still listed, with its reason; loadOrder drops such files.
      file.notRead = whyNotRead(file.facts, pack, config);
      result.files.push_back(std::move(file));
    }
  }
  // Higher #priority loads first. Ties go by path ignoring case, then by exact comparison, so
  // "A.zs" and "a.zs" still get a fixed order. stable_sort keeps equal entries in their walk
  // order.
  std::stable_sort(result.files.begin(), result.files.end(),
                   [](const ScriptFile& a, const ScriptFile& b) {
                     if (a.facts.priority != b.facts.priority)
                       return a.facts.priority > b.facts.priority;
                     const int c = a.relative.compare(b.relative, Qt::CaseInsensitive);
                     if (c != 0) return c < 0;
                     return a.relative < b.relative;
                   });
  std::sort(result.problems.begin(), result.problems.end(),
            [](const WalkProblem& a, const WalkProblem& b) { return a.relative < b.relative; });
  return result;
}

std::vector<ScriptFile> loadOrder(const QString& scriptsFolder, const PackConfig& config) {
  // With no pack, #modloaded is never held against a file; only #norun and #packmode remove it
  // here.
  std::vector<ScriptFile> files = walkScriptsFolder(scriptsFolder, nullptr, {}, config).files;
  std::erase_if(files, [](const ScriptFile& f) { return !f.notRead.isEmpty(); });
  return files;
}

}  // namespace tf::check
