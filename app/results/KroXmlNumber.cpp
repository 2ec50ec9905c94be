// Numbers of the workbook's XML. Most cells of the long sheets hold short
// decimals (flows, probabilities); their sixteen digits come from integer
// arithmetic on the double's exact value instead of the general conversion,
// which was a fifth of saving a book.
#include "results/KroXmlNumber.h"

#include "results/KroPowersOfTen.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int SignificantDigits = 16;

// The general conversion: "%.16G" through the standard library.
char* PutGeneral(char* out, double value) {
    char* const end = std::to_chars(out, out + 24, value, std::chars_format::general, SignificantDigits).ptr;
    for (char* c = out; c != end; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
    return end;
}

// The sixteen significant digits of a non-integer magnitude in [1e-4, 1e15),
// rounded to nearest with ties to even on its exact binary value, and the
// decimal exponent of the first; false where the general conversion serves.
bool SixteenDigits(double magnitude, std::uint64_t& digits, int& exponent) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased; // magnitude = mantissa / 2^shift
    if (shift <= 0 || shift >= 128) return false;
    __extension__ using Wide = unsigned __int128;
    // floor(log10(2^(biased - 1023))): the exponent or one below it.
    int k = ((biased - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int power = SignificantDigits - 1 - k;
        if (power < 0 || power >= static_cast<int>(KroPowersOfTen.size())) return false;
        const Wide scaled = static_cast<Wide>(mantissa) * KroPowersOfTen[static_cast<size_t>(power)];
        const Wide whole = scaled >> shift;
        if (whole >= KroPowersOfTen[SignificantDigits]) {
            ++k;
            continue;
        }
        if (whole < KroPowersOfTen[SignificantDigits - 1]) {
            --k;
            continue;
        }
        const Wide rest = scaled - (whole << shift);
        const Wide half = Wide{1} << (shift - 1);
        digits = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
        exponent = k;
        if (digits == KroPowersOfTen[SignificantDigits]) {
            digits = KroPowersOfTen[SignificantDigits - 1];
            ++exponent;
        }
        return true;
    }
    return false;
}

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The count digits of n, most significant first.
void PutDigits(char* out, std::uint64_t n, int count) {
    for (; count >= 2; count -= 2, n /= 100) std::memcpy(out + count - 2, DigitPairs + 2 * (n % 100), 2);
    if (count == 1) out[0] = static_cast<char>('0' + n);
}

constexpr int MostShortDecimals = 6;

// A short decimal (the report numbers the sheets hold have four significant
// digits): the integer d and the fewest decimals p with d / 10^p the value's
// sixteen digits, found by multiplying instead of by the exact conversion.
// The value is scaled by 10^6 once: the distance of the product from the
// nearest whole number is exact with a fused multiply-add and scales with
// the digits, so a value with fewer decimals passes as well, and its
// trailing zeros are then cut. A value that is no short decimal, or whose
// sixteen digits might not round back to d, is left to the exact route.
bool ShortDecimal(double magnitude, std::uint64_t& digits, int& decimals) {
    if (!(magnitude >= 1e-4 && magnitude < 1e9)) return false;
    constexpr auto Scale = static_cast<double>(KroPowersOfTen[MostShortDecimals]); // exact
    const double nearest = std::nearbyint(magnitude * Scale); // at least 100, below 10^15
    auto d = static_cast<std::uint64_t>(nearest);
    const int count = KroDigitCount(d);
    // "%.16G" gives d when the value lies within half a unit of its own
    // sixteenth digit of d / 10^6 (a value just below a power of ten has
    // its digits a place further right). The distance and the unit are
    // each a few roundings off, far less than the margin left below the
    // half; values at the half itself take the exact route.
    const double distance = std::fma(magnitude, Scale, -nearest);
    double unit = static_cast<double>(KroPowersOfTen[static_cast<size_t>(count - 1)]) * 1e-15;
    if (distance < 0 && d == KroPowersOfTen[static_cast<size_t>(count - 1)]) unit /= 10;
    if (!(std::fabs(distance) < 0.4999 * unit)) return false;
    int p = MostShortDecimals;
    while (p > 0 && d % 10 == 0) {
        d /= 10;
        --p;
    }
    digits = d;
    decimals = p;
    return true;
}

// The digits of d with a point before its last `decimals` digits (none when
// there are no decimals: the value's sixteen digits are a whole number).
char* PutShortDecimal(char* out, std::uint64_t d, int decimals) {
    char text[24];
    char* const end = std::to_chars(text, text + sizeof text, d).ptr;
    const int count = static_cast<int>(end - text);
    if (count > decimals) {
        const int whole = count - decimals;
        std::memcpy(out, text, static_cast<size_t>(whole));
        out += whole;
        if (decimals == 0) return out;
        *out++ = '.';
        std::memcpy(out, text + whole, static_cast<size_t>(decimals));
        return out + decimals;
    }
    *out++ = '0';
    *out++ = '.';
    for (int i = count; i < decimals; ++i) *out++ = '0';
    std::memcpy(out, text, static_cast<size_t>(count));
    return out + count;
}

} // namespace

char* KroPutXmlInteger(char* out, long long value) { return std::to_chars(out, out + 24, value).ptr; }

char* KroPutXmlNumber(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15) { // a whole number converts exactly both ways
        const auto whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value && !(value == 0 && std::signbit(value)))
            return KroPutXmlInteger(out, whole);
    }
    std::uint64_t digits = 0;
    int exponent = 0;
    int decimals = 0;
    if (ShortDecimal(magnitude, digits, decimals)) {
        if (value < 0) *out++ = '-';
        return PutShortDecimal(out, digits, decimals);
    }
    // Outside [1e-4, 1e15) "%G" may take the exponent form: the general conversion writes those.
    if (!(magnitude >= 1e-4 && magnitude < 1e15) || !SixteenDigits(magnitude, digits, exponent) || exponent < -4 ||
        exponent >= SignificantDigits - 1)
        return PutGeneral(out, value);
    char text[SignificantDigits];
    PutDigits(text, digits, SignificantDigits);
    int count = SignificantDigits; // without the trailing zeros
    while (count > 0 && text[count - 1] == '0') --count;
    if (value < 0) *out++ = '-';
    if (exponent >= 0) {
        const int whole = exponent + 1;
        std::memcpy(out, text, static_cast<size_t>(whole));
        out += whole;
        if (count > whole) {
            *out++ = '.';
            std::memcpy(out, text + whole, static_cast<size_t>(count - whole));
            out += count - whole;
        }
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > exponent; --i) *out++ = '0';
    std::memcpy(out, text, static_cast<size_t>(count));
    return out + count;
}
