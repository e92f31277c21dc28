#include "app/linux_session.h"

#include <QDir>
#include <cstdio>
#include <utility>

#include "app/identity.h"
#include "platform/sim/default_host.h"

namespace serifane {

namespace {

// The font menu of the simulated Final Cut Pro: the names of the data folder, or a few when it
// is not there.
std::vector<std::string> menuFamilies() {
  return sim::readFamilyNames(SERIFANE_DATA_DIR "/font-families.txt")
      .value_or(std::vector<std::string>{"Helvetica", "PingFang SC", "Songti SC", "思源黑体 CN", "思源宋体",
                                         "霞鹜文楷 GB", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "AR PL UKai CN"});
}

void warn(const std::string& message) { std::fprintf(stderr, "Serifane: %s\n", message.c_str()); }

}  // namespace

LinuxSession::LinuxSession(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)),
      terminationSignal_([this] { application_.terminate(); }),
      workspace_(scheduler_),
      host_(sim::makeDefaultHost(workspace_, hostClock_, menuFamilies())),
      accessibility_(*host_),
      defaults_(qt::DefaultsFolder::userFolder(), std::string(kBundleIdentifier), warn) {
  host_->setRequestCost(0);
  host_->start();
  host_->bringToFront();
}

AppContext LinuxSession::context() {
  return AppContext{application_, scheduler_, uptime_,    workspace_, accessibility_, screens_,
                    alerts_,      defaults_,  arguments_, QDir::homePath().toStdString()};
}

int LinuxSession::run(platform::ApplicationDelegate& delegate) {
  application_.setDelegate(&delegate);
  return application_.run();
}

}  // namespace serifane
