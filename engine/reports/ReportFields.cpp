// Fixed-width report fields, written straight into the line being built.
// Reals are rounded half away from zero on their exact binary value.
#include "reports/ReportFields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "reports/FieldDigits.h"
#include "reports/FieldWords.h"

namespace kro {

namespace {

using namespace fieldwords;

constexpr int MaxDecimals = 60;
// Magnitudes from here on fit no report field; they skip digit generation.
constexpr double HugeMagnitude = 1e60;
// 10^w for the widths where a magnitude alone proves a fixed field too narrow.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr int MaxPower64 = 19; // 10^19 < 2^64
constexpr std::array<std::uint64_t, MaxPower64 + 1> MakeIntegerPowers() {
    std::array<std::uint64_t, MaxPower64 + 1> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}
constexpr auto IntegerPowers = MakeIntegerPowers();

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void FillAsterisks(char* field, int width) { std::memset(field, '*', static_cast<std::size_t>(std::max(width, 0))); }

// Decimal digits of n (1 for 0); setting the lowest bit changes no count.
int DigitCount(std::uint64_t n) {
    n |= 1;
    const int estimate = (std::bit_width(n) * 1233) >> 12; // floor(log10(2^bits)), or one below
    return estimate + (n >= IntegerPowers[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// Writes the last `count` decimal digits of n (leading zeros included) so that
// they end just before `end`; returns where they begin.
char* WriteDigitsBefore(char* end, std::uint64_t n, int count) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, DigitPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (count == 1) *--end = static_cast<char>('0' + n % 10);
    return end;
}

// floor(magnitude x 10^power) for 0 <= power <= 19, and whether the rest is at
// least one half; false when the whole part does not fit 64 bits.
bool ScaleTo64(double magnitude, int power, std::uint64_t& whole, bool& roundUp) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    if (bits == 0) {
        whole = 0;
        roundUp = false;
        return true;
    }
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false; // subnormals take the general route
    __extension__ using Wide = unsigned __int128;
    const Wide numerator = static_cast<Wide>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) *
        IntegerPowers[static_cast<std::size_t>(power)];
    const int exponent = biased - 1075; // magnitude = mantissa x 2^exponent
    if (exponent >= 0) {
        if (exponent >= 64 || (numerator >> (64 - exponent)) != 0) return false;
        whole = static_cast<std::uint64_t>(numerator) << exponent;
        roundUp = false;
        return true;
    }
    const int shift = -exponent;
    if (shift >= 128) { // the numerator is below 2^117, the half at least 2^127
        whole = 0;
        roundUp = false;
        return true;
    }
    const Wide quotient = numerator >> shift;
    if ((quotient >> 64) != 0) return false;
    whole = static_cast<std::uint64_t>(quotient);
    roundUp = ((numerator >> (shift - 1)) & 1) != 0;
    return true;
}

// n / 10^d (d <= 19). The usual numbers of decimals divide by a constant,
// which the compiler turns into a multiplication: a division by a variable
// was a sixth of writing a fixed field.
std::uint64_t DivideByPowerOfTen(std::uint64_t n, int d) {
    switch (d) {
    case 0: return n;
    case 1: return n / 10;
    case 2: return n / 100;
    case 3: return n / 1000;
    case 4: return n / 10000;
    case 5: return n / 100000;
    case 6: return n / 1000000;
    case 7: return n / 10000000;
    default: return n / IntegerPowers[static_cast<std::size_t>(d)];
    }
}

// Fw.d of the rounded magnitude n / 10^d (d <= 19), two digits at a time.
void WriteFixedByPairs(char* field, int width, std::uint64_t n, int decimals, bool negativeValue) {
    const bool negative = negativeValue && n != 0;
    const std::uint64_t scale = IntegerPowers[static_cast<std::size_t>(decimals)];
    const std::uint64_t whole = DivideByPowerOfTen(n, decimals);
    const int wholeDigits = whole == 0 ? 0 : DigitCount(whole);
    // The "0" before the point is optional: written only when the field has room.
    const bool leadingZero = whole == 0 && (negative ? 2 : 1) + decimals < width;
    const int length = (negative ? 1 : 0) + (leadingZero ? 1 : 0) + wholeDigits + 1 + decimals;
    if (length > width) {
        FillAsterisks(field, width);
        return;
    }
    char* at = WriteDigitsBefore(field + width, n - whole * scale, decimals);
    *--at = '.';
    if (wholeDigits > 0) at = WriteDigitsBefore(at, whole, wholeDigits);
    if (leadingZero) *--at = '0';
    if (negative) at[-1] = '-';
}

// Fw.d of the rounded magnitude n / 10^d: the usual fields a word at a time.
void WriteFixed(char* field, int width, std::uint64_t n, int decimals, bool negativeValue) {
    if (n < EightDigitLimit && decimals >= 1 && decimals <= 7 && width >= 10) {
        WriteFixedWord(field, width, static_cast<std::uint32_t>(n), decimals, negativeValue);
    } else {
        WriteFixedByPairs(field, width, n, decimals, negativeValue);
    }
}

// Fw.d from the digits of the rounded magnitude (any precision).
void WriteFixed(char* field, int width, const FieldDigits& n, int decimals, bool negativeValue) {
    const int integerDigits = n.count - decimals;
    const int shownDecimals = std::min(n.count, decimals);
    const bool negative = negativeValue && n.count > 0;
    const bool leadingZero = integerDigits <= 0 && (negative ? 2 : 1) + decimals < width;
    const int length = (negative ? 1 : 0) + (leadingZero ? 1 : 0) + std::max(integerDigits, 0) + 1 + decimals;
    if (length > width) {
        FillAsterisks(field, width);
        return;
    }
    char* at = field + width - length;
    if (negative) *at++ = '-';
    if (leadingZero) *at++ = '0';
    for (int i = 0; i < integerDigits; ++i) *at++ = n.digits[i];
    *at++ = '.';
    for (int i = shownDecimals; i < decimals; ++i) *at++ = '0';
    for (int i = n.count - shownDecimals; i < n.count; ++i) *at++ = *(n.digits + i);
}

// The first `significant` (<= 19) digits of magnitude > 0, rounded, and the
// decimal exponent of the rounded value; false when 64 bits do not serve.
bool ScientificTo64(double magnitude, int significant, std::uint64_t& digits, int& exponent) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (significant > MaxPower64 || biased == 0) return false;
    // floor(log10(2^e)) for magnitude in [2^e, 2^(e+1)): the true exponent or one below.
    int k = ((biased - 1023) * 78913) >> 18;
    // The estimate is checked on the whole part before rounding, as a carry may
    // leave the range only after it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int power = significant - 1 - k;
        std::uint64_t whole = 0;
        bool roundUp = false;
        if (power < 0 || power > MaxPower64 || !ScaleTo64(magnitude, power, whole, roundUp)) return false;
        if (whole >= IntegerPowers[static_cast<std::size_t>(significant)]) {
            ++k;
            continue;
        }
        if (whole < IntegerPowers[static_cast<std::size_t>(significant - 1)]) {
            --k;
            continue;
        }
        digits = whole + (roundUp ? 1 : 0);
        if (digits == IntegerPowers[static_cast<std::size_t>(significant)]) {
            digits = IntegerPowers[static_cast<std::size_t>(significant - 1)];
            ++k;
        }
        exponent = k;
        return true;
    }
    return false;
}

} // namespace

