#include "platform/linux/info_plist.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/linux/test_bundles.h"
#include "tests/sentence_name.h"

namespace serifane::linuxos {
namespace {

using namespace std::string_literals;

struct PlistCase {
  std::string name;
  std::string xml;
  std::optional<std::string> identifier;
  std::optional<std::string> executable;
};

void PrintTo(const PlistCase& row, std::ostream* os) { *os << row.name; }

struct InfoPlistTest : ::testing::TestWithParam<PlistCase> {};

TEST_P(InfoPlistTest, ReadsTheTopLevelStrings) {
  auto plist = InfoPlist::parse(GetParam().xml);
  EXPECT_EQ(plist.string("CFBundleIdentifier"), GetParam().identifier);
  EXPECT_EQ(plist.string("CFBundleExecutable"), GetParam().executable);
}

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, InfoPlistTest,
    ::testing::Values(
        PlistCase{"a plist as the build writes it",
                  kHeader + "<plist version=\"1.0\">\n<dict>\n\t<key>CFBundleExecutable</key>\n\t<string>Serifane</string>\n"
                            "\t<key>CFBundleIdentifier</key>\n\t<string>app.typeloom.Typeloom</string>\n</dict>\n</plist>\n",
                  "app.typeloom.Typeloom", "Serifane"},
        PlistCase{"entities in strings are decoded",
                  "<plist><dict><key>CFBundleIdentifier</key><string>a.b</string>"
                  "<key>CFBundleExecutable</key><string>Fish &amp; Chips &lt;2&gt; &quot;&apos;</string></dict></plist>",
                  "a.b", "Fish & Chips <2> \"'"},
        PlistCase{"a key of a nested dictionary is not a top-level key",
                  "<plist><dict><key>Inner</key><dict><key>CFBundleIdentifier</key><string>inner.id</string></dict>"
                  "<key>CFBundleExecutable</key><string>Outer</string></dict></plist>",
                  std::nullopt, "Outer"},
        PlistCase{"a key whose value is not a string has no string",
                  "<plist><dict><key>CFBundleIdentifier</key><array><string>a.b</string></array>"
                  "<key>CFBundleExecutable</key><true/><key>Other</key><string>x</string></dict></plist>",
                  std::nullopt, std::nullopt},
        PlistCase{"comments are skipped and an empty string is a string",
                  "<plist><!-- <key>CFBundleIdentifier</key><string>commented.out</string> --><dict>"
                  "<key>CFBundleIdentifier</key><!-- note --><string>real.id</string>"
                  "<key>CFBundleExecutable</key><string/></dict></plist>",
                  "real.id", ""},
        PlistCase{"an empty string on a line of its own is empty, not the indentation before it",
                  kHeader + "<plist version=\"1.0\">\n<dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>a.b</string>\n"
                            "\t<key>CFBundleExecutable</key>\n\t<string/>\n</dict>\n</plist>\n",
                  "a.b", ""},
        PlistCase{"a damaged file keeps what came before the damage",
                  "<plist><dict><key>CFBundleIdentifier</key><string>before.damage</string>"
                  "<key>CFBundleExecutable</key><string>Cut</dict></plist>",
                  "before.damage", std::nullopt},
        PlistCase{"a file cut off inside a tag yields what was complete",
                  "<plist><dict><key>CFBundleIdentifier</key><string>whole</string><key>CFBundleExec", "whole",
                  std::nullopt},
        PlistCase{"a binary property list yields nothing",
                  "bplist00\xd1\x01\x02_\x10\x12" "CFBundleIdentifier\0<>"s, std::nullopt,
                  std::nullopt},
        PlistCase{"strings outside the plist's dictionary do not count",
                  "<dict><key>CFBundleIdentifier</key><string>no.plist</string></dict>", std::nullopt,
                  std::nullopt}),
    testing::sentenceName<PlistCase>);

TEST(InfoPlistKeyTest, AKeyWrittenWithAnEntityIsDecodedLikeAValue) {
  const auto plist = InfoPlist::parse(
      "<plist><dict><key>Fish &amp; Chips</key><string>x</string><key>&lt;Tag&gt;</key><string>y</string></dict></plist>");
  EXPECT_EQ(plist.string("Fish & Chips"), "x");
  EXPECT_EQ(plist.string("<Tag>"), "y");
  EXPECT_EQ(plist.strings().size(), 2u);
}

TEST(InfoPlistFileTest, AMissingFileCannotBeRead) { EXPECT_FALSE(InfoPlist::read("/nonexistent/Info.plist")); }

TEST(InfoPlistFileTest, ALinkToARegularFileIsFollowed) {
  testing::TemporaryFolder folder;
  testing::writeInfoPlist(folder.path() / "Real.app", "<key>CFBundleIdentifier</key><string>linked.id</string>");
  const auto link = folder.path() / "Info.plist";
  std::filesystem::create_symlink(folder.path() / "Real.app" / "Contents" / "Info.plist", link);
  const auto plist = InfoPlist::read(link.string());
  ASSERT_TRUE(plist);
  EXPECT_EQ(plist->string("CFBundleIdentifier"), "linked.id");
}

struct HostileFileTest : ::testing::TestWithParam<testing::HostileInfoPlist> {};

TEST_P(HostileFileTest, IsReadAtOnceAndDeclaresNothing) {
  testing::TemporaryFolder folder;
  const auto path = folder.path() / "Info.plist";
  GetParam().make(path, "claimed.identifier");
  std::optional<std::string> identifier;
  EXPECT_TRUE(testing::finishes(
      [&] {
        const auto plist = InfoPlist::read(path.string());
        identifier = plist ? plist->string("CFBundleIdentifier") : std::nullopt;
      },
      [&] { testing::releaseReaders(path); }))
      << "the read waited";
  EXPECT_EQ(identifier, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileFileTest, ::testing::ValuesIn(testing::hostileInfoPlists()),
                         testing::sentenceName<testing::HostileInfoPlist>);

}  // namespace
}  // namespace serifane::linuxos
