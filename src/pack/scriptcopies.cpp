#include "pack/scriptcopies.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <utility>

#include "forms/files.h"

namespace tf::pack {

namespace {

constexpr quint32 kMagic = 0x54465343;  // "TFSC"
constexpr quint32 kVersion = 1;
// No script of a pack is this large; a larger file gets no copy (its lines stay unknown).
constexpr qint64 kMaxScript = qint64(16) << 20;
// At most this many scripts are kept: an index claiming more is damaged.
constexpr quint32 kMaxEntries = 100000;
// The log's bytes just before the size it had when the copies were taken tell its start.
constexpr qint64 kMarkBytes = 4096;

QString copiesFolder(const QString& keepFolder) { return keepFolder + QStringLiteral("/scripts"); }
QString indexPath(const QString& folder) { return folder + QStringLiteral("/index"); }
QString logPath(const QString& gameFolder) {
  return QDir(gameFolder).filePath(QStringLiteral("crafttweaker.log"));
}

QByteArray hashOf(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool isHashName(const QString& name) {
  if (name.size() != 64) return false;
  for (const QChar c : name)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

// The mark of the log as it is now, up to size: the hash of its bytes just before size. Empty
// when the log is shorter than that or cannot be read.
QByteArray logMark(const QString& gameFolder, qint64 size) {
  QFile log(logPath(gameFolder));
  if (pathKind(log.fileName()) != PathKind::File || !log.open(QIODevice::ReadOnly)) return {};
  if (log.size() < size) return {};
  const qint64 from = std::max<qint64>(0, size - kMarkBytes);
  if (!log.seek(from)) return {};
  const QByteArray bytes = log.read(size - from);
  if (bytes.size() != size - from) return {};
  return hashOf(bytes);
}

struct Index {
  qint64 logSize = 0;
  QByteArray logMark;
  QHash<QString, QByteArray> hashes;
};

bool readIndex(const QString& folder, Index& index) {
  QByteArray bytes;
  if (!readRegularFile(indexPath(folder), bytes).isEmpty()) return false;
  QDataStream in(bytes);
  quint32 magic = 0, version = 0, count = 0;
  in >> magic >> version >> index.logSize >> index.logMark >> count;
  if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion ||
      count > kMaxEntries)
    return false;
  for (quint32 i = 0; i < count; ++i) {
    QString relative;
    QByteArray hash;
    in >> relative >> hash;
    if (in.status() != QDataStream::Ok || !isHashName(QString::fromLatin1(hash))) return false;
    index.hashes.insert(relative, hash);
  }
  return true;
}

bool writeIndex(const QString& folder, const Index& index) {
  QSaveFile file(indexPath(folder));
  if (!file.open(QIODevice::WriteOnly)) return false;
  QDataStream out(&file);
  out << kMagic << kVersion << index.logSize << index.logMark << quint32(index.hashes.size());
  for (auto it = index.hashes.cbegin(); it != index.hashes.cend(); ++it)
    out << it.key() << it.value();
  return out.status() == QDataStream::Ok && file.commit();
}

// The script a name of the log means, inside the scripts folder; empty for a name that would
// leave it.
QString scriptPath(const QString& gameFolder, const QString& relative) {
  const QString clean = QDir::cleanPath(relative);
  if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String("..") ||
      clean.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(clean) ||
      clean.contains(u':') || clean.contains(u'\\'))
    return QString();
  return QDir(gameFolder).filePath(QStringLiteral("scripts/") + clean);
}

// Whether the copy file holds exactly the bytes of that hash.
bool copyIsWhole(const QString& path, const QByteArray& hash, QByteArray* bytes = nullptr) {
  QByteArray held;
  if (!readRegularFile(path, held).isEmpty() || hashOf(held) != hash) return false;
  if (bytes) *bytes = std::move(held);
  return true;
}

}  // namespace

bool keepScriptCopies(const QString& keepFolder, const QString& gameFolder,
                      const QStringList& loaded) {
  if (keepFolder.isEmpty() || gameFolder.isEmpty()) return true;
  const QFileInfo log(logPath(gameFolder));
  if (!log.isFile()) return true;
  const QString folder = copiesFolder(keepFolder);
  Index kept;
  const bool sameStart = readIndex(folder, kept) && !kept.logMark.isEmpty() &&
                         logMark(gameFolder, kept.logSize) == kept.logMark;
  Index index;
  if (sameStart) index.hashes = kept.hashes;
  const QDateTime written = log.lastModified();
  bool changed = !sameStart;
  for (const QString& relative : loaded) {
    if (index.hashes.contains(relative)) continue;
    const QString path = scriptPath(gameFolder, relative);
    if (path.isEmpty()) continue;
    const QFileInfo before(path);
    // Changed since the log was written: the game ran another text than the file holds now.
    if (!before.isFile() || before.size() > kMaxScript || before.lastModified() > written) continue;
    QByteArray bytes;
    if (!readRegularFile(path, bytes).isEmpty()) continue;
    // Written while it was being read: what was read may not be what the game ran.
    if (QFileInfo(path).lastModified() != before.lastModified()) continue;
    const QByteArray hash = hashOf(bytes);
    const QString copy = folder + u'/' + QString::fromLatin1(hash);
    if (!copyIsWhole(copy, hash)) {
      if (!QDir().mkpath(folder)) return false;
      QSaveFile file(copy);
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    }
    index.hashes.insert(relative, hash);
    changed = true;
  }
  if (!changed) return true;
  // The log's size as the copies were taken, and its mark.
  index.logSize = log.size();
  index.logMark = logMark(gameFolder, index.logSize);
  if (!QDir().mkpath(folder) || !writeIndex(folder, index)) return false;
  // Copies the index no longer names: only files named as this program names them.
  QSet<QString> named;
  for (const QByteArray& hash : std::as_const(index.hashes))
    named.insert(QString::fromLatin1(hash));
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (isHashName(name) && !named.contains(name)) QFile::remove(dir.filePath(name));
  return true;
}

ScriptCopies ScriptCopies::open(const QString& keepFolder, const QString& gameFolder) {
  ScriptCopies copies;
  if (keepFolder.isEmpty() || gameFolder.isEmpty()) return copies;
  const QString folder = copiesFolder(keepFolder);
  Index index;
  if (!readIndex(folder, index) || index.logMark.isEmpty() ||
      logMark(gameFolder, index.logSize) != index.logMark)
    return copies;
  copies.folder_ = folder;
  copies.hashes_ = std::move(index.hashes);
  return copies;
}

std::optional<QByteArray> ScriptCopies::read(const QString& relative) const {
  const auto it = hashes_.constFind(relative);
  if (it == hashes_.cend()) return std::nullopt;
  QByteArray bytes;
  if (!copyIsWhole(folder_ + u'/' + QString::fromLatin1(*it), *it, &bytes)) return std::nullopt;
  return bytes;
}

}  // namespace tf::pack
