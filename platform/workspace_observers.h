#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/scheduler.h"
#include "platform/workspace.h"

namespace serifane::platform {

// The observer registrations of a workspace, shared by every implementation of the port.
// Notifications may be posted from any thread and are delivered on the main queue, each to the
// observers of its event that are registered when it is delivered; one still queued when the
// workspace goes away keeps the registrations alive until it has been delivered. The scheduler
// must outlive every delivery.
class WorkspaceObservers final : public std::enable_shared_from_this<WorkspaceObservers> {
 public:
  explicit WorkspaceObservers(Scheduler& scheduler) : scheduler_(scheduler) {}

  ObserverId add(WorkspaceEvent event, WorkspaceObserver observer);
  void remove(ObserverId id);
  void post(WorkspaceEvent event, RunningApplicationRef application);

 private:
  struct Registration {
    WorkspaceEvent event;
    WorkspaceObserver observer;
  };

  void deliver(const WorkspaceNotification& notification);

  Scheduler& scheduler_;
  std::mutex mutex_;
  std::map<ObserverId, Registration> registrations_;
  ObserverId nextId_ = 1;
};

}  // namespace serifane::platform
