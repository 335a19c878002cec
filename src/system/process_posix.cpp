/*
 * Reads the arguments after the program's name as paths from their raw bytes; the console calls do
 * nothing here.
 */
#include "forms/files.h"
#include "system/process.h"

namespace tf::sys {

QStringList commandLineArguments(int argc, char** argv) {
  QStringList args;
  // An argc of 1 or less gives an empty list.
  for (int i = 1; i < argc; ++i) args << pathFromNative(QByteArray(argv[i]));
  return args;
}

void useUtf8Console() {}

void closeOwnConsole() {}

}  // namespace tf::sys
