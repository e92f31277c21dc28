#include "run/linux/scripted_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/app.h"
#include "simhost/sim_host.h"
#include "simhost/view/sim_host_window.h"

namespace serifane {

namespace {

// Each step is given this long: tracking polls every 0.75 s, an opening and an application take
// about half a second, and a search for the popup gives up after 1.5 s.
constexpr qint64 kStepTimeoutMs = 10'000;
constexpr int kPollMs = 20;
constexpr std::size_t kRowsListed = 8;

// One line of the session's account on standard output, at once.
[[gnu::format(printf, 1, 2)]] void say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::printf("\n");
  std::fflush(stdout);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

ScriptedSession::ScriptedSession(AppDelegate& delegate, sim::SimHost& host, sim::SimHostWindow& hostWindow,
                                 QDir folder, QString query)
    : delegate_(delegate), host_(host), hostWindow_(hostWindow), folder_(std::move(folder)), query_(std::move(query)) {}

bool ScriptedSession::play() {
  say("Scripted session; pictures go to %s", folder_.absolutePath().toLocal8Bit().constData());

  // 1. The button beside the popup.
  if (!waitFor("the \"搜索\" button beside Final Cut Pro's font popup",
               [this] { return delegate_.overlay && delegate_.overlay->isVisible(); })) {
    return false;
  }
  say("1. The \"搜索\" button stands beside Final Cut Pro's font popup, which shows %s.",
      quoted(host_.shownValue()).c_str());
  save(QStringLiteral("1-host-window.png"), screen());

  // 2. Open a search as the button does.
  auto* button = delegate_.overlay->findChild<QPushButton*>();
  if (button == nullptr) return false;
  button->click();
  if (!waitFor("the search to open", [this] { return !delegate_.busy; })) return false;
  if (!delegate_.panel->isVisible()) {
    say("The search panel did not open.");
    return false;
  }
  say("2. Clicked \"搜索\": the search panel lists %zu families; %s.", delegate_.filtered.size(),
      delegate_.hint->text().toStdString().c_str());

  // 3. Type the query.
  type(query_);
  say("3. Typed %s: %s", quoted(query_.toStdString()).c_str(), delegate_.count->text().toStdString().c_str());
  listTopRows();
  save(QStringLiteral("2-search-panel.png"), delegate_.panel->grab());
  save(QStringLiteral("3-search-under-the-popup.png"), screen());
  if (delegate_.filtered.empty()) {
    say("Nothing matches %s; try another query with --query.", quoted(query_.toStdString()).c_str());
    return false;
  }

  // 4. Apply the first row.
  const std::string family = delegate_.filtered[0].name();
  pressReturn();
  // The control is found again first, off the main thread: the panel hides once it was.
  if (!waitFor("the application to start", [this] { return !delegate_.busy || !delegate_.panel->isVisible(); })) {
    return false;
  }
  if (delegate_.panel->isVisible()) {
    say("The family was not applied: %s", delegate_.hint->text().toStdString().c_str());
    return false;
  }
  say("4. Pressed Return to apply %s.", quoted(family).c_str());
  if (!waitFor("the family to be applied", [this] { return !delegate_.busy; })) return false;

  // 5. Confirm it in the host.
  const std::vector<std::string> recent = delegate_.recent();
  if (host_.shownValue() != family || recent.empty() || recent.front() != family) {
    say("Final Cut Pro's font popup shows %s instead.", quoted(host_.shownValue()).c_str());
    return false;
  }
  say("5. Final Cut Pro's font popup shows %s, and its title is drawn in it.", quoted(host_.shownValue()).c_str());
  save(QStringLiteral("4-host-window-applied.png"), screen());
  std::string listed;
  for (const auto& name : recent) listed += (listed.empty() ? "" : ", ") + name;
  say("Recent fonts: %s", listed.c_str());
  return true;
}

bool ScriptedSession::waitFor(const std::string& what, const std::function<bool()>& done) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done()) {
    // Termination (a quit request, SIGTERM) drops the timer that launch made: nothing more
    // will happen.
    if (delegate_.status && !delegate_.timer) {
      say("The application was asked to quit.");
      return false;
    }
    if (elapsed.elapsed() > kStepTimeoutMs) {
      say("Gave up waiting for %s after %lld s.", what.c_str(), static_cast<long long>(kStepTimeoutMs / 1000));
      return false;
    }
    QEventLoop loop;
    QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

void ScriptedSession::save(const QString& name, const QPixmap& picture) {
  const QString path = folder_.filePath(name);
  if (picture.save(path, "PNG")) {
    say("   saved %s", path.toLocal8Bit().constData());
  } else {
    say("   could not save %s", path.toLocal8Bit().constData());
  }
}

QPixmap ScriptedSession::screen() {
  hostWindow_.refresh();
  std::vector<QWidget*> windows{&hostWindow_};
  if (delegate_.overlay && delegate_.overlay->isVisible()) windows.push_back(delegate_.overlay.get());
  if (delegate_.panel && delegate_.panel->isVisible()) windows.push_back(delegate_.panel.get());
  QRect area;
  for (QWidget* window : windows) area |= window->frameGeometry();
  QPixmap canvas(area.size());
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  for (QWidget* window : windows) painter.drawPixmap(window->frameGeometry().topLeft() - area.topLeft(), window->grab());
  return canvas;
}

void ScriptedSession::type(const QString& text) {
  // As an input method hands over what was composed, whatever the script.
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(delegate_.search.get(), &commit);
}

void ScriptedSession::pressReturn() {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(delegate_.search.get(), &press);
}

void ScriptedSession::listTopRows() {
  const std::size_t shown = std::min(kRowsListed, delegate_.filtered.size());
  for (std::size_t row = 0; row < shown; ++row) {
    const std::string& name = delegate_.filtered[row].name();
    const std::string foundBy(delegate_.filtered.foundByName(row));
    say("   %2zu  %s%s%s", row + 1, name.c_str(), foundBy.empty() ? "" : ("  (found as \"" + foundBy + "\")").c_str(),
        delegate_.recentSet.contains(name) ? "  (最近)" : "");
  }
}

}  // namespace serifane
