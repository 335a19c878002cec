// The file system on Windows. Paths go to the system as wide strings, absolute, with
// backslashes, and with the \\?\ prefix when long, so that a path of any length, a drive letter,
// a UNC share (\\server\share\...) and a user folder with Chinese characters all work the same.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <utility>
#include <windows.h>

#include "system/files.h"

namespace tf::sys {
namespace {

// Windows' error codes as the errno values the program words.
int errnoFor(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
#ifdef EDQUOT
    case ERROR_DISK_QUOTA_EXCEEDED: return EDQUOT;
#endif
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return EINVAL;
    default: return EIO;
  }
}

int lastErrno() { return errnoFor(::GetLastError()); }

// The path as Windows' wide-character calls take it.
std::wstring systemPath(const QString& path) {
  QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  full = QDir::toNativeSeparators(full);
  // Past MAX_PATH only the \\?\ form reaches a file (and a folder's limit is 12 shorter).
  if (full.size() >= MAX_PATH - 12 && !full.startsWith(QLatin1String("\\\\?\\"))) {
    if (full.startsWith(QLatin1String("\\\\")))
      full = QLatin1String("\\\\?\\UNC\\") + full.mid(2);
    else
      full = QLatin1String("\\\\?\\") + full;
  }
  return full.toStdWString();
}

// A handle that is closed when it goes out of scope.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE h) : h_(h) {}
  ~OwnedHandle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return h_; }
  HANDLE release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }
  bool close() { return ::CloseHandle(release()) != 0; }

 private:
  HANDLE h_;
};

// Every program may go on reading, writing, renaming and deleting the file while it is open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens a regular file for reading; INVALID_HANDLE_VALUE with *error set otherwise.
HANDLE openRegular(const QString& path, int* error, bool* folder) {
  const std::wstring name = systemPath(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    *error = lastErrno();
    return INVALID_HANDLE_VALUE;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    *folder = true;
    *error = kNotRegularFile;
    return INVALID_HANDLE_VALUE;
  }
  OwnedHandle file(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    *error = lastErrno();
    return INVALID_HANDLE_VALUE;
  }
  // A device or a pipe that took a file's name is no file.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    *error = kNotRegularFile;
    return INVALID_HANDLE_VALUE;
  }
  return file.release();
}

}  // namespace

PathKind pathKind(const QString& path, int* error) {
  const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int code = lastErrno();
    if (error) *error = code;
    return code == ENOENT || code == ENOTDIR ? PathKind::Missing : PathKind::Unreachable;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
  return PathKind::File;
}

int replaceFile(const QString& target, const QByteArray& bytes) {
  const std::wstring targetName = systemPath(target);
  const DWORD attributes = ::GetFileAttributesW(targetName.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    return kNotRegularFile;
  // A file the user made read-only stays as it is.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return EACCES;

  // The new file, beside the target under a short random name.
  const QString folder = QFileInfo(target).absolutePath();
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring tempName;
  HANDLE made = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && made == INVALID_HANDLE_VALUE; ++attempt) {
    QString random(8, u'a');
    for (QChar& c : random)
      c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    tempName =
        systemPath(folder + QStringLiteral("/.tessaform-") + random + QStringLiteral(".tmp"));
    made = ::CreateFileW(tempName.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return lastErrno();
  }
  if (made == INVALID_HANDLE_VALUE) return EEXIST;
  OwnedHandle file(made);

  // Every step is checked before the next: the disk may fill up at the write, at the flush that
  // puts the bytes on it, or at the close.
  bool written = true;
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  while (written && left > 0) {
    DWORD n = 0;
    const DWORD chunk = DWORD(std::min<qint64>(left, qint64(1) << 30));
    written = ::WriteFile(file.get(), p, chunk, &n, nullptr) && n > 0;
    p += n;
    left -= n;
  }
  written = written && ::FlushFileBuffers(file.get()) && file.close();
  // The name is taken over in one step; it fails, and leaves the old file whole, when another
  // program holds the old file open without letting it be replaced.
  const bool ready = written;
  written = written && ::MoveFileExW(tempName.c_str(), targetName.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) {
    int reason = lastErrno();
    // Refused on a target that is not read-only (checked above): another program holds it open
    // without leave to replace it (Windows says "access denied").
    if (ready && exists && ::GetLastError() == ERROR_ACCESS_DENIED) reason = EBUSY;
    if (file.get() != INVALID_HANDLE_VALUE) file.close();
    ::DeleteFileW(tempName.c_str());
    return reason;
  }
  return 0;
}

struct ReadFile::Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  bool folder = false;
};

