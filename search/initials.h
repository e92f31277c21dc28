#pragma once

#include <string>
#include <string_view>

namespace serifane {

struct Initials {
  std::string wordInitials;
  std::string camelInitials;
};

// The initials of a (transliterated) family name, both in compact form.
//
// Words are the pieces between whitespace and "-", "_", ".", "/". Word initials take the first
// character (grapheme cluster) of every word: "SF-Pro-Display" gives spd. Camel initials keep a
// short all-capital word (fewer than four characters) whole and otherwise take a word's first
// character, every capital after a lower-case letter, and the first character of every run of
// digits and after one: "PingFang SC" gives pfsc, "Font2024Pro" gives f2p. Case is read from
// the text as given, so the text must not be folded first.
Initials extractInitials(std::string_view text);

}  // namespace serifane
