#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/workspace.h"

namespace serifane::linuxos {

// Tells when watched processes end, as soon as they do, from a thread of its own that waits on
// process handles (pidfds). Children of ours are collected once they end, so none stays a zombie.
class ProcessExitMonitor final {
 public:
  // Called on the monitor's thread, once per watched process, after it has ended.
  using ExitHandler = std::function<void(const platform::RunningApplicationRef& application)>;

  explicit ProcessExitMonitor(ExitHandler onExit);
  ~ProcessExitMonitor();
  ProcessExitMonitor(const ProcessExitMonitor&) = delete;
  ProcessExitMonitor& operator=(const ProcessExitMonitor&) = delete;

  // Watches the application's process until it ends; a process already watched is left as it is.
  // Thread-safe.
  void watch(const platform::RunningApplicationRef& application, bool isOurChild);

 private:
  struct Watched {
    int handle;
    platform::RunningApplicationRef application;
    bool isOurChild;
  };

  void run();
  void wake();

  const ExitHandler onExit_;
  const int wakeUp_;
  std::mutex mutex_;
  std::map<platform::ProcessId, Watched> watched_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace serifane::linuxos
