/*
 * Turns errno values into words a user can act on, writes and reads whole files, and converts file
 * names between the system's bytes and the program's text. writeWholeFile checks the path,
 * resolves a symbolic link and hands the bytes to sys::replaceFile. readRegularFile reads through
 * sys::ReadFile in 1 MiB chunks, under a byte limit and an optional stop check. nativePath undoes
 * pathFromNative, which holds each byte outside well-formed UTF-8 as one character U+DC80..U+DCFF,
 * and shownPath prints such a character as \xNN.
 */
#include "forms/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include "system/files.h"

namespace tf {

// EACCES and EPERM share their words, as do EBUSY with ETXTBSY and EMFILE with ENFILE. Any value
// not listed gets the generic "无法写入文件", and EDQUOT is matched only where the system defines it.
QString failureReason(int errorCode) {
  QString reason;
  switch (errorCode) {
    case EACCES:
    case EPERM: reason = QCoreApplication::translate("Files", "没有写入权限"); break;
    case ENOSPC: reason = QCoreApplication::translate("Files", "磁盘空间不足"); break;
#ifdef EDQUOT
    case EDQUOT: reason = QCoreApplication::translate("Files", "超出了磁盘配额"); break;
#endif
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
  return QCoreApplication::translate("Files", "%1（%2）").arg(reason, sys::errorText(errorCode));
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
  // The checks run in order and the first that fails gives the reason: an empty path, control
  // characters, a folder, then a missing parent folder.
  if (path.isEmpty()) return QCoreApplication::translate("Files", "没有指定文件路径");
  const QString problem = pathProblem(path);
  if (!problem.isEmpty()) return problem;
  // A link is followed: the file it points to gets the new bytes, and the link stays a link.
  QString target = path;
  const QFileInfo link(path);
  // A link whose target exists resolves fully through canonicalFilePath. A dangling link gives its
  // stated target, so the write creates the file the link names.
  if (link.isSymLink()) target = link.exists() ? link.canonicalFilePath() : link.symLinkTarget();
  const QFileInfo info(target);
  if (info.isDir()) return QCoreApplication::translate("Files", "这个路径是一个文件夹");
  const QString folder = info.absolutePath();
  // The parent folder is never created, so a path in a missing folder is refused here.
  if (!QFileInfo(folder).isDir()) return QCoreApplication::translate("Files", "文件夹不存在");

  // The result is 0 on success, kNotRegularFile for a target that is no regular file, or else an
  // errno value.
  const int failure = sys::replaceFile(info.absoluteFilePath(), bytes);
  // Only a regular file is replaced: never a device, a pipe or a socket.
  if (failure == sys::kNotRegularFile)
    return QCoreApplication::translate("Files", "这个路径不是普通文件");
  return failure == 0 ? QString() : failureReason(failure);
}

QByteArray readWholeFile(const QString& path) {
  QByteArray bytes;
  // Any failure, an oversized file included, gives empty bytes, so an empty file and an unreadable
  // one look alike here.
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
    // Other values take the write wording, which already appends the system's text, so it is
    // returned as it is rather than appended twice.
    default: return failureReason(errorCode);
  }
  return QCoreApplication::translate("Files", "%1（%2）").arg(reason, sys::errorText(errorCode));
}

namespace {

QString notRegularFile() {
  return QCoreApplication::translate("Files", "这不是普通文件（可能是管道、设备或指向它们的链接）");
}

}  // namespace

QString tooLargeReason(qint64 limit) {
  // Only whole mebibytes print as MB: 64 << 20 gives "64 MB", while 1500000 gives "1500000 B".
  const QString size = limit >= (qint64(1) << 20) && limit % (qint64(1) << 20) == 0
                           ? QStringLiteral("%1 MB").arg(limit >> 20)
                           : QStringLiteral("%1 B").arg(limit);
  return QCoreApplication::translate("Files", "文件超过 %1，没有读取").arg(size);
}

QString readRegularFile(const QString& path, QByteArray& bytes, const std::function<bool()>& stop,
                        qint64 limit) {
  // Emptied first, so every failing return leaves bytes empty.
  bytes.clear();
  sys::ReadFile file;
  if (const int failure = file.open(path); failure != 0) {
    // After a refused open, file.isFolder() still tells a folder apart from a pipe, a device or a
    // socket.
    if (failure != sys::kNotRegularFile) return readFailureReason(failure);
    return file.isFolder() ? QCoreApplication::translate("Files", "这个路径是一个文件夹")
                           : notRegularFile();
  }
  const qint64 size = file.size();

  constexpr qsizetype kChunk = qsizetype(1) << 20;
  // A negative limit counts as 0, which lets only empty files through.
  limit = std::max<qint64>(limit, 0);
  if (size > limit) return tooLargeReason(limit);
  // The size now is only a hint: the file may grow or shrink while it is read, and a read past
  // the limit tells it is longer.
  bytes.reserve(qsizetype(std::min<qint64>(size, limit)) + 1);
  for (;;) {
    if (stop && stop()) {
      bytes = QByteArray();
      return QCoreApplication::translate("Files", "读取已停止");
    }
    const qsizetype at = bytes.size();
    // The limit can be passed by at most one chunk before this check refuses the file: with the 64
    // MiB default, a file that never ends is cut off after 65 MiB have been read.
    if (at > limit) {
      bytes = QByteArray();
      return tooLargeReason(limit);
    }
    // Whole chunks (some files of the system take reads of whole records only).
    if (bytes.capacity() - at < kChunk)
      bytes.reserve(qsizetype(
          std::min<qint64>(std::max<qint64>(bytes.capacity() * 2, at + kChunk), limit + kChunk)));
    // The buffer is grown by a whole chunk for the read, then cut back to the bytes actually read.
    // A failed read (n < 0) cuts back to nothing and returns its reason.
    bytes.resize(at + kChunk);
    int reason = 0;
    const qint64 n = file.read(bytes.data() + at, kChunk, &reason);
    bytes.resize(at + qsizetype(std::max<qint64>(n, 0)));
    if (n < 0) {
      bytes = QByteArray();
      return readFailureReason(reason);
    }
    // A read of 0 bytes is the end of the file.
    if (n == 0) break;
  }
  return {};
}

PathKind pathKind(const QString& path, int* error) { return sys::pathKind(path, error); }

// The length of the well-formed UTF-8 sequence that starts at b[i], or 0 when none does.
int utf8SequenceAt(const unsigned char* b, qsizetype i, qsizetype n) {
  const unsigned char c = b[i];
  if (c < 0x80) return 1;
  int more = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // The lead byte sets the number of continuation bytes. For E0, ED, F0 and F4 it also narrows the
  // second byte's range, so overlong forms, surrogates and code points above U+10FFFF are refused.
  // C0, C1, F5..FF and stray continuation bytes give 0.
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
  // The whole sequence must lie within the n bytes: E4 B8 as the last two bytes gives 0.
  if (i + more >= n) return 0;
  if (b[i + 1] < low || b[i + 1] > high) return 0;
  for (int k = 2; k <= more; ++k)
    if (b[i + k] < 0x80 || b[i + k] > 0xBF) return 0;
  return more + 1;
}

namespace {

// Byte 0xD6 becomes U+DCD6, a lone low surrogate that well-formed UTF-8 never decodes to. Bytes
// below 0x80 are valid alone and are never escaped.
constexpr char16_t kEscapedByte = 0xDC00;  // + the byte (0x80..0xFF)

bool isEscapedByte(const QString& s, qsizetype i) {
  // A low surrogate right after a high surrogate is half of a real character, not an escaped byte.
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
  // Well-formed runs are only measured here, and each is decoded in one piece when a bad byte or
  // the end is reached. So "a", 0xD6, "b" becomes "a", U+DCD6, "b".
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
    // Escaped bytes come first and print in lowercase hex (\xd6). \n, \r and \t are matched before
    // the generic \xNN for control characters.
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

QString trimmedPath(const QString& typed) {
  // Windows' backslashes are separators there ('/' as the program writes paths); on Linux a
  // backslash is part of a name and stays.
  return QDir::fromNativeSeparators(typed.trimmed());
}

// Escaped bytes are surrogates, not controls, so names read from the system still pass. U+2028
// passes too, although shownPath escapes it.
QString pathProblem(const QString& path) {
  for (const QChar c : path)
    if (c.category() == QChar::Other_Control)
      return QCoreApplication::translate("Files", "路径中有换行符或其他控制字符，不能用作文件名");
  return {};
}

bool fileNameContains(const QString& path, const QString& text) {
  // With no '/', lastIndexOf gives -1 and the whole path is the name.
  return path.mid(path.lastIndexOf(u'/') + 1).contains(text, Qt::CaseSensitive);
}

}  // namespace tf
