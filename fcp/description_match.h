#pragma once

#include <span>
#include <string_view>

namespace serifane::fcp {

// Whether the description, fully lower-cased (Unicode, locale-independent), is one of the labels,
// comparing canonically equivalent texts as equal. Labels are lower-case NFC. Nothing is trimmed:
// a description with a leading space matches no label.
bool lowercasedDescriptionIsOneOf(std::string_view description, std::span<const std::string_view> labels);

}  // namespace serifane::fcp
