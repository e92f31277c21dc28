#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serifane::platform {

using ProcessId = std::int32_t;

// One running application as the workspace lists it. The identity of a process is its
// processIdentifier; the object may outlive the process (isTerminated then turns true).
class RunningApplication {
 public:
  virtual ~RunningApplication() = default;
  virtual ProcessId processIdentifier() const = 0;
  virtual std::optional<std::string> bundleIdentifier() const = 0;
  virtual bool isTerminated() const = 0;
  // Brings the application forward, without options. False when the request was not sent.
  virtual bool activate() = 0;
  // An ordinary quit request, never a forced kill. False when the request was not sent.
  virtual bool terminate() = 0;
};
using RunningApplicationRef = std::shared_ptr<RunningApplication>;

struct OpenConfiguration {
  bool activates = true;
  std::vector<std::string> arguments;
};

struct LaunchError {
  std::string description;
};

// Called once per openApplication request, on a thread of the platform's choosing.
using OpenCompletion = std::function<void(RunningApplicationRef launched, std::optional<LaunchError> error)>;

enum class WorkspaceEvent {
  didLaunchApplication,
  didTerminateApplication,
  didActivateApplication,
  didDeactivateApplication,
  activeSpaceDidChange,
  didWake,
};

struct WorkspaceNotification {
  WorkspaceEvent event;
  // The application the notification is about, when it carries one.
  RunningApplicationRef application;
};

using WorkspaceObserver = std::function<void(const WorkspaceNotification&)>;
using ObserverId = std::uint64_t;

// The running applications, the frontmost one, launching bundles and the workspace notifications.
// Queries are safe from any thread; observers are called on the main queue.
class Workspace {
 public:
  virtual ~Workspace() = default;

  // Every listed application with this bundle identifier, in the platform's order. Terminated
  // applications may still be listed; callers that care test isTerminated.
  virtual std::vector<RunningApplicationRef> runningApplications(std::string_view bundleIdentifier) const = 0;
  virtual RunningApplicationRef frontmostApplication() const = 0;

  // The bundle identifier declared by the application bundle at bundlePath, if it can be read.
  virtual std::optional<std::string> bundleIdentifierOfBundle(const std::string& bundlePath) const = 0;
  virtual bool fileExists(const std::string& path) const = 0;
  virtual void openApplication(const std::string& bundlePath, const OpenConfiguration& configuration,
                               OpenCompletion completion) = 0;
  // Opens a URL (for example a System Settings pane). False when nothing was opened.
  virtual bool openURL(const std::string& url) = 0;

  virtual ObserverId addObserver(WorkspaceEvent event, WorkspaceObserver observer) = 0;
  virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace serifane::platform
