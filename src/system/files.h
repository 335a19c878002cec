#pragma once
// The file system as each system offers it: the only place that calls the system itself
// (files_posix.cpp on Linux, files_windows.cpp on Windows). Failures are reported as errno values
// (<cerrno>), whichever system they come from, so that the words for them are chosen in one place
// (tf::failureReason).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <utility>

class QFile;

namespace tf {

// What a path names, following links: nothing, a regular file, a folder, something else (a
// pipe, a device, a socket), or something that cannot be looked at.
enum class PathKind { Missing, File, Folder, Other, Unreachable };

namespace sys {

// The error for something that is not a regular file (a pipe, a device, a socket, a folder).
constexpr int kNotRegularFile = -1;

// What path names; error receives the errno value when it is Missing or Unreachable.
PathKind pathKind(const QString& path, int* error = nullptr);

// Replaces the regular file target (an absolute path; it need not exist yet) by one holding
// exactly bytes, atomically: the bytes go to a new file in the same folder, reach the disk, and
// only then does the new file take the target's name. On any failure (a full disk, a read-only
// target, a file another program holds open) the old file stays as it was and no new file is left
// behind. 0 on success, otherwise the errno value.
int replaceFile(const QString& target, const QByteArray& bytes);

// A regular file open for reading. Opening never waits on a pipe, a device or a lock another
// program holds; the file is shared, so a program writing it (the game writing its log) goes on
// writing, and may rename or delete it meanwhile.
class ReadFile {
 public:
  ReadFile();
  ~ReadFile();
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
  // 0, kNotRegularFile (also for a folder: isFolder() then tells) or the errno value.
  int open(const QString& path);
  bool isFolder() const;
  // The size the file has now.
  qint64 size() const;
  // Up to n bytes; 0 at the end, -1 with *error set on failure.
  qint64 read(char* to, qint64 n, int* error);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// Opens file (by its fileName()) for reading as ReadFile does, handing the opened file to QFile.
// 0, kNotRegularFile or the errno value.
int openShared(QFile& file);

// The system's own words for an errno value.
QString errorText(int errorCode);

// One folder's entries, one name at a time (without "." and ".."). Names are as
// tf::pathFromNative gives them.
class FolderListing {
 public:
  explicit FolderListing(const QString& folder);
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;
  // 0 when the folder is open, else the errno value.
  int error() const;
  // Which folder it is, the same whichever path or link reached it; false when unknown.
  bool identity(std::pair<quint64, quint64>& id) const;
  // The next entry's name; false after the last.
  bool next(QString& name);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace sys
}  // namespace tf
