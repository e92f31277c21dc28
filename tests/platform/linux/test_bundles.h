#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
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

// An Info.plist that would stall, exhaust or fool a careless reader: `make` puts it at the path
// given, claiming the identifier wherever its shape allows.
struct HostileInfoPlist {
  std::string name;
  std::function<void(const std::filesystem::path& plist, const std::string& identifier)> make;
};
inline void PrintTo(const HostileInfoPlist& plist, std::ostream* out) { *out << plist.name; }
// A named pipe, a link to a device that never answers, a 5 MB file, and a plist nested 10,000 levels deep
// that declares the identifier only at the bottom.
const std::vector<HostileInfoPlist>& hostileInfoPlists();
// Like makeTestBundle, with a hostile Info.plist.
TestBundle makeHostileBundle(const std::filesystem::path& folder, const std::string& name,
                             const HostileInfoPlist& plist, const std::string& identifier);

// Starts a program as our child, without a shell.
pid_t startProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments = {});

// Runs work on a thread of its own until it ends. When the guard runs out first, release is called
// to let the work go (a writer for a reader stuck on a named pipe), and false is returned. The
// guard only keeps a broken run from hanging: it is far longer than any healthy wait.
bool finishes(const std::function<void()>& work, const std::function<void()>& release,
              std::chrono::milliseconds guard = std::chrono::seconds(30));

// Lets a reader stuck on the named pipe at path go, by a writer coming and going.
void releaseReaders(const std::filesystem::path& pipe);

// Checks condition every few milliseconds until it holds; false if the guard ran out first.
// The guard only keeps a broken run from hanging: it is far longer than any healthy wait.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds guard = std::chrono::seconds(60));

}  // namespace serifane::testing
