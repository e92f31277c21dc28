#pragma once

#include <functional>
#include <string>
#include <vector>

namespace serifane::platform {

// One name of a font's family, with the language it is in, lower case with "-" ("en",
// "zh-cn", "zh-tw", "ja"); empty when the font does not say.
struct FamilyName {
  std::string name;
  std::string language;
  friend bool operator==(const FamilyName&, const FamilyName&) = default;
};

// Every name of one font's family that the font carries: its family names in each language it
// has them in, and its typographic family names where they differ, in the font's order.
using FontFamilyNames = std::vector<FamilyName>;

// The names the system's fonts give their families. A family usually has several (an English
// name, a simplified and a traditional Chinese one, a Japanese one), and a font menu lists it
// under one of them only.
class FontNames {
 public:
  virtual ~FontNames() = default;

  // The family names of every font the system has, one entry a font (a family in four styles
  // gives four entries, usually alike); fonts without a readable name are left out. Reads every
  // font, which takes a while: call it off the main thread, one call at a time.
  virtual std::vector<FontFamilyNames> fontFamilyNames() = 0;

  // `changed` is called, on any thread, after fonts were added to the system or removed from it;
  // it replaces the one given before, and an empty function stops the calls. Where the system
  // does not tell, it is never called.
  virtual void setChangeObserver(std::function<void()> changed) = 0;
};

}  // namespace serifane::platform