void ReportLine::Grow(std::size_t room) { buffer_.resize(std::max(2 * buffer_.size(), room + 256)); }

void ReportLine::FillLongBlanks(char* at, std::size_t count) {
    for (std::size_t i = 0; i < count; i += BlankBlock) std::memcpy(at + i, Blanks, BlankBlock);
}

ReportLine& ReportLine::IntegerOfAnyValue(long long value, int width) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char* field = Field(width);
    const int digits = DigitCount(magnitude);
    if (digits + (negative ? 1 : 0) > width) {
        FillAsterisks(field, width);
        return *this;
    }
    char* at = WriteDigitsBefore(field + width, magnitude, digits);
    if (negative) at[-1] = '-';
    return *this;
}

ReportLine& ReportLine::FixedOfAnyValue(double value, int width, int decimals) {
    // A value that is a whole number of the field's units is scaled exactly
    // by one multiplication: below 2^50 the product's rounding error is under
    // an eighth, so the exact product rounds to the same whole number. A field
    // too narrow for it gets its asterisks from WriteFixed. Not-a-number fails
    // the first test.
    if (decimals >= 0 && decimals <= MaxPower64) { // WriteFixed's whole numbers have at most 19 decimals
        const double scaled = std::fabs(value) * PowersOfTen[decimals];
        if (scaled < 0x1p50) {
            const auto units = static_cast<std::uint64_t>(scaled);
            if (static_cast<double>(units) == scaled) {
                WriteFixed(Field(width), width, units, decimals, value < 0.0);
                return *this;
            }
        }
    }
    decimals = std::clamp(decimals, 0, MaxDecimals);
    const double magnitude = std::fabs(value);
    const bool tooWide =
        width < static_cast<int>(std::size(PowersOfTen)) && magnitude >= PowersOfTen[std::max(width, 0)];
    char* field = Field(width);
    if (!std::isfinite(value) || magnitude >= HugeMagnitude || tooWide) {
        FillAsterisks(field, width);
        return *this;
    }
    std::uint64_t whole = 0;
    bool roundUp = false;
    if (decimals <= MaxPower64 && ScaleTo64(magnitude, decimals, whole, roundUp) && whole != ~std::uint64_t{0}) {
        WriteFixed(field, width, whole + (roundUp ? 1 : 0), decimals, value < 0.0);
        return *this;
    }
    FieldDigits n;
    FixedDigits(magnitude, decimals, n);
    WriteFixed(field, width, n, decimals, value < 0.0);
    return *this;
}

