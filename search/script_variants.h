#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace serifane {

// Han characters that are written one way in simplified Chinese and another in traditional
// Chinese or Japanese: a family is found in either script form, whichever it is named in and
// whichever the user types. Names and queries meet folded to one form, character by character,
// mostly the simplified one:
//
//   華康儷中黑   compact 華康儷中黑   folded 华康俪中黑   <- typed 华康, 俪中黑, 華康
//   华康少女文字W5                    folded as it is     <- typed 華康 (folded 华康)
//   教科書体                          folded 教科书体     <- typed 教科书
//
// The table behind it is computed when the program is built, from Unihan's simplified and
// traditional variants and ICU's transforms between the two scripts (see generator/).

// The character c folds to; c itself when it has no other form.
char32_t scriptFolded(char32_t c);

// The compact text with every character folded; nothing when that changes no character, as for
// every text of ASCII alone, which is told at once.
std::optional<std::string> scriptFoldedIfDifferent(std::string_view compact);

}  // namespace serifane
