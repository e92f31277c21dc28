// Serifane beside the simulated Final Cut Pro on a real X server with a window manager, used
// through synthetic input as a person uses it: xdotool moves the pointer, clicks, types and
// presses the search's shortcut, and the X server and the window manager place and decorate the
// windows. What the screen shows is read back from the X server's pixels.
//
// Pictures of the steps are saved in the folder real-display of the working folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>

#include "app/app.h"
#include "platform/sim/sim_font_names.h"
#include "run/linux/linux_session.h"
#include "run/linux/quiet_start.h"
#include "simhost/view/font_popup.h"
#include "simhost/view/sim_host_window.h"
#include "tests/app/text_contrast.h"
#include "tests/run/linux/x_display.h"

namespace serifane::testing {
namespace {

// The display the tests run on, made by main; empty where no X server could start.
std::unique_ptr<XDisplay> xDisplay;
std::string noDisplay;

// A step of a person is over well within this; a search for the popup gives up after 1.5 s.
constexpr qint64 kStepMs = 10'000;
// Gap between the popup's bottom edge and the top of the panel's whole frame.
constexpr int kPanelGap = 8;

const std::vector<std::string> kMenu{"Helvetica", "文泉驿正黑", "文泉驿微米黑", "AR PL UKai CN", "Noto Serif CJK SC", "宋体"};

// Lets the event loop run until `done` holds; false when it did not within a step's time.
bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done()) {
    if (elapsed.elapsed() > kStepMs) return false;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// Lets the windows finish drawing what they show.
void settle() {
  QEventLoop loop;
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
}

// What a person does with the mouse and the keyboard, through the X server.
void xdotool(const std::vector<std::string>& arguments) {
  ASSERT_TRUE(runTool("xdotool", arguments)) << "xdotool failed";
  // Its events reach the application through the event loop.
  QApplication::processEvents();
}

void clickAt(const QPoint& point) {
  xdotool({"mousemove", "--sync", std::to_string(point.x()), std::to_string(point.y()), "click", "1"});
}

// A whole number that follows `label` in a tool's output.
std::optional<int> numberAfter(const std::string& text, const std::string& label) {
  std::smatch found;
  if (!std::regex_search(text, found, std::regex(label + R"(\s*(-?\d+))"))) return std::nullopt;
  return std::stoi(found[1]);
}

// Where a window is on the screen, without its decoration, as the X server says.
std::optional<QRect> windowOnScreen(const QWidget& window) {
  const auto client = runTool("xwininfo", {"-id", std::to_string(window.winId())});
  if (!client) return std::nullopt;
  const auto x = numberAfter(*client, "Absolute upper-left X:");
  const auto y = numberAfter(*client, "Absolute upper-left Y:");
  const auto width = numberAfter(*client, "Width:");
  const auto height = numberAfter(*client, "Height:");
  if (!x || !y || !width || !height) return std::nullopt;
  return QRect(*x, *y, *width, *height);
}

// Where the whole frame of a window is on the screen, its decoration included, as the X server
// and the window manager say.
std::optional<QRect> frameOnScreen(const QWidget& window) {
  const auto client = windowOnScreen(window);
  const auto extents = runTool("xprop", {"-id", std::to_string(window.winId()), "_NET_FRAME_EXTENTS"});
  std::smatch sides;
  if (!client || !extents || !std::regex_search(*extents, sides, std::regex(R"(= (\d+), (\d+), (\d+), (\d+))"))) {
    return std::nullopt;
  }
  return client->marginsAdded(
      QMargins(std::stoi(sides[1]), std::stoi(sides[3]), std::stoi(sides[2]), std::stoi(sides[4])));
}

// Where a view is on the screen: its window's place from the X server, its own place in the
// window from the layout.
QRect onScreen(const QWidget& view) {
  const QWidget& window = *view.window();
  const QPoint origin = windowOnScreen(window).value_or(QRect()).topLeft();
  return QRect(origin + view.mapTo(&window, QPoint(0, 0)), view.size());
}

// The X server's picture of the whole screen.
QImage screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

void save(const QImage& picture, const QString& name) {
  QDir::current().mkpath(QStringLiteral("real-display"));
  picture.save(QDir::current().filePath(QStringLiteral("real-display/%1.png").arg(name)), "PNG");
}

QRect queryOnScreen(const SearchField& field) {
  return textAreaOf(field, field.text()).translated(onScreen(field).topLeft());
}

// Serifane's Linux run, as its program starts it, beside the simulated Final Cut Pro whose menu
// lists kMenu; settings in a folder of the test's own, alerts printed.
class RealDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xDisplay) GTEST_SKIP() << "No real display: " << noDisplay;
    ASSERT_TRUE(xDisplay->windowManaged()) << "openbox does not manage the X server's screen";
    LinuxOptions options;
    options.scriptedSession = true;
    options.sessionFolder = folder_.path().toStdString();
    session_ = std::make_unique<LinuxSession>(std::vector<std::string>{"Serifane"}, options, kMenu,
                                              std::make_unique<sim::SimFontNames>());
    delegate_ = std::make_unique<AppDelegate>(session_->context());
  }
  void TearDown() override {
    delegate_.reset();
    session_.reset();
  }

  // Runs the application with `steps` played inside it; they end with the first failure.
  void play(const std::function<void()>& steps) {
    session_->play(*delegate_, [&] {
      steps();
      return !HasFailure();
    });
  }

  AppDelegate& app() { return *delegate_; }
  sim::SimHost& host() { return session_->host(); }
  sim::SimHostWindow& hostWindow() { return session_->hostWindow(); }
  QWidget& popup() { return *hostWindow().findChild<sim::FontPopup*>(); }
  QLabel& keyHelp() {
    for (QLabel* label : app().panel->findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("单击字体即应用"))) return *label;
    }
    throw std::runtime_error("the panel has no key help");
  }

  // Clicks "搜索" where it stands and waits until the panel is open with the keyboard, or only
  // open: a window manager that has just started may keep the keyboard where it was.
  void openSearch(bool withTheKeyboard = true) {
    ASSERT_TRUE(waitFor([&] { return app().overlay && app().overlay->isVisible() && !app().busy; }))
        << "the button beside the popup";
    clickAt(onScreen(*app().overlay).center());
    ASSERT_TRUE(waitFor([&] {
      return app().panel->isVisible() && !app().busy &&
             (!withTheKeyboard || QApplication::focusWidget() == app().search.get());
    })) << "the panel open" << (withTheKeyboard ? " with the keyboard" : "");
  }

  // The panel's whole frame, title bar included, stands under the popup with their right edges
  // lined up, as the window manager placed it.
  void expectPanelUnderThePopup(const char* when) {
    std::optional<QRect> frame;
    const QRect target = onScreen(popup());
    // The window manager reports the frame a moment after the panel is mapped.
    waitFor([&] {
      frame = frameOnScreen(*app().panel);
      return frame && frame->top() == target.bottom() + 1 + kPanelGap;
    });
    ASSERT_TRUE(frame.has_value()) << when;
    EXPECT_EQ(frame->top(), target.bottom() + 1 + kPanelGap) << when << ": the title bar must not cover the popup";
    EXPECT_EQ(frame->right(), target.right()) << when;
  }

  void pressKey(const char* key) { xdotool({"key", key}); }

  QTemporaryDir folder_;
  std::unique_ptr<LinuxSession> session_;
  std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(RealDisplayTest, ASearchIsOpenedTypedInMovedAppliedAndClosedFromTheKeyboard) {
  play([&] {
    openSearch();
    expectPanelUnderThePopup("the first search");
    SearchField& field = *app().search;

    xdotool({"type", "--delay", "40", "wenquanyi"});
    ASSERT_TRUE(waitFor([&] { return field.text() == "wenquanyi"; })) << field.text().toStdString();
    ASSERT_GE(app().filtered.size(), 2u);
    settle();
    const QImage typed = screen();
    save(typed, QStringLiteral("1-typed"));
    const struct {
      const char* name;
      QRect area;
    } texts[] = {{"the typed query", queryOnScreen(field)},
                 {"the count line", onScreen(*app().count)},
                 {"the current family", onScreen(*app().hint)},
                 {"the key help", onScreen(keyHelp())}};
    for (const auto& text : texts) {
      const TextContrast measured = textContrast(typed, text.area);
      EXPECT_GE(measured.ratio, 4.5) << text.name << ": " << measured.text.name().toStdString() << " on "
                                     << measured.background.name().toStdString();
      RecordProperty(text.name, std::to_string(measured.ratio));
    }

    pressKey("Down");
    ASSERT_TRUE(waitFor([&] { return app().table->selectedRow() == 1; }));
    const std::string family = app().filtered[1].name();
    pressKey("Return");
    ASSERT_TRUE(waitFor([&] { return !app().panel->isVisible() && !app().busy; }));
    EXPECT_EQ(host().shownValue(), family) << "Final Cut Pro's popup shows the family";
    hostWindow().refresh();
    save(screen(), QStringLiteral("2-applied"));

    // An input method composing when the panel loses the activation to Final Cut Pro's window.
    openSearch();
    QInputMethodEvent composing(QStringLiteral("song"), {});
    QCoreApplication::sendEvent(&field, &composing);
    clickAt(onScreen(hostWindow()).center());
    ASSERT_TRUE(waitFor([&] { return !app().panel->isVisible(); })) << "the panel hides with the activation";

    openSearch();
    pressKey("Escape");
    EXPECT_TRUE(waitFor([&] { return !app().panel->isVisible(); })) << "Escape closes the next search";
  });
}

