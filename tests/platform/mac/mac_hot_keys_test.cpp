#include "platform/mac/mac_hot_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/sim_hot_keys.h"
#include "tests/platform/mac/stand_in/stand_in.h"

namespace serifane::mac {
namespace {

using platform::HotKeyCombination;

const HotKeyCombination kControlOptionCommandF{0x03, platform::kControlKeyMask | platform::kOptionKeyMask |
                                                         platform::kCommandKeyMask};
const HotKeyCombination kCommandShiftT{0x11, platform::kCommandKeyMask | platform::kShiftKeyMask};

// The adapter over the stand-in of the Carbon event manager, whose hot keys are a simulated system's.
struct MacHotKeysTest : ::testing::Test {
  sim::SimHotKeys system;
  standin::HotKeysBackend backend{system};
  std::vector<platform::HotKeyId> pressed;
};

TEST_F(MacHotKeysTest, RegisterExclusivelyAndTellOfEachPressWithItsId) {
  MacHotKeys hotKeys;
  hotKeys.setPressHandler([&](platform::HotKeyId id) { pressed.push_back(id); });
  platform::HotKeyRef f = 0;
  platform::HotKeyRef t = 0;
  ASSERT_EQ(hotKeys.registerHotKey(kControlOptionCommandF, 7, f), platform::kHotKeyNoError);
  ASSERT_EQ(hotKeys.registerHotKey(kCommandShiftT, 8, t), platform::kHotKeyNoError);
  EXPECT_EQ(system.registered(), (std::vector{kControlOptionCommandF, kCommandShiftT}));
  EXPECT_EQ(standin::registeredHotKeyOptions(),
            (std::vector<OptionBits>{kEventHotKeyExclusive, kEventHotKeyExclusive}));

  EXPECT_TRUE(system.press(kCommandShiftT));
  EXPECT_TRUE(system.press(kControlOptionCommandF));
  EXPECT_EQ(pressed, (std::vector<platform::HotKeyId>{8, 7}));

  EXPECT_EQ(hotKeys.unregisterHotKey(f), platform::kHotKeyNoError);
  EXPECT_EQ(hotKeys.unregisterHotKey(t), platform::kHotKeyNoError);
  EXPECT_TRUE(system.registered().empty());
  EXPECT_FALSE(system.press(kControlOptionCommandF));
}

TEST_F(MacHotKeysTest, ACombinationAnotherApplicationHoldsIsRefusedAsTheSystemSaysIt) {
  MacHotKeys hotKeys;
  hotKeys.setPressHandler([&](platform::HotKeyId id) { pressed.push_back(id); });
  system.takeForOtherApplication(kControlOptionCommandF);
  platform::HotKeyRef ref = 0;
  EXPECT_EQ(hotKeys.registerHotKey(kControlOptionCommandF, 1, ref), platform::kHotKeyExistsError);
  EXPECT_EQ(hotKeys.registerHotKey(kControlOptionCommandF, 1, ref), eventHotKeyExistsErr);
  EXPECT_TRUE(system.registered().empty());
  EXPECT_TRUE(standin::registeredHotKeyOptions().empty());
}

TEST_F(MacHotKeysTest, NothingIsRegisteredWithoutAHandlerToHearIt) {
  MacHotKeys hotKeys;
  platform::HotKeyRef ref = 0;
  EXPECT_NE(hotKeys.registerHotKey(kControlOptionCommandF, 1, ref), platform::kHotKeyNoError);
  hotKeys.setPressHandler([&](platform::HotKeyId id) { pressed.push_back(id); });
  EXPECT_EQ(standin::installedEventHandlers(), 1);
  hotKeys.setPressHandler(nullptr);
  EXPECT_EQ(standin::installedEventHandlers(), 0) << "the handler removed";
  EXPECT_NE(hotKeys.registerHotKey(kControlOptionCommandF, 1, ref), platform::kHotKeyNoError);
  EXPECT_TRUE(system.registered().empty());
}

TEST_F(MacHotKeysTest, RemoveTheirHandlerWhenTheyGoAndInstallItOnlyOnce) {
  {
    MacHotKeys hotKeys;
    hotKeys.setPressHandler([&](platform::HotKeyId id) { pressed.push_back(id); });
    hotKeys.setPressHandler([&](platform::HotKeyId id) { pressed.push_back(id + 100); });
    EXPECT_EQ(standin::installedEventHandlers(), 1);
    platform::HotKeyRef ref = 0;
    ASSERT_EQ(hotKeys.registerHotKey(kControlOptionCommandF, 2, ref), platform::kHotKeyNoError);
    system.press(kControlOptionCommandF);
    EXPECT_EQ(pressed, std::vector<platform::HotKeyId>{102}) << "the handler given last";
    hotKeys.unregisterHotKey(ref);
  }
  EXPECT_EQ(standin::installedEventHandlers(), 0);
}

}  // namespace
}  // namespace serifane::mac
