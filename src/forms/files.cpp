#include "forms/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tf {
namespace {

// An open descriptor that is closed when it goes out of scope, unless closed before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it; false (errno set) when the close reports an error of the writes before it.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A new, empty file with a short random name in folder, opened for writing; its name goes to
// name. The name stays short whatever the target's name, so that a target whose name is as
// long as the system allows can still be replaced. -1 (errno set) when none can be made.
int createBeside(const QByteArray& folder, QByteArray& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray random(8, 'a');
    for (char& c : random)
      c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    name = folder + "/.tessaform-" + random + ".tmp";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes all bytes; false (errno set) on the first failed call.
bool writeAll(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(left, qint64(1) << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // a regular file never takes nothing; do not spin
      errno = EIO;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

// The new file takes over the old one's permissions and, where allowed, its owner (a file of
// the user's written by a program run as root stays the user's).
void keepModeAndOwner(int fd, const struct stat& old) {
  ::fchmod(fd, old.st_mode & 07777);
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Not allowed for an ordinary user: the file is then theirs, as any new file would be.
    }
  }
}

// The rename is made lasting too; a folder that cannot be synced changes nothing written.
void syncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

QString failureReason(int errorCode) {
  QString reason;
  switch (errorCode) {
    case EACCES:
    case EPERM: reason = QCoreApplication::translate("Files", "没有写入权限"); break;
    case ENOSPC: reason = QCoreApplication::translate("Files", "磁盘空间不足"); break;
    case EDQUOT: reason = QCoreApplication::translate("Files", "超出了磁盘配额"); break;
    case ENAMETOOLONG: reason = QCoreApplication::translate("Files", "文件名或路径太长"); break;
    case EROFS: reason = QCoreApplication::translate("Files", "磁盘是只读的"); break;
    case ENOENT: reason = QCoreApplication::translate("Files", "文件夹不存在"); break;
    case ENOTDIR: reason = QCoreApplication::translate("Files", "路径中有一部分不是文件夹"); break;
    case EISDIR: reason = QCoreApplication::translate("Files", "这个路径是一个文件夹"); break;
    case EIO: reason = QCoreApplication::translate("Files", "读写磁盘时出错"); break;
    case EBUSY:
    case ETXTBSY: reason = QCoreApplication::translate("Files", "文件正在被使用"); break;
    case EFBIG: reason = QCoreApplication::translate("Files", "文件太大"); break;
    case ELOOP: reason = QCoreApplication::translate("Files", "路径中的符号链接太多"); break;
    case EMFILE:
    case ENFILE: reason = QCoreApplication::translate("Files", "打开的文件太多"); break;
    default: reason = QCoreApplication::translate("Files", "无法写入文件"); break;
  }
  // the reason in the user's words, then the system's own text
  return QCoreApplication::translate("Files", "%1（%2）").arg(reason, qt_error_string(errorCode));
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return QCoreApplication::translate("Files", "没有指定文件路径");
  const QString problem = pathProblem(path);
  if (!problem.isEmpty()) return problem;
  // A link is followed: the file it points to gets the new bytes, and the link stays a link.
  QString target = path;
  const QFileInfo link(path);
  if (link.isSymLink()) target = link.exists() ? link.canonicalFilePath() : link.symLinkTarget();
  const QFileInfo info(target);
  if (info.isDir()) return QCoreApplication::translate("Files", "这个路径是一个文件夹");
  const QString folder = info.absolutePath();
  if (!QFileInfo(folder).isDir()) return QCoreApplication::translate("Files", "文件夹不存在");

  const QByteArray targetName = QFile::encodeName(info.absoluteFilePath());
  const QByteArray folderName = QFile::encodeName(folder);
  struct stat old {};
  const bool exists = ::stat(targetName.constData(), &old) == 0;
  // Only a regular file is replaced: never a device, a pipe or a socket.
  if (exists && !S_ISREG(old.st_mode))
    return QCoreApplication::translate("Files", "这个路径不是普通文件");
  // A file the user made read-only stays as it is.
  if (exists && ::access(targetName.constData(), W_OK) != 0) return failureReason(errno);

  QByteArray tempName;
  Descriptor file(createBeside(folderName, tempName));
  if (file.get() < 0) return failureReason(errno);
  if (exists) keepModeAndOwner(file.get(), old);
  // Every step is checked before the next: the disk may fill up at the write, at the sync that
  // puts the bytes on it, or at the close.
  const bool written = writeAll(file.get(), bytes) && ::fdatasync(file.get()) == 0 &&
                       file.close() && ::rename(tempName.constData(), targetName.constData()) == 0;
  if (!written) {
    const int reason = errno;
    ::unlink(tempName.constData());
    return failureReason(reason);
  }
  syncFolder(folderName);
  return {};
}

QByteArray readWholeFile(const QString& path) {
  QByteArray bytes;
  if (!readRegularFile(path, bytes).isEmpty()) return {};
  return bytes;
}

QString readFailureReason(int errorCode) {
  QString reason;
  switch (errorCode) {
    case EACCES:
    case EPERM: reason = QCoreApplication::translate("Files", "没有权限读取"); break;
    case ENOENT: reason = QCoreApplication::translate("Files", "没有这个文件或文件夹"); break;
    case EIO: reason = QCoreApplication::translate("Files", "读取磁盘时出错"); break;
    default: return failureReason(errorCode);
  }
  return QCoreApplication::translate("Files", "%1（%2）").arg(reason, qt_error_string(errorCode));
}

namespace {

QString notRegularFile() {
  return QCoreApplication::translate("Files", "这不是普通文件（可能是管道、设备或指向它们的链接）");
}

}  // namespace

QString tooLargeReason(qint64 limit) {
  const QString size = limit >= (qint64(1) << 20) && limit % (qint64(1) << 20) == 0
                           ? QStringLiteral("%1 MB").arg(limit >> 20)
                           : QStringLiteral("%1 B").arg(limit);
  return QCoreApplication::translate("Files", "文件超过 %1，没有读取").arg(size);
}

QString readRegularFile(const QString& path, QByteArray& bytes, const std::function<bool()>& stop,
                        qint64 limit) {
  bytes.clear();
  const QByteArray name = nativePath(path);
  // Looked at before opening, so that opening never touches a device (opening some has effects
  // of its own), and again once open, in case the name was swapped for something else meanwhile.
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) return readFailureReason(errno);
  if (S_ISDIR(info.st_mode)) return QCoreApplication::translate("Files", "这个路径是一个文件夹");
  if (!S_ISREG(info.st_mode)) return notRegularFile();
  Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return readFailureReason(errno);
  if (::fstat(file.get(), &info) != 0) return readFailureReason(errno);
  if (!S_ISREG(info.st_mode)) return notRegularFile();

  constexpr qsizetype kChunk = qsizetype(1) << 20;
  limit = std::max<qint64>(limit, 0);
  if (info.st_size > limit) return tooLargeReason(limit);
  // The size now is only a hint: the file may grow or shrink while it is read, and a read past
  // the limit tells it is longer.
  bytes.reserve(qsizetype(std::min<qint64>(info.st_size, limit)) + 1);
  for (;;) {
    if (stop && stop()) {
      bytes = QByteArray();
      return QCoreApplication::translate("Files", "读取已停止");
    }
    const qsizetype at = bytes.size();
    if (at > limit) {
      bytes = QByteArray();
      return tooLargeReason(limit);
    }
    // Whole chunks (some files of the system take reads of whole records only).
    if (bytes.capacity() - at < kChunk)
      bytes.reserve(qsizetype(
          std::min<qint64>(std::max<qint64>(bytes.capacity() * 2, at + kChunk), limit + kChunk)));
    bytes.resize(at + kChunk);
    const ssize_t n = ::read(file.get(), bytes.data() + at, size_t(kChunk));
    const int reason = errno;
    bytes.resize(at + std::max<qsizetype>(n, 0));
    if (n < 0 && reason == EINTR) continue;
    if (n < 0) {
      bytes = QByteArray();
      return readFailureReason(reason);
    }
    if (n == 0) break;
  }
  return {};
}

PathKind pathKind(const QString& path, int* error) {
  struct stat info {};
  if (::stat(nativePath(path).constData(), &info) != 0) {
    if (error) *error = errno;
    return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unreachable;
  }
  if (S_ISREG(info.st_mode)) return PathKind::File;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  return PathKind::Other;
}

// The length of the well-formed UTF-8 sequence that starts at b[i], or 0 when none does.
int utf8SequenceAt(const unsigned char* b, qsizetype i, qsizetype n) {
  const unsigned char c = b[i];
  if (c < 0x80) return 1;
  int more = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    more = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    more = 2;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    more = 3;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + more >= n) return 0;
  if (b[i + 1] < low || b[i + 1] > high) return 0;
  for (int k = 2; k <= more; ++k)
    if (b[i + k] < 0x80 || b[i + k] > 0xBF) return 0;
  return more + 1;
}

