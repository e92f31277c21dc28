// Draws the search panel as a search opens it, over a few hundred real family names, and saves
// it as a PNG. Runs on Qt's offscreen platform, so it needs no display:
//
//   serifane-panel-screenshot [OUT.png] [NAMES.txt] [COUNT]
//
// The first COUNT names (300) of NAMES.txt (font-families.txt of the data folder) and every name
// of the file that is installed here make the list; the first five installed ones are the recent
// families, so the top rows show their own typefaces and the "最近" badge.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/appearance.h"
#include "app/identity.h"
#include "platform/process_activity.h"
#include "platform/sim/scripted_alerts.h"
#include "platform/sim/sim_application_object.h"
#include "platform/sim/sim_defaults.h"
#include "platform/sim/sim_font_names.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_input_method.h"
#include "platform/sim/sim_screens.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_scheduler.h"
#include "run/linux/quiet_start.h"
#include "simhost/sim_accessibility.h"

namespace {

constexpr std::size_t kRecentShown = 5;

bool isInstalled(const std::string& family) {
  return serifane::Appearance::familyFont(QString::fromStdString(family), 19).has_value();
}

// The first `count` names of the file, then the installed names among the rest.
std::vector<std::string> readNames(const QString& path, std::size_t count) {
  std::vector<std::string> names;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const std::string name = in.readLine().trimmed().toStdString();
    if (!name.empty() && (names.size() < count || isInstalled(name))) names.push_back(name);
  }
  return names;
}

std::vector<std::string> installedAmong(const std::vector<std::string>& names, std::size_t limit) {
  std::vector<std::string> installed;
  for (const auto& name : names) {
    if (installed.size() == limit) break;
    if (isInstalled(name)) installed.push_back(name);
  }
  return installed;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace serifane;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  provideRuntimeFolder();
  leaveOutPlatformLimitNotes();
  QApplication qtApplication(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const QString output = arguments.value(1, QStringLiteral("panel.png"));
  const QString namesFile = arguments.value(2, QStringLiteral(SERIFANE_DATA_DIR "/font-families.txt"));
  const std::size_t count = arguments.value(3, QStringLiteral("300")).toULong();

  const std::vector<std::string> names = readNames(namesFile, count);
  if (names.empty()) {
    std::fprintf(stderr, "serifane-panel-screenshot: no names in %s\n", namesFile.toLocal8Bit().constData());
    return 1;
  }

  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler(clock);
  sim::SimWorkspace workspace(scheduler);
  sim::SimAccessibility accessibility;
  sim::SimScreens screens(scheduler, {sim::SimScreens::laptopScreen()});
  sim::ScriptedAlerts alerts;
  sim::SimInputMethod inputMethod;
  sim::SimDefaults defaults{std::string(kBundleIdentifier)};
  sim::SimApplicationObject application(workspace, std::string(kBundleIdentifier));
  defaults.standard().setBool(true, "migratedLegacyRecent");
  defaults.standard().setStringArray(installedAmong(names, kRecentShown), "recent");

  sim::SimFontNames fontNames;
  sim::SimHotKeys hotKeys;
  platform::NoProcessActivity processActivity;
  AppDelegate delegate(AppContext{application, scheduler, clock, workspace, accessibility, screens, alerts, inputMethod,
                                  defaults, fontNames, hotKeys, processActivity, {"Serifane"}, QDir::homePath().toStdString()});
  application.setDelegate(&delegate);
  application.finishLaunching();
  scheduler.runUntilIdle();

  delegate.items = buildFontItems(names, delegate.itemCache);
  delegate.search->clear();
  delegate.filter();
  delegate.hint->setText(QStringLiteral("当前：") + QString::fromStdString(names.front()));
  delegate.panel->show();
  delegate.panel->activateWindow();
  delegate.search->setFocus();
  QApplication::processEvents();

  if (!delegate.panel->grab().save(output, "PNG")) {
    std::fprintf(stderr, "serifane-panel-screenshot: cannot write %s\n", output.toLocal8Bit().constData());
    return 1;
  }
  std::printf("%s: the search panel with %zu names\n", output.toLocal8Bit().constData(), delegate.filtered.size());
  return 0;
}
