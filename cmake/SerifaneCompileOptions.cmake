# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Woverloaded-virtual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives on std::variant and std::string moves at -O2.
  add_compile_options(-Wno-maybe-uninitialized -Wno-stringop-overflow)
endif()

if(SERIFANE_SANITIZE)
  add_compile_options(-fsanitize=${SERIFANE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${SERIFANE_SANITIZE})
endif()

# Registers a GoogleTest program with CTest, one CTest test per test case, run headless.
function(serifane_add_test target)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
