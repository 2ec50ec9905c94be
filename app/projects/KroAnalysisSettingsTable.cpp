// The analysis settings table and reading, printing and checking its values.
#include "projects/KroAnalysisSettingsTable.h"

#include "core/KroDateTime.h"
#include "core/TKroIniFile.h"
#include "projects/KroAnalysisIni.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

using S = KroAnalysisSettings;

// Means "no upper bound" to KroSettingRangeText, which compares a setting's maximum with it for
// exact equality.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Percent of flows and return intervals take the ranges of the analysis form.
constexpr double kPercentMin = 0.01, kPercentMax = 99.99;
// Inclusive bounds for return intervals, shared by the table's return-interval entries and
// KroThresholdRange. For example, 1.01 passes and 1.0 fails.
constexpr double kReturnMin = 1.01, kReturnMax = 999.99;

// In each choice table, name is the word KroSettingValueText prints and KroParseSettingValue
// accepts, ignoring case. value is the int stored in the field, and caption is display text that
// KroChoiceCaption fills in.
const KroSettingChoice kTypes[] = {{"one", KroSinglePeriodAnalysis, "Analyze a single period"},
                                   {"two", KroTwoPeriodAnalysis, "Compare two periods"}};
const KroSettingChoice kStatistics[] = {{"parametric", KroParametricStatistics, "Parametric Statistics"},
                                        {"non-parametric", KroNonParametricStatistics, "Non-Parametric Statistics"}};
// High- and low-flow thresholds take only a percent or a flow rate. A "%1" caption is replaced
// with the flow-rate unit's words by KroChoiceCaption.
const KroSettingChoice kHighLowUnits[] = {{"percent", KroThresholdPctDailyFlows, "% of daily flows for the period"},
                                          {"flow-rate", KroThresholdFlowRate, "%1"}};
// Flood peaks may also be given as a return interval, the unit both floods get in a new analysis.
const KroSettingChoice kFloodUnits[] = {{"percent", KroThresholdPctDailyFlows, "% of daily flows for the period."},
                                        {"flow-rate", KroThresholdFlowRate, "%1."},
                                        {"return-interval", KroThresholdReturnInterval, "year return interval event."}};
// Only extreme low flows offer the percent-of-all-low-flows unit. The ExtremeLowFlowPctLowFlows
// entry is the value tied to it.
const KroSettingChoice kExtremeLowUnits[] = {
    {"percent", KroThresholdPctDailyFlows, "% of daily flows for the period."},
    {"percent-low-flows", KroThresholdPctAllLowFlows, "% of all low flows for the period."},
    {"flow-rate", KroThresholdFlowRate, "%1."}};
// The stored values 0 to 3 are what a settings file holds for HighFlowExceedsFlowRateUnits; the
// names are only the text form.
const KroSettingChoice kFlowUnits[] = {
    {"cfs", 0, "cfs"}, {"cms", 1, "cms"}, {"feet", 2, "feet"}, {"meters", 3, "meters"}};

