#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <functional>
#include <string>

namespace serifane {

class AppDelegate;

namespace sim {
class SimHost;
class SimHostWindow;
}  // namespace sim

// A short session that plays itself the way a person uses Serifane beside the simulated Final
// Cut Pro, saying on standard output what happens at each step:
//
//   1. the "搜索" button appears beside the font popup;
//   2. the button opens a search;
//   3. the query is typed, and the top rows are listed;
//   4. Return applies the first row;
//   5. Final Cut Pro's popup shows that family, and the recent fonts are listed.
//
// Pictures of the host window (with the application's windows over it) and of the search panel
// are saved in a folder as PNG files. Every wait is bounded, so the session ends by itself. Main
// thread only, inside the running event loop.
class ScriptedSession final {
 public:
  ScriptedSession(AppDelegate& delegate, sim::SimHost& host, sim::SimHostWindow& hostWindow, QDir folder,
                  QString query);

  // Plays the session; false, once the step that did not happen was named, when one failed.
  bool play();

 private:
  bool waitFor(const std::string& what, const std::function<bool()>& done);
  void save(const QString& name, const QPixmap& picture);
  // The host window as it stands, with the overlay and the panel drawn where they are.
  QPixmap screen();
  void type(const QString& text);
  void pressReturn();
  void listTopRows();

  AppDelegate& delegate_;
  sim::SimHost& host_;
  sim::SimHostWindow& hostWindow_;
  QDir folder_;
  QString query_;
};

}  // namespace serifane
