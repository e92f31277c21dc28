#include "tests/platform/linux/test_bundles.h"

#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace serifane::testing {

namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  auto pattern = (std::filesystem::temp_directory_path() / "serifane-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TestBundle::record() const { return contents(executable.string() + ".record"); }

std::optional<pid_t> TestBundle::pid() const {
  auto text = contents(executable.string() + ".pid");
  if (text.empty()) return std::nullopt;
  return static_cast<pid_t>(std::stol(text));
}

std::string uniqueIdentifier(std::string_view role) {
  static std::atomic<int> counter{0};
  return "test.serifane." + std::string(role) + "." + std::to_string(getpid()) + "." + std::to_string(++counter);
}

void writeInfoPlist(const std::filesystem::path& bundle, std::string_view body) {
  std::filesystem::create_directories(bundle / "Contents");
  std::ofstream(bundle / "Contents" / "Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n"
      << body << "</dict>\n</plist>\n";
}

TestBundle makeTestBundle(const std::filesystem::path& folder, const std::string& name,
                          const std::string& identifier) {
  TestBundle bundle{folder / (name + ".app"), folder / (name + ".app") / "Contents" / "MacOS" / name};
  writeInfoPlist(bundle.path, "  <key>CFBundleIdentifier</key>\n  <string>" + identifier +
                                  "</string>\n  <key>CFBundleExecutable</key>\n  <string>" + name + "</string>\n");
  std::filesystem::create_directories(bundle.executable.parent_path());
  std::filesystem::copy_file(SERIFANE_STAND_IN_APP, bundle.executable);
  return bundle;
}

pid_t startProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + program.string());
  }
  return pid;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds guard) {
  const auto deadline = std::chrono::steady_clock::now() + guard;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace serifane::testing
