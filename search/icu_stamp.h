#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace serifane {

// What identifies the transform to Latin of Han ideographs in an ICU: its version, and a hash of
// the rules its Han transforms are compiled from (they live in ICU's data, which can be replaced
// without the library). Tables computed with one ICU hold for another only when the two stamps
// are equal. Reading the rules costs a tenth of a millisecond; compiling them, some 150.
struct IcuStamp {
  std::string version;
  std::uint64_t rulesHash = 0;
  friend bool operator==(const IcuStamp&, const IcuStamp&) = default;
};

// The stamp of the ICU this process runs with; nothing when its rules cannot be read.
std::optional<IcuStamp> runningIcuStamp();

}  // namespace serifane
