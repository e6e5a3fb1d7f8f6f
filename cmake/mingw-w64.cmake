# Cross-builds the Qt-free programs for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# for std::thread), and runs what it builds under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUOLM_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUOLM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUOLM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUOLM_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUOLM_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One .exe that needs no DLLs of the toolchain beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(QUOLM_WINE NAMES wine wine64)
if(QUOLM_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUOLM_WINE})
endif()
