#include "simhost/view/sim_host_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontInfo>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <set>
#include <thread>

#include "fcp/bridge_context.h"
#include "fcp/font_menu.h"
#include "fcp/font_target_search.h"
#include "platform/qt/qt_scheduler.h"
#include "simhost/default_host.h"
#include "simhost/sim_accessibility.h"
#include "simhost/view/font_popup.h"
#include "simhost/view/viewer_view.h"
#include "tests/sentence_name.h"

namespace serifane::sim {
namespace {

const std::vector<std::string> kFamilies{"Helvetica", "PingFang SC", "AR PL UKai CN", "Noto Serif CJK SC", "文泉驿正黑"};

// The default host in its window, with the bridge that Serifane reads it through and the system's
// hot keys. The workspace delivers its notices on the Qt event loop, as in the application.
struct SimHostWindowTest : ::testing::Test {
  qt::QtScheduler scheduler;
  VirtualClock clock;
  SimWorkspace workspace{scheduler};
  std::unique_ptr<SimHost> host = makeDefaultHost(workspace, clock, kFamilies);
  SimAccessibility accessibility{*host};
  fcp::BridgeContext bridge{accessibility, workspace, clock};
  SimHotKeys hotKeys;
  SimHostWindow window{*host, workspace, &hotKeys};

  SimHostWindowTest() { host->start(); }

  // Queued notices and refreshes are posted events: one pass delivers them.
  static void settle() { QCoreApplication::processEvents(); }

  FontPopup& popup() { return *window.findChild<FontPopup*>(); }
  const ViewerView& viewer() { return *window.findChild<ViewerView*>(); }

  // Where the popup widget is, in accessibility coordinates.
  geometry::Rect popupOnScreen() {
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    const QPoint at = popup().mapToGlobal(QPoint(0, 0)) - origin;
    return {double(at.x()), double(at.y()), double(popup().width()), double(popup().height())};
  }

