// The field formatter as it was before the digit arithmetic: every number
// printed by the C library with guard digits, then rounded half away from
// zero on those digits. Kept as the reference the fast writer is checked
// against.
#include "ReferenceFieldFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kro::reference {
namespace {

// Extra digits beyond the rounding position; enough that a digit string of a
// double never hides a remainder behind them.
constexpr int GuardDigits = 40;
// The C library rounds its last printed digit correctly, so a few extra
// digits decide the rounding unless they read 5000 or 4999: only then may
// the exact value lie on the other side of the half, and the long expansion
// is printed. Short printing keeps big reports cheap.
constexpr int QuickGuardDigits = 4;
constexpr int MaxDecimals = 60;
// Magnitudes from here on fit no report field; they skip digit generation.
constexpr double HugeMagnitude = 1e60;

std::string Asterisks(int width) { return std::string(static_cast<std::size_t>(std::max(width, 0)), '*'); }

std::string RightJustify(std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) return Asterisks(width);
    std::string field(static_cast<std::size_t>(width) - text.size(), ' ');
    field.append(text);
    return field;
}

// Adds one unit in the last place of a digit string; returns true when the
// carry runs out of the front ("999" becomes "000").
bool IncrementDigits(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// True when the printed digits after the rounding position leave open whether
// the exact value lies below, on or above the half.
bool RoundingUndecided(std::string_view tail) {
    if (tail.empty()) return true;
    if (tail[0] != '5' && tail[0] != '4') return false;
    const char rest = tail[0] == '5' ? '0' : '9';
    return std::all_of(tail.begin() + 1, tail.end(), [rest](char c) { return c == rest; });
}

bool AllZero(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

} // namespace

std::string FormatI(long long value, int width) {
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%lld", value);
    return RightJustify(std::string_view(buffer.data(), static_cast<std::size_t>(length)), width);
}

std::string FormatF(double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (!std::isfinite(value) || std::fabs(value) >= HugeMagnitude) return Asterisks(width);

    // Exact digits of |value|: integer part, point, decimals + guard digits.
    std::array<char, 200> exact{};
    int length = std::snprintf(exact.data(), exact.size(), "%.*f", decimals + QuickGuardDigits, std::fabs(value));
    std::string_view all(exact.data(), static_cast<std::size_t>(length));
    std::size_t point = all.find('.');
    if (RoundingUndecided(all.substr(point + 1 + static_cast<std::size_t>(decimals)))) {
        length = std::snprintf(exact.data(), exact.size(), "%.*f", decimals + GuardDigits, std::fabs(value));
        all = std::string_view(exact.data(), static_cast<std::size_t>(length));
        point = all.find('.');
    }

    // Integer and kept decimal digits in one string, rounded at the last kept digit.
    std::array<char, 200> digits{};
    int count = 0;
    for (std::size_t i = 0; i < point; ++i) digits[static_cast<std::size_t>(count++)] = all[i];
    for (int i = 0; i < decimals; ++i)
        digits[static_cast<std::size_t>(count++)] = all[point + 1 + static_cast<std::size_t>(i)];
    int integerDigits = static_cast<int>(point);
    if (all[point + 1 + static_cast<std::size_t>(decimals)] >= '5' && IncrementDigits(digits.data(), count)) {
        std::copy_backward(digits.begin(), digits.begin() + count, digits.begin() + count + 1);
        digits[0] = '1';
        ++count;
        ++integerDigits;
    }
    const std::string_view rounded(digits.data(), static_cast<std::size_t>(count));
    const std::string_view integerPart = rounded.substr(0, static_cast<std::size_t>(integerDigits));
    const std::string_view decimalPart = rounded.substr(static_cast<std::size_t>(integerDigits));
    const bool negative = value < 0.0 && !AllZero(rounded);
    const bool integerIsZero = AllZero(integerPart);

    std::string text;
    if (negative) text.push_back('-');
    if (!integerIsZero) text.append(integerPart.substr(integerPart.find_first_not_of('0')));
    text.push_back('.');
    text.append(decimalPart);
    // The "0" before the point is optional: written only when the field has room.
    if (integerIsZero && static_cast<int>(text.size()) < width) text.insert(negative ? 1 : 0, 1, '0');
    return RightJustify(text, width);
}

std::string FormatE(double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (!std::isfinite(value)) return Asterisks(width);

    // Exact digits of |value| as d.ddd...e+xx with guard digits.
    std::array<char, 200> exact{};
    int length = std::snprintf(exact.data(), exact.size(), "%.*e", decimals + QuickGuardDigits, std::fabs(value));
    std::string_view all(exact.data(), static_cast<std::size_t>(length));
    std::size_t ePos = all.find('e');
    // d.ddd...: the kept digits are the first `decimals` significant ones.
    const std::size_t tailStart = static_cast<std::size_t>(decimals) + 1;
    if (decimals < 1 || RoundingUndecided(all.substr(tailStart, ePos - tailStart))) {
        length = std::snprintf(exact.data(), exact.size(), "%.*e", decimals + GuardDigits, std::fabs(value));
        all = std::string_view(exact.data(), static_cast<std::size_t>(length));
        ePos = all.find('e');
    }
    int exponent = std::atoi(all.data() + ePos + 1);

    std::array<char, 200> digits{};
    int count = 0;
    digits[static_cast<std::size_t>(count++)] = all[0];
    for (std::size_t i = 2; i < ePos && count <= decimals; ++i) digits[static_cast<std::size_t>(count++)] = all[i];
    // digits now holds decimals + 1 significant digits; the last one decides the rounding.
    const bool roundUp = digits[static_cast<std::size_t>(decimals)] >= '5';
    count = decimals;
    if (roundUp && IncrementDigits(digits.data(), count)) {
        digits[0] = '1';
        ++exponent;
    }
    const std::string_view mantissa(digits.data(), static_cast<std::size_t>(count));
    const bool isZero = value == 0.0 || AllZero(mantissa);
    // 0.ddd form: the exponent is one above the scientific one.
    const int fieldExponent = isZero ? 0 : exponent + 1;

    std::array<char, 16> exponentText{};
    const int absExponent = std::abs(fieldExponent);
    const char sign = fieldExponent < 0 ? '-' : '+';
    if (absExponent <= 99)
        std::snprintf(exponentText.data(), exponentText.size(), "E%c%02d", sign, absExponent);
    else
        std::snprintf(exponentText.data(), exponentText.size(), "%c%03d", sign, absExponent);

    std::string text;
    if (value < 0.0 && !isZero) text.push_back('-');
    text.push_back('.');
    text.append(mantissa);
    text.append(exponentText.data());
    if (static_cast<int>(text.size()) < width) text.insert(text[0] == '-' ? 1 : 0, 1, '0');
    return RightJustify(text, width);
}

} // namespace kro::reference
