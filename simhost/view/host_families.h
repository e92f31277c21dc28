#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/font_names.h"

namespace serifane::sim {

// The families the simulated host's font menu lists: the names file's when one is given (one
// family a line, as readFamilyList reads it), else the families installed on this machine. None
// when the names file cannot be read.
std::optional<std::vector<std::string>> hostFamilies(const std::optional<std::string>& namesFile);

// The family names of every font installed on this machine, in every language the fonts carry:
// fontconfig's where it is the system's catalogue, else the one name Qt gives each family.
std::vector<platform::FontFamilyNames> installedFonts();

// The families installed on this machine as Final Cut Pro on a Chinese system lists them: each
// once, under its name for the user's language, its simplified Chinese name or its English name
// (see menuFamilyNames). Qt draws a family under any of its names.
std::vector<std::string> installedFamilies();

}  // namespace serifane::sim