  // Where Serifane finds the popup.
  std::optional<geometry::Rect> popupAsReported() {
    const auto target = fcp::fontTarget(bridge);
    return target ? target->rect() : std::nullopt;
  }
};

void expectSameRect(const std::optional<geometry::Rect>& reported, const geometry::Rect& actual) {
  ASSERT_TRUE(reported.has_value()) << "Serifane finds the popup";
  EXPECT_EQ(reported->minX(), actual.minX());
  EXPECT_EQ(reported->minY(), actual.minY());
  EXPECT_EQ(reported->width(), actual.width());
  EXPECT_EQ(reported->height(), actual.height());
}

TEST_F(SimHostWindowTest, TheReportedPopupFrameIsWhereThePopupIsOnScreen) {
  window.present();
  settle();
  ASSERT_TRUE(popup().isVisible());
  expectSameRect(popupAsReported(), popupOnScreen());

  const auto before = popupOnScreen();
  window.move(window.pos() + QPoint(130, 70));
  settle();
  EXPECT_EQ(popupOnScreen().minX(), before.minX() + 130) << "the popup moved with the window";
  expectSameRect(popupAsReported(), popupOnScreen());

  window.resize(window.width() + 200, window.height() - 100);
  settle();
  EXPECT_EQ(popupOnScreen().minX(), before.minX() + 330) << "the inspector keeps to the right edge";
  expectSameRect(popupAsReported(), popupOnScreen());
}

TEST_F(SimHostWindowTest, ScrollingTheInspectorByHandScrollsTheHost) {
  window.present();
  settle();
  QWidget& scrollArea = *popup().parentWidget();
  auto turnWheel = [&](int notches) {
    const QPointF inside(100, 60);
    QWheelEvent event(inside, scrollArea.mapToGlobal(inside), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&scrollArea, &event);
    settle();
  };
  turnWheel(-5);
  EXPECT_LT(popup().geometry().bottom(), 0) << "the popup went up out of the scroll area";
  EXPECT_FALSE(popupAsReported().has_value()) << "Serifane finds no visible popup";
  turnWheel(5);
  expectSameRect(popupAsReported(), popupOnScreen());
}

TEST_F(SimHostWindowTest, TheWindowGoesWithTheHostsProcessAndReturnsWhenItIsActivatedAgain) {
  window.present();
  settle();
  host->quit();
  settle();
  EXPECT_FALSE(window.isVisible());
  host->start();
  host->bringToFront();
  settle();
  EXPECT_TRUE(window.isVisible());
}

struct PressRow {
  std::string name;
  bool fromAnotherThread;
  friend void PrintTo(const PressRow& row, std::ostream* os) { *os << row.name; }
};

struct FamilyChangeTest : SimHostWindowTest, ::testing::WithParamInterface<PressRow> {};

TEST_P(FamilyChangeTest, AFamilyChosenThroughAccessibilityIsShownInThePopupAndTheTitle) {
  window.present();
  settle();
  ASSERT_EQ(popup().shownFamily(), "Helvetica");

  auto choose = [&] {
    const auto target = fcp::fontTarget(bridge);
    ASSERT_TRUE(target.has_value());
    ASSERT_EQ(accessibility.performAction(target->element(), "AXPress"), platform::AXError::success);
    for (const auto& entry : fcp::menuEntries(*target, clock).entries) {
      if (entry.title == "AR PL UKai CN") accessibility.performAction(entry.element, "AXPress");
    }
  };
  if (GetParam().fromAnotherThread) {
    std::thread(choose).join();
  } else {
    choose();
  }
  settle();
  EXPECT_EQ(popup().shownFamily(), "AR PL UKai CN");
  EXPECT_EQ(viewer().titleFont().family(), "AR PL UKai CN");
}

INSTANTIATE_TEST_SUITE_P(Presses, FamilyChangeTest,
                         ::testing::Values(PressRow{"pressed on the main thread", false},
                                           PressRow{"pressed on the tracking thread", true}),
                         testing::sentenceName<PressRow>);

TEST_F(SimHostWindowTest, PickingAFamilyByHandSetsItInTheHost) {
  window.present();
  settle();
  EXPECT_EQ(popup().count(), static_cast<int>(kFamilies.size())) << "the popup lists the host's menu";

  popup().showPopup();
  QAbstractItemView* list = popup().view();
  const QRect item = list->visualRect(list->model()->index(3, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  settle();

  EXPECT_EQ(host->shownValue(), "Noto Serif CJK SC");
  EXPECT_EQ(popup().shownFamily(), "Noto Serif CJK SC");
  EXPECT_EQ(viewer().titleFont().family(), "Noto Serif CJK SC");
}

TEST_F(SimHostWindowTest, AFamilyListedUnderItsChineseNameDrawsTheTitleInThatFamily) {
  window.present();
  settle();
  const auto target = fcp::fontTarget(bridge);
  ASSERT_TRUE(target.has_value());
  ASSERT_EQ(accessibility.performAction(target->element(), "AXPress"), platform::AXError::success);
  for (const auto& entry : fcp::menuEntries(*target, clock).entries) {
    if (entry.title == "文泉驿正黑") accessibility.performAction(entry.element, "AXPress");
  }
  settle();
  EXPECT_EQ(popup().shownFamily(), "文泉驿正黑");
  // fonts-wqy-zenhei names the family in English and in Chinese.
  EXPECT_EQ(QFontInfo(viewer().titleFont()).family(), "WenQuanYi Zen Hei");
}

TEST_F(SimHostWindowTest, ActivatingTheWindowBringsTheHostToTheFront) {
  window.present();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(workspace.frontmostApplication(), host->application());
}

TEST_F(SimHostWindowTest, ActivatingTheHostBringsItsWindowForward) {
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(window.isActiveWindow());

  ASSERT_TRUE(host->application()->activate());
  settle();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(workspace.frontmostApplication(), host->application());
}

// The letter keys, with their modifiers, whose presses reached a widget of the window.
struct KeysReachingWidgets : QObject {
  explicit KeysReachingWidgets(const QWidget& watchedWindow) : window(watchedWindow) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (event->type() != QEvent::KeyPress || widget == nullptr || widget->window() != &window) return false;
    const auto& press = static_cast<const QKeyEvent&>(*event);
    if (press.key() >= Qt::Key_A && press.key() <= Qt::Key_Z) keys.insert({press.key(), press.modifiers().toInt()});
    return false;
  }
  const QWidget& window;
  std::set<std::pair<int, int>> keys;
};

TEST_F(SimHostWindowTest, AKeyPressedInTheWindowGoesToAHotKeyThatHoldsItAndNoFurther) {
  window.present();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  std::vector<platform::HotKeyId> heard;
  hotKeys.setPressHandler([&](platform::HotKeyId id) { heard.push_back(id); });
  const platform::HotKeyCombination controlOptionCommandF{
      0x03, platform::kControlKeyMask | platform::kOptionKeyMask | platform::kCommandKeyMask};
  platform::HotKeyRef ref = 0;
  ASSERT_EQ(hotKeys.registerHotKey(controlOptionCommandF, 5, ref), platform::kHotKeyNoError);
  KeysReachingWidgets reaching(window);

  // Qt's Control is the command key, its Meta the control key.
  const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } others[] = {
      {Qt::Key_F, Qt::ControlModifier | Qt::AltModifier}, {Qt::Key_F, all | Qt::ShiftModifier}, {Qt::Key_G, all}};
  QTest::keyClick(window.windowHandle(), Qt::Key_F, all);
  for (const auto& other : others) QTest::keyClick(window.windowHandle(), other.key, other.modifiers);

  EXPECT_EQ(heard, std::vector<platform::HotKeyId>{5}) << "only the hot key's own combination";
  EXPECT_FALSE(reaching.keys.contains({Qt::Key_F, all.toInt()})) << "the hot key took the press";
  for (const auto& other : others) {
    EXPECT_TRUE(reaching.keys.contains({other.key, other.modifiers.toInt()}))
        << "other combinations reach Final Cut Pro";
  }
  hotKeys.unregisterHotKey(ref);
}

struct DeactivationRow {
  std::string name;
  bool anotherApplicationInFront;
  friend void PrintTo(const DeactivationRow& row, std::ostream* os) { *os << row.name; }
};

struct DeactivationTest : SimHostWindowTest, ::testing::WithParamInterface<DeactivationRow> {};

TEST_P(DeactivationTest, LosingActivationToNothingClearsTheFrontOnlyIfTheHostIsStillThere) {
  window.present();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  platform::RunningApplicationRef expected;
  if (GetParam().anotherApplicationInFront) {
    expected = workspace.startApplication("com.example.Other");
    workspace.bringToFront(std::static_pointer_cast<SimApplication>(expected));
  }
  QApplication::setActiveWindow(nullptr);
  settle();
  EXPECT_EQ(workspace.frontmostApplication(), expected);
}

INSTANTIATE_TEST_SUITE_P(Deactivations, DeactivationTest,
                         ::testing::Values(DeactivationRow{"the host is still in front", false},
                                           DeactivationRow{"another application came forward first", true}),
                         testing::sentenceName<DeactivationRow>);

TEST_F(SimHostWindowTest, AScreenshotIsAnImageOfTheWholeWindow) {
  window.present();
  settle();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("host-window.png");
  ASSERT_TRUE(window.saveScreenshot(path));

  const QImage image(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
  EXPECT_NE(image.pixel(0, 0), image.pixel(image.width() / 2, image.height() / 3)) << "not a blank image";
  EXPECT_FALSE(window.saveScreenshot(folder.filePath("missing/host-window.png")));
}

}  // namespace
}  // namespace serifane::sim
