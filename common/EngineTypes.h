#pragma once

#include <cstdint>

namespace gcommon {

// The colour space of a pass. A pass keeps it as a plain int, which a render
// parameter may set to any value; every value other than Linear is treated
// like Gamma.
enum class EColorSpace : int32_t {
    Linear = 0,
    Gamma = 1,
};

// The shadow technique of a pass; kNoShadow stands for "no shadow".
enum class EShadowType : int32_t {
    Normal = 1,
    Variance = 2,
};

inline constexpr EShadowType kNoShadow = static_cast<EShadowType>(-1);

}  // namespace gcommon
