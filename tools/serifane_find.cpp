// serifane-find: ranks font family names read from standard input, with the same search core as
// Serifane. See usage() below.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "search/family_names.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "search/warm_up.h"
#include "tools/line_input.h"

namespace {

using serifane::FontItem;

constexpr int kUsageError = 2;

const char* const kUsage = R"(usage: serifane-find [--recent FILE] [--names FILE] QUERY
       serifane-find --keys
       serifane-find --readings
       serifane-find [--recent FILE] [--names FILE] --timing QUERIES_FILE
       serifane-find --help

Reads font family names from standard input, one per line (UTF-8; a trailing CR is dropped,
empty lines are ignored, a line that is not valid UTF-8 is skipped with a message naming its
line number).

  QUERY                 print the names that match QUERY, best first, one per line, exactly as
                        Serifane ranks them; an empty QUERY ('') lists every name, recent ones
                        first, then by name
  --recent FILE         the recently applied families, newest first, one per line
  --names FILE          the other names of families, which find them too: one family a line,
                        a tab, its other names separated by tabs; a row found only through
                        another name is printed with a tab and that name after the family
  --keys                print, for every distinct name in input order, the name and its search
                        keys: name, compactName, pinyin, wordInitials, camelInitials, separated
                        by tabs, and for a name written otherwise in the other script
                        (traditional or simplified characters), the key that finds it when typed
                        so (華康儷中黑: 华康俪中黑)
  --readings            print, for every distinct name in input order that other common
                        readings of its characters give more keys (长 read chang as well as
                        zhang, ü typed v), the name and those keys, separated by tabs
  --timing QUERIES_FILE build the items with an empty cache (after the one-time set-up of the
                        text services), then rank each query of the file (one per line) often
                        enough for a stable median; print
                        "build<TAB>N names<TAB>T ms", then "QUERY<TAB>MATCHES<TAB>MEDIAN_US"
                        for each query
  --help                print this text

Exit status: 0 on success, 2 for a wrong option or a file that cannot be read.
)";

struct Options {
  enum class Mode { rank, keys, readings, timing, help } mode = Mode::rank;
  std::optional<std::string> recentFile;
  std::optional<std::string> namesFile;
  std::string queryOrFile;
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "serifane-find: " << message << "\n";
  std::exit(kUsageError);
}

Options parse(int argc, char** argv) {
  Options options;
  std::optional<std::string> positional;
  bool modeChosen = false;
  auto chooseMode = [&](Options::Mode mode) {
    if (modeChosen) fail("--keys, --readings, --timing and --help cannot be combined (see --help)");
    modeChosen = true;
    options.mode = mode;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) fail(argument + " needs a file name (see --help)");
      return argv[++i];
    };
    if (argument == "--help") {
      chooseMode(Options::Mode::help);
    } else if (argument == "--keys") {
      chooseMode(Options::Mode::keys);
    } else if (argument == "--readings") {
      chooseMode(Options::Mode::readings);
    } else if (argument == "--timing") {
      chooseMode(Options::Mode::timing);
      options.queryOrFile = value();
    } else if (argument == "--recent") {
      options.recentFile = value();
    } else if (argument == "--names") {
      options.namesFile = value();
    } else if (argument == "--") {
      if (i + 1 < argc) positional = argv[++i];
      if (i + 1 < argc) fail("unexpected argument '" + std::string(argv[i + 1]) + "' (see --help)");
    } else if (argument.size() > 1 && argument[0] == '-') {
      fail("unknown option '" + argument + "' (see --help)");
    } else if (positional) {
      fail("unexpected argument '" + argument + "' (see --help)");
    } else {
      positional = argument;
    }
  }
  if (options.mode == Options::Mode::rank) {
    if (!positional) fail("missing QUERY; use '' for the empty query (see --help)");
    options.queryOrFile = *positional;
  } else if (positional) {
    fail("unexpected argument '" + *positional + "' (see --help)");
  }
  if (options.namesFile && (options.mode == Options::Mode::keys || options.mode == Options::Mode::readings)) {
    fail("--names goes with a QUERY or --timing (see --help)");
  }
  return options;
}

std::vector<std::string> fileLines(const std::string& path) {
  auto lines = serifane::tools::readLinesOfFile(path);
  if (!lines) fail("cannot read '" + path + "': " + std::strerror(errno));
  return *lines;
}

