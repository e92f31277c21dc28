#include "run/linux/linux_session.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <utility>

#include "app/app.h"
#include "app/identity.h"
#include "run/linux/scripted_session.h"
#include "simhost/default_host.h"

namespace serifane {

namespace {

void warn(const std::string& message) { std::fprintf(stderr, "Serifane: %s\n", message.c_str()); }

// The folder of a scripted session: the one asked for, else a new one in the temporary folder.
// Empty without a scripted session.
QString sessionFolderFor(const LinuxOptions& options) {
  if (!options.scriptedSession) return {};
  QString folder;
  if (options.sessionFolder) {
    folder = QDir(QString::fromStdString(*options.sessionFolder)).absolutePath();
  } else {
    QTemporaryDir made(QDir::temp().filePath(QStringLiteral("serifane-session-XXXXXX")));
    made.setAutoRemove(false);
    folder = made.path();
  }
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

LinuxSession::LinuxSession(std::vector<std::string> arguments, LinuxOptions options,
                           const std::vector<std::string>& families, std::unique_ptr<platform::FontNames> fontNames)
    : arguments_(std::move(arguments)),
      options_(std::move(options)),
      sessionFolder_(sessionFolderFor(options_)),
      terminationSignal_([this] { application_.terminate(); }),
      workspace_(scheduler_),
      host_(sim::makeDefaultHost(workspace_, hostClock_, families)),
      accessibility_(*host_),
      printedAlerts_(stdout),
      defaults_(options_.scriptedSession ? QDir(sessionFolder_).filePath(QStringLiteral("settings"))
                                         : qt::DefaultsFolder::userFolder(),
                std::string(kBundleIdentifier), warn),
      fontNames_(std::move(fontNames)) {
  host_->setRequestCost(0);
  host_->start();
  host_->bringToFront();
  hostWindow_ = std::make_unique<sim::SimHostWindow>(*host_, workspace_, &hotKeys_);
}

LinuxSession::~LinuxSession() = default;

AppContext LinuxSession::context() {
  platform::Alerts& alerts = options_.scriptedSession ? static_cast<platform::Alerts&>(printedAlerts_) : alerts_;
  return AppContext{application_, scheduler_,   uptime_,    workspace_,  accessibility_, screens_,
                    alerts,       inputMethod_, defaults_,  *fontNames_, hotKeys_, processActivity_,       arguments_,
                    QDir::homePath().toStdString()};
}

int LinuxSession::run(AppDelegate& delegate) {
  if (options_.scriptedSession) {
    return play(delegate, [&] {
      ScriptedSession session(delegate, *host_, *hostWindow_, QDir(sessionFolder_), QString::fromStdString(options_.query));
      return session.play();
    });
  }
  return runLoop(delegate, nullptr);
}

int LinuxSession::play(AppDelegate& delegate, const std::function<bool()>& script) {
  bool played = false;
  runLoop(delegate, [&] {
    played = script();
    application_.terminate();
  });
  return played ? 0 : 1;
}

int LinuxSession::runLoop(AppDelegate& delegate, const std::function<void()>& script) {
  application_.setDelegate(&delegate);
  // Both applications live in this process, so going back to Final Cut Pro's window does not
  // deactivate this one as it would on the Mac; tell the delegate as the Mac would. Only while
  // the loop runs: the delegate goes before the windows.
  const auto backToFinalCut =
      QObject::connect(qApp, &QGuiApplication::focusWindowChanged, hostWindow_.get(), [this, &delegate](QWindow* focus) {
        if (focus != nullptr && focus == hostWindow_->windowHandle()) delegate.applicationDidResignActive();
      });
  hostWindow_->present();
  // Queued ahead of the launch, which the script's first wait lets happen.
  if (script) QTimer::singleShot(0, hostWindow_.get(), script);
  const int status = application_.run();
  QObject::disconnect(backToFinalCut);
  application_.setDelegate(nullptr);
  return status;
}

}  // namespace serifane
