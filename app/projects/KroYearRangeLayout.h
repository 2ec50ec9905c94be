// Arithmetic of the two year-range controls, kept apart from the widgets so
// that it can be checked without a screen: where the strips and the splitters
// go for given years and width, which years a drag chose, and the captions.
// Widths are pixels; rounding is to the nearest integer, ties to even.
#pragma once

#include <QString>
#include <optional>

// A range of years chosen inside the years of the data: unused years at
// either end are strips at the left and right of a bar W pixels wide.
struct KroDateRangeLayout {
    int LeftStripWidth = 0;
    int RightStripWidth = 0;
};

// The strip widths for the years, or none when the control is not laid out
// (YearStart not below YearEnd, or the unused years leave no range).
std::optional<KroDateRangeLayout> KroLayOutDateRange(int yearStart, int yearEnd, int unusedYearsAtStart,
                                                     int unusedYearsAtEnd, int width);
// The unused years that a strip dragged to stripWidth pixels stands for.
int KroUnusedYearsForStrip(int stripWidth, int width, int yearStart, int yearEnd);
// The caption of the chosen range: "1950-1990".
QString KroDateRangeCaption(int yearStart, int yearEnd, int unusedYearsAtStart, int unusedYearsAtEnd);

// The years of the data split at an impact year: a pre-impact part at the
// left, the splitter, and a post-impact part at the right.
struct KroImpactCaptions {
    QString PreImpact; // "1900-1949"
    QString PostImpact; // "1950-2004"
    QString Hint; // "1900-(1950)-2004"
};

// The pre-impact part's width, or none when the impact year is not strictly
// inside the data's years (the splitter then stays where it is).
std::optional<int> KroImpactPreWidth(int dataFirstYear, int dataLastYear, int impactYear, int width);
// The impact year that a splitter dragged to splitterLeft pixels stands for.
int KroImpactYearForSplitter(int splitterLeft, int width, int dataFirstYear, int dataLastYear);
KroImpactCaptions KroImpactPanelCaptions(int dataFirstYear, int dataLastYear, int impactYear);

// Where a bar goes in a row: its left edge and width.
struct KroBarSpan {
    int Left = 0;
    int Width = 0;
    bool operator==(const KroBarSpan&) const = default;
};
// The pre- and post-impact period bars under an impact bar of the same width:
// each over its period's share of the whole record, the pre-impact bar left
// of the impact splitter (splitterWidth pixels) and the post-impact bar right
// of it. An impact year at or beyond an end of the data leaves that period
// no width.
struct KroPeriodBarSpans {
    KroBarSpan PreImpact;
    KroBarSpan PostImpact;
};
KroPeriodBarSpans KroLayOutPeriodBars(int dataFirstYear, int dataLastYear, int impactYear, int width,
                                      int splitterWidth);
