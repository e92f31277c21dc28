# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Woverloaded-virtual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives on std::variant and std::string moves at -O2.
  add_compile_options(-Wno-maybe-uninitialized -Wno-stringop-overflow)
endif()

# The Objective-C++ files of the Mac: ARC owns the Objective-C objects. Bridged casts only exist in
# C's form; and the AppKit headers' assertion macros must not take short names such as check().
set(SERIFANE_OBJC_OPTIONS -fobjc-arc -Wno-old-style-cast)
set(SERIFANE_OBJC_DEFINITIONS __ASSERT_MACROS_DEFINE_VERSIONS_WITHOUT_UNDERSCORES=0)

if(SERIFANE_SANITIZE)
  add_compile_options(-fsanitize=${SERIFANE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${SERIFANE_SANITIZE})
endif()

# Headers a target parses once instead of once per file: most of a file's compile time here goes
# to reading the standard library's, GoogleTest's and Qt's headers.
option(SERIFANE_PRECOMPILE_HEADERS "Precompile the common headers of each target" ON)
set(SERIFANE_STANDARD_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(SERIFANE_QT_HEADERS <QApplication> <QPainter> <QString> <QTimer> <QWidget>)
set(SERIFANE_TEST_HEADERS <gmock/gmock.h> <gtest/gtest.h>)

# serifane_precompile_headers(TARGET [QT] [TEST])
function(serifane_precompile_headers target)
  if(NOT SERIFANE_PRECOMPILE_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 PCH "QT;TEST" "" "")
  # Building the header costs as much as reading it in a few files; it pays only over more.
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(count LESS 4)
    return()
  endif()
  set(headers ${SERIFANE_STANDARD_HEADERS})
  if(PCH_QT)
    list(APPEND headers ${SERIFANE_QT_HEADERS})
  endif()
  if(PCH_TEST)
    list(APPEND headers ${SERIFANE_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Registers a GoogleTest program with CTest, one CTest test per test case, run headless.
# QT: the program uses Qt, whose common headers are precompiled with GoogleTest's.
# LABEL: a CTest label for its tests, which are then also named after it (LABEL.Suite.Test), so a
# program built twice from the same test sources gives tests of different names.
function(serifane_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "QT" "LABEL" "")
  if(TEST_QT)
    serifane_precompile_headers(${target} TEST QT)
  else()
    serifane_precompile_headers(${target} TEST)
  endif()
  set(prefix)
  set(labels)
  if(TEST_LABEL)
    set(prefix TEST_PREFIX "${TEST_LABEL}.")
    set(labels LABELS "${TEST_LABEL}")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    ${prefix}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${labels})
endfunction()
