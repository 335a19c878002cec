// The file system on Linux (and other POSIX systems).

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "forms/files.h"
#include "system/files.h"

namespace tf::sys {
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
  int release() { return std::exchange(fd_, -1); }
  // Closes it; false (errno set) when the close reports an error of the writes before it.
  bool close() { return ::close(release()) == 0; }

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

// Opens a regular file for reading without blocking: opening a pipe no program writes would wait
// for one, and opening some devices has effects of its own, so the path is looked at first, and
// the open file again, in case the name was swapped meanwhile. The descriptor blocks again once
// open. -1 with *error set when it cannot be opened.
int openRegular(const QByteArray& name, int* error, bool* folder) {
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) {
    *error = errno;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *folder = S_ISDIR(info.st_mode);
    *error = kNotRegularFile;
    return -1;
  }
  Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
    *error = errno;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *folder = S_ISDIR(info.st_mode);
    *error = kNotRegularFile;
    return -1;
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  return file.release();
}

}  // namespace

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

int replaceFile(const QString& target, const QByteArray& bytes) {
  const QByteArray targetName = QFile::encodeName(target);
  const QByteArray folderName =
      targetName.left(std::max<qsizetype>(targetName.lastIndexOf('/'), 1));
  struct stat old {};
  const bool exists = ::stat(targetName.constData(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return kNotRegularFile;
  // A file the user made read-only stays as it is.
  if (exists && ::access(targetName.constData(), W_OK) != 0) return errno;

  QByteArray tempName;
  Descriptor file(createBeside(folderName, tempName));
  if (file.get() < 0) return errno;
  if (exists) keepModeAndOwner(file.get(), old);
  // Every step is checked before the next: the disk may fill up at the write, at the sync that
  // puts the bytes on it, or at the close.
  const bool written = writeAll(file.get(), bytes) && ::fdatasync(file.get()) == 0 &&
                       file.close() && ::rename(tempName.constData(), targetName.constData()) == 0;
  if (!written) {
    const int reason = errno;
    ::unlink(tempName.constData());
    return reason;
  }
  syncFolder(folderName);
  return 0;
}

struct ReadFile::Handle {
  int fd = -1;
  bool folder = false;
};

ReadFile::ReadFile() : handle_(new Handle) {}

ReadFile::~ReadFile() {
  if (handle_->fd >= 0) ::close(handle_->fd);
}

int ReadFile::open(const QString& path) {
  int error = 0;
  handle_->fd = openRegular(nativePath(path), &error, &handle_->folder);
  return handle_->fd >= 0 ? 0 : error;
}

bool ReadFile::isFolder() const { return handle_->folder; }

qint64 ReadFile::size() const {
  struct stat info {};
  return ::fstat(handle_->fd, &info) == 0 ? qint64(info.st_size) : 0;
}

qint64 ReadFile::read(char* to, qint64 n, int* error) {
  for (;;) {
    const ssize_t got = ::read(handle_->fd, to, size_t(n));
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    *error = errno;
    return -1;
  }
}

int openShared(QFile& file) {
  int error = 0;
  bool folder = false;
  const int fd = openRegular(QFile::encodeName(file.fileName()), &error, &folder);
  if (fd < 0) return error;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return EIO;
  }
  return 0;
}

QString errorText(int errorCode) { return qt_error_string(errorCode); }

struct FolderListing::Handle {
  DIR* dir = nullptr;
  int error = 0;
};

FolderListing::FolderListing(const QString& folder) : handle_(new Handle) {
  handle_->dir = ::opendir(nativePath(folder).constData());
  if (!handle_->dir) handle_->error = errno;
}

FolderListing::~FolderListing() {
  if (handle_->dir) ::closedir(handle_->dir);
}

int FolderListing::error() const { return handle_->error; }

bool FolderListing::identity(std::pair<quint64, quint64>& id) const {
  struct stat self {};
  if (!handle_->dir || ::fstat(::dirfd(handle_->dir), &self) != 0) return false;
  id = {quint64(self.st_dev), quint64(self.st_ino)};
  return true;
}

bool FolderListing::next(QString& name) {
  if (!handle_->dir) return false;
  while (const dirent* entry = ::readdir(handle_->dir)) {
    const QByteArray bytes(entry->d_name);
    if (bytes == "." || bytes == "..") continue;
    name = pathFromNative(bytes);
    return true;
  }
  return false;
}

}  // namespace tf::sys
