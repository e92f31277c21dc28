#include "tests/platform/linux/test_bundles.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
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

const std::vector<HostileInfoPlist>& hostileInfoPlists() {
  static const std::vector<HostileInfoPlist> kPlists{
      {"a named pipe",
       [](const std::filesystem::path& plist, const std::string&) {
         if (mkfifo(plist.c_str(), 0644) != 0) throw std::runtime_error("cannot make a named pipe");
       }},
      // Reading a terminal's controlling side waits until its other side writes: never, here.
      {"a link to a device that never answers",
       [](const std::filesystem::path& plist, const std::string&) {
         std::filesystem::create_symlink("/dev/ptmx", plist);
       }},
      {"a file of five megabytes",
       [](const std::filesystem::path& plist, const std::string& identifier) {
         std::ofstream out(plist);
         out << "<plist><dict><key>CFBundleIdentifier</key><string>" << identifier << "</string>"
             << std::string(5 << 20, ' ') << "</dict></plist>\n";
       }},
      {"a plist nested ten thousand levels deep",
       [](const std::filesystem::path& plist, const std::string& identifier) {
         std::ofstream out(plist);
         out << "<plist><dict>";
         for (int level = 0; level < 10'000; ++level) out << "<key>Inner</key><dict>";
         out << "<key>CFBundleIdentifier</key><string>" << identifier << "</string>";
         for (int level = 0; level < 10'000; ++level) out << "</dict>";
         out << "</dict></plist>\n";
       }},
  };
  return kPlists;
}

TestBundle makeHostileBundle(const std::filesystem::path& folder, const std::string& name,
                             const HostileInfoPlist& plist, const std::string& identifier) {
  TestBundle bundle = makeTestBundle(folder, name, identifier);
  const auto path = bundle.path / "Contents" / "Info.plist";
  std::filesystem::remove(path);
  plist.make(path, identifier);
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

bool finishes(const std::function<void()>& work, const std::function<void()>& release,
              std::chrono::milliseconds guard) {
  std::packaged_task<void()> task(work);
  auto done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(guard) == std::future_status::ready) {
    worker.join();
    return true;
  }
  release();
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
    worker.join();
  } else {
    // Still stuck (a device that never answers): left behind, the program ends soon anyway.
    worker.detach();
  }
  return false;
}

void releaseReaders(const std::filesystem::path& pipe) {
  const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer >= 0) close(writer);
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
