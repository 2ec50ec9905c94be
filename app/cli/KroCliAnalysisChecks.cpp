// The analysis window's checks: days given in pairs, threshold order, day
// ranges against the water year's start, and the years against the data.
#include "cli/KroCliAnalysisChecks.h"

#include "hydrodata/KroDayCalendar.h"
#include "projects/KroRunRules.h"
#include "projects/TKroProject.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace {

// Turns the Latin-1 literals of the period table into QStrings.
QString Latin(const char* text) { return QString::fromLatin1(text); }

// Splits on commas, skipping empty parts and trimming each; a part that is not a number becomes 0,
// so "1980, 1985,,x" gives 1980, 1985 and 0, and that 0 later fails the period check.
QList<int> YearList(const QString& text) {
    QList<int> years;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) years << part.trimmed().toInt();
    return years;
}

// A range of 0 to 0 from DataYearRange is taken to mean that no water year has data.
QString YearsWithData(TKroProject& project, int fileIndex) {
    const auto [first, last] = project.DataYearRange(fileIndex);
    if (first == 0 && last == 0) return QStringLiteral("the data file has no water year with data");
    return QStringLiteral("the data has water years ") + QString::number(first) + QStringLiteral(" to ") +
        QString::number(last);
}

} // namespace

// Returns the first problem found, or an empty string; missing days and threshold order are
// checked before the water-year crossings, so crosses never sees a null day.
QString KroAnalysisSettingsProblem(const KroAnalysisSettings& s, int waterYearBeginDay) {
    if (s.LimitAnalysis && (s.LimitAnalysisStartDay == KroNullDate || s.LimitAnalysisEndDay == KroNullDate))
        return QStringLiteral("Please Limit your analysis with both a Begin and End day");
    // Season 2 counts as given when either of its days is set; with both null it is optional and
    // skipped.
    const bool season2 = s.Season2StartDay != KroNullDate || s.Season2EndDay != KroNullDate;
    if (s.UseTwoSeasons) {
        if (s.Season1StartDay == KroNullDate || s.Season1EndDay == KroNullDate)
            return QStringLiteral("Please define the beginning and end of Season 1");
        if (season2 && (s.Season2StartDay == KroNullDate || s.Season2EndDay == KroNullDate))
            return QStringLiteral("Please define the beginning and end of Season 2");
    }
    if (s.AdvancedCalibrationFlag) {
        // The low threshold's kind comes from HighFlowBelowUnits; both thresholds must be flow
        // rates, or both percentages.
        const bool highIsRate = s.HighFlowExceedsUnits == KroThresholdFlowRate;
        const bool lowIsRate = s.HighFlowBelowUnits == KroThresholdFlowRate;
        if (highIsRate != lowIsRate)
            return QStringLiteral(
                "The high flow threshold and low flow threshold (in the Initial High Flow/Low "
                "Flow Separation box) must be in the same units (flow rate or % of daily flows "
                "for the period).");
        const double high = highIsRate ? s.HighFlowExceedsFlowRate : s.HighFlowExceedsPct;
        const double low = lowIsRate ? s.HighFlowBelowFlowRate : s.HighFlowBelowPct;
        // Written as !(low < high) so that equal thresholds are refused too: high 50 and low 50
        // fail.
        if (!(low < high))
            return highIsRate ? QStringLiteral(
                                    "The high flow upper flow-rate threshold must be greater than the "
                                    "high flow lower flow-rate threshold")
                              : QStringLiteral(
                                    "The high flow threshold must be greater than the low flow threshold "
                                    "(in the Initial High Flow/Low Flow Separation box).");
    }
    // Both days become Julian days, and the range is asked whether it crosses the water year's
    // first day.
    const auto crosses = [&](KroDateTime first, KroDateTime last) {
        return DayRangeCrossesDay(waterYearBeginDay, KroJulianDayOf(first), KroJulianDayOf(last));
    };
    if (s.UseTwoSeasons) {
        if (crosses(s.Season1StartDay, s.Season1EndDay))
            return QStringLiteral("Season 1 must not overlap the Water Year boundary");
        if (season2 && crosses(s.Season2StartDay, s.Season2EndDay))
            return QStringLiteral("Season 2 must not overlap the Water Year boundary");
    }
    if (s.LimitAnalysis && crosses(s.LimitAnalysisStartDay, s.LimitAnalysisEndDay))
        return QStringLiteral("Your shortened year must not overlap the Water Year boundary");
    return {};
}

