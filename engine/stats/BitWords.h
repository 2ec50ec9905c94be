// Word-wide bit tools of the significance trials: counting set bits, finding
// the r-th set bit and transposing 64 x 64 bit blocks. They use plain integer
// arithmetic, so that they are fast on every 64-bit processor without asking
// the compiler for a newer instruction set; the one exception, finding a set
// bit by bit deposit, is chosen at run time.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace kro {

constexpr std::uint64_t EveryByteOne = 0x0101010101010101ULL;
constexpr std::uint64_t EveryByteHigh = 0x8080808080808080ULL;

// The number of set bits of each byte of x, in that byte.
constexpr std::uint64_t ByteBitCounts(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
}

// Index of the first set bit of x (not 0).
inline int LowestBit(std::uint64_t x) { return std::countr_zero(x); }

// Position (0..7) of the r-th set bit (0-based) of each byte value.
constexpr std::array<std::array<std::uint8_t, 8>, 256> MakeByteSelect() {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (int value = 0; value < 256; ++value) {
        int r = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if ((value >> bit) & 1)
                table[static_cast<std::size_t>(value)][static_cast<std::size_t>(r++)] = static_cast<std::uint8_t>(bit);
        }
    }
    return table;
}

inline constexpr auto ByteSelect = MakeByteSelect();

// Running set-bit counts of x by byte: byte i holds the set bits of bytes 0..i,
// the top byte the bits of the word.
constexpr std::uint64_t RunningByteCounts(std::uint64_t x) { return ByteBitCounts(x) * EveryByteOne; }

constexpr int BitCount(std::uint64_t x) { return static_cast<int>(RunningByteCounts(x) >> 56); }

// Position of the r-th set bit (0-based) of x, which has more than r set bits,
// given its running byte counts. The byte is found without a loop, the bit in
// it by table.
inline int SelectInWord(std::uint64_t x, std::uint64_t running, int r) {
    // Each byte's high bit survives the subtraction when its running count is
    // at most r; those bytes come first, so their number is the byte sought.
    const std::uint64_t atMost =
        ((static_cast<std::uint64_t>(r) * EveryByteOne | EveryByteHigh) - running) & EveryByteHigh;
    const int byte = static_cast<int>(((atMost >> 7) * EveryByteOne) >> 56);
    const int before = static_cast<int>(((running << 8) >> (8 * byte)) & 0xFF);
    return 8 * byte + ByteSelect[(x >> (8 * byte)) & 0xFF][static_cast<std::size_t>(r - before)];
}

inline int SelectInWord(std::uint64_t x, int r) { return SelectInWord(x, RunningByteCounts(x), r); }

// True when the processor has the bit-deposit instruction (x86-64 BMI2) and
// the bit count (POPCNT).
bool HasBitDeposit();
// True when it also does it in a few cycles, which earlier AMD processors do
// not: there the byte counts above are faster.
bool HasFastBitDeposit();

// The set bits of x by the processor's own instruction, which every processor
// with the bit deposit has.
inline int BitCountByInstruction(std::uint64_t x) {
#if defined(__x86_64__)
    std::uint64_t count = 0;
    asm("popcntq %1, %0" : "=r"(count) : "r"(x));
    return static_cast<int>(count);
#else
    return BitCount(x);
#endif
}

// The same as SelectInWord by the bit-deposit instruction: the r-th set bit
// of x is where bit r lands when deposited into x's set bits. Only for a
// processor with the instruction. It is written in assembly, so that the rest
// of the engine stays compiled for every 64-bit processor.
inline int SelectInWordByDeposit(std::uint64_t x, int r) {
#if defined(__x86_64__)
    std::uint64_t deposited = 0;
    asm("pdepq %2, %1, %0" : "=r"(deposited) : "r"(std::uint64_t{1} << r), "r"(x));
    return LowestBit(deposited);
#else
    return SelectInWord(x, r);
#endif
}

// One step of the transposition: in every pair of neighbouring blocks of
// Width rows, the upper-right and lower-left Width x Width quadrants trade places.
template <int Width>
void SwapQuadrants(std::uint64_t rows[64], std::uint64_t mask) {
    for (int block = 0; block < 64; block += 2 * Width) {
        for (int k = block; k < block + Width; ++k) {
            const std::uint64_t swapped = ((rows[k] >> Width) ^ rows[k + Width]) & mask;
            rows[k] ^= swapped << Width;
            rows[k + Width] ^= swapped;
        }
    }
}

// Transposes a 64 x 64 bit matrix in place: bit j of rows[i] trades places with
// bit i of rows[j]. Quadrants are swapped, then their quadrants, six times.
inline void TransposeBits64(std::uint64_t rows[64]) {
    SwapQuadrants<32>(rows, 0x00000000FFFFFFFFULL);
    SwapQuadrants<16>(rows, 0x0000FFFF0000FFFFULL);
    SwapQuadrants<8>(rows, 0x00FF00FF00FF00FFULL);
    SwapQuadrants<4>(rows, 0x0F0F0F0F0F0F0F0FULL);
    SwapQuadrants<2>(rows, 0x3333333333333333ULL);
    SwapQuadrants<1>(rows, 0x5555555555555555ULL);
}

} // namespace kro
