// Random source of the significance test: seeded once per run, it draws
// uniform permutations of the years (Fisher-Yates with unbiased draws).
#pragma once

#include <cstdint>

namespace kro {

class TrialRandom {
public:
    explicit TrialRandom(std::uint64_t seed);

    // A seed from the clock, for runs without a fixed seed.
    static std::uint64_t ClockSeed();

    std::uint64_t Next();
    // Uniform in 0..bound-1 (bound >= 1), without modulo bias.
    std::uint32_t Below(std::uint32_t bound);
    // Shuffles items[0..count-1] uniformly.
    void Shuffle(int* items, int count);

private:
    std::uint64_t state_[4];
};

} // namespace kro
