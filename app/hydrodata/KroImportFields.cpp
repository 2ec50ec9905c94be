// Field splitting and number reading of the import.
#include "hydrodata/KroImportFields.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t MaxGaugeIdLength = 64;

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view StripQuotes(std::string_view part) {
    while (part.size() >= 2 &&
           ((part.front() == '"' && part.back() == '"') || (part.front() == '\'' && part.back() == '\''))) {
        part = TrimImportText(part.substr(1, part.size() - 2));
    }
    return part;
}

std::string_view TrimBlanksOnly(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Digits with at most one point between digits, fifteen digits at most: the
// digits as a whole number are exact in a double, as is the power of ten they
// are divided by, and a division rounds correctly, so the value is the one
// from_chars gives. Anything else is left to from_chars.
bool ParseShortDecimal(std::string_view text, double& value) {
    static constexpr double PowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const std::size_t negative = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t size = text.size();
    if (size <= negative || size - negative > 16) return false;
    std::uint64_t digits = 0;
    std::size_t point = 0; // position of the point, 0 when none
    for (std::size_t i = negative; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' && point == 0 && i > negative && i + 1 < size) {
            point = i;
        } else {
            return false;
        }
    }
    const std::size_t decimals = point == 0 ? 0 : size - point - 1;
    if (size - negative - (point == 0 ? 0 : 1) > 15) return false;
    const double magnitude = static_cast<double>(digits) / PowersOfTen[decimals];
    value = negative != 0 ? -magnitude : magnitude;
    return true;
}

bool ParseDouble(std::string_view text, double& value) {
    if (ParseShortDecimal(text, value)) return true;
    if (text.empty()) return false;
    std::size_t at = 0;
    if (text[0] == '+') {
        at = 1; // from_chars takes no plus sign
        if (text.size() > 1 && text[1] == '-') return false;
    }
    const std::size_t digitsAt = at + (text.size() > at && text[at] == '-' ? 1 : 0);
    // Only digits or a point may follow the sign: refuses "inf", "nan" and hexadecimal.
    if (digitsAt >= text.size()) return false;
    const char first = text[digitsAt];
    if (!((first >= '0' && first <= '9') || first == '.')) return false;
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string_view TrimImportText(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    if (text.substr(0, prefix.size()) == prefix) return true; // as written, the usual case
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (text[i] != prefix[i] && UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
    return true;
}

char DelimiterCharacter(TKroColumnDelimiter delimiter) {
    switch (delimiter) {
    case TKroColumnDelimiter::Tab: return '\t';
    case TKroColumnDelimiter::Comma: return ',';
    case TKroColumnDelimiter::Semicolon: return ';';
    case TKroColumnDelimiter::Blank: break;
    }
    return ' ';
}

void SplitImportFields(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    line = TrimImportText(line);
    if (line.empty()) return;
    std::size_t from = 0;
    for (;;) {
        const std::size_t cut = line.find(separator, from);
        const std::string_view part =
            line.substr(from, cut == std::string_view::npos ? line.size() - from : cut - from);
        if (cut == std::string_view::npos) {
            const std::string_view last = StripQuotes(TrimImportText(part));
            if (!last.empty()) fields.push_back(last);
            return;
        }
        fields.push_back(StripQuotes(TrimImportText(part)));
        from = cut + 1;
        if (separator == ' ')
            while (from < line.size() && line[from] == ' ') ++from;
    }
}

// Calls found(i) for every tab of text, in order. Eight characters are looked
// at together: a tab is a zero byte of the word XOR eight tabs, and zero bytes
// are marked exactly (no borrow between bytes). The bytes past the end of the
// text are zeros, which are no tabs.
template <typename Found>
void ForEachTab(std::string_view text, Found found) {
    static_assert(std::endian::native == std::endian::little, "the first character is the low byte");
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    for (std::size_t base = 0; base < text.size(); base += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + base, std::min<std::size_t>(8, text.size() - base));
        const std::uint64_t x = word ^ 0x0909090909090909ULL;
        std::uint64_t tabs = ~(((x & low7) + low7) | x | low7);
        for (; tabs != 0; tabs &= tabs - 1) found(base + static_cast<std::size_t>(std::countr_zero(tabs)) / 8);
    }
}

void SplitRdbFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t from = 0;
    ForEachTab(line, [&](std::size_t cut) {
        fields.push_back(TrimBlanksOnly(std::string_view(line.data() + from, cut - from)));
        from = cut + 1;
    });
    std::string_view last(line.data() + from, line.size() - from);
    // a CR left at the end of a line (mixed line ends) is not part of the last field
    while (!last.empty() && (last.back() == '\r' || last.back() == '\n')) last.remove_suffix(1);
    fields.push_back(TrimBlanksOnly(last));
}

ImportNumberReader::ImportNumberReader() : acceptDecimalComma_(QLocale().decimalPoint() == QStringLiteral(",")) {}

bool ImportNumberReader::Read(std::string_view text, double& value) const {
    if (ParseDouble(text, value)) return true;
    if (!acceptDecimalComma_ || text.find(',') == std::string_view::npos || text.find('.') != std::string_view::npos)
        return false;
    std::array<char, 64> copy{};
    if (text.size() >= copy.size()) return false;
    std::size_t commas = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        copy[i] = text[i] == ',' ? (++commas, '.') : text[i];
    }
    if (commas != 1) return false;
    return ParseDouble(std::string_view(copy.data(), text.size()), value);
}

bool ReadImportInteger(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && begin != ptr;
}

bool IsValidGaugeId(std::string_view gauge) {
    if (gauge.empty() || gauge.size() > MaxGaugeIdLength) return false;
    for (const char c : gauge) {
        const bool allowed =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

QString ImportLineText(std::string_view line) {
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}