// clang-format off
const KroAnalysisSetting kSettings[] = {
    {.key = "title", .valueName = "text", .help = "Title of the reports and graphs (default: the analysis name).",
     .kind = KroSettingKind::Text, .field = &S::ReportTitle, .iniKey = "ReportTitle",
     .page = KroAnalysisPage::TitleOptions},
    {.key = "type", .valueName = "kind", .help = "A single period, or two periods split at an impact year.",
     .kind = KroSettingKind::Choice, .field = &S::AnalysisType, .iniKey = "AnalysisType", .choices = kTypes,
     .page = KroAnalysisPage::Years},
    {.key = "statistics", .valueName = "kind",
     .help = "Mean and standard deviation, or percentiles.",
     .kind = KroSettingKind::Choice, .field = &S::StatisticsType, .iniKey = "StatisticsType", .choices = kStatistics,
     .page = KroAnalysisPage::Statistics},
    {.key = "warning-days", .valueName = "days",
     .help = "Longest gap of missing days filled without a warning.",
     .kind = KroSettingKind::Integer, .field = &S::WarningDays, .iniKey = "WarningDays", .minimum = 0, .maximum = 65535,
     .page = KroAnalysisPage::TitleOptions},
    {.key = "seed", .valueName = "number",
     .help = "Seed of the significance test's random trials (non-parametric runs), to make a run again "
             "exactly; 0 draws a new seed for every run (the seed used is on the workbook's settings sheet).",
     .kind = KroSettingKind::Integer, .field = &S::RandomSeed, .iniKey = "RandomSeed", .minimum = 0,
     .maximum = 2147483647, .page = KroAnalysisPage::Statistics},
    {.key = "divide-by", .valueName = "number", .help = "Divides the (first) data file's flows by this number.",
     .kind = KroSettingKind::Number, .field = &S::DivideBy, .iniKey = "DivideBy", .minimum = 0, .aboveMinimum = true,
     .page = KroAnalysisPage::TitleOptions},
    {.key = "divide-by-second", .valueName = "number",
     .help = "Divides the second data file's flows by this number.",
     .kind = KroSettingKind::Number, .field = &S::DevideBy2nd, .iniKey = "DevideBy2nd", .minimum = 0, .aboveMinimum = true,
     .page = KroAnalysisPage::TitleOptions},
    {.key = "limit", .valueName = "yes|no", .help = "Analyses only a part of each year (no clears its days).",
     .kind = KroSettingKind::YesNo, .field = &S::LimitAnalysis, .iniKey = "LimitAnalysis", .switches = KroSettingGroup::Limit,
     .page = KroAnalysisPage::Days},
    {.key = "limit-start", .valueName = "MM-DD", .help = "First day of the part of the year analysed.",
     .kind = KroSettingKind::Day, .field = &S::LimitAnalysisStartDay, .iniKey = "LimitAnalysisStartDay", .group = KroSettingGroup::Limit,
     .page = KroAnalysisPage::Days},
    {.key = "limit-end", .valueName = "MM-DD", .help = "Last day of the part of the year analysed.",
     .kind = KroSettingKind::Day, .field = &S::LimitAnalysisEndDay, .iniKey = "LimitAnalysisEndDay", .group = KroSettingGroup::Limit,
     .page = KroAnalysisPage::Days},
    {.key = "seasons", .valueName = "yes|no", .help = "Uses two EFC seasons (no clears their days).",
     .kind = KroSettingKind::YesNo, .field = &S::UseTwoSeasons, .iniKey = "UseTwoSeasons", .switches = KroSettingGroup::Seasons,
     .page = KroAnalysisPage::Days},
    {.key = "season1-start", .valueName = "MM-DD", .help = "First day of season 1.",
     .kind = KroSettingKind::Day, .field = &S::Season1StartDay, .iniKey = "Season1StartDay", .group = KroSettingGroup::Seasons,
     .page = KroAnalysisPage::Days},
    {.key = "season1-end", .valueName = "MM-DD", .help = "Last day of season 1.",
     .kind = KroSettingKind::Day, .field = &S::Season1EndDay, .iniKey = "Season1EndDay", .group = KroSettingGroup::Seasons,
     .page = KroAnalysisPage::Days},
    {.key = "season2-start", .valueName = "MM-DD", .help = "First day of season 2.",
     .kind = KroSettingKind::Day, .field = &S::Season2StartDay, .iniKey = "Season2StartDay", .group = KroSettingGroup::Seasons,
     .page = KroAnalysisPage::Days},
    {.key = "season2-end", .valueName = "MM-DD", .help = "Last day of season 2.",
     .kind = KroSettingKind::Day, .field = &S::Season2EndDay, .iniKey = "Season2EndDay", .group = KroSettingGroup::Seasons,
     .page = KroAnalysisPage::Days},
    {.key = "absolute-values", .valueName = "yes|no", .help = "Kept for presentation; not used by the engine.",
     .kind = KroSettingKind::YesNo, .field = &S::UseAbsoluteValues, .iniKey = "UseAbsoluteValues",
     .page = KroAnalysisPage::TitleOptions},
    {.key = "pulse-percent", .valueName = "percent",
     .help = "Non-parametric pulse thresholds: the median plus or minus this percentile distance.",
     .kind = KroSettingKind::Number, .field = &S::NonParmFlowPulseThreshholds, .iniKey = "NonParmFlowPulseThreshholds",
     .minimum = kPercentMin, .maximum = 49.99,
     .page = KroAnalysisPage::Statistics},
    {.key = "rva-percent", .valueName = "percent",
     .help = "Non-parametric RVA category boundaries: the median plus or minus this percentile distance.",
     .kind = KroSettingKind::Number, .field = &S::NonParmRVACategoryBoundary, .iniKey = "NonParmRVACategoryBoundary",
     .minimum = kPercentMin, .maximum = 49.99,
     .page = KroAnalysisPage::Statistics},
    {.key = "pulse-sd", .valueName = "number",
     .help = "Parametric pulse thresholds: the mean plus or minus this many standard deviations.",
     .kind = KroSettingKind::Number, .field = &S::ParmFlowPulseThreshholds, .iniKey = "ParmFlowPulseThreshholds",
     .minimum = kPercentMin, .maximum = kPercentMax,
     .page = KroAnalysisPage::Statistics},
    {.key = "rva-sd", .valueName = "number",
     .help = "Parametric RVA category boundaries: the mean plus or minus this many standard deviations.",
     .kind = KroSettingKind::Number, .field = &S::ParmRVACategoryBoundary, .iniKey = "ParmRVACategoryBoundary",
     .minimum = kPercentMin, .maximum = kPercentMax,
     .page = KroAnalysisPage::Statistics},
    {.key = "low-pulse-threshold", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = KroSettingKind::Number, .field = &S::LowPulseThreshold, .iniKey = "LowPulseThreshold",
     .page = KroAnalysisPage::Statistics},
    {.key = "high-pulse-threshold", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = KroSettingKind::Number, .field = &S::HighPulseThreshold, .iniKey = "HighPulseThreshold",
     .page = KroAnalysisPage::Statistics},
    {.key = "lowest-rva-boundary", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = KroSettingKind::Number, .field = &S::LowestRVABoundary, .iniKey = "LowestRVABoundary",
     .page = KroAnalysisPage::Statistics},
    {.key = "highest-rva-boundary", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = KroSettingKind::Number, .field = &S::HighestRVABoundary, .iniKey = "HighestRVABoundary",
     .page = KroAnalysisPage::Statistics},
    {.key = "high-flow-units", .valueName = "unit", .help = "How the high-flow threshold is given.",
     .kind = KroSettingKind::Choice, .field = &S::HighFlowExceedsUnits, .iniKey = "HighFlowExceedsUnits",
     .choices = kHighLowUnits,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "high-flow-percent", .valueName = "percent",
     .help = "Flows above this percentile of daily flows are high flows.",
     .kind = KroSettingKind::Number, .field = &S::HighFlowExceedsPct, .iniKey = "HighFlowExceedsPct",
     .minimum = kPercentMin, .maximum = kPercentMax,
     .unitField = &S::HighFlowExceedsUnits, .unit = KroThresholdPctDailyFlows,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "high-flow-rate", .valueName = "flow", .help = "Flows above this flow rate are high flows.",
     .kind = KroSettingKind::Number, .field = &S::HighFlowExceedsFlowRate, .iniKey = "HighFlowExceedsFlowRate",
     .minimum = 0, .aboveMinimum = true, .unitField = &S::HighFlowExceedsUnits, .unit = KroThresholdFlowRate,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "flow-rate-units", .valueName = "unit", .help = "Units of the flow-rate thresholds.",
     .kind = KroSettingKind::Choice, .field = &S::HighFlowExceedsFlowRateUnits, .iniKey = "HighFlowExceedsFlowRateUnits",
     .choices = kFlowUnits,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "advanced-calibration", .valueName = "yes|no",
     .help = "Sets the low-flow and rate-of-change thresholds yourself.",
     .kind = KroSettingKind::YesNo, .field = &S::AdvancedCalibrationFlag, .iniKey = "AdvancedCalibrationFlag",
     .switches = KroSettingGroup::Advanced,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "low-flow-units", .valueName = "unit", .help = "How the low-flow threshold is given.",
     .kind = KroSettingKind::Choice, .field = &S::HighFlowBelowUnits, .iniKey = "HighFlowBelowUnits",
     .choices = kHighLowUnits, .group = KroSettingGroup::Advanced,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "low-flow-percent", .valueName = "percent",
     .help = "Flows below this percentile of daily flows are low flows.",
     .kind = KroSettingKind::Number, .field = &S::HighFlowBelowPct, .iniKey = "HighFlowBelowPct",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = KroSettingGroup::Advanced,
     .unitField = &S::HighFlowBelowUnits, .unit = KroThresholdPctDailyFlows,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "low-flow-rate", .valueName = "flow", .help = "Flows below this flow rate are low flows.",
     .kind = KroSettingKind::Number, .field = &S::HighFlowBelowFlowRate, .iniKey = "HighFlowBelowFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = KroSettingGroup::Advanced,
     .unitField = &S::HighFlowBelowUnits, .unit = KroThresholdFlowRate,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "high-flow-start-percent", .valueName = "percent",
     .help = "A high flow begins when the flow rises by more than this percent a day.",
     .kind = KroSettingKind::Number, .field = &S::HighFlowStartPct, .iniKey = "HighFlowStartPct",
     .minimum = 0, .maximum = 1000, .group = KroSettingGroup::Advanced,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "high-flow-end-percent", .valueName = "percent",
     .help = "A high flow ends when the flow falls by less than this percent a day.",
     .kind = KroSettingKind::Number, .field = &S::HighFlowDecreasesPct, .iniKey = "HighFlowDecreasesPct",
     .minimum = 0, .maximum = 100, .group = KroSettingGroup::Advanced,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "small-flood", .valueName = "yes|no", .help = "Classifies small floods.",
     .kind = KroSettingKind::YesNo, .field = &S::SmallFloodDefinedFlag, .iniKey = "SmallFloodDefinedFlag",
     .switches = KroSettingGroup::SmallFlood,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "small-flood-units", .valueName = "unit",
     .help = "How the small-flood peak is given.",
     .kind = KroSettingKind::Choice, .field = &S::SmallFloodUnits, .iniKey = "SmallFloodUnits", .choices = kFloodUnits,
     .group = KroSettingGroup::SmallFlood,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "small-flood-return-interval", .valueName = "years", .help = "Small-flood peak as a return interval.",
     .kind = KroSettingKind::Number, .field = &S::SmallFloodYearReturn, .iniKey = "SmallFloodYearReturn",
     .minimum = kReturnMin, .maximum = kReturnMax, .group = KroSettingGroup::SmallFlood,
     .unitField = &S::SmallFloodUnits, .unit = KroThresholdReturnInterval,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "small-flood-percent", .valueName = "percent",
     .help = "Small-flood peak as a percentile of daily flows.",
     .kind = KroSettingKind::Number, .field = &S::SmallFloodPctDailyFlows, .iniKey = "SmallFloodPctDailyFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = KroSettingGroup::SmallFlood,
     .unitField = &S::SmallFloodUnits, .unit = KroThresholdPctDailyFlows,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "small-flood-rate", .valueName = "flow", .help = "Small-flood peak as a flow rate.",
     .kind = KroSettingKind::Number, .field = &S::SmallFloodFlowRate, .iniKey = "SmallFloodFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = KroSettingGroup::SmallFlood,
     .unitField = &S::SmallFloodUnits, .unit = KroThresholdFlowRate,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "large-flood", .valueName = "yes|no", .help = "Classifies large floods.",
     .kind = KroSettingKind::YesNo, .field = &S::LargeFloodDefinedFlag, .iniKey = "LargeFloodDefinedFlag",
     .switches = KroSettingGroup::LargeFlood,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "large-flood-units", .valueName = "unit",
     .help = "How the large-flood peak is given.",
     .kind = KroSettingKind::Choice, .field = &S::LargeFloodUnits, .iniKey = "LargeFloodUnits", .choices = kFloodUnits,
     .group = KroSettingGroup::LargeFlood,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "large-flood-return-interval", .valueName = "years", .help = "Large-flood peak as a return interval.",
     .kind = KroSettingKind::Number, .field = &S::LargeFloodYearReturn, .iniKey = "LargeFloodYearReturn",
     .minimum = kReturnMin, .maximum = kReturnMax, .group = KroSettingGroup::LargeFlood,
     .unitField = &S::LargeFloodUnits, .unit = KroThresholdReturnInterval,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "large-flood-percent", .valueName = "percent",
     .help = "Large-flood peak as a percentile of daily flows.",
     .kind = KroSettingKind::Number, .field = &S::LargeFloodPctDailyFlows, .iniKey = "LargeFloodPctDailyFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = KroSettingGroup::LargeFlood,
     .unitField = &S::LargeFloodUnits, .unit = KroThresholdPctDailyFlows,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "large-flood-rate", .valueName = "flow", .help = "Large-flood peak as a flow rate.",
     .kind = KroSettingKind::Number, .field = &S::LargeFloodFlowRate, .iniKey = "LargeFloodFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = KroSettingGroup::LargeFlood,
     .unitField = &S::LargeFloodUnits, .unit = KroThresholdFlowRate,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "extreme-low", .valueName = "yes|no", .help = "Classifies extreme low flows.",
     .kind = KroSettingKind::YesNo, .field = &S::ExtremeLowFlowDefinedFlag, .iniKey = "ExtremeLowFlowDefinedFlag",
     .switches = KroSettingGroup::ExtremeLow,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "extreme-low-units", .valueName = "unit",
     .help = "How the extreme-low threshold is given.",
     .kind = KroSettingKind::Choice, .field = &S::ExtremeLowFlowUnits, .iniKey = "ExtremeLowFlowUnits",
     .choices = kExtremeLowUnits, .group = KroSettingGroup::ExtremeLow,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "extreme-low-percent", .valueName = "percent",
     .help = "Extreme low flows: an initial low flow below this percentile of daily flows.",
     .kind = KroSettingKind::Number, .field = &S::ExtremeLowFlowPctDailyFlows, .iniKey = "ExtremeLowFlowPctDailyFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = KroSettingGroup::ExtremeLow,
     .unitField = &S::ExtremeLowFlowUnits, .unit = KroThresholdPctDailyFlows,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "extreme-low-percent-low-flows", .valueName = "percent",
     .help = "Extreme low flows: below this percentile of all low flows.",
     .kind = KroSettingKind::Number, .field = &S::ExtremeLowFlowPctLowFlows, .iniKey = "ExtremeLowFlowPctLowFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = KroSettingGroup::ExtremeLow,
     .unitField = &S::ExtremeLowFlowUnits, .unit = KroThresholdPctAllLowFlows,
     .page = KroAnalysisPage::FlowComponents},
    {.key = "extreme-low-rate", .valueName = "flow", .help = "Extreme low flows: below this flow rate.",
     .kind = KroSettingKind::Number, .field = &S::ExtremeLowFlowFlowRate, .iniKey = "ExtremeLowFlowFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = KroSettingGroup::ExtremeLow,
     .unitField = &S::ExtremeLowFlowUnits, .unit = KroThresholdFlowRate,
     .page = KroAnalysisPage::FlowComponents},
};
// clang-format on

