#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QObject>

#include "simhost/sim_host.h"

namespace serifane::sim {

// Brings the host's change notices, which come on whatever thread changed the host (the tracking
// queue reads it, the main thread presses it), to a call of `refresh` on the receiver's thread.
// Notices that come before that call is made are folded into it. Made and destroyed on the
// receiver's thread, before the receiver.
class HostChangeRelay final {
 public:
  HostChangeRelay(SimHost& host, QObject& receiver, std::function<void()> refresh);
  ~HostChangeRelay();
  HostChangeRelay(const HostChangeRelay&) = delete;
  HostChangeRelay& operator=(const HostChangeRelay&) = delete;

 private:
  // Shared with the host's observer, which may still be running on another thread while the
  // relay goes away: the receiver is forgotten under the lock before it can be destroyed.
  struct Link {
    std::mutex mutex;
    QObject* receiver = nullptr;
    bool pending = false;
    std::function<void()> refresh;
  };

  SimHost& host_;
  std::shared_ptr<Link> link_;
  SimHost::ChangeObserverId observer_;
};

}  // namespace serifane::sim