namespace {

constexpr char16_t kEscapedByte = 0xDC00;  // + the byte (0x80..0xFF)

bool isEscapedByte(const QString& s, qsizetype i) {
  const char16_t c = s[i].unicode();
  return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF &&
         (i == 0 || !s[i - 1].isHighSurrogate());
}

}  // namespace

QString pathFromNative(const QByteArray& name) {
  const auto* b = reinterpret_cast<const unsigned char*>(name.constData());
  const qsizetype n = name.size();
  QString path;
  path.reserve(n);
  qsizetype start = 0, i = 0;
  while (i < n) {
    const int length = utf8SequenceAt(b, i, n);
    if (length > 0) {
      i += length;
      continue;
    }
    path += QString::fromUtf8(name.constData() + start, i - start);
    path += QChar(char16_t(kEscapedByte + b[i]));
    start = ++i;
  }
  path += QString::fromUtf8(name.constData() + start, n - start);
  return path;
}

QByteArray nativePath(const QString& path) {
  QByteArray name;
  qsizetype start = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (!isEscapedByte(path, i)) continue;
    name += QStringView(path).sliced(start, i - start).toUtf8();
    name += char(path[i].unicode() - kEscapedByte);
    start = i + 1;
  }
  name += QStringView(path).sliced(start).toUtf8();
  return name;
}

