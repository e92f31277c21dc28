#include "app/main.h"

#include <cstdio>
#include <string_view>

#include "app/self_test.h"

namespace serifane {

namespace {

constexpr int kSelfTestFailed = 1;

bool hasArgument(int argc, char** argv, std::string_view wanted) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == wanted) return true;
  }
  return false;
}

}  // namespace

int Main::main(int argc, char** argv, ApplicationRunner runApplication) {
  if (!hasArgument(argc, argv, "--self-test")) return runApplication(argc, argv);
  // A failed check ends silently; only the missing pass line tells.
  if (!selfTestPasses()) return kSelfTestFailed;
  std::printf("%s\n", kSelfTestPassLine);
  return 0;
}

}  // namespace serifane
