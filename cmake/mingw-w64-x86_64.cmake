# Cross-building for Windows x86-64 on Debian with the mingw-w64 compilers (the -posix ones, whose
# C++ library has std::thread and std::mutex). scripts/windows.sh builds Qt and the program with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSAFORM_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSAFORM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSAFORM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSAFORM_MINGW}-windres)

# Libraries and headers come from the mingw-w64 tree and from the prefixes given in
# CMAKE_PREFIX_PATH (Qt for Windows); programs (moc, rcc, lrelease) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSAFORM_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs cross-built here run under wine (tests, try_run).
find_program(TESSAFORM_WINE NAMES wine wine64)
if(TESSAFORM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSAFORM_WINE})
endif()
