# Cross build for 64-bit Windows with Debian's mingw-w64, posix-threads variant (Qt 6 needs it).
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DLUMO_WIN_QT=/opt/lumo/qt-6.4.2-win64
# LUMO_WIN_QT is the static Windows Qt that scripts/build-windows-qt.sh builds; without it only
# what needs no Qt builds (lumo-convert: -DLUMO_BUILD_GUI=OFF -DLUMO_BUILD_TESTS=OFF).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix names, so that Debian's default win32-threads alternative does not matter.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-gcc-ar-posix)
set(CMAKE_RANLIB x86_64-w64-mingw32-gcc-ranlib-posix)

# One file per program: the C and C++ runtimes and winpthread linked in, no DLLs to ship.
# No link time in the PE header, so that two builds of one commit are the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# Release programs without their symbol tables: what is shipped is only what runs.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# The try_compile runs of the configure step read this file again: pass the Qt prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMO_WIN_QT)

# Libraries, headers and CMake packages come from the Windows side only; programs (moc, rcc,
# uic, the host's Qt tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(LUMO_WIN_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH "${LUMO_WIN_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${LUMO_WIN_QT}")
    # The cross Qt runs its code generators from the host's Qt of the same version.
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
