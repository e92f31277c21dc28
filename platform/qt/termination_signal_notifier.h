#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace serifane::qt {

// Turns SIGTERM (the quit request another program sends) into a call on the main thread's
// event loop, so that the program ends through its normal termination path instead of dying
// where it stands. The signal handler only writes a byte into a pipe; a socket notifier reads it
// on the main thread. Several signals arriving close together may make a single call.
//
// Create it on the main thread after the QCoreApplication; one at a time. Destroying it restores
// the SIGTERM handling that was in place before.
class TerminationSignalNotifier final {
 public:
  explicit TerminationSignalNotifier(std::function<void()> onTerminate);
  ~TerminationSignalNotifier();
  TerminationSignalNotifier(const TerminationSignalNotifier&) = delete;
  TerminationSignalNotifier& operator=(const TerminationSignalNotifier&) = delete;

 private:
  void drain();

  const std::function<void()> onTerminate_;
  int pipe_[2] = {-1, -1};
  struct sigaction previous_ {};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace serifane::qt
