#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serifane::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder final {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An application bundle whose program is the stand-in application (stand_in_app.cpp).
struct TestBundle {
  std::filesystem::path path;
  std::filesystem::path executable;

  // What the stand-in has recorded so far: its arguments, then "SIGTERM".
  std::string record() const;
  // The process id the last started stand-in wrote, once it has written it.
  std::optional<pid_t> pid() const;
};

// A bundle identifier no other test process uses at the same time.
std::string uniqueIdentifier(std::string_view role);

// Writes Name.app in folder: an Info.plist with the identifier, and a copy of the stand-in as
// Contents/MacOS/Name (a copy: a process started through a link would run the link's target).
TestBundle makeTestBundle(const std::filesystem::path& folder, const std::string& name, const std::string& identifier);
void writeInfoPlist(const std::filesystem::path& bundle, std::string_view body);

// Starts a program as our child, without a shell.
pid_t startProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

// Checks condition every few milliseconds until it holds; false if the guard ran out first.
// The guard only keeps a broken run from hanging: it is far longer than any healthy wait.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds guard = std::chrono::seconds(60));

}  // namespace serifane::testing
