#include "efc/FlowDuration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

#include "run/ValidValues.h"
#include "stats/WaterYearDays.h"

namespace kro {
namespace {

// An integer read from the first `width` characters of an entry, blanks
// ignored; 0 when they hold no number.
int ReadYearField(std::string_view entry, std::size_t width) {
    entry = entry.substr(0, std::min(width, entry.size()));
    int value = 0;
    int sign = 1;
    bool digits = false;
    for (char ch : entry) {
        if (ch == ' ') continue;
        if ((ch == '-' || ch == '+') && !digits) {
            sign = ch == '-' ? -1 : 1;
        } else if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            digits = true;
        } else {
            return 0;
        }
    }
    return sign * value;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Years of the period (0 pre-impact, 1 post-impact) that feed its curves, in order.
std::vector<int> PeriodPositions(const RunContext& context, const FlowDurationCurves& curves, int period) {
    std::vector<int> positions;
    const int preEnd = context.settings.PreImpactEndYear;
    for (int k = 1; k <= context.record.YearCount; ++k) {
        const int label = context.record.YearLabels[k];
        const int periodOfYear = (k > preEnd || label > SecondRecordYearOffset) ? 1 : 0;
        if (periodOfYear != period || curves.Excluded[period].Contains(label)) continue;
        positions.push_back(k);
    }
    return positions;
}

void AddDay(PeriodCurves& curves, float flow, int series, float missing) {
    if (IsValid(flow, missing) && flow >= 0.0f) {
        curves[0].push_back(flow);
        curves[series].push_back(flow);
    }
}

} // namespace

// The bits of a float that is not negative order as its value does, so three counting
// passes over 11-bit digits of the inverted bits replace a comparison sort
// of tens of thousands of days. Equal flows have equal bits, so the order
// is the comparison sort's, except for a negative zero (equal to zero but
// with other bits): a series holding one takes the comparison sort.
void SortFlowsDescending(std::vector<float>& flows, std::vector<float>& scratch) {
    constexpr int DigitBits = 11;
    constexpr std::uint32_t DigitMask = (1u << DigitBits) - 1;
    const std::size_t count = flows.size();
    std::array<std::array<std::uint32_t, DigitMask + 1>, 3> counts{};
    bool negativeZero = false;
    for (float flow : flows) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(flow);
        negativeZero |= (bits >> 31) != 0;
        const std::uint32_t key = ~bits;
        ++counts[0][key & DigitMask];
        ++counts[1][(key >> DigitBits) & DigitMask];
        ++counts[2][key >> (2 * DigitBits)];
    }
    if (negativeZero || count < 64) {
        std::sort(flows.begin(), flows.end(), std::greater<float>());
        return;
    }
    scratch.resize(count);
    std::vector<float>* from = &flows;
    std::vector<float>* to = &scratch;
    for (int digit = 0; digit < 3; ++digit) {
        auto& slots = counts[static_cast<std::size_t>(digit)];
        const int shift = digit * DigitBits;
        std::uint32_t next = 0;
        for (std::uint32_t& slot : slots) next += std::exchange(slot, next);
        for (float flow : *from) {
            const std::uint32_t key = ~std::bit_cast<std::uint32_t>(flow);
            (*to)[slots[(key >> shift) & DigitMask]++] = flow;
        }
        std::swap(from, to);
    }
    if (from != &flows) flows.swap(scratch);
}

namespace {

void BuildPeriodCurves(const RunContext& context, const std::vector<int>& positions, PeriodCurves& curves) {
    const RunSettings& s = context.settings;
    const float missing = s.MissingFlowValue;
    const int firstMonth = MonthOfWaterDay(1, s.WaterYearBeginDay);
    std::array<int, DaysPerYear + 1> seriesOfWaterDay{};
    for (int w = 1; w <= DaysPerYear; ++w) {
        seriesOfWaterDay[w] = (MonthOfWaterDay(w, s.WaterYearBeginDay) - firstMonth + 12) % 12 + 1;
    }
    const bool wholeYear = s.WindowLength == DaysPerYear;
    const int begin = wholeYear ? 1 : static_cast<int>(s.AnalysisLimitBeginWaterDay);
    const int end = wholeYear ? DaysPerYear : static_cast<int>(s.AnalysisLimitEndWaterDay);
    const auto& flows = context.record.DailyFlows;
    // Room for every day at once: growing would copy the series and touch new pages each time.
    curves[0].reserve(positions.size() * DaysPerYear);
    for (int m = 1; m <= 12; ++m) curves[static_cast<std::size_t>(m)].reserve(positions.size() * 31);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (int w = std::max(begin, 1); w <= end; ++w) {
            std::size_t yearIndex = i;
            int day = w;
            if (w > DaysPerYear) { // runs into the next year of the series
                yearIndex = i + 1;
                day = w - DaysPerYear;
                if (yearIndex >= positions.size() || day > DaysPerYear) break;
            }
            const int slot = (positions[yearIndex] - 1) * DaysPerYear + day;
            AddDay(curves, flows[slot], seriesOfWaterDay[day], missing);
        }
    }
    std::vector<float> scratch;
    for (auto& series : curves) SortFlowsDescending(series, scratch);
}

} // namespace

bool ExcludedYears::Contains(int label) const { return std::find(Labels.begin(), Labels.end(), label) != Labels.end(); }

ExcludedYears ParseExcludedYears(std::string_view text) {
    ExcludedYears result;
    if (IsBlank(text)) return result;
    std::size_t start = 0;
    while (static_cast<int>(result.Labels.size()) < MaxExcludedYears) {
        const std::size_t comma = text.find(',', start);
        const bool last = comma == std::string_view::npos;
        const std::string_view entry = text.substr(start, last ? std::string_view::npos : comma - start);
        const int year = ReadYearField(entry, last ? 4 : 5);
        if (year == 0) break;
        result.Labels.push_back(year);
        if (last) break;
        start = comma + 1;
    }
    return result;
}

void ComputeFlowDurationCurves(const RunContext& context, FlowDurationCurves& curves) {
    curves.Excluded[0] = ParseExcludedYears(context.settings.PreExcludedYears);
    curves.Excluded[1] = ParseExcludedYears(context.settings.PostExcludedYears);
    curves.TwoFileRun = false;
    for (int k = 1; k <= context.record.YearCount; ++k) {
        if (context.record.YearLabels[k] > SecondRecordYearOffset) curves.TwoFileRun = true;
    }
    for (int period = 0; period < 2; ++period) {
        for (auto& series : curves.Periods[period]) series.clear();
        BuildPeriodCurves(context, PeriodPositions(context, curves, period), curves.Periods[period]);
    }
}

} // namespace kro
