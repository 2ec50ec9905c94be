// Fixed-width report fields, written straight into the line being built.
// Reals are rounded half away from zero on their exact binary value.
#include "reports/ReportFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "reports/FieldDigits.h"

namespace kro {

namespace {

constexpr int MaxDecimals = 60;
// Magnitudes from here on fit no report field; they skip digit generation.
constexpr double HugeMagnitude = 1e60;
// 10^w for the widths where a magnitude alone proves a fixed field too narrow.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxNumberText = FieldDigits::Capacity + 8;

void AppendAsterisks(std::string& line, int width) { line.append(static_cast<std::size_t>(std::max(width, 0)), '*'); }

void AppendRightJustified(std::string& line, std::string_view text, int width) {
    if (static_cast<int>(text.size()) > width) {
        AppendAsterisks(line, width);
        return;
    }
    line.append(static_cast<std::size_t>(width) - text.size(), ' ');
    line.append(text);
}

} // namespace

void AppendI(std::string& line, long long value, int width) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    AppendRightJustified(line, std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

void AppendF(std::string& line, double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    const double magnitude = std::fabs(value);
    const bool tooWide =
        width < static_cast<int>(std::size(PowersOfTen)) && magnitude >= PowersOfTen[std::max(width, 0)];
    if (!std::isfinite(value) || magnitude >= HugeMagnitude || tooWide) {
        AppendAsterisks(line, width);
        return;
    }
    FieldDigits n;
    FixedDigits(magnitude, decimals, n);
    const int integerDigits = n.count - decimals;
    const int shownDecimals = std::min(n.count, decimals);
    const bool negative = value < 0.0 && n.count > 0;

    char text[MaxNumberText];
    int length = 0;
    if (negative) text[length++] = '-';
    // The "0" before the point is optional: written only when the field has room.
    if (integerDigits <= 0 && (negative ? 2 : 1) + decimals < width) text[length++] = '0';
    if (integerDigits > 0) {
        std::memcpy(text + length, n.digits, static_cast<std::size_t>(integerDigits));
        length += integerDigits;
    }
    text[length++] = '.';
    for (int i = shownDecimals; i < decimals; ++i) text[length++] = '0';
    std::memcpy(text + length, n.digits + n.count - shownDecimals, static_cast<std::size_t>(shownDecimals));
    length += shownDecimals;
    AppendRightJustified(line, std::string_view(text, static_cast<std::size_t>(length)), width);
}

void AppendE(std::string& line, double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (!std::isfinite(value)) {
        AppendAsterisks(line, width);
        return;
    }
    const double magnitude = std::fabs(value);
    // Without mantissa digits every value reads as zero.
    const bool isZero = magnitude == 0.0 || decimals == 0;
    FieldDigits mantissa;
    int exponent = 0;
    if (!isZero) ScientificDigits(magnitude, decimals, mantissa, exponent);
    // 0.ddd form: the exponent is one above the scientific one.
    const int fieldExponent = isZero ? 0 : exponent + 1;
    const int absExponent = std::abs(fieldExponent);
    const bool negative = value < 0.0 && !isZero;

    char text[MaxNumberText];
    int length = 0;
    const int exponentLength = 4; // E+dd or +ddd
    if (negative) text[length++] = '-';
    if ((negative ? 2 : 1) + decimals + exponentLength < width) text[length++] = '0';
    text[length++] = '.';
    if (isZero) {
        std::memset(text + length, '0', static_cast<std::size_t>(decimals));
    } else {
        std::memcpy(text + length, mantissa.digits, static_cast<std::size_t>(decimals));
    }
    length += decimals;
    if (absExponent <= 99) text[length++] = 'E';
    text[length++] = fieldExponent < 0 ? '-' : '+';
    if (absExponent > 99) text[length++] = static_cast<char>('0' + absExponent / 100);
    text[length++] = static_cast<char>('0' + absExponent / 10 % 10);
    text[length++] = static_cast<char>('0' + absExponent % 10);
    AppendRightJustified(line, std::string_view(text, static_cast<std::size_t>(length)), width);
}

std::string FormatI(long long value, int width) {
    std::string field;
    AppendI(field, value, width);
    return field;
}

std::string FormatF(double value, int width, int decimals) {
    std::string field;
    AppendF(field, value, width, decimals);
    return field;
}

std::string FormatE(double value, int width, int decimals) {
    std::string field;
    AppendE(field, value, width, decimals);
    return field;
}

ReportLine& ReportLine::I(long long value, int width) {
    FlushBlanks();
    AppendI(text_, value, width);
    return *this;
}

ReportLine& ReportLine::F(double value, int width, int decimals) {
    FlushBlanks();
    AppendF(text_, value, width, decimals);
    return *this;
}

ReportLine& ReportLine::E(double value, int width, int decimals) {
    FlushBlanks();
    AppendE(text_, value, width, decimals);
    return *this;
}

ReportLine& ReportLine::L(bool value, int width) {
    FlushBlanks();
    AppendRightJustified(text_, value ? "T" : "F", width);
    return *this;
}

ReportLine& ReportLine::A(std::string_view text, int width) {
    FlushBlanks();
    if (static_cast<int>(text.size()) >= width) {
        text_.append(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
    } else {
        AppendRightJustified(text_, text, width);
    }
    return *this;
}

ReportLine& ReportLine::A(std::string_view text) {
    FlushBlanks();
    text_.append(text);
    return *this;
}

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

void ReportLine::FlushBlanks() {
    // A gap becomes blanks only when something follows it on the line.
    text_.append(static_cast<std::size_t>(pendingBlanks_), ' ');
    pendingBlanks_ = 0;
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
    buffer_.clear();
    buffer_.reserve(BufferSize);
    return file_ != nullptr;
}

void ReportFile::WriteLine(std::string_view text) {
    if (file_ == nullptr) return;
    if (buffer_.size() + text.size() + 2 > BufferSize) Flush();
    buffer_.append(text);
    buffer_.append("\r\n");
}

void ReportFile::Flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
}

void ReportFile::Close() {
    if (file_ == nullptr) return;
    Flush();
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace kro
