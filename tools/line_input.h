#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace serifane::tools {

// The lines of a UTF-8 text, one entry per line: a trailing CR is dropped, empty lines are
// ignored, and a line that is not valid UTF-8 is skipped with a message on standard error that
// names the source and the line number.
std::vector<std::string> readLines(std::istream& in, const std::string& sourceName);

// The lines of a file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> readLinesOfFile(const std::string& path);

}  // namespace serifane::tools
