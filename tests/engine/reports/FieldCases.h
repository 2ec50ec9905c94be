// Random report fields for checking the field writer against the reference
// formatter: ordinary report values, arbitrary doubles, exact ties and their
// neighbours, markers, and values at the edge of their field's width.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "ReferenceFieldFormat.h"
#include "reports/ReportFields.h"

namespace kro::test {

struct FieldCase {
    char kind = 'F'; // 'F', 'E' or 'I'
    double value = 0.0;
    long long integer = 0;
    int width = 0;
    int decimals = 0;

    std::string Describe() const {
        char text[96];
        if (kind == 'I') {
            std::snprintf(text, sizeof text, "I%d of %lld", width, integer);
        } else {
            std::snprintf(text, sizeof text, "%c%d.%d of %.17g", kind, width, decimals, value);
        }
        return text;
    }
};

class FieldCaseGenerator {
public:
    explicit FieldCaseGenerator(std::uint64_t seed) : state_(seed) {}

    FieldCase Next() {
        FieldCase c;
        const int pick = Below(20);
        c.kind = pick < 9 ? 'F' : pick < 18 ? 'E' : 'I';
        if (c.kind == 'I') {
            c.integer = NextInteger();
            c.width = Below(23);
            return c;
        }
        ChooseLayout(c);
        c.value = NextValue(c);
        return c;
    }

private:
    // SplitMix64: cheap enough that the formatters dominate the run.
    std::uint64_t Bits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return static_cast<int>(Bits() % static_cast<std::uint64_t>(bound)); }
    double Uniform(double low, double high) { return low + (high - low) * static_cast<double>(Bits() >> 11) * 0x1p-53; }
    double Signed(double value) { return Below(2) == 0 ? value : -value; }

    void ChooseLayout(FieldCase& c) {
        // The layouts of the report files first, then any width and precision.
        static constexpr int Fixed[][2] = {{11, 3}, {10, 2}, {13, 2}, {5, 0}, {8, 2}, {6, 1}, {12, 4}, {7, 3}};
        const int roll = Below(100);
        if (c.kind == 'E' && roll < 50) {
            c.width = 15;
            c.decimals = 7;
        } else if (c.kind == 'F' && roll < 50) {
            const auto& layout = Fixed[Below(8)];
            c.width = layout[0];
            c.decimals = layout[1];
        } else if (roll < 99) {
            c.width = Below(26);
            c.decimals = Below(c.kind == 'E' ? 21 : 15);
        } else {
            c.width = Below(90);
            c.decimals = Below(61);
        }
    }

    double NextValue(const FieldCase& c) {
        switch (Below(9)) {
        case 0: // a flow or statistic stored as a float
            return Signed(static_cast<double>(static_cast<float>(std::pow(10.0, Uniform(-8.0, 8.0)))));
        case 1: { // any bit pattern: subnormals, huge values, infinities, NaN
            const std::uint64_t bits = Bits();
            double value = 0.0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 2: return Signed(std::pow(10.0, Uniform(-30.0, 30.0)));
        case 3: return Tie();
        case 4: return std::nextafter(Tie(), Below(2) == 0 ? -DBL_MAX : DBL_MAX);
        case 5: { // a whole number ending in 5, times a power of ten
            const double digits = static_cast<double>(Bits() % 100000000) * 10.0 + 5.0;
            return Signed(digits * std::pow(10.0, Below(8)));
        }
        case 6: return Marker();
        case 7: return Signed(static_cast<double>(Bits() % 2000000000));
        default: { // just below where the field's digits carry or overflow
            const int exponent = Below(std::max(c.width - c.decimals, 1) + 1) - 1;
            const double edge = std::pow(10.0, exponent) - 0.5 * std::pow(10.0, -c.decimals);
            return Signed(std::nextafter(edge, Below(2) == 0 ? 0.0 : DBL_MAX));
        }
        }
    }

    // j / 2^m with j odd: m decimals ending in 5, a tie at m - 1 decimals.
    double Tie() {
        const double j = static_cast<double>((Bits() % (1u << 24)) | 1u);
        return Signed(std::ldexp(j, -(1 + Below(20))));
    }

    double Marker() {
        static const double markers[] = {999999.0,
                                         -999999.0,
                                         0.0,
                                         -0.0,
                                         1e60,
                                         std::nextafter(1e60, 0.0),
                                         1e300,
                                         DBL_MAX,
                                         DBL_MIN,
                                         std::numeric_limits<double>::denorm_min(),
                                         1e-300,
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN(),
                                         0.5,
                                         9.9995,
                                         99.995,
                                         0.05,
                                         static_cast<double>(999999.0f),
                                         static_cast<double>(0.1f),
                                         1e22,
                                         1e23};
        return Signed(markers[Below(static_cast<int>(std::size(markers)))]);
    }

    long long NextInteger() {
        switch (Below(4)) {
        case 0: return static_cast<long long>(Bits());
        case 1: return std::numeric_limits<long long>::min() + Below(3);
        default: return static_cast<long long>(Bits() % 2000001) - 1000000;
        }
    }

    std::uint64_t state_;
};

// The field as the writer and as the reference formatter give it.
inline std::string WrittenField(const FieldCase& c) {
    switch (c.kind) {
    case 'I': return FormatI(c.integer, c.width);
    case 'E': return FormatE(c.value, c.width, c.decimals);
    default: return FormatF(c.value, c.width, c.decimals);
    }
}

// The field appended to a line being built, as the report writers do.
inline void AppendField(ReportLine& line, const FieldCase& c) {
    switch (c.kind) {
    case 'I': line.I(c.integer, c.width); break;
    case 'E': line.E(c.value, c.width, c.decimals); break;
    default: line.F(c.value, c.width, c.decimals); break;
    }
}

inline std::string ReferenceField(const FieldCase& c) {
    switch (c.kind) {
    case 'I': return reference::FormatI(c.integer, c.width);
    case 'E': return reference::FormatE(c.value, c.width, c.decimals);
    default: return reference::FormatF(c.value, c.width, c.decimals);
    }
}

} // namespace kro::test
