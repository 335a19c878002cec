#pragma once
// The program's own process as each system gives it: its arguments, and the console its command
// line writes to.

#include <QStringList>

namespace tf::sys {

// The arguments after the program's name, before any QCoreApplication exists. On Linux they
// are bytes, held as tf::pathFromNative gives them, so that a path whose name is not UTF-8 still
// opens; on Windows they are the command line's own wide characters, whatever the code page,
// with '/' for the backslashes (Windows' separator).
QStringList commandLineArguments(int argc, char** argv);

// Makes a console that standard output and error show in take the UTF-8 the command line
// writes (Windows; nothing to do elsewhere).
void useUtf8Console();

// For the windows: on Windows, the program is a console program (so that "tessaform --check"
// in a command prompt writes there and is waited for); started from Explorer it got a console
// of its own, which is closed here. A console it shares with a command prompt stays. Nothing
// to do elsewhere.
void closeOwnConsole();

}  // namespace tf::sys
