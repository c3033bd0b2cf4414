# Cross-builds the core, the command-line tool and the tests for 64-bit Windows with mingw-w64
# (posix threads variant). The programs link libgcc and libstdc++ statically so that they run
# under Wine without any DLL beside them, and run there through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
# wxWidgets and exiv2 for Windows are built outside the system's folders (scripts/build-windows
# says where).
foreach(prefix IN ITEMS ${VELTRANE_WXMSW_PREFIX} ${VELTRANE_EXIV2_PREFIX})
    list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The programs' texts are UTF-8, the code page their manifests ask for (cmake/windows/).
# Wine runs the tests (and lists them for ctest) in a Japanese locale, where the system's own
# code page is 932, with its own prefix in the build folder and without debug output.
find_program(VELTRANE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VELTRANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
        LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 ${VELTRANE_WINE})
endif()
