#pragma once

// A list of compiler or generator messages as one text, for failure reports
// and for comparing with an expected text.

#include <string>
#include <vector>

namespace testsupport {

// The messages one after another; each already ends with its line break.
inline std::string JoinMessages(const std::vector<std::string>& messages) {
    std::string joined;
    for (const std::string& message : messages) {
        joined += message;
    }
    return joined;
}

}  // namespace testsupport
