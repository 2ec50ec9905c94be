// The quick decimal reader must give exactly what from_chars gives for every
// text it accepts, and leave the rest to from_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "run/PlainDecimal.h"

namespace kro {
namespace {

struct Reading {
    bool quick;
    float value;
};

Reading Quick(const std::string& text) {
    float value = 0.0f;
    const bool read = ParsePlainDecimal(text.data(), text.data() + text.size(), value);
    return {read, value};
}

TEST(PlainDecimal, ReadsTheFlowFileNotationsAndRefusesTheRest) {
    const struct {
        const char* text;
        bool quick;
        float value;
    } cases[] = {
        {"740", true, 740.0f},
        {"7.400000000E+2", true, 740.0f},
        {"-0.5", true, -0.5f},
        {"999999", true, 999999.0f},
        {"0.0074", true, 0.0074f},
        {"1.", true, 1.0f},
        {".5", true, 0.5f},
        {"1e-3", true, 0.001f},
        {"16777216", true, 16777216.0f},
        {"16777217", false, 0.0f},
        {"1.50000000000000000", true, 1.5f},
        {"16777216000", true, 16777216000.0f},
        {"12345678901234567890", false, 0.0f},
        {"1e11", false, 0.0f},
        {"1e", false, 0.0f},
        {"e5", false, 0.0f},
        {".", false, 0.0f},
        {"-", false, 0.0f},
        {"1..2", false, 0.0f},
        {"nan", false, 0.0f},
        {"0x10", false, 0.0f},
    };
    for (const auto& c : cases) {
        const Reading r = Quick(c.text);
        EXPECT_EQ(r.quick, c.quick) << c.text;
        if (c.quick) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
}

// Random decimals in the shapes numbers take (signs, leading and trailing
// zeros, points, exponents); every one read quickly must match bit for bit.
TEST(PlainDecimal, EqualsFromCharsOnRandomDecimals) {
    std::mt19937_64 random(99);
    int quick = 0;
    for (int i = 0; i < 1000000; ++i) {
        std::string text;
        if (random() % 4 == 0) text += '-';
        const int whole = static_cast<int>(random() % 9);
        for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        if (random() % 3 != 0) {
            text += '.';
            const int fraction = static_cast<int>(random() % 12);
            for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        }
        if (random() % 3 == 0) {
            text += random() % 2 == 0 ? 'E' : 'e';
            if (random() % 2 == 0) text += random() % 2 == 0 ? '+' : '-';
            text += std::to_string(random() % 14);
        }
        const Reading r = Quick(text);
        if (!r.quick) continue;
        ++quick;
        float expected = 0.0f;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_TRUE(parsed.ec == std::errc{} && parsed.ptr == text.data() + text.size()) << text;
        std::uint32_t got = 0;
        std::uint32_t want = 0;
        std::memcpy(&got, &r.value, sizeof got);
        std::memcpy(&want, &expected, sizeof want);
        ASSERT_EQ(got, want) << text;
    }
    EXPECT_GT(quick, 300000); // the shapes mostly fit the quick route
}

// The daily flow file's own shape, "d.dddddddddE+x", is read a word at a time:
// random digits with runs of trailing zeros, exponents on both sides of the
// quick range, and characters that only look like digits.
TEST(PlainDecimal, TheFlowFileShapeEqualsFromChars) {
    std::mt19937_64 random(7);
    int quick = 0;
    for (int i = 0; i < 1000000; ++i) {
        char digits[11];
        const int nonZero = static_cast<int>(random() % 11); // digits after these are zeros
        for (int k = 0; k < 10; ++k) digits[k] = static_cast<char>('0' + (k < nonZero ? random() % 10 : 0));
        std::string text = random() % 4 == 0 ? "-" : "";
        text += digits[0];
        text += '.';
        text.append(digits + 1, 9);
        if (random() % 50 == 0) text[2 + random() % 9] = static_cast<char>(random() % 2 == 0 ? '/' : ':');
        text += random() % 8 == 0 ? 'e' : 'E';
        const int exponent = static_cast<int>(random() % 41) - 20;
        text += exponent < 0 ? '-' : '+';
        text += std::to_string(exponent < 0 ? -exponent : exponent);
        if (random() % 8 == 0) text.insert(text.size() - 1, "0");
        const Reading r = Quick(text);
        float expected = 0.0f;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool number = parsed.ec == std::errc{} && parsed.ptr == text.data() + text.size();
        if (!r.quick) continue;
        ++quick;
        ASSERT_TRUE(number) << text;
        std::uint32_t got = 0;
        std::uint32_t want = 0;
        std::memcpy(&got, &r.value, sizeof got);
        std::memcpy(&want, &expected, sizeof want);
        ASSERT_EQ(got, want) << text;
    }
    EXPECT_GT(quick, 300000);
}

} // namespace
} // namespace kro