TEST_F(RealDisplayTest, ThePanelsTitleBarStaysOffThePopupWhereverTheWindowManagerPutsThings) {
  play([&] {
    openSearch();
    expectPanelUnderThePopup("the first search");
    pressKey("Escape");
    ASSERT_TRUE(waitFor([&] { return !app().panel->isVisible(); }));

    // The editor window dragged by its title bar, a few steps at a time as a hand moves.
    const auto editor = frameOnScreen(hostWindow());
    ASSERT_TRUE(editor.has_value());
    const QPoint grip(editor->center().x(), editor->top() + 8);
    const QPoint before = onScreen(popup()).topLeft();
    xdotool({"mousemove", "--sync", std::to_string(grip.x()), std::to_string(grip.y()), "mousedown", "1"});
    for (const QPoint step : {QPoint(-60, 40), QPoint(-160, 90)}) {
      xdotool({"mousemove", "--sync", std::to_string(grip.x() + step.x()), std::to_string(grip.y() + step.y())});
    }
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(waitFor([&] { return onScreen(popup()).topLeft() != before; })) << "the editor window moved";
    openSearch();
    expectPanelUnderThePopup("after dragging the editor window");
    save(screen(), QStringLiteral("3-after-dragging"));
    pressKey("Escape");
    ASSERT_TRUE(waitFor([&] { return !app().panel->isVisible(); }));

    ASSERT_TRUE(xDisplay->restartWindowManager());
    // The new window manager decorates the editor window, which moves it; the button follows.
    ASSERT_TRUE(waitFor([&] {
      const auto decorated = frameOnScreen(hostWindow());
      return decorated && decorated->top() < windowOnScreen(hostWindow())->top() &&
             std::abs(onScreen(*app().overlay).center().y() - onScreen(popup()).center().y()) <= 1;
    })) << "the editor window decorated again, the button beside its popup";
    openSearch(false);
    expectPanelUnderThePopup("the first search after the window manager started");
    save(screen(), QStringLiteral("4-after-the-window-manager-started"));
  });
}