QString Latin(const char* text) { return QString::fromLatin1(text); }

// Prints numbers through TKroIniFile::FloatText, used for setting values and range bounds alike.
QString NumberText(double value) { return TKroIniFile::FloatText(value); }

// Parses a month and a day; the result carries no year of the user's.
std::optional<KroDateTime> ParseDay(const QString& text) {
    const QString trimmed = text.trimmed();
    // "none" in any case gives KroNullDate, the value KroDayText prints as "none", so a cleared
    // day survives printing and parsing back.
    if (trimmed.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) return KroNullDate;
    // One or two digits on each side of a single hyphen. "2-9" and "02-09" both match; "02/09",
    // "2-9-1996" and "Feb-09" do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch()) return std::nullopt;
    const int month = match.captured(1).toInt();
    const int day = match.captured(2).toInt();
    // Days are checked against 1996, a leap year. So 02-29 is accepted, while 02-30, 04-31 and
    // 13-01 are rejected.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(1996, month)) return std::nullopt;
    // Stored in 1996 because only month and day matter; for example, "2-29" becomes 1996-02-29.
    return KroEncodeDate(1996, month, day);
}

// Trimmed and lowercased first. yes/true/1/on give true and no/false/0/off give false. Anything
// else, the empty string included, gives nullopt, which the caller reports as Malformed.
std::optional<bool> ParseYesNo(const QString& text) {
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("yes") || value == QLatin1String("true") || value == QLatin1String("1") ||
        value == QLatin1String("on"))
        return true;
    if (value == QLatin1String("no") || value == QLatin1String("false") || value == QLatin1String("0") ||
        value == QLatin1String("off"))
        return false;
    return std::nullopt;
}

