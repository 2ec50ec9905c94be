// The analysis form's checks: days given in pairs, threshold order, day
// ranges against the water year's start, and the years against the data.
#include "projects/KroAnalysisChecks.h"

#include "core/KroDayCalendar.h"
#include "core/KroFileFunctions.h"
#include "projects/KroRunRules.h"
#include "projects/TKroProject.h"

#include <QList>
#include <vector>

namespace {

QString Latin(const char* text) { return QString::fromLatin1(text); }

// The detail defaults to empty, so Explained then gives the text alone.
KroAnalysisProblem Problem(const QString& text, const char* setting, KroAnalysisPage page, const QString& detail = {}) {
    return {text, detail, Latin(setting), page};
}

KroAnalysisProblem SettingProblem(const QString& text, const char* setting) {
    // The page comes from the settings table's entry for the key. Year and name keys go through
    // Problem instead, with their page given.
    return Problem(text, setting, KroAnalysisSettingNamed(QLatin1String(setting)).page);
}

QList<int> YearList(const QString& text) {
    QList<int> years;
    // Parts are split at commas, empty ones dropped, then trimmed: "1950, 1952" gives 1950 and
    // 1952. A part that does not read as a whole number becomes 0.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) years << part.trimmed().toInt();
    return years;
}

QString YearsWithData(TKroProject& project, int fileIndex) {
    const auto [first, last] = project.DataYearRange(fileIndex);
    // A range of (0, 0) stands for a file without any water year with data; otherwise the text
    // reads "the data has water years 1950 to 1990".
    if (first == 0 && last == 0) return QStringLiteral("the data file has no water year with data");
    return QStringLiteral("the data has water years ") + QString::number(first) + QStringLiteral(" to ") +
        QString::number(last);
}

// One period of an analysis: its years, the file that holds them, the
// form's messages and the keys of its controls.
struct Period {
    const char* name; // in the messages
    // begin and end are water years. file is the data file index passed to the project's data
    // checks; it is 1 for a single-file project.
    int begin, end, file;
    const char* beginMessage;
    const char* endMessage;
    const char* beginKey;
    const char* endKey;
    const char* excludedKey;
    // Points at the caller's string, so a Period is valid only while the caller's excluded-year
    // strings live.
    const QString* excluded;
};

// Periods come in pre-impact, post-impact order; the overlap check in KroProjectAnalysisProblem
// relies on that order.
std::vector<Period> PeriodsOf(const TKroProject& project, const KroAnalysisSettings& settings,
                              const KroAnalysisYears& y, const QString& preExcluded, const QString& postExcluded) {
    const char* const preBegin = "The begin pre-impact year you chose is not present in the data";
    const char* const preEnd = "The end pre-impact year you chose is not present in the data";
    const char* const postBegin = "The begin post-impact year you chose is not present in the data";
    const char* const postEnd = "The end post-impact year you chose is not present in the data";
    // Tested before the analysis type. A two-file project with another type is refused before this
    // runs.
    if (project.IsTwoFileProject()) {
        return {{"pre-impact", y.TwoHDFPreImpactBeginYear, y.TwoHDFPreImpactEndYear, project.PreImpactHDFFile, preBegin,
                 preEnd, "pre-begin", "pre-end", "exclude-pre", &preExcluded},
                {"post-impact", y.TwoHDFPostImpactBeginYear, y.TwoHDFPostImpactEndYear, project.PostImpactFileIndex(),
                 postBegin, postEnd, "post-begin", "post-end", "exclude-post", &postExcluded}};
    }
    if (settings.AnalysisType == KroTwoPeriodAnalysis) {
        return {{"pre-impact", y.TwoPeriodBeginYear1, y.TwoPeriodEndYear1, 1, preBegin, preEnd, "pre-begin", "pre-end",
                 "exclude-pre", &preExcluded},
                {"post-impact", y.TwoPeriodBeginYear2, y.TwoPeriodEndYear2, 1, postBegin, postEnd, "post-begin",
                 "post-end", "exclude-post", &postExcluded}};
    }
    // The single period uses the pre-impact excluded list and its "exclude-pre" key.
    return {{"single", y.SinglePeriodBeginYear, y.SinglePeriodEndYear, 1,
             "The begin year you chose is not present in the data", "The end year you chose is not present in the data",
             "begin", "end", "exclude-pre", &preExcluded}};
}

} // namespace