TEST_F(RealDisplayTest, TheShortcutPressedInFinalCutProsWindowOpensTheSearch) {
  play([&] {
    ASSERT_TRUE(waitFor([&] { return app().overlay && app().overlay->isVisible() && !app().busy; }))
        << "Final Cut Pro's window in front, the button beside its popup";
    // Control-Option-Command-F: on Linux Control stands for the command key and Super for control.
    pressKey("ctrl+alt+super+f");
    ASSERT_TRUE(waitFor([&] { return app().panel->isVisible() && !app().busy; })) << "the panel open";
    expectPanelUnderThePopup("the search opened by the shortcut");
    xdotool({"type", "--delay", "40", "hei"});
    ASSERT_TRUE(waitFor([&] { return app().search->text() == "hei"; })) << "the panel has the keyboard";
    settle();
    save(screen(), QStringLiteral("5-opened-by-the-shortcut"));
    pressKey("Escape");
    ASSERT_TRUE(waitFor([&] { return !app().panel->isVisible(); }));

    // The search closed, the keys are Final Cut Pro's again for every other combination.
    pressKey("ctrl+alt+f");
    settle();
    EXPECT_FALSE(app().panel->isVisible()) << "Control-Option-F is not the shortcut";
  });
}

// Starts the display before the application, which connects to it once.
int runOnARealDisplay(int argc, char** argv) {
  if (auto started = XDisplay::start(noDisplay)) {
    xDisplay = std::make_unique<XDisplay>(std::move(*started));
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    std::printf("No X server, so the real-display tests are skipped: %s.\n", noDisplay.c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  provideRuntimeFolder();
  int status = 0;
  {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  xDisplay.reset();
  return status;
}

}  // namespace
}  // namespace serifane::testing

int main(int argc, char** argv) { return serifane::testing::runOnARealDisplay(argc, argv); }
