# Compiles the Mac build on Linux with Debian's clang-16 against a macOS SDK folder (Apple's
# headers, Apple's libc++ in include/c++/v1 and the frameworks' .tbd stubs), for the check that
# scripts/check-macos-build runs. Nothing is linked: the check compiles every source of the APPLE
# branch and then compares the Apple symbols they import with what the .tbd stubs export.
#
#   SERIFANE_MACOS_SYSROOT  a folder laid out as an SDK (usr/include, usr/lib,
#                           System/Library/Frameworks), which the script makes of links into the
#                           SDK folder named by SERIFANE_MACOS_SDK.
#   SERIFANE_MACOS_ARCH     the architecture compiled for: arm64 (Apple silicon, the default) or
#                           x86_64 (Intel Macs).
set(CMAKE_SYSTEM_NAME Darwin)
if(NOT SERIFANE_MACOS_ARCH)
  set(SERIFANE_MACOS_ARCH "$ENV{SERIFANE_MACOS_ARCH}")
endif()
if(NOT SERIFANE_MACOS_ARCH)
  set(SERIFANE_MACOS_ARCH arm64)
endif()
if(NOT SERIFANE_MACOS_ARCH MATCHES "^(arm64|x86_64)$")
  message(FATAL_ERROR "SERIFANE_MACOS_ARCH is arm64 or x86_64, not ${SERIFANE_MACOS_ARCH}")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${SERIFANE_MACOS_ARCH})
set(CMAKE_OSX_ARCHITECTURES ${SERIFANE_MACOS_ARCH})
set(CMAKE_C_COMPILER /usr/bin/clang-16)
set(CMAKE_CXX_COMPILER /usr/bin/clang++-16)
set(CMAKE_OBJCXX_COMPILER /usr/bin/clang++-16)
if(NOT SERIFANE_MACOS_SYSROOT)
  set(SERIFANE_MACOS_SYSROOT "$ENV{SERIFANE_MACOS_SYSROOT}")
endif()
set(CMAKE_OSX_SYSROOT "${SERIFANE_MACOS_SYSROOT}")
set(CMAKE_C_COMPILER_TARGET ${SERIFANE_MACOS_ARCH}-apple-macos)
set(CMAKE_CXX_COMPILER_TARGET ${SERIFANE_MACOS_ARCH}-apple-macos)
set(CMAKE_OBJCXX_COMPILER_TARGET ${SERIFANE_MACOS_ARCH}-apple-macos)
# Apple's libc++ from the SDK, not a libc++ of the build machine; no linking.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(serifane_apple_flags "-stdlib=libc++ -Werror=unguarded-availability -Werror=unguarded-availability-new")
# ICU's headers of the build machine, in a folder of their own (SERIFANE_MACOS_EXTRA_INCLUDE).
if(SERIFANE_MACOS_EXTRA_INCLUDE)
  string(APPEND serifane_apple_flags " -isystem ${SERIFANE_MACOS_EXTRA_INCLUDE}")
endif()
set(CMAKE_CXX_FLAGS_INIT "${serifane_apple_flags}")
set(CMAKE_OBJCXX_FLAGS_INIT "${serifane_apple_flags}")
# Headers and packages of the build machine (Qt's, ICU's) are found where Debian keeps them;
# programs (moc, the table generator) run on the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Archives with LLVM's archiver; programs are not linked (there is no Mach-O linker here): their
# objects are what the check reads.
set(CMAKE_AR /usr/bin/llvm-ar-16)
set(CMAKE_RANLIB /usr/bin/llvm-ranlib-16)
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_COMMAND> -E touch <TARGET>")
set(CMAKE_OBJCXX_LINK_EXECUTABLE "<CMAKE_COMMAND> -E touch <TARGET>")
set(CMAKE_INSTALL_NAME_TOOL /usr/bin/llvm-install-name-tool-16)
