#pragma once

#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app_context.h"
#include "app/final_cut_work.h"
#include "app/font_cell_view.h"
#include "app/host_activity.h"
#include "app/key_panel.h"
#include "app/menu_font_list.h"
#include "app/menu_places.h"
#include "app/recent_set.h"
#include "app/search_field.h"
#include "app/search_shortcut.h"
#include "app/status_item.h"
#include "app/table_view.h"
#include "fcp/bridge_context.h"
#include "fcp/font_target.h"
#include "fcp/stoppable_accessibility.h"
#include "geometry/rect.h"
#include "search/family_names.h"
#include "search/font_item.h"
#include "search/item_cache.h"

namespace serifane {

// The menu-bar application: the one object that owns every window, menu, list, cache and flag
// for the life of the process, and the delegate of the application object, the status menu, the
// search field, the results table and the search panel. Everything runs on the main queue.
//
// Its operations are spread over files by concern: launch and lifecycle (app.cpp), menus and
// the overlay (app_menus.cpp), the search panel (app_panel.cpp), tracking, opening, applying,
// recents, permission, diagnostics, the fonts' names and the search's shortcut (app_<concern>.cpp).
class AppDelegate final : public QObject, public platform::ApplicationDelegate, public TableDataSource {
 public:
  explicit AppDelegate(AppContext context);
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Launch and lifecycle.
  void applicationDidFinishLaunching() override;
  void applicationWillTerminate() override;
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
  void applicationDidResignActive() override;
  void makeMainMenu();
  void makeStatus();
  void makeOverlay();
  void hostTerminated(const platform::WorkspaceNotification& notification);
  void activeAppChanged(const platform::WorkspaceNotification& notification);
  // For a change of Space and of the screen arrangement alike.
  void spaceOrScreenChanged();
  void quit();

  // The search panel.
  void makePanel();
  void filter();
  void move(int delta);
  // near: the font popup's frame in accessibility space.
  void positionPanel(std::optional<geometry::Rect> near);
  void controlTextDidChange();
  bool control(SearchField& field, EditingCommand command);
  int numberOfRows(const TableView& table) override;
  QWidget* tableView(TableView& table, int row) override;
  bool windowShouldClose();

  // Tracking, opening and applying.
  void track();
  void openSearch();
  void closeSearch();
  void showMessage(const std::string& text);
  void finishError(const std::string& text);
  void applySelected();
  void applyClicked();

  // Recent fonts: the stored list, newest first.
  std::vector<std::string> recent() const;
  void setRecent(const std::vector<std::string>& families);
  // Puts an applied family at the head of the list, which keeps at most 20 names.
  void recordRecent(const std::string& family);
  void migrateLegacyRecent();

  // Permission.
  void refreshPermissionStatus(bool force);
  void showSetup();
  void openAccessibilitySettings();
  void menuWillOpen();

  // Diagnostics.
  void diagnose(const std::string& text);

  // The other names of families: read off the main thread at launch and whenever the system's
  // fonts change, one read at a time.
  void readFontNames();

  // The keyboard shortcut that opens a search: held while Final Cut Pro is in front, chosen in
  // the status menu.
  void makeSearchShortcut();
  void makeShortcutMenu();
  void followFrontmostWithShortcut();
  // nullptr: no shortcut. A combination the system refuses is said so, the previous one kept.
  void chooseShortcut(const ShortcutChoice* choice);

  // The application's state. Views are created here or at launch and live as long as the
  // delegate; a view placed in a window is destroyed before that window.
  std::unique_ptr<StatusItem> status;
  std::unique_ptr<QMenu> statusMenu;
  QAction* permissionStatusItem = nullptr;   // owned by statusMenu
  QAction* openAccessibilityItem = nullptr;  // owned by statusMenu
  std::unique_ptr<QWidget> overlay;
  std::unique_ptr<KeyPanel> panel;
  const std::unique_ptr<SearchField> search;
  const std::unique_ptr<TableView> table;
  const std::unique_ptr<QLabel> emptyLabel;
  const std::unique_ptr<QLabel> hint;
  const std::unique_ptr<QLabel> count;
  FontList items;
  RankedFonts filtered;
  ItemCache itemCache;
  std::unordered_map<std::string, QFont> previewFontCache;
  RecentSet recentSet;
  std::unique_ptr<platform::RepeatingTimer> timer;
  bool tracking = false;
  // What every walk on trackingQueue asks Final Cut Pro through; stopped as the application
  // terminates. Declared before the queue, which waits for its task under way as it goes.
  fcp::StoppableAccessibility finalCutRequests;
  const std::unique_ptr<platform::SerialQueue> trackingQueue;
  bool busy = false;
  platform::AXElementRef capturedTarget;
  std::string lastDiagnostic;
  std::optional<bool> lastTrustedState;
  bool hasActiveTarget = false;

