#pragma once

#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/alerts.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/font_names.h"
#include "platform/hot_keys.h"
#include "platform/input_method.h"
#include "platform/process_activity.h"
#include "platform/scheduler.h"
#include "platform/screens.h"
#include "platform/user_defaults.h"
#include "platform/workspace.h"

namespace serifane {

// What the application is given by the platform: its ports, its command-line arguments and the
// user's home folder. The ports must outlive the application.
struct AppContext {
  platform::Application& application;
  platform::Scheduler& scheduler;
  // The system uptime clock that bounds each search for the font control.
  platform::Clock& clock;
  platform::Workspace& workspace;
  platform::Accessibility& accessibility;
  platform::Screens& screens;
  platform::Alerts& alerts;
  platform::InputMethod& inputMethod;
  platform::UserDefaultsDomains& defaults;
  // The names the system's fonts give their families, by which a family is found besides its title.
  platform::FontNames& fontNames;
  // The system's hot keys, for the shortcut that opens a search.
  platform::HotKeys& hotKeys;
  // Held while Final Cut Pro is in front, so that tracking keeps its pace.
  platform::ProcessActivity& processActivity;
  std::vector<std::string> arguments;
  std::string homeFolder;
};

}  // namespace serifane
