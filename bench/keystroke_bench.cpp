// Keystroke to pixels: from a key event in the search field to the results table repainted, on
// Qt's offscreen platform, over the names of font-families.txt (3k) and font-families-20k.txt
// (20k) with the families installed here among them.
//
//   BM_FirstKeystroke: the first keystroke of a search in a freshly launched application whose
//   font engines were all dropped, after the search opened and drew its first rows: the rows the
//   keystroke brings load their fonts.
//   BM_Keystroke: the steady state: the queries are typed and erased again, one keystroke an
//   iteration.
//
// Each comes with rows of installed families (queries whose top rows are families installed
// here, which are the recent families), rows of families that are not installed (drawn in
// the system font), and rows of installed families found by their other names. The lists carry
// the other names the installed fonts give their families, as the application's do. Counters: the median, 95th percentile and worst keystroke in ms, and the
// share of the rows on screen drawn in their own face.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/system_family_names.h"
#include "bench/launched_app.h"
#include "search/serifane_engine.h"
#include "simhost/default_host.h"
#include "simhost/sim_accessibility.h"
#include "simhost/view/host_families.h"

namespace {

using namespace serifane;
using Clock = std::chrono::steady_clock;

enum class Rows { installed, notInstalled, otherNames };

// Typed one key at a time and erased again; every prefix is a query a person sees on the way.
const std::vector<std::string> kInstalledQueries{"wenquanyi", "noto sans cjk", "ar pl ukai", "dejavu"};
const std::vector<std::string> kNotInstalledQueries{"songti", "fzlt", "hanyi", "siyuan hei"};
const std::vector<std::string> kOtherNameQueries{"zen hei", "micro hei", "wenquanyi zen"};

const std::vector<std::string>& queriesFor(Rows rows) {
  switch (rows) {
    case Rows::installed: return kInstalledQueries;
    case Rows::notInstalled: return kNotInstalledQueries;
    case Rows::otherNames: return kOtherNameQueries;
  }
  return kInstalledQueries;
}

// The names file with the installed families added, as one list built once.
const FontList& fontList(const char* fileName) {
  static std::map<std::string, FontList> lists;
  auto found = lists.find(fileName);
  if (found != lists.end()) return found->second;
  auto names = sim::readFamilyList(std::string(SERIFANE_DATA_DIR "/") + fileName).value_or(std::vector<std::string>{});
  for (auto& family : sim::installedFamilies()) names.push_back(std::move(family));
  ItemCache cache;
  const FamilyNames otherNames = familyNamesOf(sim::installedFonts());
  return lists.emplace(fileName, buildFontItems(names, cache, otherNames)).first->second;
}

// Up to twenty installed families, as the recent list of someone who uses them: those the
// installed rows' queries find come first, so that they lead their rows.
std::vector<std::string> installedRecents() {
  ItemCache cache;
  const FontList installed = buildFontItems(sim::installedFamilies(), cache);
  std::vector<std::string> recent;
  for (const auto& query : kInstalledQueries) {
    for (const FontItem& item : SerifaneEngine::filter(installed, query, {})) {
      if (recent.size() < 20 && std::find(recent.begin(), recent.end(), item.name()) == recent.end()) {
        recent.push_back(item.name());
      }
    }
  }
  return recent;
}

// Qt keeps every font it loaded for the life of the process. Adding and removing an application
// font makes it forget them, so the next rows load their fonts again.
void dropLoadedFonts() {
  static const QString anyFontFile = [] {
    QDirIterator files(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
  }();
  if (QFontDatabase::addApplicationFont(anyFontFile) >= 0) QFontDatabase::removeAllApplicationFonts();
  // The list of families is read again here, not in the timed keystroke.
  QFontDatabase::families();
}

// The application launched beside Final Cut Pro with a search open over a list, its first rows
// drawn. Counts the repaints of the results table.
class OpenSearch final : public QObject {
 public:
  explicit OpenSearch(const FontList& list) : delegate(bench::launchedApp(ports, accessibility, installedRecents())) {
    // As an opening leaves the panel: the list, an empty query, the panel in front.
    delegate->items = list;
    delegate->search->clear();
    delegate->filter();
    delegate->panel->show();
    delegate->panel->activateWindow();
    delegate->search->setFocus();
    delegate->table->viewport()->installEventFilter(this);
    QApplication::processEvents();
  }
  ~OpenSearch() override {
    delegate.reset();
    ports.scheduler.runUntilIdle();
  }

  // Presses a key in the search field and lets the panel repaint; the time it took, in seconds.
  double keystroke(Qt::Key key, char text) {
    const int paintsBefore = tablePaints;
    const auto start = Clock::now();
    if (key == Qt::Key_unknown) {
      QTest::keyClicks(delegate->search.get(), QString(QChar(text)));
    } else {
      QTest::keyClick(delegate->search.get(), key);
    }
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    repainted = tablePaints > paintsBefore;
    return seconds;
  }

  // The share of the rows on screen drawn in their own face (at 19 points; the system font's
  // fallback is drawn at 17).
  double ownFaceShare() const {
    int rows = 0;
    int own = 0;
    for (int row = 0; row < delegate->table->numberOfRows(); ++row) {
      const auto* cell = dynamic_cast<const FontCellView*>(delegate->table->viewAtRow(row));
      if (cell == nullptr) continue;
      ++rows;
      if (cell->nameLabel->font().pixelSize() == 19) ++own;
    }
    return rows == 0 ? 0 : static_cast<double>(own) / rows;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++tablePaints;
    return QObject::eventFilter(watched, event);
  }

  bench::SimulatedPorts ports;
  // No Final Cut Pro: the search is open already.
  sim::SimAccessibility accessibility;
  std::unique_ptr<AppDelegate> delegate;
  int tablePaints = 0;
  bool repainted = false;
};

// One keystroke of the script: a character to type, or Backspace.
struct Key {
  Qt::Key key;
  char text;
};

// Every query typed key by key, then erased key by key.
std::vector<Key> script(Rows rows) {
  std::vector<Key> keys;
  for (const auto& query : queriesFor(rows)) {
    for (char c : query) keys.push_back({Qt::Key_unknown, c});
    for (std::size_t i = 0; i < query.size(); ++i) keys.push_back({Qt::Key_Backspace, 0});
  }
  return keys;
}

double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[at];
}

void report(benchmark::State& state, const std::vector<double>& seconds, double ownFace) {
  state.counters["p50_ms"] = percentile(seconds, 0.5) * 1e3;
  state.counters["p95_ms"] = percentile(seconds, 0.95) * 1e3;
  state.counters["max_ms"] = percentile(seconds, 1.0) * 1e3;
  state.counters["own_face"] = ownFace;
}

void BM_FirstKeystroke(benchmark::State& state, const char* fileName, Rows rows) {
  const FontList& list = fontList(fileName);
  const char first = queriesFor(rows).front().front();
  std::vector<double> seconds;
  double ownFace = 0;
  for (auto _ : state) {
    dropLoadedFonts();
    OpenSearch search(list);
    const double took = search.keystroke(Qt::Key_unknown, first);
    if (!search.repainted) state.SkipWithError("the results table was not repainted");
    state.SetIterationTime(took);
    seconds.push_back(took);
    ownFace = search.ownFaceShare();
  }
  report(state, seconds, ownFace);
}

void BM_Keystroke(benchmark::State& state, const char* fileName, Rows rows) {
  OpenSearch search(fontList(fileName));
  const std::vector<Key> keys = script(rows);
  // One pass loads the fonts of every row the script shows.
  for (const Key& key : keys) search.keystroke(key.key, key.text);
  std::vector<double> seconds;
  double ownFace = 0;
  int shares = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const Key& key = keys[next];
    next = (next + 1) % keys.size();
    const double took = search.keystroke(key.key, key.text);
    if (!search.repainted) state.SkipWithError("the results table was not repainted");
    state.SetIterationTime(took);
    seconds.push_back(took);
    if (key.key == Qt::Key_unknown) {
      ownFace += search.ownFaceShare();
      ++shares;
    }
  }
  report(state, seconds, shares == 0 ? 0 : ownFace / shares);
}

constexpr const char* k3k = "font-families.txt";
constexpr const char* k20k = "font-families-20k.txt";

BENCHMARK_CAPTURE(BM_FirstKeystroke, 3k_installed, k3k, Rows::installed)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, 3k_not_installed, k3k, Rows::notInstalled)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, 20k_installed, k20k, Rows::installed)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, 20k_not_installed, k20k, Rows::notInstalled)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, 3k_installed, k3k, Rows::installed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, 3k_not_installed, k3k, Rows::notInstalled)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, 20k_installed, k20k, Rows::installed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, 20k_not_installed, k20k, Rows::notInstalled)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, 3k_other_names, k3k, Rows::otherNames)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKeystroke, 20k_other_names, k20k, Rows::otherNames)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, 3k_other_names, k3k, Rows::otherNames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, 20k_other_names, k20k, Rows::otherNames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
