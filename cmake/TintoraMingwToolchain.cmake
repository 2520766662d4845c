# Shared part of the two mingw-w64 toolchain files; TINTORA_MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR are set by the file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.1)

# The -posix variants: their libstdc++ has std::thread and std::mutex.
find_program(CMAKE_C_COMPILER NAMES ${TINTORA_MINGW_TRIPLE}-gcc-posix ${TINTORA_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TINTORA_MINGW_TRIPLE}-g++-posix ${TINTORA_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TINTORA_MINGW_TRIPLE}-windres)
find_program(CMAKE_DLLTOOL NAMES ${TINTORA_MINGW_TRIPLE}-dlltool REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${TINTORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every object of the 32-bit build does its double arithmetic in SSE2
# registers, never on the x87 stack, so that results match the 64-bit builds.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()

# Programs and DLLs carry their C and C++ runtimes: only system DLLs are
# imported. No time stamp in the PE header, so a rebuild gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