ReportLine& ReportLine::E(double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    char* field = Field(width);
    if (!std::isfinite(value)) {
        FillAsterisks(field, width);
        return *this;
    }
    const double magnitude = std::fabs(value);
    // Without mantissa digits every value reads as zero.
    const bool isZero = magnitude == 0.0 || decimals == 0;
    std::uint64_t digits64 = 0;
    FieldDigits digits;
    int exponent = 0;
    const bool fast = !isZero && ScientificTo64(magnitude, decimals, digits64, exponent);
    if (!isZero && !fast) ScientificDigits(magnitude, decimals, digits, exponent);
    // 0.ddd form: the exponent is one above the scientific one.
    const int fieldExponent = isZero ? 0 : exponent + 1;
    const int absExponent = std::abs(fieldExponent);
    const bool negative = value < 0.0 && !isZero;
    constexpr int exponentLength = 4; // E+dd or +ddd
    const bool leadingZero = (negative ? 2 : 1) + decimals + exponentLength < width;
    const int length = (negative ? 1 : 0) + (leadingZero ? 1 : 0) + 1 + decimals + exponentLength;
    if (length > width) {
        FillAsterisks(field, width);
        return *this;
    }
    char* at = field + width;
    at = WriteDigitsBefore(at, static_cast<std::uint64_t>(absExponent), absExponent > 99 ? 3 : 2);
    *--at = fieldExponent < 0 ? '-' : '+';
    if (absExponent <= 99) *--at = 'E';
    if (isZero) {
        at -= decimals;
        std::memset(at, '0', static_cast<std::size_t>(decimals));
    } else if (fast && (decimals == 7 || decimals == 8)) {
        // Eight digits in one word: for seven, the first is a zero where the point goes.
        const std::uint64_t text = EightDigitValues(static_cast<std::uint32_t>(digits64)) | ZeroCharacters;
        std::memcpy(at - 8, &text, sizeof text);
        at -= decimals;
    } else if (fast) {
        at = WriteDigitsBefore(at, digits64, decimals);
    } else {
        at -= decimals;
        std::memcpy(at, digits.digits, static_cast<std::size_t>(decimals));
    }
    *--at = '.';
    if (leadingZero) *--at = '0';
    if (negative) at[-1] = '-';
    return *this;
}

ReportLine& ReportLine::L(bool value, int width) {
    char* field = Field(width);
    if (width >= 1) field[width - 1] = value ? 'T' : 'F';
    return *this;
}

ReportLine& ReportLine::A(std::string_view text, int width) {
    const auto length = static_cast<int>(text.size());
    char* field = Field(width);
    if (length >= width) {
        std::memcpy(field, text.data(), static_cast<std::size_t>(std::max(width, 0)));
    } else {
        std::memcpy(field + width - length, text.data(), text.size());
    }
    return *this;
}

ReportLine& ReportLine::A(std::string_view text) { return A(text, static_cast<int>(text.size())); }

ReportLine& ReportLine::X(int blanks) {
    pendingBlanks_ += std::max(blanks, 0);
    return *this;
}

ReportLine& ReportLine::Centred(std::string_view text, int width) {
    const std::size_t end = text.find_last_not_of(' ');
    const int length = end == std::string_view::npos ? 0 : static_cast<int>(end) + 1;
    if (length < width) X((width - length) / 2);
    return A(text);
}

std::string FormatI(long long value, int width) { return std::string(ReportLine().I(value, width).Text()); }

std::string FormatF(double value, int width, int decimals) {
    return std::string(ReportLine().F(value, width, decimals).Text());
}

std::string FormatE(double value, int width, int decimals) {
    return std::string(ReportLine().E(value, width, decimals).Text());
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

ReportFile::~ReportFile() { Close(); }

bool ReportFile::Open(const std::string& path) {
    Close();
    const std::string name(TrimTrailingBlanks(path));
    file_ = std::fopen(name.c_str(), "wb");
    // Lines are gathered in buffer_ already: a second buffer in the stream
    // would only split each write in two.
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
    used_ = 0;
    return file_ != nullptr;
}

void ReportFile::WriteLine(std::string_view text) {
    if (file_ == nullptr) return;
    if (used_ + text.size() + 2 > BufferSize) {
        Flush();
        if (text.size() + 2 > BufferSize) { // longer than the whole buffer
            std::fwrite(text.data(), 1, text.size(), file_);
            std::fwrite("\r\n", 1, 2, file_);
            return;
        }
    }
    // An empty line may come without any characters to copy from.
    if (!text.empty()) std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
}

void ReportFile::Flush() {
    if (used_ > 0) std::fwrite(buffer_.get(), 1, used_, file_);
    used_ = 0;
}

void ReportFile::Close() {
    if (file_ == nullptr) return;
    Flush();
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace kro