QString shownPath(const QString& path) {
  QString shown;
  shown.reserve(path.size());
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    if (isEscapedByte(path, i))
      shown += QStringLiteral("\\x%1").arg(unsigned(c - kEscapedByte), 2, 16, QLatin1Char('0'));
    else if (c == u'\n')
      shown += QLatin1String("\\n");
    else if (c == u'\r')
      shown += QLatin1String("\\r");
    else if (c == u'\t')
      shown += QLatin1String("\\t");
    else if (c == u'\\')
      shown += QLatin1String("\\\\");  // so that "\t" is only ever a tab
    else if (c < 0x20 || c == 0x7F)
      shown += QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
    else if (c == 0x85 || c == 0x2028 || c == 0x2029)
      shown += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
    else
      shown += path[i];
  }
  return shown;
}

QString trimmedPath(const QString& typed) { return typed.trimmed(); }

QString pathProblem(const QString& path) {
  for (const QChar c : path)
    if (c.category() == QChar::Other_Control)
      return QCoreApplication::translate("Files", "路径中有换行符或其他控制字符，不能用作文件名");
  return {};
}

bool fileNameContains(const QString& path, const QString& text) {
  return path.mid(path.lastIndexOf(u'/') + 1).contains(text, Qt::CaseSensitive);
}

}  // namespace tf
