#pragma once

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/app_harness.h"

namespace serifane::testing {

// The font menu of SearchFlow's Final Cut Pro, in menu order; the popup shows "Helvetica".
inline const std::vector<std::string> kMenuFamilies{"Helvetica", "PingFang SC", "思源宋体", "宋体", "华文宋体", "Arial"};

// Final Cut Pro's window with the text inspector beside a browser of many clips: a search for the
// control has much of the window to walk.
inline std::vector<sim::HostNode> windowsWithABrowser() {
  auto windows = finalCutWindows();
  windows.front().children.push_back(sim::build::group(sim::build::repeated(60, sim::build::button("clip"))));
  return windows;
}

// Final Cut Pro in front with a title selected, and the application launched beside it: the
// overlay button stands at the popup. Every request to Final Cut Pro is recorded.
struct SearchFlow {
  explicit SearchFlow(std::vector<std::string> arguments = {}, std::vector<sim::HostNode> windows = finalCutWindows())
      : app(std::move(arguments), nullptr, "/nonexistent-home", std::move(windows)) {
    app.host.setMenu({sim::build::menuOf(kMenuFamilies)});
    app.host.setRecordsRequests(true);
    app.startFinalCut();
    app.launch();
  }

  AppDelegate& delegate() { return *app.delegate; }

  QPushButton& searchButton() { return *delegate().overlay->findChild<QPushButton*>(); }

  // Lets every pending step and delay run; the longest chain (applying, with a second look at the
  // menu and at the popup) takes 0.85 s. What fell due while a message was read runs too.
  void settle() {
    app.scheduler.advance(1.5);
    app.scheduler.runUntilIdle();
  }

  // Clicks "搜索" and lets the opening run to its end.
  void open() {
    searchButton().click();
    settle();
  }

  void type(const QString& text) { typeInto(*delegate().search, text); }

  void pressReturn() { QTest::keyClick(delegate().search.get(), Qt::Key_Return); }

  void clickRow(int row) {
    TableView& table = *delegate().table;
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.rectOfRow(row).center());
  }

  // Presses of Final Cut Pro's popups and menu items since the flow began.
  int pressesOf(const std::string& role) const {
    const auto requests = app.host.recordedRequests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& request) {
      return request.isAction && request.name == "AXPress" && request.role == role;
    }));
  }
  int popupPresses() const { return pressesOf("AXPopUpButton"); }

  // The informative texts of the alerts shown so far.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& alert : app.alerts.shown()) texts.push_back(alert.informativeText);
    return texts;
  }

  bool finalCutInFront() const {
    const auto front = app.workspace.frontmostApplication();
    return front && front->bundleIdentifier() == sim::SimHost::kBundleIdentifier;
  }

  AppHarness app;
};

// Final Cut Pro's font popup no longer shown (the title deselected, the inspector closed).
inline void hidePopup(SearchFlow& flow) { flow.app.host.setShown(sim::build::kFontPopupKey, false); }

inline std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace serifane::testing
