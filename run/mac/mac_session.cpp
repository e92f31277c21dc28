#include "run/mac/mac_session.h"

#include <QDir>
#include <cstdio>
#include <utility>

#include "app/app.h"
#include "app/identity.h"

namespace serifane {

namespace {

void warn(const std::string& message) { std::fprintf(stderr, "Serifane: %s\n", message.c_str()); }

}  // namespace

MacSession::MacSession(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)),
      terminationSignal_([this] { application_.terminate(); }),
      workspace_(scheduler_),
      defaults_(std::string(kBundleIdentifier), warn) {}

AppContext MacSession::context() {
  return AppContext{application_, scheduler_,   uptime_,    workspace_, accessibility_, screens_,
                    alerts_,      inputMethod_, defaults_,  fontNames_, hotKeys_, processActivity_,       arguments_,
                    QDir::homePath().toStdString()};
}

int MacSession::run(AppDelegate& delegate) {
  application_.setDelegate(&delegate);
  return application_.run();
}

}  // namespace serifane