QString KroAnalysisProblem::Explained() const {
    return Detail.isEmpty() ? Text : Text + QStringLiteral(" (") + Detail + QStringLiteral(")");
}

KroAnalysisProblem KroNewAnalysisNameProblem(const TKroProject& project, const QString& name) {
    const auto problem = [](const QString& text) { return Problem(text, "name", KroAnalysisPage::TitleOptions); };
    // An empty name passes the character test and is left to the project's own check.
    if (!name.isEmpty() && !NameHasOnlyAllowedCharacters(name))
        return problem(QStringLiteral("A name can contain the following characters: a-z, 0-9, space and -"));
    // A non-empty answer from the project is its message.
    if (const QString used = project.ValidateNewAnalysisName(name); !used.isEmpty()) return problem(used);
    // A folder whose settings could not be read is no analysis, but holds the name.
    if (project.AnalysisFolders().contains(name, Qt::CaseInsensitive))
        return problem(QStringLiteral("The project folder already holds a folder named \"") + name +
                       QStringLiteral("\"; remove it or choose another name"));
    return {};
}

KroAnalysisProblem KroAnalysisSettingsProblem(const KroAnalysisSettings& s, int waterYearBeginDay) {
    // Runs before the crossing tests, which turn both days into Julian days. Focus goes to the
    // start when the start is missing, else to the end.
    if (s.LimitAnalysis && (s.LimitAnalysisStartDay == KroNullDate || s.LimitAnalysisEndDay == KroNullDate))
        return SettingProblem(QStringLiteral("Please Limit your analysis with both a Begin and End day"),
                              s.LimitAnalysisStartDay == KroNullDate ? "limit-start" : "limit-end");
    // Season 2 is optional: it counts as used when either of its days is set; with both unset, the
    // analysis has one season.
    const bool season2 = s.Season2StartDay != KroNullDate || s.Season2EndDay != KroNullDate;
    if (s.UseTwoSeasons) {
        if (s.Season1StartDay == KroNullDate || s.Season1EndDay == KroNullDate)
            return SettingProblem(QStringLiteral("Please define the beginning and end of Season 1"),
                                  s.Season1StartDay == KroNullDate ? "season1-start" : "season1-end");
        if (season2 && (s.Season2StartDay == KroNullDate || s.Season2EndDay == KroNullDate))
            return SettingProblem(QStringLiteral("Please define the beginning and end of Season 2"),
                                  s.Season2StartDay == KroNullDate ? "season2-start" : "season2-end");
    }
    if (s.AdvancedCalibrationFlag) {
        const bool highIsRate = s.HighFlowExceedsUnits == KroThresholdFlowRate;
        // The low threshold's units come from HighFlowBelowUnits. Both thresholds must be flow
        // rates, or both percentages, before their values are compared.
        const bool lowIsRate = s.HighFlowBelowUnits == KroThresholdFlowRate;
        if (highIsRate != lowIsRate)
            return SettingProblem(QStringLiteral("The high flow threshold and low flow threshold (in the Initial High "
                                                 "Flow/Low Flow Separation box) must be in the same units (flow rate "
                                                 "or % of daily flows for the period)."),
                                  "low-flow-units");
        const double high = highIsRate ? s.HighFlowExceedsFlowRate : s.HighFlowExceedsPct;
        const double low = lowIsRate ? s.HighFlowBelowFlowRate : s.HighFlowBelowPct;
        // Written as !(low < high), so equal values are refused too: a high of 50% with a low of
        // 50% fails.
        if (!(low < high))
            return highIsRate
                ? SettingProblem(QStringLiteral("The high flow upper flow-rate threshold must be greater than the "
                                                "high flow lower flow-rate threshold"),
                                 "low-flow-rate")
                : SettingProblem(QStringLiteral("The high flow threshold must be greater than the low flow threshold "
                                                "(in the Initial High Flow/Low Flow Separation box)."),
                                 "low-flow-percent");
    }
    // Passes both ends as Julian days, with the water year's first day, to DayRangeCrossesDay.
    const auto crosses = [&](KroDateTime first, KroDateTime last) {
        return DayRangeCrossesDay(waterYearBeginDay, KroJulianDayOf(first), KroJulianDayOf(last));
    };
    if (s.UseTwoSeasons) {
        if (crosses(s.Season1StartDay, s.Season1EndDay))
            return SettingProblem(QStringLiteral("Season 1 must not overlap the Water Year boundary"), "season1-start");
        // Season 2 is tested only when in use; by this point both of its days are known to be set.
        if (season2 && crosses(s.Season2StartDay, s.Season2EndDay))
            return SettingProblem(QStringLiteral("Season 2 must not overlap the Water Year boundary"), "season2-start");
    }
    if (s.LimitAnalysis && crosses(s.LimitAnalysisStartDay, s.LimitAnalysisEndDay))
        return SettingProblem(QStringLiteral("Your shortened year must not overlap the Water Year boundary"),
                              "limit-start");
    return {};
}

