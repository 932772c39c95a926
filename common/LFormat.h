#pragma once

#include <string>
#include <vector>

#include "common/Export.h"

// String helpers of the engine's common code.
namespace LFormat {

// printf-style formatting into a new string; any length. A format that
// produces nothing, or that the formatting rejects, gives the empty string.
NUVL_API std::string Make(const char* format, ...) __attribute__((format(printf, 1, 2)));

// items[start] to the last item joined with ","; empty when start is negative
// or not less than the number of items.
NUVL_API std::string JoinDataString(int start, const std::vector<std::string>& items);

// The web address that starts at the first "http" of text and runs to the
// next blank, when it begins with "http://" or "https://"; otherwise empty.
NUVL_API std::string GetURL(const std::string& text);

}  // namespace LFormat
