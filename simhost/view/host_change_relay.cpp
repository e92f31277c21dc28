#include "simhost/view/host_change_relay.h"

#include <utility>

namespace serifane::sim {

HostChangeRelay::HostChangeRelay(SimHost& host, QObject& receiver, std::function<void()> refresh)
    : host_(host), link_(std::make_shared<Link>()) {
  link_->receiver = &receiver;
  link_->refresh = std::move(refresh);
  observer_ = host_.addChangeObserver([link = link_] {
    std::lock_guard lock(link->mutex);
    if (link->receiver == nullptr || link->pending) return;
    link->pending = true;
    QMetaObject::invokeMethod(
        link->receiver,
        [link] {
          {
            std::lock_guard relayed(link->mutex);
            link->pending = false;
            if (link->receiver == nullptr) return;
          }
          link->refresh();
        },
        Qt::QueuedConnection);
  });
}

HostChangeRelay::~HostChangeRelay() {
  host_.removeChangeObserver(observer_);
  std::lock_guard lock(link_->mutex);
  link_->receiver = nullptr;
}

}  // namespace serifane::sim