 private:
  bool hasArgument(std::string_view option) const;
  // Whether a Final Cut Pro runs, leaving out the process `except` (one that is known to have ended).
  bool isFinalCutRunning(std::optional<platform::ProcessId> except = std::nullopt) const;
  bool isFinalCutFrontmost() const;
  fcp::BridgeContext bridge();
  void hideOverlay();
  // Hides the overlay, and takes its window off the screen where the window system hosts it.
  void orderOverlayOut();
  void bringPanelToFront();
  void centerPanel();
  // Moves the panel so that its whole frame, decoration included, has this bottom-left origin in
  // screen space.
  void placePanelFrame(geometry::Point origin);
  // Moves a window so that its whole frame has this bottom-left origin in screen space.
  // Returns where the window's top-left corner went.
  platform::ScreenPoint setFrameOrigin(QWidget& window, geometry::Point origin);

  // Tracking: the result of a background search, back on the main queue.
  void trackingFinished(const std::string& line, std::optional<geometry::Rect> rect);
  void placeOverlay(const geometry::Rect& target);

  // The later steps of opening a search, each on the main queue, deciding on what the tracking
  // queue found. `lookedBefore`: this is the second look at a menu that was not there at the first.
  void openingFoundTarget(std::optional<fcp::FontTarget> target);
  void openingPressMenu(const fcp::FontTarget& found);
  void openingPressed(std::optional<fcp::FontTarget> target);
  void openingReadMenu(const fcp::FontTarget& target, bool lookedBefore);
  void openingMenuRead(const fcp::FontTarget& target, fcp::MenuRead read, bool lookedBefore);
  void openingShowList(const fcp::FontTarget& target, const fcp::MenuRead& read, const std::string& shown,
                       std::optional<geometry::Rect> rect);

  // The stages of applying a family, each on the main queue, with a second look as above.
  void applyFoundTarget(std::optional<FoundControl> found, const std::string& family);
  void applyOpenMenu(const fcp::FontTarget& found, const std::string& family);
  void applyPressed(std::optional<fcp::FontTarget> target, const std::string& family);
  void applyChooseItem(const fcp::FontTarget& target, const std::string& family, bool lookedBefore);
  void applyItemsRead(const fcp::FontTarget& target, const std::string& family, const fcp::MenuRead& read,
                      bool wholeMenu, bool lookedBefore);
  void applyPressItem(const fcp::FontTarget& target, const platform::AXElementRef& item, const std::string& family);
  void applyConfirm(const std::string& family, const fcp::FontTarget& target, bool lookedBefore);
  void applyConfirmed(std::optional<FoundControl> shown, const std::string& family, const fcp::FontTarget& target,
                      bool lookedBefore);

  // What an opening or an application that pressed the popup knows of its menu as it ends.
  enum class MenuAtTheEnd {
    // The menu may be open: it is closed now.
    shown,
    // No menu was seen; one may still open a moment later, when Final Cut Pro gets to the press late.
    mayOpenLate,
    // Final Cut Pro stopped answering: the menu is closed once it answers again, and the message
    // does not wait for a cancel that cannot reach it.
    unreachable,
  };
  // As the application terminates, the menu an opening or application under way pressed open, or
  // one a cancel did not reach, is sent one cancel, which waits one messaging timeout in all. A
  // menu the user opened is left alone.
  void closeMenuAsTheApplicationEnds();
  // Ends an opening or an application that pressed the popup: its menu is closed, then the
  // message shown.
  void closeMenuAndFinish(const fcp::FontTarget& popup, const std::string& message, MenuAtTheEnd menu);
  // What came of a cancel of the popup's menu: false, Final Cut Pro did not answer it, so the menu
  // is closed once it answers again.
  void menuCancelled(const fcp::FontTarget& popup, bool closed);
  // Closes the menu of a popup that Final Cut Pro did not let close, once it answers again: at
  // each tracking pass, after a failed opening or application and before one starts, never while
  // one runs.
  void closeMenuLeftOpen();

