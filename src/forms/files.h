#pragma once
// Whole-file reading and writing, and the paths users type. A write replaces its target
// atomically: the bytes go to a new file beside the target, are flushed to the disk and checked,
// and only then is the new file renamed over the target, so a failed write (a full disk, no
// permission, a name the system refuses) leaves an existing file exactly as it was.

#include <QByteArray>
#include <QString>

#include <functional>

#include "system/files.h"

namespace tf {

// Empty on success; otherwise the reason, in words a user can act on.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

// All bytes of the file; empty when it is missing, unreadable or no regular file.
QByteArray readWholeFile(const QString& path);

// Reads a file whole into bytes, and only a regular file: a pipe, a device, a socket or a link
// to one is refused before anything is read, and the file is opened without blocking, so that
// nothing another program holds open can stall the open. stop (when given) is asked before each
// chunk; when it answers true the read ends at once, with no bytes. A file longer than limit
// bytes (whatever size it claims: some files of the system say 0 and never end) is not read:
// no bytes, and the reason names the limit. Empty on success; otherwise why not, in words a user
// can act on.
constexpr qint64 kMaxReadBytes = qint64(64) << 20;
QString readRegularFile(const QString& path, QByteArray& bytes,
                        const std::function<bool()>& stop = {}, qint64 limit = kMaxReadBytes);

// The reason a file longer than limit bytes was not read ("文件超过 64 MB，没有读取").
QString tooLargeReason(qint64 limit);

// The words for a read that failed with this errno value ("没有权限读取" and the like), followed
// by the system's own text.
QString readFailureReason(int errorCode);

// What a path names, following links (PathKind, in system/files.h); error receives the errno
// value when it cannot be looked at.
PathKind pathKind(const QString& path, int* error = nullptr);

// The length of the well-formed UTF-8 sequence that starts at b[i] (of n bytes), or 0 when none
// does.
int utf8SequenceAt(const unsigned char* b, qsizetype i, qsizetype n);

// File names as the system holds them (bytes) and as the program holds them (text). A name
// need not be UTF-8 (names from a zip made on a Chinese Windows are GBK): each byte that is not
// part of well-formed UTF-8 is held as one character U+DC80..U+DCFF, so the name still opens.
// Paths the program builds from folder walks and from the command line are held this way; a
// path typed into a box is ordinary text and is its own native form.
QString pathFromNative(const QByteArray& name);
QByteArray nativePath(const QString& path);
// The path as one line of output: each byte that is not UTF-8 as \xd6, line breaks, tabs and
// other control characters as \n, \r, \t or \x1b, Unicode's line separators as \u2028, and a
// backslash as \\, so that every shown path stands for one path only.
QString shownPath(const QString& path);

// A path as typed or pasted, without the white space (blanks, tabs, line breaks) at either end;
// on Windows with '/' for its backslashes.
QString trimmedPath(const QString& typed);

// Why the path cannot name a file: it holds a line break or another control character. Empty
// when it can.
QString pathProblem(const QString& path);

// Whether the file's own name, the part after the last '/', contains text (case-sensitive);
// the names of the folders above it do not count.
bool fileNameContains(const QString& path, const QString& text);

// The reason for a failed system call with this errno value: the common ones in the
// interface's language, followed by the system's own text.
QString failureReason(int errorCode);

}  // namespace tf
