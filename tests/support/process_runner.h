#pragma once

#include <string>
#include <vector>

namespace serifane::testing {

struct ProcessResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string standardOutput;
  std::string standardError;
};

// Runs a program (no shell) with the given arguments and standard input, and waits for it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& standardInput = "");

}  // namespace serifane::testing
