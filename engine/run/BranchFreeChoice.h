// A choice between two floats that compiles to bit operations instead of a
// branch: for hot loops whose conditions are as good as random, where a
// mispredicted branch costs more than working out both sides.
#pragma once

#include <bit>
#include <cstdint>

namespace kro {

inline float ChooseWithoutBranch(bool condition, float ifTrue, float ifFalse) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(ifTrue) & mask) |
                                (std::bit_cast<std::uint32_t>(ifFalse) & ~mask));
}

} // namespace kro
