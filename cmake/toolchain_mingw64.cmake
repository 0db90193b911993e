# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread needs); the test programs run under Wine. ORVEL_WINDOWS_PREFIX holds the
# libraries Debian does not package for this target (scripts/windows-test builds them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplet}-windres)

set(ORVEL_WINDOWS_PREFIX "" CACHE PATH "Cross-built libraries for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${_triplet} ${ORVEL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(ORVEL_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${ORVEL_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# Programs the build runs (test discovery, ctest) go through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
# The runtime of the compiler goes into each program, so Wine needs no DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
