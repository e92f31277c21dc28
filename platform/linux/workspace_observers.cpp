#include "platform/linux/workspace_observers.h"

#include <utility>
#include <vector>

namespace serifane::linuxos {

platform::ObserverId WorkspaceObservers::add(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) {
  std::lock_guard lock(mutex_);
  const auto id = nextId_++;
  registrations_.emplace(id, Registration{event, std::move(observer)});
  return id;
}

void WorkspaceObservers::remove(platform::ObserverId id) {
  std::lock_guard lock(mutex_);
  registrations_.erase(id);
}

void WorkspaceObservers::post(platform::WorkspaceEvent event, platform::RunningApplicationRef application) {
  scheduler_.async([self = shared_from_this(), notification = platform::WorkspaceNotification{
                                                   event, std::move(application)}] { self->deliver(notification); });
}

void WorkspaceObservers::deliver(const platform::WorkspaceNotification& notification) {
  std::vector<platform::WorkspaceObserver> observers;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, registration] : registrations_) {
      if (registration.event == notification.event) observers.push_back(registration.observer);
    }
  }
  // Called outside the lock: an observer may add or remove observers.
  for (const auto& observer : observers) observer(notification);
}

}  // namespace serifane::linuxos
