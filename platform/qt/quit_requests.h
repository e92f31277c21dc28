#pragma once

#include <QObject>
#include <functional>

namespace serifane::qt {

// Turns Qt's own quit requests into a call of `onQuit`, so that the program ends through its
// normal termination instead of Qt's. Qt asks the application object to quit with a QEvent::Quit:
// QCoreApplication::quit(), and on the Mac -[NSApplication terminate:] reaching Qt's application
// delegate (applicationShouldTerminate:, through QWindowSystemInterface::handleApplicationTermination),
// which is what Qt's own Quit item of the application menu does. Left to Qt, that event closes
// every window first, gives up when one refuses, and leaves the event loop without the
// application hearing of it. The request is taken as granted: Qt's delegate then cancels AppKit's
// termination and lets the loop end, which onQuit ends. A QCoreApplication must exist.
class QuitRequests final : public QObject {
 public:
  explicit QuitRequests(std::function<void()> onQuit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const std::function<void()> onQuit_;
};

}  // namespace serifane::qt
