// Decimal digits of a double for the report fields, rounded half away from
// zero on the exact binary value. Exact integer arithmetic serves the usual
// magnitudes; the full decimal expansion covers the rest.
#pragma once

namespace kro {

// The digits of one rounded number, most significant first, no sign.
struct FieldDigits {
    static constexpr int Capacity = 128;
    char digits[Capacity];
    int count = 0;
};

// |value| x 10^decimals rounded to a whole number N (0 <= decimals <= 60,
// |value| < 1e60): the digits of N without leading zeros (none for N = 0).
void FixedDigits(double magnitude, int decimals, FieldDigits& out);

// The first `significant` digits (1..60) of |value| > 0 rounded, and the
// decimal exponent k of the rounded value: value ~ d.ddd x 10^k.
void ScientificDigits(double magnitude, int significant, FieldDigits& out, int& exponent);

} // namespace kro
