#include "app/linux_session.h"

#include <QDir>
#include <cstdio>
#include <utility>

#include "app/identity.h"
#include "platform/sim/host_builder.h"

namespace serifane {

namespace {

// Final Cut Pro's main window with the text inspector open on a title set in PingFang SC.
std::vector<sim::HostNode> finalCutWindows() {
  using namespace sim::build;
  const std::vector<std::string> families{"Helvetica", "PingFang SC", "Songti SC", "STHeiti", "思源黑体 CN",
                                          "思源宋体", "霞鹜文楷 GB", "Noto Sans CJK SC", "WenQuanYi Zen Hei",
                                          "AR PL UKai CN"};
  return {window({group({group({checkBox(kTextInspectorTab)}),
                         scrollArea({1000, 100, 400, 600},
                                    {group({fontPopup({1100, 180, 220, 22}, "PingFang SC", families)})})})})};
}

void warn(const std::string& message) { std::fprintf(stderr, "Serifane: %s\n", message.c_str()); }

}  // namespace

LinuxSession::LinuxSession(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)),
      workspace_(scheduler_),
      host_(workspace_, hostClock_, finalCutWindows()),
      accessibility_(host_),
      defaults_(qt::DefaultsFolder::userFolder(), std::string(kBundleIdentifier), warn) {
  host_.start();
  host_.bringToFront();
}

AppContext LinuxSession::context() {
  return AppContext{application_, scheduler_, workspace_, accessibility_, screens_,
                    alerts_,      defaults_,  arguments_, QDir::homePath().toStdString()};
}

int LinuxSession::run(platform::ApplicationDelegate& delegate) {
  application_.setDelegate(&delegate);
  return application_.run();
}

}  // namespace serifane
