#include "simhost/default_host.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sim/virtual_scheduler.h"

namespace serifane::sim {
namespace {

// A file of this test process's own, removed afterwards.
struct TempFile {
  ~TempFile() { std::filesystem::remove(path); }
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("serifane-families-" + std::to_string(::getpid()) + ".txt");
};

TEST(ReadFamilyList, ReadsOneNameALineAsWritten) {
  TempFile file;
  std::ofstream(file.path, std::ios::binary) << "苹方-简\r\n\nHelvetica Neue\n  Spaced  \nLast";
  EXPECT_EQ(readFamilyList(file.path.string()),
            (std::vector<std::string>{"苹方-简", "Helvetica Neue", "  Spaced  ", "Last"}));
}

TEST(ReadFamilyList, AMissingFileGivesNone) {
  EXPECT_EQ(readFamilyList("/nonexistent/families.txt"), std::nullopt);
}

TEST(DefaultEditingWindow, ShowsHelveticaWhenListedElseTheFirstFamily) {
  VirtualClock clock;
  VirtualScheduler scheduler(clock);
  SimWorkspace workspace(scheduler);
  EXPECT_EQ(makeDefaultHost(workspace, clock, {"Arial", "Helvetica"})->shownValue(), "Helvetica");
  EXPECT_EQ(makeDefaultHost(workspace, clock, {"Arial", "PingFang SC"})->shownValue(), "Arial");
  EXPECT_EQ(makeDefaultHost(workspace, clock, {})->shownValue(), "");
}

}  // namespace
}  // namespace serifane::sim
