#include "app/app.h"

#include <algorithm>
#include <utility>

#include "app/identity.h"

namespace serifane {

namespace {

constexpr double kTrackingInterval = 0.75;
constexpr double kTrackingTolerance = 0.15;
// "--show" opens a search once launch has settled.
constexpr double kShowDelay = 0.5;

std::unique_ptr<QLabel> makeLabel(const QString& text) {
  auto label = std::make_unique<QLabel>(text);
  label->setTextFormat(Qt::PlainText);
  return label;
}

std::unique_ptr<QLabel> makeWrappingLabel(const QString& text) {
  auto label = makeLabel(text);
  label->setWordWrap(true);
  return label;
}

}  // namespace

AppDelegate::AppDelegate(AppContext context)
    : search(std::make_unique<SearchField>(context.inputMethod)),
      table(std::make_unique<TableView>()),
      emptyLabel(makeWrappingLabel(QStringLiteral("没有匹配的字体\n试试输入更短的关键词、拼音或首字母"))),
      hint(makeLabel(QString())),
      count(makeLabel(QString())),
      finalCutRequests(context.accessibility),
      trackingQueue(context.scheduler.makeSerialQueue(std::string(kBundleIdentifier) + ".tracking")),
      context_(std::move(context)),
      self_(std::make_shared<AppDelegate*>(this)),
      hostActivity_(context_.processActivity),
      fontNames_(std::make_shared<const FamilyNames>()),
      fontNamesQueue_(context_.scheduler.makeSerialQueue(std::string(kBundleIdentifier) + ".font-names")) {}

AppDelegate::~AppDelegate() { stopObservingNotifications(); }

platform::Task AppDelegate::weakly(void (AppDelegate::*method)()) {
  return [weak = std::weak_ptr<AppDelegate*>(self_), method] {
    if (auto self = weak.lock()) ((*self)->*method)();
  };
}

bool AppDelegate::hasArgument(std::string_view option) const {
  return std::find(context_.arguments.begin(), context_.arguments.end(), option) != context_.arguments.end();
}

bool AppDelegate::isFinalCutRunning(std::optional<platform::ProcessId> except) const {
  const auto running = context_.workspace.runningApplications(fcp::kFinalCutProBundleIdentifier);
  return std::any_of(running.begin(), running.end(), [except](const auto& app) {
    return app && !app->isTerminated() && app->processIdentifier() != except;
  });
}

bool AppDelegate::isFinalCutFrontmost() const {
  const auto front = context_.workspace.frontmostApplication();
  return front && front->bundleIdentifier() == fcp::kFinalCutProBundleIdentifier;
}

fcp::BridgeContext AppDelegate::bridge() {
  return {finalCutRequests, context_.workspace, context_.clock};
}

void AppDelegate::hideOverlay() {
  hasActiveTarget = false;
  orderOverlayOut();
}

void AppDelegate::orderOverlayOut() {
  if (!overlay) return;
  overlay->hide();
  context_.application.orderOut(overlay->winId());
}

void AppDelegate::applicationDidFinishLaunching() {
  context_.application.setActivationPolicy(platform::ActivationPolicy::accessory);
  if (hasArgument("--follow-fcp") && !isFinalCutRunning()) {
    context_.application.terminate();
    return;
  }
  migrateLegacyRecent();
  const auto stored = recent();
  recentSet = {stored.begin(), stored.end()};
  makeSearchShortcut();
  makeMainMenu();
  makeStatus();
  makeOverlay();
  makePanel();
  observeNotifications();
  followFrontmostWithShortcut();
  hostActivity_.hostInFront(isFinalCutFrontmost());
  readFontNames();
  timer = context_.scheduler.scheduleRepeatingTimer(kTrackingInterval, kTrackingTolerance, weakly(&AppDelegate::track));
  refreshPermissionStatus(false);
  track();
  if (hasArgument("--show")) context_.scheduler.asyncAfter(kShowDelay, weakly(&AppDelegate::openSearch));
  if (!context_.accessibility.isProcessTrusted()) showSetup();
}

void AppDelegate::observeNotifications() {
  using platform::WorkspaceEvent;
  using platform::WorkspaceNotification;
  auto& workspace = context_.workspace;
  const std::weak_ptr<AppDelegate*> weak = self_;
  auto handler = [weak](void (AppDelegate::*method)(const WorkspaceNotification&)) {
    return [weak, method](const WorkspaceNotification& notification) {
      if (auto self = weak.lock()) ((*self)->*method)(notification);
    };
  };
  workspaceObservers_ = {
      workspace.addObserver(WorkspaceEvent::didTerminateApplication, handler(&AppDelegate::hostTerminated)),
      workspace.addObserver(WorkspaceEvent::didActivateApplication, handler(&AppDelegate::activeAppChanged)),
      workspace.addObserver(WorkspaceEvent::didDeactivateApplication, handler(&AppDelegate::activeAppChanged)),
      workspace.addObserver(WorkspaceEvent::activeSpaceDidChange,
                            [weak](const WorkspaceNotification&) {
                              if (auto self = weak.lock()) (*self)->spaceOrScreenChanged();
                            }),
  };
  screenObserver_ = context_.screens.addParametersObserver(weakly(&AppDelegate::spaceOrScreenChanged));
  // The system tells of new fonts on a thread of its own.
  context_.fontNames.setChangeObserver(
      [&scheduler = context_.scheduler, changed = weakly(&AppDelegate::readFontNames)] { scheduler.async(changed); });
}

void AppDelegate::stopObservingNotifications() {
  for (const auto id : workspaceObservers_) context_.workspace.removeObserver(id);
  workspaceObservers_.clear();
  if (screenObserver_) context_.screens.removeParametersObserver(*screenObserver_);
  screenObserver_.reset();
  context_.fontNames.setChangeObserver(nullptr);
}

void AppDelegate::hostTerminated(const platform::WorkspaceNotification& notification) {
  if (!notification.application) return;
  if (notification.application->bundleIdentifier() != fcp::kFinalCutProBundleIdentifier) return;
  // The workspace may still list the process whose end it announces, and not yet as terminated:
  // the Mac's running applications keep what they said until the next turn of the main run loop.
  if (!isFinalCutRunning(notification.application->processIdentifier())) context_.application.terminate();
}

void AppDelegate::activeAppChanged(const platform::WorkspaceNotification&) { spaceOrScreenChanged(); }

void AppDelegate::spaceOrScreenChanged() {
  const bool finalCutInFront = isFinalCutFrontmost();
  hostActivity_.hostInFront(finalCutInFront);
  followFrontmostWithShortcut();
  if (finalCutInFront) {
    track();
  } else {
    hideOverlay();
  }
}

void AppDelegate::applicationWillTerminate() {
  // Nothing the delegate queued runs from now on: no later step of an opening or application, no
  // result of Final Cut Pro, no message.
  self_.reset();
  if (timer) {
    timer->invalidate();
    timer.reset();
  }
  stopObservingNotifications();
  if (searchShortcut_) searchShortcut_->release();
  hostActivity_.hostInFront(false);
  orderOverlayOut();
  if (panel) panel->hide();
  // The walks under way end at their next request: the process does not linger for the rest of
  // a long menu's read, and closes the menu it opened before it goes.
  finalCutRequests.stop();
  closeMenuAsTheApplicationEnds();
}

bool AppDelegate::applicationShouldHandleReopen(bool) {
  openSearch();
  return true;
}

void AppDelegate::applicationDidResignActive() {
  if (busy) return;
  if (panel && panel->isVisible()) panel->hide();
}

void AppDelegate::quit() { context_.application.terminate(); }

}  // namespace serifane
