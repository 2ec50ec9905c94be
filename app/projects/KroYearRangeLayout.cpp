// Strip widths, dragged years and captions of the year-range controls; see
// KroYearRangeLayout.h.
#include "projects/KroYearRangeLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, ties to even (the default rounding mode of the FPU).
int RoundToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

QString Span(int first, int last) { return QString::number(first) + QLatin1Char('-') + QString::number(last); }

} // namespace

std::optional<KroDateRangeLayout> KroLayOutDateRange(int yearStart, int yearEnd, int unusedYearsAtStart,
                                                     int unusedYearsAtEnd, int width) {
    // Refuses to lay out a control whose years span nothing, or whose unused years leave no range.
    if (!(yearStart < yearEnd) || !(yearStart + unusedYearsAtStart < yearEnd + unusedYearsAtEnd)) return std::nullopt;
    const double years = yearEnd - yearStart;
    KroDateRangeLayout layout;
    // Each strip gets one extra pixel, so even zero unused years leaves a one-pixel strip. For
    // example, 1900..2000 with 10 unused years at width 500 gives 50 + 1 = 51.
    layout.LeftStripWidth = RoundToEven(unusedYearsAtStart / years * width) + 1;
    layout.RightStripWidth = RoundToEven(unusedYearsAtEnd / years * width) + 1;
    return layout;
}

int KroUnusedYearsForStrip(int stripWidth, int width, int yearStart, int yearEnd) {
    // A zero or negative width gives 0 rather than dividing by zero.
    if (width <= 0) return 0;
    // The extra strip pixel is not subtracted, and rounding absorbs it. For example, 51 px of 500
    // over 100 years gives 10.2, which rounds to 10.
    return RoundToEven(static_cast<double>(stripWidth) / width * (yearEnd - yearStart));
}

QString KroDateRangeCaption(int yearStart, int yearEnd, int unusedYearsAtStart, int unusedYearsAtEnd) {
    return Span(yearStart + unusedYearsAtStart, yearEnd - unusedYearsAtEnd);
}

std::optional<int> KroImpactPreWidth(int dataFirstYear, int dataLastYear, int impactYear, int width) {
    if (!(dataFirstYear < dataLastYear && dataFirstYear < impactYear && impactYear < dataLastYear)) return std::nullopt;
    // For example, 1900..2004 with impact 1950 at width 208 gives 50 / 104 × 208 = 100.
    return RoundToEven(static_cast<double>(impactYear - dataFirstYear) / (dataLastYear - dataFirstYear) * width);
}

int KroImpactYearForSplitter(int splitterLeft, int width, int dataFirstYear, int dataLastYear) {
    // A zero or negative width gives the data's first year.
    if (width <= 0) return dataFirstYear;
    return dataFirstYear + RoundToEven(static_cast<double>(splitterLeft) / width * (dataLastYear - dataFirstYear));
}

KroImpactCaptions KroImpactPanelCaptions(int dataFirstYear, int dataLastYear, int impactYear) {
    KroImpactCaptions captions;
    captions.PreImpact = Span(dataFirstYear, impactYear - 1);
    captions.PostImpact = Span(impactYear, dataLastYear);
    // The hint puts the impact year in parentheses between the data's first and last years.
    captions.Hint = QString::number(dataFirstYear) + QStringLiteral("-(") + QString::number(impactYear) +
        QStringLiteral(")-") + QString::number(dataLastYear);
    return captions;
}

KroPeriodBarSpans KroLayOutPeriodBars(int dataFirstYear, int dataLastYear, int impactYear, int width,
                                      int splitterWidth) {
    // widest is the width left beside the splitter, and is never negative.
    const int widest = std::max(0, width - splitterWidth);
    // When the impact year is not strictly inside the data, the pre-impact bar is empty if the
    // year is at or before the first year and full otherwise. The clamp also caps the pre-width,
    // which is measured against the full width. For example, width 100 and splitter 4 with a raw
    // 98 gives 96.
    const int split = std::clamp(KroImpactPreWidth(dataFirstYear, dataLastYear, impactYear, width)
                                     .value_or(impactYear <= dataFirstYear ? 0 : widest),
                                 0, widest);
    // The post-impact bar starts right after the splitter and takes the rest, so the two widths
    // always sum to widest.
    return {{0, split}, {split + splitterWidth, widest - split}};
}