  // Work for Final Cut Pro, on the tracking queue after what tracking and the earlier steps asked
  // there; `decide(delegate, result)` then runs on the main queue while the delegate exists and
  // the application has not terminated. The work reads no field of the delegate: it is given what
  // it needs.
  template <typename Work, typename Decide>
  void askFinalCut(Work work, Decide decide) {
    trackingQueue->async([&scheduler = context_.scheduler, done = std::weak_ptr<AppDelegate*>(self_),
                          work = std::move(work), decide = std::move(decide)]() mutable {
      scheduler.async([done, decide = std::move(decide), result = work()]() mutable {
        if (auto self = done.lock()) decide(**self, std::move(result));
      });
    });
  }

  // A read of the fonts' names has ended with these names.
  void fontNamesRead(std::shared_ptr<const FamilyNames> names);
  // An open search lists its families with the current names, its rows and selection kept.
  void showNamesInOpenSearch();

  // The setup guide's words on the shortcut, after its fixed text.
  std::string shortcutGuideText() const;
  // The status menu shows the chosen shortcut: checked among the choices, beside the search entry.
  void showShortcut();
  void shortcutPressed();

  void observeNotifications();
  void stopObservingNotifications();
  QFont previewFont(const std::string& family);
  // A callable that runs method while the delegate exists and the application has not terminated,
  // and does nothing afterwards, for timers, delayed work and notifications that may outlive it.
  platform::Task weakly(void (AppDelegate::*method)());
  // The same for work that carries values: work(delegate) runs only while the delegate exists and
  // the application has not terminated.
  template <typename Work>
  platform::Task weakly(Work work) {
    return [weak = std::weak_ptr<AppDelegate*>(self_), work = std::move(work)]() mutable {
      if (auto self = weak.lock()) work(**self);
    };
  }

  AppContext context_;
  // What the work queued for later holds weakly, and finds gone once the application terminates.
  std::shared_ptr<AppDelegate*> self_;
  HostActivity hostActivity_;
  // The application's main menu: the platform's menu bar where there is one.
  std::unique_ptr<QMenuBar> mainMenu_;
  std::vector<platform::ObserverId> workspaceObservers_;
  std::optional<platform::ScreenObserverId> screenObserver_;
  MenuFontList menuFontList_;
  // The other names of the families, as last read; never changed in place.
  std::shared_ptr<const FamilyNames> fontNames_;
  const std::unique_ptr<platform::SerialQueue> fontNamesQueue_;
  bool readingFontNames_ = false;
  // The fonts changed while their names were being read: read them once more afterwards.
  bool fontNamesStale_ = false;
  // Where the families of the list sat in the menu the opening read.
  MenuPlaces menuPlaces_;
  // The popup whose menu may still be open: a cancel did not reach Final Cut Pro, or a press that
  // showed no menu may open one until `lateUntil` (uptime).
  struct MenuLeftOpen {
    fcp::FontTarget popup;
    double lateUntil = 0;
  };
  std::optional<MenuLeftOpen> menuLeftOpen_;
  // The popup an opening or application under way pressed, from the press until its menu was
  // cancelled or an item of it pressed: a menu of it that is open is the one it opened.
  std::optional<fcp::FontTarget> menuPressedOpen_;
  // A cancel of that menu is on its way.
  bool closingMenuLeftOpen_ = false;
  // The popup the panel was last placed under; none when it was centred.
  std::optional<geometry::Rect> panelTarget_;
  std::unique_ptr<SearchShortcut> searchShortcut_;
  // Owned by statusMenu: the entry "搜索 FCP 字体…" and the entries of the menu of shortcuts.
  QAction* searchEntry_ = nullptr;
  std::vector<std::pair<QAction*, const ShortcutChoice*>> shortcutEntries_;
};

}  // namespace serifane
