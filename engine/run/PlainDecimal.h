// The quick reading of the daily flow file's numbers: most are short
// decimals that need no general conversion.
#pragma once

namespace kro {

// Reads text [begin, end) when it is a decimal such as "740", "-0.5" or
// "7.400000000E+2" with at most 2^24 in its significant digits and a power of
// ten within 10 either way, into exactly the float from_chars gives; returns
// false (value untouched) for any other text.
bool ParsePlainDecimal(const char* begin, const char* end, float& value);

} // namespace kro
