#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/scheduler.h"
#include "platform/workspace.h"

namespace serifane::linuxos {

// The workspace's observer registrations. Notifications may be posted from any thread and are
// delivered on the main queue; one still queued when the workspace goes away keeps the
// registrations alive until it has been delivered. The scheduler must outlive every delivery.
class WorkspaceObservers final : public std::enable_shared_from_this<WorkspaceObservers> {
 public:
  explicit WorkspaceObservers(platform::Scheduler& scheduler) : scheduler_(scheduler) {}

  platform::ObserverId add(platform::WorkspaceEvent event, platform::WorkspaceObserver observer);
  void remove(platform::ObserverId id);
  void post(platform::WorkspaceEvent event, platform::RunningApplicationRef application);

 private:
  struct Registration {
    platform::WorkspaceEvent event;
    platform::WorkspaceObserver observer;
  };

  void deliver(const platform::WorkspaceNotification& notification);

  platform::Scheduler& scheduler_;
  std::mutex mutex_;
  std::map<platform::ObserverId, Registration> registrations_;
  platform::ObserverId nextId_ = 1;
};

}  // namespace serifane::linuxos
