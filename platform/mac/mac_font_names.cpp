#include "platform/mac/mac_font_names.h"

#include <span>
#include <utility>

#include "platform/mac/cf_ref.h"
#include "platform/mac/name_table.h"

namespace serifane::mac {

namespace {

// A font is made only to reach its tables; any size gives the same ones.
constexpr CGFloat kAnySize = 12;

platform::FontFamilyNames namesOf(CTFontDescriptorRef descriptor) {
  const auto font = CFRef<CTFontRef>::adopt(CTFontCreateWithFontDescriptor(descriptor, kAnySize, nullptr));
  if (!font) return {};
  const auto table = CFRef<CFDataRef>::adopt(CTFontCopyTable(font.get(), kCTFontTableName, kCTFontTableOptionNoOptions));
  if (!table) return {};
  const UInt8* bytes = CFDataGetBytePtr(table.get());
  const CFIndex length = CFDataGetLength(table.get());
  if (bytes == nullptr || length <= 0) return {};
  return familyNamesInNameTable(std::span(bytes, static_cast<std::size_t>(length)));
}

}  // namespace

MacFontNames::MacFontNames() {
  // Fonts registered for the user or the system are announced to every process on the
  // distributed center; while the application is in the background too, which is most of its
  // life beside Final Cut Pro.
  CFNotificationCenterAddObserver(
      CFNotificationCenterGetDistributedCenter(), this,
      [](CFNotificationCenterRef, void* observer, CFNotificationName, const void*, CFDictionaryRef) {
        static_cast<MacFontNames*>(observer)->fontsChanged();
      },
      kCTFontManagerRegisteredFontsChangedNotification, nullptr, CFNotificationSuspensionBehaviorDeliverImmediately);
}

MacFontNames::~MacFontNames() {
  CFNotificationCenterRemoveObserver(CFNotificationCenterGetDistributedCenter(), this,
                                     kCTFontManagerRegisteredFontsChangedNotification, nullptr);
}

std::vector<platform::FontFamilyNames> MacFontNames::fontFamilyNames() {
  const auto collection = CFRef<CTFontCollectionRef>::adopt(CTFontCollectionCreateFromAvailableFonts(nullptr));
  if (!collection) return {};
  const auto descriptors = CFRef<CFArrayRef>::adopt(CTFontCollectionCreateMatchingFontDescriptors(collection.get()));
  if (!descriptors) return {};
  std::vector<platform::FontFamilyNames> fonts;
  const CFIndex count = CFArrayGetCount(descriptors.get());
  fonts.reserve(static_cast<std::size_t>(count));
  for (CFIndex i = 0; i < count; ++i) {
    const auto* descriptor = static_cast<CTFontDescriptorRef>(CFArrayGetValueAtIndex(descriptors.get(), i));
    if (descriptor == nullptr) continue;
    auto names = namesOf(descriptor);
    if (!names.empty()) fonts.push_back(std::move(names));
  }
  return fonts;
}

void MacFontNames::setChangeObserver(std::function<void()> changed) {
  std::lock_guard lock(mutex_);
  changed_ = std::move(changed);
}

void MacFontNames::fontsChanged() {
  std::function<void()> changed;
  {
    std::lock_guard lock(mutex_);
    changed = changed_;
  }
  if (changed) changed();
}

}  // namespace serifane::mac
