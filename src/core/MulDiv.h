#pragma once

#include <cstdint>

namespace vps {

// value * numerator / denominator in 64 bits, rounded half away from zero as the system's MulDiv
// rounds: the one rounding for every length the program scales (DPI, zoom, the pointer's size).
// The denominator must be positive.
constexpr std::int64_t mulDivRounded(std::int64_t value, std::int64_t numerator,
                                     std::int64_t denominator) {
    const std::int64_t product = value * numerator;
    const std::int64_t half = denominator / 2;
    return product >= 0 ? (product + half) / denominator : (product - half) / denominator;
}

}  // namespace vps