// The maximum is always inclusive; the minimum is exclusive only when aboveMinimum is set. For
// example, divide-by (minimum 0, aboveMinimum) rejects 0 and accepts 0.001, while warning-days
// accepts both 0 and 65535.
bool InRange(const KroAnalysisSetting& setting, double value) {
    const bool tooLow = setting.aboveMinimum ? value <= setting.minimum : value < setting.minimum;
    return !tooLow && value <= setting.maximum;
}

} // namespace

// The settings in table order, which puts each group's switch before its members and each unit
// choice before the values tied to it. The span covers static storage and stays valid for the
// whole run.
std::span<const KroAnalysisSetting> KroAnalysisSettingsTable() { return kSettings; }

// Matches the command key case-sensitively. An unknown key throws, so text typed by a user should
// be matched against KroAnalysisSettingsTable instead of being passed here.
const KroAnalysisSetting& KroAnalysisSettingNamed(QAnyStringView key) {
    for (const KroAnalysisSetting& setting : kSettings)
        if (QAnyStringView::compare(key, QLatin1StringView(setting.key)) == 0) return setting;
    // Only reached when no table entry has that key.
    throw std::logic_error("no analysis setting of that key");
}

// Returns the first entry whose switches equals group, or nullptr when no entry switches it. Each
// of the six groups in the table has exactly one switch.
const KroAnalysisSetting* KroGroupSwitch(KroSettingGroup group) {
    for (const KroAnalysisSetting& setting : kSettings)
        if (setting.switches == group) return &setting;
    return nullptr;
}

