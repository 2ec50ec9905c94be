/*
 * Random source that fills the four xoshiro256** state words by running SplitMix64 over the seed.
 * Below turns the high half of Next into an unbiased draw below a bound, and Shuffle uses Below
 * for a Fisher-Yates pass.
 */
#include "stats/TrialRandom.h"

#include <chrono>
#include <utility>

namespace kro {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

TrialRandom::TrialRandom(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t TrialRandom::ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// xoshiro256**
std::uint64_t TrialRandom::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

// Lemire's multiply-and-reject.
std::uint32_t TrialRandom::Below(std::uint32_t bound) {
    std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
    auto low = static_cast<std::uint32_t>(product);
    // Rejection can only happen when low < bound. The threshold is 2^32 mod bound: for example,
    // bound 3 gives threshold 1, so only a low of 0 is drawn again.
    if (low < bound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

void TrialRandom::Shuffle(int* items, int count) {
    // Swaps each item i, from the last down, with one drawn from 0..i; a count of 0 or 1 leaves
    // items unchanged.
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(Below(static_cast<std::uint32_t>(i + 1)));
        std::swap(items[i], items[j]);
    }
}

} // namespace kro
