#pragma once

namespace serifane {

// The program entry: the self-test when an argument is exactly "--self-test", otherwise the
// menu-bar application.
class Main final {
 public:
  Main() = delete;
  static int main(int argc, char** argv);
};

}  // namespace serifane
