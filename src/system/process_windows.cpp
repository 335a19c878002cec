#include <shellapi.h>
#include <windows.h>

#include "system/process.h"

namespace tf::sys {

QStringList commandLineArguments(int argc, char** argv) {
  QStringList args;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) {  // out of memory: the code page's reading is all there is
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
  }
  // Backslashes are Windows' separators, never part of a name: the program's paths take '/'.
  for (int i = 1; i < count; ++i)
    args << QDir::fromNativeSeparators(QString::fromWCharArray(wide[i]));
  ::LocalFree(wide);
  return args;
}

void useUtf8Console() { ::SetConsoleOutputCP(CP_UTF8); }

}  // namespace tf::sys
