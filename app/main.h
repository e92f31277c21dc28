#pragma once

namespace serifane {

// The program entry: the self-test when an argument is exactly "--self-test", otherwise the
// menu-bar application, which each platform's entry starts and runs until it terminates.
class Main final {
 public:
  Main() = delete;
  // Runs the application on this platform; returns the process's exit status.
  using ApplicationRunner = int (*)(int argc, char** argv);
  static int main(int argc, char** argv, ApplicationRunner runApplication);
};

}  // namespace serifane
