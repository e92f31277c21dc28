#include "platform/qt/termination_signal_notifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <utility>

namespace serifane::qt {

namespace {

// A signal handler gets no context of its own: the one write end it needs is kept here.
std::atomic<int> signalPipe{-1};

// pipe2 is Linux's; the Mac has pipe and fcntl only.
bool openSignalPipe(int (&ends)[2]) {
  if (pipe(ends) != 0) return false;
  for (const int end : ends) {
    if (fcntl(end, F_SETFD, FD_CLOEXEC) != 0 || fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK) != 0) {
      close(ends[0]);
      close(ends[1]);
      return false;
    }
  }
  return true;
}

void onSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] auto written = write(signalPipe.load(), &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignalNotifier::TerminationSignalNotifier(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
  // Non-blocking: a handler must never stall on a full pipe, and one byte waiting is enough.
  if (!openSignalPipe(pipe_)) return;
  signalPipe = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });

  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previous_);
}

TerminationSignalNotifier::~TerminationSignalNotifier() {
  if (!notifier_) return;
  sigaction(SIGTERM, &previous_, nullptr);
  signalPipe = -1;
  notifier_.reset();
  close(pipe_[0]);
  close(pipe_[1]);
}

void TerminationSignalNotifier::drain() {
  char bytes[64];
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  onTerminate_();
}

}  // namespace serifane::qt