KroAnalysisProblem KroProjectAnalysisProblem(TKroProject& project, const KroAnalysisSettings& settings,
                                             const KroAnalysisYears& years, const QString& preExcluded,
                                             const QString& postExcluded) {
    // The settings are checked first, against the project's water-year begin day, so a settings
    // problem is reported before any year problem.
    if (KroAnalysisProblem problem = KroAnalysisSettingsProblem(settings, project.WaterYearBeginDay());
        !problem.IsEmpty())
        return problem;
    // Checked before PeriodsOf, which takes two files as two periods without looking at the type.
    if (project.IsTwoFileProject() && settings.AnalysisType != KroTwoPeriodAnalysis)
        return SettingProblem(QStringLiteral("A project of two data files always compares two periods"), "type");

    const std::vector<Period> periods = PeriodsOf(project, settings, years, preExcluded, postExcluded);
    const auto noData = [&](const char* message, const char* key, int year, int file) {
        return Problem(Latin(message), key, KroAnalysisPage::Years,
                       QString::number(year) + QStringLiteral("; ") + YearsWithData(project, file));
    };
    // The data of every period is checked before any order check. Within a period, begin comes
    // before end, so a pre-impact end year without data is reported before a post-impact begin
    // year.
    for (const Period& period : periods) {
        if (project.YearHasNoData(period.begin, period.file))
            return noData(period.beginMessage, period.beginKey, period.begin, period.file);
        if (project.YearHasNoData(period.end, period.file))
            return noData(period.endMessage, period.endKey, period.end, period.file);
    }
    for (const Period& period : periods)
        if (period.begin > period.end)
            return Problem(QStringLiteral("The %1 period begins after it ends (%2 to %3)")
                               .arg(Latin(period.name))
                               .arg(period.begin)
                               .arg(period.end),
                           period.beginKey, KroAnalysisPage::Years);
    // Only a single-file, two-period analysis is checked here; a two-file project's periods are in
    // separate files. Pre 1950–1970 and post 1970–1990 is refused, since 1970 >= 1970.
    if (!project.IsTwoFileProject() && periods.size() == 2 && periods[0].end >= periods[1].begin)
        return Problem(QStringLiteral("The pre-impact period must end before the post-impact period begins"), "pre-end",
                       KroAnalysisPage::Years);
    // Each excluded year must lie inside its own period: for 1950 to 1970, "1949" is refused, on
    // the flow duration curves page.
    for (const Period& period : periods)
        for (const int year : YearList(*period.excluded))
            if (year < period.begin || year > period.end)
                return Problem(QStringLiteral("The excluded year %1 is not a year of the %2 period (%3 to %4)")
                                   .arg(year)
                                   .arg(Latin(period.name))
                                   .arg(period.begin)
                                   .arg(period.end),
                               period.excludedKey, KroAnalysisPage::FlowDurationCurves);
    return {};
}