// The other names of a names file; what it could not read as written is told on standard error.
serifane::FamilyNames familyNames(const std::string& path) {
  std::string error;
  auto file = serifane::readFamilyNamesFile(path, error);
  if (!file) fail(error);
  for (const auto& problem : file->problems) std::cerr << "serifane-find: " << path << ": " << problem << "\n";
  return std::move(file->names);
}

// Calls print(item) for the item of every distinct name, in input order.
template <typename Print>
void forEachDistinctItem(const std::vector<std::string>& names, Print print) {
  serifane::ItemCache cache;
  serifane::buildFontItems(names, cache);
  std::unordered_set<std::string> printed;
  for (const auto& name : names) {
    const FontItem* item = cache.find(name);
    if (printed.insert(std::string(item->canonicalName())).second) print(*item);
  }
}

void printKeys(const std::vector<std::string>& names) {
  forEachDistinctItem(names, [](const FontItem& item) {
    std::cout << item.name() << '\t' << item.compactName() << '\t' << item.pinyin() << '\t' << item.wordInitials()
              << '\t' << item.camelInitials();
    if (const auto variant = item.scriptVariantKey(); !variant.empty()) std::cout << '\t' << variant;
    std::cout << '\n';
  });
}

void printReadings(const std::vector<std::string>& names) {
  forEachDistinctItem(names, [](const FontItem& item) {
    const auto keys = item.otherReadingKeys();
    if (keys.empty()) return;
    std::cout << item.name();
    for (const auto& key : keys) std::cout << '\t' << key;
    std::cout << '\n';
  });
}

void printTiming(const std::vector<std::string>& names, const serifane::FamilyNames& otherNames,
                 const std::vector<std::string>& queries, const std::vector<std::string>& recent) {
  using Clock = std::chrono::steady_clock;
  // The text services are set up once per process, as the application does while its first
  // opening waits for Final Cut Pro; the figure is the cost of the names themselves.
  serifane::warmUpSearch();
  serifane::ItemCache cache;
  const auto start = Clock::now();
  const auto items = serifane::buildFontItems(names, cache, otherNames);
  const std::chrono::duration<double, std::milli> build = Clock::now() - start;
  std::cout << "build\t" << items.size() << " names\t" << build.count() << " ms\n";

  // Enough runs for a stable median: at least 21, and at least a quarter of a second.
  constexpr int kMinimumRuns = 21;
  constexpr std::chrono::milliseconds kMinimumTime(250);
  for (const auto& query : queries) {
    std::vector<double> micros;
    std::size_t matches = 0;
    const auto begin = Clock::now();
    while (micros.size() < kMinimumRuns || Clock::now() - begin < kMinimumTime) {
      const auto before = Clock::now();
      matches = serifane::SerifaneEngine::filter(items, query, recent).size();
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
    std::cout << query << '\t' << matches << '\t' << micros[micros.size() / 2] << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const Options options = parse(argc, argv);
  if (options.mode == Options::Mode::help) {
    std::cout << kUsage;
    return 0;
  }
  const auto recent = options.recentFile ? fileLines(*options.recentFile) : std::vector<std::string>{};
  const auto queries = options.mode == Options::Mode::timing ? fileLines(options.queryOrFile) : std::vector<std::string>{};
  const auto otherNames = options.namesFile ? familyNames(*options.namesFile) : serifane::FamilyNames{};
  const auto names = serifane::tools::readLines(std::cin, "standard input");

  switch (options.mode) {
    case Options::Mode::keys:
      printKeys(names);
      break;
    case Options::Mode::readings:
      printReadings(names);
      break;
    case Options::Mode::timing:
      printTiming(names, otherNames, queries, recent);
      break;
    case Options::Mode::rank: {
      serifane::ItemCache cache;
      const auto items = serifane::buildFontItems(names, cache, otherNames);
      const auto ranked = serifane::SerifaneEngine::filter(items, options.queryOrFile, recent);
      for (std::size_t row = 0; row < ranked.size(); ++row) {
        std::cout << ranked[row].name();
        if (const auto foundBy = ranked.foundByName(row); !foundBy.empty()) std::cout << '\t' << foundBy;
        std::cout << '\n';
      }
      break;
    }
    case Options::Mode::help:
      break;
  }
  return 0;
}
