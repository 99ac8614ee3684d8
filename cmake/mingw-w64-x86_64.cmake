# Cross-building the Windows program with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# The posix flavour brings std::thread and std::mutex through winpthread, linked statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SUMFLASH_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SUMFLASH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SUMFLASH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SUMFLASH_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SUMFLASH_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that imports system DLLs only: libstdc++, libgcc and winpthread inside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
