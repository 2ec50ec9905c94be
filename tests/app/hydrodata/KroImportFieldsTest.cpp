// Reading flow values of import lines.
#include "hydrodata/KroImportFields.h"

#include <gtest/gtest.h>
#include <cctype>
#include <charconv>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// from_chars as the reference: the value and whether the text is one number.
bool ReferenceNumber(const std::string& text, double& value) {
    if (text.starts_with("+-")) return false; // one sign only
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.' || *begin == '-'))
        return false;
    if (*begin == '-' && (begin + 1 == end || !(std::isdigit(static_cast<unsigned char>(begin[1])) || begin[1] == '.')))
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end;
}

TEST(ImportFields, FlowValuesEqualFromChars) {
    std::mt19937_64 random(20261214);
    const std::string characters = "0123456789.-+e";
    const ImportNumberReader numbers(false);
    for (int n = 0; n < 1000000; ++n) {
        std::string text;
        if (n % 2 == 0) { // a plain decimal, up to 18 digits, with or without sign and point
            const int digits = 1 + static_cast<int>(random() % 18);
            if (random() % 8 == 0) text += '-';
            for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
            if (random() % 4 != 0) text.insert(text.size() - random() % (digits + 1), ".");
        } else { // anything of those characters
            const int length = static_cast<int>(random() % 12);
            for (int k = 0; k < length; ++k) text += characters[random() % characters.size()];
        }
        double value = 0.0, reference = 0.0;
        const bool read = numbers.Read(text, value);
        ASSERT_EQ(read, ReferenceNumber(text, reference)) << text;
        if (read) {
            ASSERT_EQ(std::memcmp(&value, &reference, sizeof value), 0) << text; // -0.0 included
        }
    }
    double value = 0.0;
    for (const char* refused : {"", "-", ".", "+-1", "1.2.3", "inf", "nan", "0x1p3", "1,5"})
        EXPECT_FALSE(numbers.Read(refused, value)) << refused;
    for (const auto& [text, expected] : {std::pair{"0.1", 0.1},
                                         {"-0", -0.0},
                                         {".5", 0.5},
                                         {"5.", 5.0},
                                         {"123456789012345", 123456789012345.0},
                                         {"+2.5", 2.5},
                                         {"1e3", 1000.0}}) {
        ASSERT_TRUE(numbers.Read(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

// Cuts a line at every tab, one character at a time, trimming as the reader does.
std::vector<std::string_view> ReferenceRdbFields(std::string_view line) {
    const auto trimmed = [](std::string_view part) {
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        return part;
    };
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\t') continue;
        fields.push_back(trimmed(line.substr(from, i - from)));
        from = i + 1;
    }
    std::string_view last = line.substr(from);
    while (!last.empty() && (last.back() == '\r' || last.back() == '\n')) last.remove_suffix(1);
    fields.push_back(trimmed(last));
    return fields;
}

// Tabs are found eight characters at a time: characters next to a tab's code,
// with the high bit set, and tabs at every place of a word and past it.
TEST(ImportFields, RdbFieldsAreCutAtEveryTabWhereverItFalls) {
    std::mt19937_64 random(20261214);
    const char characters[] = {'\t', '\t', 'a', ' ', '\r', '\n', '\x08', '\x0A', '\x89', '\x19', '\0', '\xFF'};
    std::vector<std::string_view> fields;
    for (int n = 0; n < 100000; ++n) {
        std::string line(random() % 40, ' ');
        for (char& c : line) c = characters[random() % sizeof characters];
        SplitRdbFields(line, fields);
        ASSERT_EQ(fields, ReferenceRdbFields(line)) << n;
    }
}

} // namespace
