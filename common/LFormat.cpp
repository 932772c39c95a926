#include "common/LFormat.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "common/StackAlloc.h"

namespace LFormat {

namespace {

// Results up to this many bytes (with the terminating NUL) are formatted in a
// scratch buffer on the stack; longer ones straight into the result, so that a
// long text never takes a large stack frame.
constexpr std::size_t kStackBudget = 512;

}  // namespace

std::string Make(const char* format, ...) {
    if (format == nullptr) {
        return std::string();
    }
    va_list args;
    va_start(args, format);
    va_list measureArgs;
    va_copy(measureArgs, args);
    const int measured = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);

    std::string result;
    if (measured > 0) {
        const auto length = static_cast<std::size_t>(measured);
        if (length + 1 <= kStackBudget) {
            alignas(16) char scratch[kStackBudget];
            const memory::StackMemory holder(scratch);
            char* buffer = static_cast<char*>(holder.Get());
            if (buffer != nullptr && std::vsnprintf(buffer, length + 1, format, args) == measured) {
                result.assign(buffer, length);
            }
        } else {
            // The string keeps room for its terminating NUL, so formatting
            // length + 1 bytes into it writes only what it owns.
            result.resize(length);
            if (std::vsnprintf(result.data(), length + 1, format, args) != measured) {
                result.clear();
            }
        }
    }
    va_end(args);
    return result;
}

std::string JoinDataString(int start, const std::vector<std::string>& items) {
    std::string result;
    if (start < 0 || static_cast<std::size_t>(start) >= items.size()) {
        return result;
    }
    std::size_t total = items.size() - static_cast<std::size_t>(start) - 1;
    for (std::size_t i = static_cast<std::size_t>(start); i < items.size(); ++i) {
        total += items[i].size();
    }
    result.reserve(total);
    for (std::size_t i = static_cast<std::size_t>(start); i < items.size(); ++i) {
        if (i != static_cast<std::size_t>(start)) {
            result += ',';
        }
        result += items[i];
    }
    return result;
}

std::string GetURL(const std::string& text) {
    const std::size_t begin = text.find("http");
    if (begin == std::string::npos) {
        return std::string();
    }
    // Only a blank ends the address; tabs and line breaks do not.
    const std::size_t end = text.find(' ', begin);
    const std::size_t length = (end == std::string::npos ? text.size() : end) - begin;
    const auto startsWith = [&](const char* prefix, std::size_t prefixLength) {
        return length >= prefixLength && text.compare(begin, prefixLength, prefix) == 0;
    };
    if (!startsWith("http://", 7) && !startsWith("https://", 8)) {
        return std::string();
    }
    return text.substr(begin, length);
}

}  // namespace LFormat
