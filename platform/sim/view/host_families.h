#pragma once

#include <optional>
#include <string>
#include <vector>

namespace serifane::sim {

// The families the simulated host's font menu lists: the names file's when one is given (one
// family a line, as readFamilyNames reads it), else the families installed on this machine as
// Qt's font database lists them. None when the names file cannot be read. A QGuiApplication must
// exist.
std::optional<std::vector<std::string>> hostFamilies(const std::optional<std::string>& namesFile);

// The families installed on this machine, in the font database's order, without the private
// families of the system and without generic aliases.
std::vector<std::string> installedFamilies();

}  // namespace serifane::sim
