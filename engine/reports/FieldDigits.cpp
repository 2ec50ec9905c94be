// A double is mantissa x 2^exponent, so |value| x 10^p is an exact fraction
// of two integers; with both below 2^128 the rounded quotient and the side of
// the half it falls on come from one division (a shift when the divisor is a
// power of two, as for every fixed field of an ordinary value). Magnitudes or
// precisions beyond that take the digits of the full decimal expansion.
#include "reports/FieldDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace kro {
namespace {

__extension__ using Wide = unsigned __int128;

constexpr int MaxWidePower = 38; // 10^38 < 2^127

constexpr std::array<Wide, MaxWidePower + 1> MakePowersOfTen() {
    std::array<Wide, MaxWidePower + 1> powers{};
    Wide power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}

constexpr std::array<Wide, MaxWidePower + 1> PowersOfTen = MakePowersOfTen();

int BitWidth(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(value));
}

// magnitude = mantissa x 2^exponent with an odd mantissa (or zero).
struct Binary {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

Binary Decompose(double magnitude) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    Binary b{bits & ((std::uint64_t{1} << 52) - 1), -1074};
    if (biased != 0) {
        b.mantissa |= std::uint64_t{1} << 52;
        b.exponent = biased - 1075;
    }
    if (b.mantissa != 0) {
        const int zeros = std::countr_zero(b.mantissa);
        b.mantissa >>= zeros;
        b.exponent += zeros;
    }
    return b;
}

// floor(magnitude x 10^power), and whether the rest is at least one half.
struct Scaled {
    Wide whole = 0;
    bool roundUp = false;
};

// False when the exact fraction does not fit 128-bit integers.
bool Scale(Binary b, int power, Scaled& out) {
    if (power > MaxWidePower || power < -MaxWidePower) return false;
    const int shift = b.exponent < 0 ? -b.exponent : 0;
    const int numeratorBits =
        std::bit_width(b.mantissa) + (power > 0 ? BitWidth(PowersOfTen[power]) : 0) + (b.exponent > 0 ? b.exponent : 0);
    if (numeratorBits > 127) return false;
    Wide numerator = b.mantissa;
    if (power > 0) numerator *= PowersOfTen[power];
    if (b.exponent > 0) numerator <<= b.exponent;
    if (power >= 0) {
        if (shift == 0) {
            out = {numerator, false};
        } else if (shift >= 128) {
            out = {0, false}; // the numerator is below 2^127, the half at least that
        } else {
            const Wide rest = numerator & ((Wide{1} << shift) - 1);
            out = {numerator >> shift, rest >= (Wide{1} << (shift - 1))};
        }
        return true;
    }
    const Wide tens = PowersOfTen[-power];
    if (BitWidth(tens) + shift > 127) return false;
    const Wide denominator = tens << shift;
    const Wide whole = numerator / denominator;
    const Wide rest = numerator - whole * denominator;
    out = {whole, rest >= denominator - rest};
    return true;
}

void WriteDigits(Wide value, FieldDigits& out) {
    out.count = 0;
    if (value == 0) return;
    if ((value >> 64) == 0) {
        const auto result =
            std::to_chars(out.digits, out.digits + FieldDigits::Capacity, static_cast<std::uint64_t>(value));
        out.count = static_cast<int>(result.ptr - out.digits);
        return;
    }
    char reversed[40];
    int count = 0;
    for (; value != 0; value /= 10) reversed[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
    for (int i = 0; i < count; ++i) out.digits[i] = reversed[count - 1 - i];
    out.count = count;
}

// Adds one unit in the last place; returns true when the carry runs out of
// the front ("999" becomes "000").
bool Increment(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// Past every digit of a double's exact expansion (1074 decimals at most).
constexpr int ExactDecimals = 1100;
constexpr int ExactSignificant = 800;

void ExactFixedDigits(double magnitude, int decimals, FieldDigits& out) {
    char text[ExactDecimals + 80];
    const auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, ExactDecimals).ptr;
    const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(end - text)));
    char digits[FieldDigits::Capacity + 1];
    int count = 1;
    digits[0] = '0'; // room for a carry
    for (const char* c = text; c < point; ++c) digits[count++] = *c;
    for (int i = 1; i <= decimals; ++i) digits[count++] = point[i];
    if (point[decimals + 1] >= '5') Increment(digits, count);
    int first = 0;
    while (first < count && digits[first] == '0') ++first;
    out.count = count - first;
    std::memcpy(out.digits, digits + first, static_cast<std::size_t>(out.count));
}

void ExactScientificDigits(double magnitude, int significant, FieldDigits& out, int& exponent) {
    char text[ExactSignificant + 16];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, ExactSignificant).ptr;
    const char* e = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text)));
    const char* exponentText = e + 1 + (e[1] == '+' ? 1 : 0);
    std::from_chars(exponentText, end, exponent);
    out.digits[0] = text[0];
    std::memcpy(out.digits + 1, text + 2, static_cast<std::size_t>(significant - 1));
    out.count = significant;
    if (text[significant + 1] >= '5' && Increment(out.digits, significant)) {
        out.digits[0] = '1';
        ++exponent;
    }
}

// floor(log10(2^e)) for the binary exponents of doubles.
int FloorLog10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

} // namespace

void FixedDigits(double magnitude, int decimals, FieldDigits& out) {
    Scaled scaled;
    if (decimals <= MaxWidePower && Scale(Decompose(magnitude), decimals, scaled)) {
        WriteDigits(scaled.whole + (scaled.roundUp ? 1 : 0), out);
        return;
    }
    ExactFixedDigits(magnitude, decimals, out);
}

void ScientificDigits(double magnitude, int significant, FieldDigits& out, int& exponent) {
    const Binary b = Decompose(magnitude);
    if (significant < MaxWidePower) {
        int k = FloorLog10OfPowerOfTwo(b.exponent + std::bit_width(b.mantissa) - 1);
        Scaled scaled;
        // The estimate of k is the true one or one below; a check settles it.
        for (int attempt = 0; attempt < 3 && Scale(b, significant - 1 - k, scaled); ++attempt) {
            if (scaled.whole >= PowersOfTen[significant]) {
                ++k;
                continue;
            }
            if (scaled.whole < PowersOfTen[significant - 1]) {
                --k;
                continue;
            }
            Wide rounded = scaled.whole + (scaled.roundUp ? 1 : 0);
            if (rounded == PowersOfTen[significant]) {
                rounded = PowersOfTen[significant - 1];
                ++k;
            }
            WriteDigits(rounded, out);
            exponent = k;
            return;
        }
    }
    ExactScientificDigits(magnitude, significant, out, exponent);
}

} // namespace kro
