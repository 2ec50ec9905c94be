// Fixed-width report fields. Every report file is built from lines of
// right-justified fields (integers, fixed and exponent reals, logicals, texts)
// ended by CR LF; the application parses them by column, so widths are exact.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/FieldWords.h"

namespace kro {

// Builds one report line field by field. Methods append and return *this.
// Every field is written straight into the line's own buffer, which grows
// once to the longest line and is reused after Clear().
class ReportLine {
public:
    // Iw. Magnitudes below 10^8 (every count, day and year) are written here.
    [[gnu::always_inline]] ReportLine& I(long long value, int width) {
        const long long limit = static_cast<long long>(fieldwords::EightDigitLimit);
        if (value > -limit && value < limit && width >= 1) {
            const bool negative = value < 0;
            fieldwords::WriteIntegerWord(Field(width), width, static_cast<std::uint32_t>(negative ? -value : value),
                                         negative);
            return *this;
        }
        return IntegerOfAnyValue(value, width);
    }
    // Fw.d. The usual fields (below 10^8 units with one to seven decimals in
    // ten or more columns: flows, printed probabilities) are written here,
    // where a constant layout folds; values within a hair of half a unit,
    // and every other value, take the general route.
    [[gnu::always_inline]] ReportLine& F(double value, int width, int decimals) {
        if (decimals >= 1 && decimals <= 7 && width >= 10) {
            const double scaled = (value < 0.0 ? -value : value) * DecimalScales[decimals];
            if (scaled < static_cast<double>(fieldwords::EightDigitLimit)) { // false for not-a-number
                // Below 2^27 the product is within 2^-27 of the exact one and
                // adding a half is exact, so away from the halves the rounded
                // units are the exact value's, rounded half away from zero.
                const double raised = scaled + 0.5;
                const auto units = static_cast<std::uint32_t>(raised);
                const double fraction = raised - static_cast<double>(units);
                if (fraction > HalfMargin && fraction < 1.0 - HalfMargin && units < fieldwords::EightDigitLimit &&
                    (units != 0 || value >= 0.0)) { // a negative value rounded to zero: the general route
                    fieldwords::WriteFixedWord(Field(width), width, units, decimals, value < 0.0);
                    return *this;
                }
            }
        }
        return FixedOfAnyValue(value, width, decimals);
    }
    // Fw.d of units / 10^decimals for a count of units known exactly (such as
    // a probability counted in thousandths): the text F gives for that value,
    // without working it out from a double.
    [[gnu::always_inline]] ReportLine& FixedUnits(std::uint32_t units, int width, int decimals) {
        if (decimals >= 1 && decimals <= 7 && width >= 10 && units < fieldwords::EightDigitLimit) {
            fieldwords::WriteFixedWord(Field(width), width, units, decimals, false);
            return *this;
        }
        return F(static_cast<double>(units) / std::pow(10.0, decimals), width, decimals);
    }
    ReportLine& E(double value, int width, int decimals); // Ew.d
    ReportLine& L(bool value, int width); // Lw
    ReportLine& A(std::string_view text, int width); // Aw: right-justified or cut
    ReportLine& A(std::string_view text); // A: full stored length
    ReportLine& X(int blanks); // nX / TRn
    ReportLine& Centred(std::string_view text, int width); // centred in width columns

    // The line so far; a gap at its end is not part of it.
    std::string_view Text() const { return {buffer_.data(), size_}; }
    void Clear() {
        size_ = 0;
        pendingBlanks_ = 0;
    }

private:
    static constexpr double DecimalScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    // How near half a unit a scaled value may come and still be rounded here:
    // far above the product's error.
    static constexpr double HalfMargin = 0x1p-20;

    // Blanks are laid down in whole blocks; a line keeps this much room past its end.
    static constexpr std::size_t BlankBlock = 32;
    static constexpr char Blanks[BlankBlock + 1] = "                                ";

    // The next width columns, blank, after any pending gap. Inline: every
    // field of every report line starts here.
    char* Field(int width) {
        const std::size_t start = size_ + static_cast<std::size_t>(pendingBlanks_);
        const std::size_t end = start + static_cast<std::size_t>(width > 0 ? width : 0);
        if (buffer_.size() < end + BlankBlock) [[unlikely]]
            Grow(end + BlankBlock);
        // A gap becomes blanks only when something follows it on the line.
        char* const blanks = buffer_.data() + size_;
        if (end - size_ <= BlankBlock) {
            std::memcpy(blanks, Blanks, BlankBlock);
        } else {
            FillLongBlanks(blanks, end - size_);
        }
        size_ = end;
        pendingBlanks_ = 0;
        return buffer_.data() + start;
    }
    void Grow(std::size_t room);
    static void FillLongBlanks(char* at, std::size_t count);
    // Iw of every other value.
    [[gnu::noinline]] ReportLine& IntegerOfAnyValue(long long value, int width);
    // Fw.d of every other value: other layouts, fractions of a unit, huge values, markers.
    [[gnu::noinline]] ReportLine& FixedOfAnyValue(double value, int width, int decimals);

    std::vector<char> buffer_; // its size is the room; Text() is the first size_ characters
    std::size_t size_ = 0;
    int pendingBlanks_ = 0;
};

// Field formatters, usable on their own (messages are built with them too).
std::string FormatI(long long value, int width);
std::string FormatF(double value, int width, int decimals);
std::string FormatE(double value, int width, int decimals);

// The text without its trailing blanks (settings hold blank-padded texts).
std::string_view TrimTrailingBlanks(std::string_view text);

// A report file being written: lines end with CR LF. The file is created anew;
// trailing blanks of the path are not part of the name. Lines are gathered in
// a buffer and written in large blocks.
class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void WriteLine(std::string_view text);
    void WriteLine(const ReportLine& line) { WriteLine(line.Text()); }
    void WriteEmptyLine() { WriteLine(std::string_view{}); }
    void Close();

private:
    static constexpr std::size_t BufferSize = 1 << 16;
    void Flush();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace kro