ReadFile::ReadFile() : handle_(new Handle) {}

ReadFile::~ReadFile() {
  if (handle_->h != INVALID_HANDLE_VALUE) ::CloseHandle(handle_->h);
}

int ReadFile::open(const QString& path) {
  int error = 0;
  handle_->h = openRegular(path, &error, &handle_->folder);
  return handle_->h != INVALID_HANDLE_VALUE ? 0 : error;
}

bool ReadFile::isFolder() const { return handle_->folder; }

qint64 ReadFile::size() const {
  LARGE_INTEGER size{};
  return ::GetFileSizeEx(handle_->h, &size) ? qint64(size.QuadPart) : 0;
}

qint64 ReadFile::read(char* to, qint64 n, int* error) {
  DWORD got = 0;
  if (!::ReadFile(handle_->h, to, DWORD(std::min<qint64>(n, qint64(1) << 30)), &got, nullptr)) {
    *error = lastErrno();
    return -1;
  }
  return qint64(got);
}

int openShared(QFile& file) {
  int error = 0;
  bool folder = false;
  const HANDLE h = openRegular(file.fileName(), &error, &folder);
  if (h == INVALID_HANDLE_VALUE) return error;
  const int fd = ::_open_osfhandle(intptr_t(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(h);
    return EMFILE;
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::_close(fd);
    return EIO;
  }
  return 0;
}

QString errorText(int errorCode) { return QString::fromLocal8Bit(std::strerror(errorCode)); }

struct FolderListing::Handle {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW data{};
  bool pending = false;  // data holds an entry not yet handed out
  int error = 0;
  std::pair<quint64, quint64> id{};
  bool hasId = false;
};

FolderListing::FolderListing(const QString& folder) : handle_(new Handle) {
  const std::wstring name = systemPath(folder);
  // Which folder this is: its volume and its number on the volume.
  OwnedHandle self(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (self.get() != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(self.get(), &info)) {
    handle_->id = {quint64(info.dwVolumeSerialNumber),
                   (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    handle_->hasId = true;
  }
  handle_->find = ::FindFirstFileExW((name + L"\\*").c_str(), FindExInfoBasic, &handle_->data,
                                     FindExSearchNameMatch, nullptr, 0);
  if (handle_->find == INVALID_HANDLE_VALUE)
    handle_->error = lastErrno();
  else
    handle_->pending = true;
}

FolderListing::~FolderListing() {
  if (handle_->find != INVALID_HANDLE_VALUE) ::FindClose(handle_->find);
}

int FolderListing::error() const { return handle_->error; }

bool FolderListing::identity(std::pair<quint64, quint64>& id) const {
  if (!handle_->hasId) return false;
  id = handle_->id;
  return true;
}

bool FolderListing::next(QString& name) {
  if (handle_->find == INVALID_HANDLE_VALUE) return false;
  for (;;) {
    if (!handle_->pending && !::FindNextFileW(handle_->find, &handle_->data)) return false;
    handle_->pending = false;
    const QString found = QString::fromWCharArray(handle_->data.cFileName);
    if (found == QLatin1String(".") || found == QLatin1String("..")) continue;
    name = found;
    return true;
  }
}

}  // namespace tf::sys
