#include "platform/qt/termination_signal_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace serifane::qt {
namespace {

struct TerminationSignalNotifierTest : ::testing::Test {
  int argc = 1;
  char name[8] = "test";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
};

TEST_F(TerminationSignalNotifierTest, SigtermBecomesACallOnTheMainThread) {
  int calls = 0;
  bool onMainThread = false;
  TerminationSignalNotifier notifier([&] {
    ++calls;
    onMainThread = QThread::currentThread() == application.thread();
    QCoreApplication::exit(0);
  });
  kill(getpid(), SIGTERM);
  // The guard only keeps a broken run from hanging.
  QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop was stopped by the guard";
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onMainThread);
}

TEST_F(TerminationSignalNotifierTest, TheEarlierSigtermHandlingComesBackAfterwards) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction original {};
  sigaction(SIGTERM, &ignore, &original);
  {
    TerminationSignalNotifier notifier([] {});
    struct sigaction during {};
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_IGN);
  }
  struct sigaction after {};
  sigaction(SIGTERM, &original, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace serifane::qt
