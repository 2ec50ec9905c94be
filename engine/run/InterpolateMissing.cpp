// Fills missing days. Days at a year edge without a consecutive neighbour
// year take the nearest valid value inside the record; interior gaps are
// filled linearly between the days around them. Fills never read outside
// days 1..DayCount: a gap that no valid day bounds stays missing.
#include "reports/ReportFields.h"
#include "run/RecordPreparation.h"
#include "run/ValidValues.h"

namespace kro {

namespace {

constexpr int InterpolatedDaysReported = 30; // per-year count from which a message is added

class GapFiller {
public:
    explicit GapFiller(RunContext& context) : record_(context.record), missing_(context.settings.MissingFlowValue) {}

    float& Flow(int day) { return record_.DailyFlows[static_cast<std::size_t>(day)]; }
    bool IsMissing(int day) { return Flow(day) == missing_; }
    bool IsNoDay(int day) { return Flow(day) == NoDayValue; }
    bool IsValidDay(int day) { return IsValid(Flow(day), missing_); }

    void Fill(int day, float value) {
        Flow(day) = value;
        record_.Interpolated[static_cast<std::size_t>(day)] = true;
    }

    // Every day from start towards the first valid day in direction (+1 or -1)
    // takes that day's value; day slots the year lacks keep their marker.
    void FillEdge(int start, int direction) {
        int source = start;
        while (source >= 1 && source <= record_.DayCount && !IsValidDay(source)) source += direction;
        if (source < 1 || source > record_.DayCount) return;
        for (int day = start; day != source; day += direction)
            if (!IsNoDay(day)) Fill(day, Flow(source));
    }

    // The gap starting at day i: a mean for a single day, else a straight line
    // from the anchor before the gap to the first valid day after it.
    void FillGap(int i) {
        const bool afterNoDay = IsNoDay(i - 1);
        const int anchor = afterNoDay ? i - 2 : i - 1;
        const int offset = afterNoDay ? 1 : 0;
        if (anchor < 1 || !IsValidDay(anchor)) return;
        const float a = Flow(anchor);
        if (IsValidDay(i + 1)) {
            Fill(i, (a + Flow(i + 1)) * 0.5f);
            return;
        }
        int j = i + 2;
        while (j <= record_.DayCount && !IsValidDay(j)) ++j;
        if (j > record_.DayCount) return;
        const float b = Flow(j);
        const float span = static_cast<float>(j - i - offset + 1);
        for (int m = i; m < j; ++m)
            if (!IsNoDay(m)) Fill(m, a + (b - a) * static_cast<float>(m - i - offset + 1) / span);
    }

    DailyRecord& record_;
    const float missing_;
};

int Label(const DailyRecord& record, int position) { return record.YearLabels[static_cast<std::size_t>(position)]; }

} // namespace

void InterpolateMissing(RunContext& context) {
    DailyRecord& record = context.record;
    record.Interpolated.fill(false);
    GapFiller filler(context);

    // Year edges: a year without a consecutive neighbour fills its edge days from inside.
    for (int k = 1; k <= record.YearCount; ++k) {
        const int firstDay = (k - 1) * DaysPerYear + 1;
        const int lastDay = k * DaysPerYear;
        const bool startsAfterGap = k == 1 || Label(record, k - 1) != Label(record, k) - 1;
        const bool endsBeforeGap = k == record.YearCount || Label(record, k + 1) != Label(record, k) + 1;
        if (startsAfterGap && filler.IsMissing(firstDay)) filler.FillEdge(firstDay, +1);
        if (endsBeforeGap && filler.IsMissing(lastDay)) filler.FillEdge(lastDay, -1);
    }

    // Interior gaps, the day index running on across year ends.
    for (int i = 2; i <= record.DayCount - 1; ++i)
        if (filler.IsMissing(i)) filler.FillGap(i);

    for (int k = 1; k <= record.YearCount; ++k) {
        int filled = 0;
        for (int d = 1; d <= DaysPerYear; ++d)
            if (record.Interpolated[static_cast<std::size_t>((k - 1) * DaysPerYear + d)]) ++filled;
        if (filled >= InterpolatedDaysReported) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about " " + std::string.
            std::string text(1, ' ');
            text.append(FormatI(filled, 5)).append(" daily values have been interpolated in year ");
            text.append(FormatI(Label(record, k), 5));
            AddMessage(context.messages, text);
        }
    }
}

} // namespace kro
