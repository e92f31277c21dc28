#include "platform/workspace_observers.h"

#include <utility>
#include <vector>

namespace serifane::platform {

ObserverId WorkspaceObservers::add(WorkspaceEvent event, WorkspaceObserver observer) {
  std::lock_guard lock(mutex_);
  const auto id = nextId_++;
  registrations_.emplace(id, Registration{event, std::move(observer)});
  return id;
}

void WorkspaceObservers::remove(ObserverId id) {
  std::lock_guard lock(mutex_);
  registrations_.erase(id);
}

void WorkspaceObservers::post(WorkspaceEvent event, RunningApplicationRef application) {
  scheduler_.async([self = shared_from_this(), notification = WorkspaceNotification{event, std::move(application)}] {
    self->deliver(notification);
  });
}

void WorkspaceObservers::deliver(const WorkspaceNotification& notification) {
  std::vector<WorkspaceObserver> observers;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, registration] : registrations_) {
      if (registration.event == notification.event) observers.push_back(registration.observer);
    }
  }
  // Called outside the lock: an observer may add or remove observers.
  for (const auto& observer : observers) observer(notification);
}

}  // namespace serifane::platform