// Runs the settings checks with the project's water-year begin day first, then the rule for
// two-file projects, then the years of each period, returning the first problem found.
QString KroProjectAnalysisProblem(TKroProject& project, const KroAnalysisSettings& settings, const KroAnalysisYears& y,
                                  const QString& preExcluded, const QString& postExcluded) {
    if (QString problem = KroAnalysisSettingsProblem(settings, project.WaterYearBeginDay()); !problem.isEmpty())
        return problem;
    const bool twoFiles = project.IsTwoFileProject();
    // A project of two data files can only be analysed as two periods.
    if (twoFiles && settings.AnalysisType != KroTwoPeriodAnalysis)
        return QStringLiteral("A project of two data files always compares two periods (--type two)");
    // In a two-file project each period reads its own file; otherwise both read file 1.
    const int preFile = twoFiles ? project.PreImpactHDFFile : 1;
    const int postFile = twoFiles ? project.PostImpactFileIndex() : 1;

    // Bundles a period's years, the data file that must hold them, its messages and the text of
    // its excluded years.
    struct Period {
        const char* name; // in the messages
        int begin, end, file;
        const char* beginMessage;
        const char* endMessage;
        const QString* excluded;
    };
    std::vector<Period> periods;
    if (twoFiles) {
        periods = {{"pre-impact", y.TwoHDFPreImpactBeginYear, y.TwoHDFPreImpactEndYear, preFile,
                    "The begin pre-impact year you chose is not present in the data",
                    "The end pre-impact year you chose is not present in the data", &preExcluded},
                   {"post-impact", y.TwoHDFPostImpactBeginYear, y.TwoHDFPostImpactEndYear, postFile,
                    "The begin post-impact year you chose is not present in the data",
                    "The end post-impact year you chose is not present in the data", &postExcluded}};
    } else if (settings.AnalysisType == KroTwoPeriodAnalysis) {
        periods = {{"pre-impact", y.TwoPeriodBeginYear1, y.TwoPeriodEndYear1, 1,
                    "The begin pre-impact year you chose is not present in the data",
                    "The end pre-impact year you chose is not present in the data", &preExcluded},
                   {"post-impact", y.TwoPeriodBeginYear2, y.TwoPeriodEndYear2, 1,
                    "The begin post-impact year you chose is not present in the data",
                    "The end post-impact year you chose is not present in the data", &postExcluded}};
    } else {
        periods = {{"single", y.SinglePeriodBeginYear, y.SinglePeriodEndYear, 1,
                    "The begin year you chose is not present in the data",
                    "The end year you chose is not present in the data", &preExcluded}};
    }
    // Adds the year asked for and the years that do have data, for example "... (1975; the data
    // has water years 1980 to 2010)".
    const auto noData = [&](const char* message, int year, int file) {
        return Latin(message) + QStringLiteral(" (") + QString::number(year) + QStringLiteral("; ") +
            YearsWithData(project, file) + QStringLiteral(")");
    };
    // Every period's begin and end years are checked for data before any ordering check, so a year
    // absent from the data is reported first.
    for (const Period& period : periods) {
        if (project.YearHasNoData(period.begin, period.file))
            return noData(period.beginMessage, period.begin, period.file);
        if (project.YearHasNoData(period.end, period.file)) return noData(period.endMessage, period.end, period.file);
    }
    for (const Period& period : periods)
        if (period.begin > period.end)
            return QStringLiteral("The %1 period begins after it ends (%2 to %3)")
                .arg(Latin(period.name))
                .arg(period.begin)
                .arg(period.end);
    // Only a one-file two-period analysis needs the periods apart: pre 1970-1985 with post
    // 1985-2000 is refused; in two-file projects the periods come from different files.
    if (!twoFiles && periods.size() == 2 && periods[0].end >= periods[1].begin)
        return QStringLiteral("The pre-impact period must end before the post-impact period begins");
    // Each excluded year must lie within its own period, bounds included; a single period uses the
    // pre-impact list, and postExcluded is not checked for it.
    for (const Period& period : periods)
        for (const int year : YearList(*period.excluded))
            if (year < period.begin || year > period.end)
                return QStringLiteral("The excluded year %1 is not a year of the %2 period (%3 to %4)")
                    .arg(year)
                    .arg(Latin(period.name))
                    .arg(period.begin)
                    .arg(period.end);
    return {};
}
