#pragma once
// Standard input and output as untranslated bytes, for the language server: no line-end
// translation (Windows' text mode would turn \n into \r\n and break the message lengths), writes
// that report a client that went away instead of ending the program, and input that arrives in
// the event loop (stdio_posix.cpp: a watched descriptor; stdio_windows.cpp: a reading thread,
// since Windows cannot watch a pipe).

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

namespace tf::sys {

// Writes all of bytes to standard output; false once the client no longer reads.
bool writeStandardOutput(const QByteArray& bytes);

// Calls onBytes, in the event loop's thread, with each piece of standard input as it arrives,
// and onEnd once when it ends (or fails). Nothing is called once the returned object is deleted,
// which must happen before context is.
std::unique_ptr<QObject> readStandardInput(QObject* context,
                                           std::function<void(const QByteArray&)> onBytes,
                                           std::function<void()> onEnd);

}  // namespace tf::sys
