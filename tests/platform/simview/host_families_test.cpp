#include "platform/sim/view/host_families.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTemporaryDir>
#include <fstream>

namespace serifane::sim {
namespace {

TEST(HostFamilies, ANamesFileGivesItsNamesInItsOrder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("families.txt").toStdString();
  std::ofstream(path, std::ios::binary) << "苹方-简\nHelvetica\n";
  EXPECT_EQ(hostFamilies(path), (std::vector<std::string>{"苹方-简", "Helvetica"}));
}

TEST(HostFamilies, AnUnreadableNamesFileGivesNone) {
  EXPECT_EQ(hostFamilies(std::string("/nonexistent/families.txt")), std::nullopt);
}

TEST(HostFamilies, WithoutANamesFileTheInstalledFamiliesAreListed) {
  const auto families = hostFamilies(std::nullopt);
  ASSERT_TRUE(families.has_value());
  ASSERT_FALSE(families->empty()) << "the project's setup installs fonts";
  for (const auto& family : *families) {
    EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(family))) << family;
  }
}

}  // namespace
}  // namespace serifane::sim