// The inverse of ParseDay: month and day padded to two digits, so February 9 gives "02-09" and the
// year is dropped.
QString KroDayText(KroDateTime day) {
    if (day == KroNullDate) return QStringLiteral("none");
    const QDate date = KroDateOf(day);
    // The year is dropped, matching ParseDay, which fills in 1996.
    return QStringLiteral("%1-%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

// The text form of a setting's value, in the form KroParseSettingValue reads back. The field must
// have the type its kind expects, or std::get throws bad_variant_access. Text needs QString,
// Integer and Choice need int, Number and Day need double, and YesNo needs bool.
QString KroSettingValueText(const KroAnalysisSetting& setting, const S& settings) {
    switch (setting.kind) {
    case KroSettingKind::Text: return settings.*std::get<QString S::*>(setting.field);
    case KroSettingKind::Integer: return QString::number(settings.*std::get<int S::*>(setting.field));
    case KroSettingKind::Number: return NumberText(settings.*std::get<double S::*>(setting.field));
    // Booleans print only as yes or no, though ParseYesNo also takes true, 1 and on and their
    // opposites.
    case KroSettingKind::YesNo:
        return settings.*std::get<bool S::*>(setting.field) ? QStringLiteral("yes") : QStringLiteral("no");
    // Days print through KroDayText, so KroNullDate shows as "none".
    case KroSettingKind::Day: return KroDayText(settings.*std::get<double S::*>(setting.field));
    case KroSettingKind::Choice: {
        const int value = settings.*std::get<int S::*>(setting.field);
        for (const KroSettingChoice& choice : setting.choices)
            if (choice.value == value) return Latin(choice.name);
        // A value missing from the choice table prints as its number, for example AnalysisType 5
        // as "5". KroParseSettingValue does not accept that back, because choices match by name
        // only.
        return QString::number(value);
    }
    }
    // Reached only for a kind outside the enumerators.
    return {};
}

// Writes the field only on Ok, so Malformed or OutOfRange leave settings untouched. Each value is
// checked on its own setting's range alone, whatever its unit field currently selects.
KroSettingParse KroParseSettingValue(const KroAnalysisSetting& setting, const QString& text, S& settings) {
    switch (setting.kind) {
    case KroSettingKind::Text:
        // Any text is accepted, the empty string included; only surrounding spaces are dropped.
        settings.*std::get<QString S::*>(setting.field) = text.trimmed();
        return KroSettingParse::Ok;
    case KroSettingKind::Integer: {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // For example, "1.5" or a number beyond int range is Malformed, not OutOfRange.
        if (!ok) return KroSettingParse::Malformed;
        // For example, warning-days "70000" parses as a number but fails the 0 to 65535 range.
        if (!InRange(setting, value)) return KroSettingParse::OutOfRange;
        settings.*std::get<int S::*>(setting.field) = value;
        return KroSettingParse::Ok;
    }
    case KroSettingKind::Number: {
        bool ok = false;
        // Trimmed first, so " 12.5 " parses as 12.5.
        const double value = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) return KroSettingParse::Malformed;
        // For example, high-flow-percent "100" is OutOfRange because the maximum is 99.99, while
        // "99.99" is Ok.
        if (!InRange(setting, value)) return KroSettingParse::OutOfRange;
        settings.*std::get<double S::*>(setting.field) = value;
        return KroSettingParse::Ok;
    }
    case KroSettingKind::YesNo: {
        const std::optional<bool> value = ParseYesNo(text);
        if (!value) return KroSettingParse::Malformed;
        settings.*std::get<bool S::*>(setting.field) = *value;
        return KroSettingParse::Ok;
    }
    case KroSettingKind::Day: {
        const std::optional<KroDateTime> value = ParseDay(text);
        if (!value) return KroSettingParse::Malformed;
        // Day fields hold double dates; "none" stores KroNullDate.
        settings.*std::get<double S::*>(setting.field) = *value;
        return KroSettingParse::Ok;
    }
    case KroSettingKind::Choice: {
        // Choices match by name, ignoring case. "Two" or "TWO" selects KroTwoPeriodAnalysis, but
        // the number "1" is Malformed.
        const QString value = text.trimmed();
        for (const KroSettingChoice& choice : setting.choices)
            if (value.compare(Latin(choice.name), Qt::CaseInsensitive) == 0) {
                settings.*std::get<int S::*>(setting.field) = choice.value;
                return KroSettingParse::Ok;
            }
        return KroSettingParse::Malformed;
    }
    }
    // Reached only for a kind outside the enumerators.
    return KroSettingParse::Malformed;
}

// The choice names in table order, joined by ", "; the statistics setting gives "parametric,
// non-parametric".
QString KroSettingChoiceNames(const KroAnalysisSetting& setting) {
    QStringList names;
    for (const KroSettingChoice& choice : setting.choices) names << Latin(choice.name);
    return names.join(QStringLiteral(", "));
}

// What text each kind accepts; for a choice, the names follow, as in "one of one, two" for type.
QString KroSettingExpectation(const KroAnalysisSetting& setting) {
    switch (setting.kind) {
    case KroSettingKind::Text: return QStringLiteral("a text");
    case KroSettingKind::Integer: return QStringLiteral("a whole number");
    case KroSettingKind::Number: return QStringLiteral("a number");
    case KroSettingKind::YesNo: return QStringLiteral("yes or no");
    case KroSettingKind::Day: return QStringLiteral("a day as MM-DD (or none)");
    case KroSettingKind::Choice: return QStringLiteral("one of ") + KroSettingChoiceNames(setting);
    }
    return {};
}

// The wording depends on the minimum, the maximum and aboveMinimum. An infinite maximum reads
// "greater than" plus the minimum when aboveMinimum is set, and "at least" plus it otherwise. A
// finite maximum reads "from" and "to" with both bounds.
QString KroSettingRangeText(const KroAnalysisSetting& setting) {
    const QString low = NumberText(setting.minimum);
    if (setting.aboveMinimum && setting.maximum == kInfinity) return QStringLiteral("greater than ") + low;
    if (setting.maximum == kInfinity) return QStringLiteral("at least ") + low;
    return QStringLiteral("from ") + low + QStringLiteral(" to ") + NumberText(setting.maximum);
}

// Reads one setting's iniKey from Details, with the field's current value as the default.
void KroReadSetting(const KroAnalysisSetting& setting, const TKroIniFile& ini, S& settings) {
    const QString key = Latin(setting.iniKey);
    switch (setting.kind) {
    case KroSettingKind::Text: {
        auto& field = settings.*std::get<QString S::*>(setting.field);
        field = ini.ReadString(KroDetailsSection, key, field);
        return;
    }
    case KroSettingKind::Integer:
    // Choice values are read as plain integers and not checked against the choice table. A number
    // outside it comes through as is, and KroSettingValueText then prints it as a number.
    case KroSettingKind::Choice: {
        auto& field = settings.*std::get<int S::*>(setting.field);
        field = ini.ReadInteger(KroDetailsSection, key, field);
        return;
    }
    case KroSettingKind::Number: {
        auto& field = settings.*std::get<double S::*>(setting.field);
        field = ini.ReadFloat(KroDetailsSection, key, field);
        return;
    }
    case KroSettingKind::YesNo: {
        auto& field = settings.*std::get<bool S::*>(setting.field);
        field = ini.ReadBool(KroDetailsSection, key, field);
        return;
    }
    case KroSettingKind::Day: {
        auto& field = settings.*std::get<double S::*>(setting.field);
        // Days go through ReadDate, the same call KroAnalysisIni.cpp uses for its Date keys.
        field = ini.ReadDate(KroDetailsSection, key, field);
        return;
    }
    }
}

// Overlays only the settings whose keys the file holds and keeps the caller's values for the rest.
// KroReadAnalysisSettings, by contrast, starts from AbsentDefaults.
void KroReadHeldSettings(const TKroIniFile& ini, S& settings) {
    bool older = false;
    // A file counts as older only when AdvancedCalibrationFlag is absent and at least one older
    // key is present. A file with neither, such as a Details section holding a few current keys,
    // takes the overlay path below. The || stops probing once one older key is found.
    if (!ini.ValueExists(KroDetailsSection, QStringLiteral("AdvancedCalibrationFlag")))
        for (const char* key : {"HighFlowExceeds", "HighFlowLessThan", "HighFlowStart", "HighFlowDecreases",
                                "FloodRecurrence", "ExtremeFlood", "ExtremeLowFlow"})
            older = older || ini.ValueExists(KroDetailsSection, Latin(key));
    if (older) {
        // An older file is read whole. The caller's values are replaced, missing keys take
        // AbsentDefaults, and the older keys are mapped into the current fields.
        KroReadAnalysisSettings(ini, settings);
        return;
    }
    // Keys are matched by iniKey. A file holding AdvancedCalibrationFlag but not
    // HighFlowExceedsPct, for example, keeps the caller's HighFlowExceedsPct.
    for (const KroAnalysisSetting& setting : kSettings)
        if (ini.ValueExists(KroDetailsSection, Latin(setting.iniKey))) KroReadSetting(setting, ini, settings);
}

// Captions without "%1" come back unchanged.
QString KroChoiceCaption(const KroSettingChoice& choice, TKroFlowUnits flowRateUnits) {
    const QString caption = Latin(choice.caption);
    if (!caption.contains(QLatin1String("%1"))) return caption;
    // Only Cms gives "cubic meters per second"; every other unit gives "cubic feet per second".
    // For example, the flood caption "%1." with Cms becomes "cubic meters per second.".
    return caption.arg(flowRateUnits == TKroFlowUnits::Cms ? QStringLiteral("cubic meters per second")
                                                           : QStringLiteral("cubic feet per second"));
}

// Flow rates take the caller's bounds and return intervals take 1.01 to 999.99. Every other unit
// number, including the two percent units and any unknown value, gets 0.01 to 99.99.
KroValueRange KroThresholdRange(int thresholdUnit, double lowestFlowRate, double highestFlowRate) {
    switch (thresholdUnit) {
    case KroThresholdFlowRate: return {lowestFlowRate, highestFlowRate};
    case KroThresholdReturnInterval: return {kReturnMin, kReturnMax};
    default: return {kPercentMin, kPercentMax};
    }
}

// Sets every Day setting of the group to KroNullDate. Limit clears its two days and Seasons its
// four; the other groups have no Day settings and are left unchanged.
void KroClearGroupDays(S& settings, KroSettingGroup group) {
    for (const KroAnalysisSetting& setting : kSettings)
        if (setting.group == group && setting.kind == KroSettingKind::Day)
            settings.*std::get<double S::*>(setting.field) = KroNullDate;
}

// Formats a bare AnalysisType through the "type" setting, using a temporary struct that holds only
// that value. 0 gives "one", 1 gives "two", and any other number prints as itself.
QString KroAnalysisTypeName(int analysisType) {
    return KroSettingValueText(KroAnalysisSettingNamed(u"type"), [&] {
        S settings;
        settings.AnalysisType = analysisType;
        return settings;
    }());
}

// Formats a bare StatisticsType the same way: 0 gives "parametric", 1 gives "non-parametric", and
// any other number prints as itself.
QString KroStatisticsTypeName(int statisticsType) {
    return KroSettingValueText(KroAnalysisSettingNamed(u"statistics"), [&] {
        S settings;
        settings.StatisticsType = statisticsType;
        return settings;
    }());
}
