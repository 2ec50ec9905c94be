// The analysis options: one table row per setting names its option (also its
// key in the description), help, field, settings-file key, how its value is
// read and printed, and the group or threshold unit it belongs to.
#include "cli/KroCliAnalysisOptions.h"

#include "cli/KroCliCommand.h"
#include "core/TKroIniFile.h"
#include "projects/KroAnalysisIni.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <variant>
#include <vector>

namespace {

using S = KroAnalysisSettings;
using Field = std::variant<QString S::*, int S::*, double S::*, bool S::*>;

enum class Kind { Text, Integer, Number, YesNo, Day, Choice };

// Groups with a switch: giving one of their settings switches them on.
enum class Group { None, Limit, Seasons, Advanced, SmallFlood, LargeFlood, ExtremeLow };

struct Choice {
    const char* name;
    int value;
};

const Choice kTypes[] = {{"one", KroSinglePeriodAnalysis}, {"two", KroTwoPeriodAnalysis}};
const Choice kStatistics[] = {{"parametric", KroParametricStatistics}, {"non-parametric", KroNonParametricStatistics}};
const Choice kHighLowUnits[] = {{"percent", KroThresholdPctDailyFlows}, {"flow-rate", KroThresholdFlowRate}};
const Choice kFloodUnits[] = {{"percent", KroThresholdPctDailyFlows},
                              {"flow-rate", KroThresholdFlowRate},
                              {"return-interval", KroThresholdReturnInterval}};
const Choice kExtremeLowUnits[] = {{"percent", KroThresholdPctDailyFlows},
                                   {"percent-low-flows", KroThresholdPctAllLowFlows},
                                   {"flow-rate", KroThresholdFlowRate}};
const Choice kFlowUnits[] = {{"cfs", 0}, {"cms", 1}, {"feet", 2}, {"meters", 3}};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Row {
    const char* option;
    const char* valueName;
    const char* help;
    Kind kind;
    Field field;
    const char* iniKey;
    double minimum = -kInfinity; // Integer and Number
    double maximum = kInfinity;
    bool aboveMinimum = false; // the minimum itself is refused
    std::span<const Choice> choices = {};
    Group group = Group::None; // the group the row belongs to
    Group switches = Group::None; // the group the row switches on or off
    int S::*unitField = nullptr; // a threshold value: the unit it belongs to
    int unit = 0;
};

// Percent of flows and return intervals take the ranges of the analysis window.
constexpr double kPercentMin = 0.01, kPercentMax = 99.99;
constexpr double kReturnMin = 1.01, kReturnMax = 999.99;

// clang-format off
const Row kRows[] = {
    {.option = "title", .valueName = "text", .help = "Title of the reports and graphs (default: the analysis name).",
     .kind = Kind::Text, .field = &S::ReportTitle, .iniKey = "ReportTitle"},
    {.option = "type", .valueName = "kind", .help = "A single period, or two periods split at an impact year.",
     .kind = Kind::Choice, .field = &S::AnalysisType, .iniKey = "AnalysisType", .choices = kTypes},
    {.option = "statistics", .valueName = "kind",
     .help = "Mean and standard deviation, or percentiles.",
     .kind = Kind::Choice, .field = &S::StatisticsType, .iniKey = "StatisticsType", .choices = kStatistics},
    {.option = "warning-days", .valueName = "days",
     .help = "Longest gap of missing days filled without a warning.",
     .kind = Kind::Integer, .field = &S::WarningDays, .iniKey = "WarningDays", .minimum = 0, .maximum = 65535},
    {.option = "seed", .valueName = "number",
     .help = "Seed of the significance test's random trials (non-parametric runs), to make a run again "
             "exactly; 0 draws a new seed for every run (the seed used is on the workbook's settings sheet).",
     .kind = Kind::Integer, .field = &S::RandomSeed, .iniKey = "RandomSeed", .minimum = 0, .maximum = 2147483647},
    {.option = "divide-by", .valueName = "number", .help = "Divides the (first) data file's flows by this number.",
     .kind = Kind::Number, .field = &S::DivideBy, .iniKey = "DivideBy", .minimum = 0, .aboveMinimum = true},
    {.option = "divide-by-second", .valueName = "number",
     .help = "Divides the second data file's flows by this number.",
     .kind = Kind::Number, .field = &S::DevideBy2nd, .iniKey = "DevideBy2nd", .minimum = 0, .aboveMinimum = true},
    {.option = "limit", .valueName = "yes|no", .help = "Analyses only a part of each year (no clears its days).",
     .kind = Kind::YesNo, .field = &S::LimitAnalysis, .iniKey = "LimitAnalysis", .switches = Group::Limit},
    {.option = "limit-start", .valueName = "MM-DD", .help = "First day of the part of the year analysed.",
     .kind = Kind::Day, .field = &S::LimitAnalysisStartDay, .iniKey = "LimitAnalysisStartDay", .group = Group::Limit},
    {.option = "limit-end", .valueName = "MM-DD", .help = "Last day of the part of the year analysed.",
     .kind = Kind::Day, .field = &S::LimitAnalysisEndDay, .iniKey = "LimitAnalysisEndDay", .group = Group::Limit},
    {.option = "seasons", .valueName = "yes|no", .help = "Uses two EFC seasons (no clears their days).",
     .kind = Kind::YesNo, .field = &S::UseTwoSeasons, .iniKey = "UseTwoSeasons", .switches = Group::Seasons},
    {.option = "season1-start", .valueName = "MM-DD", .help = "First day of season 1.",
     .kind = Kind::Day, .field = &S::Season1StartDay, .iniKey = "Season1StartDay", .group = Group::Seasons},
    {.option = "season1-end", .valueName = "MM-DD", .help = "Last day of season 1.",
     .kind = Kind::Day, .field = &S::Season1EndDay, .iniKey = "Season1EndDay", .group = Group::Seasons},
    {.option = "season2-start", .valueName = "MM-DD", .help = "First day of season 2.",
     .kind = Kind::Day, .field = &S::Season2StartDay, .iniKey = "Season2StartDay", .group = Group::Seasons},
    {.option = "season2-end", .valueName = "MM-DD", .help = "Last day of season 2.",
     .kind = Kind::Day, .field = &S::Season2EndDay, .iniKey = "Season2EndDay", .group = Group::Seasons},
    {.option = "absolute-values", .valueName = "yes|no", .help = "Kept for presentation; not used by the engine.",
     .kind = Kind::YesNo, .field = &S::UseAbsoluteValues, .iniKey = "UseAbsoluteValues"},
    {.option = "pulse-percent", .valueName = "percent",
     .help = "Non-parametric pulse thresholds: the median plus or minus this percentile distance.",
     .kind = Kind::Number, .field = &S::NonParmFlowPulseThreshholds, .iniKey = "NonParmFlowPulseThreshholds",
     .minimum = kPercentMin, .maximum = 49.99},
    {.option = "rva-percent", .valueName = "percent",
     .help = "Non-parametric RVA category boundaries: the median plus or minus this percentile distance.",
     .kind = Kind::Number, .field = &S::NonParmRVACategoryBoundary, .iniKey = "NonParmRVACategoryBoundary",
     .minimum = kPercentMin, .maximum = 49.99},
    {.option = "pulse-sd", .valueName = "number",
     .help = "Parametric pulse thresholds: the mean plus or minus this many standard deviations.",
     .kind = Kind::Number, .field = &S::ParmFlowPulseThreshholds, .iniKey = "ParmFlowPulseThreshholds",
     .minimum = kPercentMin, .maximum = kPercentMax},
    {.option = "rva-sd", .valueName = "number",
     .help = "Parametric RVA category boundaries: the mean plus or minus this many standard deviations.",
     .kind = Kind::Number, .field = &S::ParmRVACategoryBoundary, .iniKey = "ParmRVACategoryBoundary",
     .minimum = kPercentMin, .maximum = kPercentMax},
    {.option = "low-pulse-threshold", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = Kind::Number, .field = &S::LowPulseThreshold, .iniKey = "LowPulseThreshold"},
    {.option = "high-pulse-threshold", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = Kind::Number, .field = &S::HighPulseThreshold, .iniKey = "HighPulseThreshold"},
    {.option = "lowest-rva-boundary", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = Kind::Number, .field = &S::LowestRVABoundary, .iniKey = "LowestRVABoundary"},
    {.option = "highest-rva-boundary", .valueName = "number", .help = "Kept with the analysis; not used by the engine.",
     .kind = Kind::Number, .field = &S::HighestRVABoundary, .iniKey = "HighestRVABoundary"},
    {.option = "high-flow-units", .valueName = "unit", .help = "How the high-flow threshold is given.",
     .kind = Kind::Choice, .field = &S::HighFlowExceedsUnits, .iniKey = "HighFlowExceedsUnits",
     .choices = kHighLowUnits},
    {.option = "high-flow-percent", .valueName = "percent",
     .help = "Flows above this percentile of daily flows are high flows.",
     .kind = Kind::Number, .field = &S::HighFlowExceedsPct, .iniKey = "HighFlowExceedsPct",
     .minimum = kPercentMin, .maximum = kPercentMax,
     .unitField = &S::HighFlowExceedsUnits, .unit = KroThresholdPctDailyFlows},
    {.option = "high-flow-rate", .valueName = "flow", .help = "Flows above this flow rate are high flows.",
     .kind = Kind::Number, .field = &S::HighFlowExceedsFlowRate, .iniKey = "HighFlowExceedsFlowRate",
     .minimum = 0, .aboveMinimum = true, .unitField = &S::HighFlowExceedsUnits, .unit = KroThresholdFlowRate},
    {.option = "flow-rate-units", .valueName = "unit", .help = "Units of the flow-rate thresholds.",
     .kind = Kind::Choice, .field = &S::HighFlowExceedsFlowRateUnits, .iniKey = "HighFlowExceedsFlowRateUnits",
     .choices = kFlowUnits},
    {.option = "advanced-calibration", .valueName = "yes|no",
     .help = "Sets the low-flow and rate-of-change thresholds yourself.",
     .kind = Kind::YesNo, .field = &S::AdvancedCalibrationFlag, .iniKey = "AdvancedCalibrationFlag",
     .switches = Group::Advanced},
    {.option = "low-flow-units", .valueName = "unit", .help = "How the low-flow threshold is given.",
     .kind = Kind::Choice, .field = &S::HighFlowBelowUnits, .iniKey = "HighFlowBelowUnits",
     .choices = kHighLowUnits, .group = Group::Advanced},
    {.option = "low-flow-percent", .valueName = "percent",
     .help = "Flows below this percentile of daily flows are low flows.",
     .kind = Kind::Number, .field = &S::HighFlowBelowPct, .iniKey = "HighFlowBelowPct",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = Group::Advanced,
     .unitField = &S::HighFlowBelowUnits, .unit = KroThresholdPctDailyFlows},
    {.option = "low-flow-rate", .valueName = "flow", .help = "Flows below this flow rate are low flows.",
     .kind = Kind::Number, .field = &S::HighFlowBelowFlowRate, .iniKey = "HighFlowBelowFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = Group::Advanced,
     .unitField = &S::HighFlowBelowUnits, .unit = KroThresholdFlowRate},
    {.option = "high-flow-start-percent", .valueName = "percent",
     .help = "A high flow begins when the flow rises by more than this percent a day.",
     .kind = Kind::Number, .field = &S::HighFlowStartPct, .iniKey = "HighFlowStartPct",
     .minimum = 0, .maximum = 1000, .group = Group::Advanced},
    {.option = "high-flow-end-percent", .valueName = "percent",
     .help = "A high flow ends when the flow falls by less than this percent a day.",
     .kind = Kind::Number, .field = &S::HighFlowDecreasesPct, .iniKey = "HighFlowDecreasesPct",
     .minimum = 0, .maximum = 100, .group = Group::Advanced},
    {.option = "small-flood", .valueName = "yes|no", .help = "Classifies small floods.",
     .kind = Kind::YesNo, .field = &S::SmallFloodDefinedFlag, .iniKey = "SmallFloodDefinedFlag",
     .switches = Group::SmallFlood},
    {.option = "small-flood-units", .valueName = "unit",
     .help = "How the small-flood peak is given.",
     .kind = Kind::Choice, .field = &S::SmallFloodUnits, .iniKey = "SmallFloodUnits", .choices = kFloodUnits,
     .group = Group::SmallFlood},
    {.option = "small-flood-return-interval", .valueName = "years", .help = "Small-flood peak as a return interval.",
     .kind = Kind::Number, .field = &S::SmallFloodYearReturn, .iniKey = "SmallFloodYearReturn",
     .minimum = kReturnMin, .maximum = kReturnMax, .group = Group::SmallFlood,
     .unitField = &S::SmallFloodUnits, .unit = KroThresholdReturnInterval},
    {.option = "small-flood-percent", .valueName = "percent",
     .help = "Small-flood peak as a percentile of daily flows.",
     .kind = Kind::Number, .field = &S::SmallFloodPctDailyFlows, .iniKey = "SmallFloodPctDailyFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = Group::SmallFlood,
     .unitField = &S::SmallFloodUnits, .unit = KroThresholdPctDailyFlows},
    {.option = "small-flood-rate", .valueName = "flow", .help = "Small-flood peak as a flow rate.",
     .kind = Kind::Number, .field = &S::SmallFloodFlowRate, .iniKey = "SmallFloodFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = Group::SmallFlood,
     .unitField = &S::SmallFloodUnits, .unit = KroThresholdFlowRate},
    {.option = "large-flood", .valueName = "yes|no", .help = "Classifies large floods.",
     .kind = Kind::YesNo, .field = &S::LargeFloodDefinedFlag, .iniKey = "LargeFloodDefinedFlag",
     .switches = Group::LargeFlood},
    {.option = "large-flood-units", .valueName = "unit",
     .help = "How the large-flood peak is given.",
     .kind = Kind::Choice, .field = &S::LargeFloodUnits, .iniKey = "LargeFloodUnits", .choices = kFloodUnits,
     .group = Group::LargeFlood},
    {.option = "large-flood-return-interval", .valueName = "years", .help = "Large-flood peak as a return interval.",
     .kind = Kind::Number, .field = &S::LargeFloodYearReturn, .iniKey = "LargeFloodYearReturn",
     .minimum = kReturnMin, .maximum = kReturnMax, .group = Group::LargeFlood,
     .unitField = &S::LargeFloodUnits, .unit = KroThresholdReturnInterval},
    {.option = "large-flood-percent", .valueName = "percent",
     .help = "Large-flood peak as a percentile of daily flows.",
     .kind = Kind::Number, .field = &S::LargeFloodPctDailyFlows, .iniKey = "LargeFloodPctDailyFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = Group::LargeFlood,
     .unitField = &S::LargeFloodUnits, .unit = KroThresholdPctDailyFlows},
    {.option = "large-flood-rate", .valueName = "flow", .help = "Large-flood peak as a flow rate.",
     .kind = Kind::Number, .field = &S::LargeFloodFlowRate, .iniKey = "LargeFloodFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = Group::LargeFlood,
     .unitField = &S::LargeFloodUnits, .unit = KroThresholdFlowRate},
    {.option = "extreme-low", .valueName = "yes|no", .help = "Classifies extreme low flows.",
     .kind = Kind::YesNo, .field = &S::ExtremeLowFlowDefinedFlag, .iniKey = "ExtremeLowFlowDefinedFlag",
     .switches = Group::ExtremeLow},
    {.option = "extreme-low-units", .valueName = "unit",
     .help = "How the extreme-low threshold is given.",
     .kind = Kind::Choice, .field = &S::ExtremeLowFlowUnits, .iniKey = "ExtremeLowFlowUnits",
     .choices = kExtremeLowUnits, .group = Group::ExtremeLow},
    {.option = "extreme-low-percent", .valueName = "percent",
     .help = "Extreme low flows: an initial low flow below this percentile of daily flows.",
     .kind = Kind::Number, .field = &S::ExtremeLowFlowPctDailyFlows, .iniKey = "ExtremeLowFlowPctDailyFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = Group::ExtremeLow,
     .unitField = &S::ExtremeLowFlowUnits, .unit = KroThresholdPctDailyFlows},
    {.option = "extreme-low-percent-low-flows", .valueName = "percent",
     .help = "Extreme low flows: below this percentile of all low flows.",
     .kind = Kind::Number, .field = &S::ExtremeLowFlowPctLowFlows, .iniKey = "ExtremeLowFlowPctLowFlows",
     .minimum = kPercentMin, .maximum = kPercentMax, .group = Group::ExtremeLow,
     .unitField = &S::ExtremeLowFlowUnits, .unit = KroThresholdPctAllLowFlows},
    {.option = "extreme-low-rate", .valueName = "flow", .help = "Extreme low flows: below this flow rate.",
     .kind = Kind::Number, .field = &S::ExtremeLowFlowFlowRate, .iniKey = "ExtremeLowFlowFlowRate",
     .minimum = 0, .aboveMinimum = true, .group = Group::ExtremeLow,
     .unitField = &S::ExtremeLowFlowUnits, .unit = KroThresholdFlowRate},
};
// clang-format on

// Flags that stand for a value of a row.
struct Alias {
    const char* option;
    const char* row;
    const char* value;
    const char* help;
};

const Alias kAliases[] = {
    {"one-period", "type", "one", "Same as --type one."},
    {"two-period", "type", "two", "Same as --type two."},
    {"parametric", "statistics", "parametric", "Same as --statistics parametric."},
    {"non-parametric", "statistics", "non-parametric", "Same as --statistics non-parametric."},
};

// Year options: the years of the project's kind they set are chosen in ApplyYears.
const char* const kBegin = "begin";
const char* const kEnd = "end";
const char* const kImpact = "impact-year";
const char* const kPreBegin = "pre-begin";
const char* const kPreEnd = "pre-end";
const char* const kPostBegin = "post-begin";
const char* const kPostEnd = "post-end";
const char* const kExcludePre = "exclude-pre";
const char* const kExcludePost = "exclude-post";
const char* const kSettingsFile = "settings";

struct YearOptionHelp {
    const char* option;
    const char* help;
};

const YearOptionHelp kYearOptions[] = {
    {kBegin, "First water year of a single period (default: the data's first)."},
    {kEnd, "Last water year of a single period (default: the data's last)."},
    {kImpact, "Impact year: the first post-impact water year (default: the middle of the data)."},
    {kPreBegin, "First water year of the pre-impact period."},
    {kPreEnd, "Last water year of the pre-impact period (one data file: the year before the impact year)."},
    {kPostBegin, "First water year of the post-impact period (one data file: the impact year)."},
    {kPostEnd, "Last water year of the post-impact period."},
};

QString Latin(const char* text) { return QString::fromLatin1(text); }
QString Option(const char* name) { return QStringLiteral("--") + Latin(name); }

[[noreturn]] void Malformed(const QString& option, const QString& value, const QString& expected) {
    throw EKroUsage(option + QStringLiteral(" needs ") + expected + QStringLiteral(", not \"") + value +
                    QStringLiteral("\""));
}

[[noreturn]] void Refused(const QString& text) { throw EKroCliFailure(KroExitRejected, text); }

QString ChoiceNames(std::span<const Choice> choices) {
    QStringList names;
    for (const Choice& choice : choices) names << Latin(choice.name);
    return names.join(QStringLiteral(", "));
}

QString NumberText(double value) { return TKroIniFile::FloatText(value); }

QString DayText(KroDateTime day) {
    if (day == KroNullDate) return QStringLiteral("none");
    const QDate date = KroDateOf(day);
    return QStringLiteral("%1-%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

// A day of the year as the analysis keeps it: a date of a leap year, so that
// 02-29 has a place; only month and day matter.
std::optional<KroDateTime> ParseDay(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) return KroNullDate;
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch()) return std::nullopt;
    const int month = match.captured(1).toInt();
    const int day = match.captured(2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(1996, month)) return std::nullopt;
    return KroEncodeDate(1996, month, day);
}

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

QString RangeText(const Row& row) {
    const QString low = NumberText(row.minimum);
    if (row.aboveMinimum && row.maximum == kInfinity) return QStringLiteral("greater than ") + low;
    if (row.maximum == kInfinity) return QStringLiteral("at least ") + low;
    return QStringLiteral("from ") + low + QStringLiteral(" to ") + NumberText(row.maximum);
}

void CheckRange(const Row& row, double value, const QString& text) {
    const bool tooLow = row.aboveMinimum ? value <= row.minimum : value < row.minimum;
    if (tooLow || value > row.maximum)
        Refused(Option(row.option) + QStringLiteral(" must be ") + RangeText(row) + QStringLiteral(", not ") +
                text.trimmed());
}

// Reads a command-line value into the row's field.
void ApplyValue(const Row& row, const QString& text, S& settings) {
    const QString option = Option(row.option);
    switch (row.kind) {
    case Kind::Text: settings.*std::get<QString S::*>(row.field) = text.trimmed(); return;
    case Kind::Integer: {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok) Malformed(option, text, QStringLiteral("a whole number"));
        CheckRange(row, value, text);
        settings.*std::get<int S::*>(row.field) = value;
        return;
    }
    case Kind::Number: {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) Malformed(option, text, QStringLiteral("a number"));
        CheckRange(row, value, text);
        settings.*std::get<double S::*>(row.field) = value;
        return;
    }
    case Kind::YesNo: {
        const std::optional<bool> value = ParseYesNo(text);
        if (!value) Malformed(option, text, QStringLiteral("yes or no"));
        settings.*std::get<bool S::*>(row.field) = *value;
        return;
    }
    case Kind::Day: {
        const std::optional<KroDateTime> value = ParseDay(text);
        if (!value) Malformed(option, text, QStringLiteral("a day as MM-DD (or none)"));
        settings.*std::get<double S::*>(row.field) = *value;
        return;
    }
    case Kind::Choice: {
        const QString value = text.trimmed();
        for (const Choice& choice : row.choices)
            if (value.compare(Latin(choice.name), Qt::CaseInsensitive) == 0) {
                settings.*std::get<int S::*>(row.field) = choice.value;
                return;
            }
        Malformed(option, text, QStringLiteral("one of ") + ChoiceNames(row.choices));
    }
    }
}

// Reads the row's key from a settings file, as the model reads it.
void ReadValue(const Row& row, const TKroIniFile& ini, S& settings) {
    const QString key = Latin(row.iniKey);
    switch (row.kind) {
    case Kind::Text: {
        auto& field = settings.*std::get<QString S::*>(row.field);
        field = ini.ReadString(KroDetailsSection, key, field);
        return;
    }
    case Kind::Integer:
    case Kind::Choice: {
        auto& field = settings.*std::get<int S::*>(row.field);
        field = ini.ReadInteger(KroDetailsSection, key, field);
        return;
    }
    case Kind::Number: {
        auto& field = settings.*std::get<double S::*>(row.field);
        field = ini.ReadFloat(KroDetailsSection, key, field);
        return;
    }
    case Kind::YesNo: {
        auto& field = settings.*std::get<bool S::*>(row.field);
        field = ini.ReadBool(KroDetailsSection, key, field);
        return;
    }
    case Kind::Day: {
        auto& field = settings.*std::get<double S::*>(row.field);
        field = ini.ReadDate(KroDetailsSection, key, field);
        return;
    }
    }
}

QString ValueText(const Row& row, const S& settings) {
    switch (row.kind) {
    case Kind::Text: return settings.*std::get<QString S::*>(row.field);
    case Kind::Integer: return QString::number(settings.*std::get<int S::*>(row.field));
    case Kind::Number: return NumberText(settings.*std::get<double S::*>(row.field));
    case Kind::YesNo: return settings.*std::get<bool S::*>(row.field) ? QStringLiteral("yes") : QStringLiteral("no");
    case Kind::Day: return DayText(settings.*std::get<double S::*>(row.field));
    case Kind::Choice: {
        const int value = settings.*std::get<int S::*>(row.field);
        for (const Choice& choice : row.choices)
            if (choice.value == value) return Latin(choice.name);
        return QString::number(value);
    }
    }
    return {};
}

const Row& RowNamed(const char* option) {
    for (const Row& row : kRows)
        if (qstrcmp(row.option, option) == 0) return row;
    throw std::logic_error("no analysis option row of that name");
}

int RowIndex(const Row& row) { return static_cast<int>(&row - kRows); }

const Row* SwitchOf(Group group) {
    for (const Row& row : kRows)
        if (row.switches == group) return &row;
    return nullptr;
}

bool IsField(const Row& row, int S::*field) {
    const auto* member = std::get_if<int S::*>(&row.field);
    return member && *member == field;
}

// The keys a file of the older kind holds instead of the current EFC keys.
bool IsOlderFile(const TKroIniFile& ini) {
    if (ini.ValueExists(KroDetailsSection, QStringLiteral("AdvancedCalibrationFlag"))) return false;
    for (const char* key : {"HighFlowExceeds", "HighFlowLessThan", "HighFlowStart", "HighFlowDecreases",
                            "FloodRecurrence", "ExtremeFlood", "ExtremeLowFlow"})
        if (ini.ValueExists(KroDetailsSection, Latin(key))) return true;
    return false;
}

// Takes the keys the file holds; an older file is read whole, as the model reads it.
void ReadSettingsFile(const QString& path, const KroAnalysisTarget& target) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        Refused(QStringLiteral("the settings file ") + path + QStringLiteral(" does not exist or cannot be read"));
    const TKroIniFile ini(info.absoluteFilePath());
    if (!ini.SectionExists(KroDetailsSection) && !ini.SectionExists(KroExcludedYearsSection))
        Refused(QStringLiteral("the settings file ") + path +
                QStringLiteral(" has neither a [Details] nor an [ExcludedYears] section"));
    if (IsOlderFile(ini)) {
        KroReadAnalysisSettings(ini, *target.Settings);
    } else {
        for (const Row& row : kRows)
            if (ini.ValueExists(KroDetailsSection, Latin(row.iniKey))) ReadValue(row, ini, *target.Settings);
    }
    if (target.Years) {
        for (const KroAnalysisYearKey& key : KroAnalysisYearKeys(target.TwoDataFiles))
            if (ini.ValueExists(KroDetailsSection, Latin(key.name)))
                target.Years->*key.field = ini.ReadInteger(KroDetailsSection, Latin(key.name), 0);
    }
    const auto excluded = [&](const char* key, QString* value) {
        if (value && ini.ValueExists(KroExcludedYearsSection, Latin(key)))
            *value = ini.ReadString(KroExcludedYearsSection, Latin(key), QString());
    };
    excluded("PreExcludedYears", target.PreExcluded);
    excluded("PostExcludedYears", target.PostExcluded);
}

std::optional<int> YearValue(const QCommandLineParser& parser, const char* option) {
    if (!parser.isSet(Latin(option))) return std::nullopt;
    const QString text = parser.value(Latin(option));
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999) Malformed(Option(option), text, QStringLiteral("a water year"));
    return year;
}

// Sets the years of the project's kind; typeGiven tells whether the command
// line chose the analysis type (otherwise the years given choose it).
void ApplyYears(const QCommandLineParser& parser, const KroAnalysisTarget& target, bool typeGiven) {
    const std::optional<int> begin = YearValue(parser, kBegin), end = YearValue(parser, kEnd),
                             impact = YearValue(parser, kImpact), preBegin = YearValue(parser, kPreBegin),
                             preEnd = YearValue(parser, kPreEnd), postBegin = YearValue(parser, kPostBegin),
                             postEnd = YearValue(parser, kPostEnd);
    const bool single = begin || end;
    const bool two = impact || preBegin || preEnd || postBegin || postEnd;
    if (!target.Years) {
        if (single || two) throw EKroUsage(QStringLiteral("this command takes no years"));
        return;
    }
    KroAnalysisYears& years = *target.Years;
    S& settings = *target.Settings;
    if (target.TwoDataFiles) {
        if (single || impact)
            Refused(
                QStringLiteral("a project of two data files compares its pre-impact file with its post-impact "
                               "file: give its years with --pre-begin, --pre-end, --post-begin and --post-end"));
        if (typeGiven && settings.AnalysisType != KroTwoPeriodAnalysis)
            Refused(QStringLiteral("a project of two data files always compares two periods"));
        settings.AnalysisType = KroTwoPeriodAnalysis;
        if (preBegin) years.TwoHDFPreImpactBeginYear = *preBegin;
        if (preEnd) years.TwoHDFPreImpactEndYear = *preEnd;
        if (postBegin) years.TwoHDFPostImpactBeginYear = *postBegin;
        if (postEnd) years.TwoHDFPostImpactEndYear = *postEnd;
        return;
    }
    if (begin) years.SinglePeriodBeginYear = *begin;
    if (end) years.SinglePeriodEndYear = *end;
    if (preBegin) years.TwoPeriodBeginYear1 = *preBegin;
    if (postEnd) years.TwoPeriodEndYear2 = *postEnd;
    // One data file: the pre-impact period ends the year before the impact
    // year and the post-impact period begins with it.
    std::optional<int> impactYear = impact;
    const auto agree = [&](std::optional<int> candidate) {
        if (!candidate) return;
        if (impactYear && *impactYear != *candidate)
            Refused(
                QStringLiteral("in a project of one data file the pre-impact period ends the year before the "
                               "impact year and the post-impact period begins with it: --impact-year, "
                               "--pre-end and --post-begin disagree"));
        impactYear = candidate;
    };
    agree(preEnd ? std::optional<int>(*preEnd + 1) : std::nullopt);
    agree(postBegin);
    if (impactYear) {
        years.TwoPeriodImpactYear = *impactYear;
        years.TwoPeriodEndYear1 = *impactYear - 1;
        years.TwoPeriodBeginYear2 = *impactYear;
    }
    if (!typeGiven && single != two) settings.AnalysisType = single ? KroSinglePeriodAnalysis : KroTwoPeriodAnalysis;
}

// "1960, 1955" -> "1955,1960"; "none" or nothing -> "".
QString ExcludedYearsValue(const QString& text, const char* option) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) return {};
    std::set<int> years;
    for (const QString& part : trimmed.split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty()) continue;
        bool ok = false;
        const int year = part.trimmed().toInt(&ok);
        if (!ok || year < 1 || year > 9999)
            Malformed(Option(option), text, QStringLiteral("water years joined by commas (or none)"));
        years.insert(year);
    }
    QStringList joined;
    for (const int year : years) joined << QString::number(year);
    return joined.join(QLatin1Char(','));
}

void ApplyExcludedYears(const QCommandLineParser& parser, const KroAnalysisTarget& target) {
    const auto apply = [&](const char* option, QString* value) {
        if (!parser.isSet(Latin(option))) return;
        if (!value) throw EKroUsage(Option(option) + QStringLiteral(" is not taken by this command"));
        *value = ExcludedYearsValue(parser.value(Latin(option)), option);
    };
    apply(kExcludePre, target.PreExcluded);
    apply(kExcludePost, target.PostExcluded);
}

} // namespace

QString KroAnalysisTypeName(int analysisType) {
    for (const Choice& choice : kTypes)
        if (choice.value == analysisType) return Latin(choice.name);
    return QString::number(analysisType);
}

QString KroStatisticsTypeName(int statisticsType) {
    for (const Choice& choice : kStatistics)
        if (choice.value == statisticsType) return Latin(choice.name);
    return QString::number(statisticsType);
}

void KroAddAnalysisOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(Latin(kSettingsFile),
                                        QStringLiteral("Reads the settings of an analysis.ini file ([Details], "
                                                       "[ExcludedYears]); options given here win."),
                                        QStringLiteral("file")));
    for (const Alias& alias : kAliases) parser.addOption(QCommandLineOption(Latin(alias.option), Latin(alias.help)));
    for (const YearOptionHelp& year : kYearOptions)
        parser.addOption(QCommandLineOption(Latin(year.option), Latin(year.help), QStringLiteral("year")));
    parser.addOption(QCommandLineOption(Latin(kExcludePre),
                                        QStringLiteral("Water years of the single or pre-impact period left out of "
                                                       "the flow duration curves, joined by commas (none: no year)."),
                                        QStringLiteral("years")));
    parser.addOption(QCommandLineOption(Latin(kExcludePost), QStringLiteral("The same for the post-impact period."),
                                        QStringLiteral("years")));
    for (const Row& row : kRows) {
        QString help = Latin(row.help);
        if (row.kind == Kind::Choice) help += QStringLiteral(" One of: ") + ChoiceNames(row.choices) + QLatin1Char('.');
        parser.addOption(QCommandLineOption(Latin(row.option), help, Latin(row.valueName)));
    }
}

bool KroAnyAnalysisOptionSet(const QCommandLineParser& parser) {
    if (parser.isSet(Latin(kSettingsFile)) || parser.isSet(Latin(kExcludePre)) || parser.isSet(Latin(kExcludePost)))
        return true;
    for (const Alias& alias : kAliases)
        if (parser.isSet(Latin(alias.option))) return true;
    for (const YearOptionHelp& year : kYearOptions)
        if (parser.isSet(Latin(year.option))) return true;
    for (const Row& row : kRows)
        if (parser.isSet(Latin(row.option))) return true;
    return false;
}

void KroApplyAnalysisOptions(const QCommandLineParser& parser, const KroAnalysisTarget& target) {
    if (parser.isSet(Latin(kSettingsFile))) ReadSettingsFile(parser.value(Latin(kSettingsFile)), target);
    S& settings = *target.Settings;

    // The raw value given for each row, aliases included.
    constexpr int rowCount = static_cast<int>(std::size(kRows));
    std::vector<std::optional<QString>> given(rowCount);
    for (const Row& row : kRows)
        if (parser.isSet(Latin(row.option))) given[RowIndex(row)] = parser.value(Latin(row.option));
    for (const Alias& alias : kAliases) {
        if (!parser.isSet(Latin(alias.option))) continue;
        std::optional<QString>& value = given[RowIndex(RowNamed(alias.row))];
        if (value && value->trimmed().compare(Latin(alias.value), Qt::CaseInsensitive) != 0)
            throw EKroUsage(Option(alias.option) + QStringLiteral(" contradicts --") + Latin(alias.row) +
                            QStringLiteral(" ") + *value);
        value = Latin(alias.value);
    }

    for (const Row& row : kRows)
        if (const auto& value = given[RowIndex(row)]) ApplyValue(row, *value, settings);

    // A setting of a group switches the group on, unless its switch is given.
    for (const Row& row : kRows) {
        if (!given[RowIndex(row)] || row.group == Group::None) continue;
        const Row* groupSwitch = SwitchOf(row.group);
        if (!given[RowIndex(*groupSwitch)]) settings.*std::get<bool S::*>(groupSwitch->field) = true;
    }
    // One threshold value given without its unit selects the unit.
    for (const Row& unitRow : kRows) {
        if (unitRow.kind != Kind::Choice || given[RowIndex(unitRow)]) continue;
        std::set<int> units;
        for (const Row& row : kRows)
            if (row.unitField && given[RowIndex(row)] && IsField(unitRow, row.unitField)) units.insert(row.unit);
        if (units.size() == 1) settings.*std::get<int S::*>(unitRow.field) = *units.begin();
    }
    // Switching the limit or the seasons off clears the days not given with it.
    const auto clearWhenOff = [&](const char* switchOption, bool on) {
        if (!given[RowIndex(RowNamed(switchOption))] || on) return;
        const Group group = RowNamed(switchOption).switches;
        for (const Row& row : kRows)
            if (row.group == group && row.kind == Kind::Day && !given[RowIndex(row)])
                settings.*std::get<double S::*>(row.field) = KroNullDate;
    };
    clearWhenOff("limit", settings.LimitAnalysis);
    clearWhenOff("seasons", settings.UseTwoSeasons);

    ApplyYears(parser, target, given[RowIndex(RowNamed("type"))].has_value());
    ApplyExcludedYears(parser, target);
}

QStringList KroDescribeAnalysis(const TKroCustomAnalysis& analysis) {
    const S& settings = analysis.Settings();
    QStringList lines;
    const auto line = [&](const QString& key, const QString& value) { lines << key + QStringLiteral(": ") + value; };
    const auto row = [&](const Row& r) { line(Latin(r.option), ValueText(r, settings)); };
    row(RowNamed("title"));
    row(RowNamed("type"));
    row(RowNamed("statistics"));
    if (const auto* projectAnalysis = dynamic_cast<const TKroAnalysis*>(&analysis)) {
        const KroAnalysisYears& y = projectAnalysis->Years();
        const auto year = [&](const char* option, int value) { line(Latin(option), QString::number(value)); };
        const TKroProject* project = projectAnalysis->Project();
        if (project && project->IsTwoFileProject()) {
            year(kPreBegin, y.TwoHDFPreImpactBeginYear);
            year(kPreEnd, y.TwoHDFPreImpactEndYear);
            year(kPostBegin, y.TwoHDFPostImpactBeginYear);
            year(kPostEnd, y.TwoHDFPostImpactEndYear);
        } else {
            year(kBegin, y.SinglePeriodBeginYear);
            year(kEnd, y.SinglePeriodEndYear);
            year(kImpact, y.TwoPeriodImpactYear);
            year(kPreBegin, y.TwoPeriodBeginYear1);
            year(kPreEnd, y.TwoPeriodEndYear1);
            year(kPostBegin, y.TwoPeriodBeginYear2);
            year(kPostEnd, y.TwoPeriodEndYear2);
        }
    }
    const auto excluded = [](const QString& years) { return years.isEmpty() ? QStringLiteral("none") : years; };
    line(Latin(kExcludePre), excluded(analysis.PreExcludedYears()));
    line(Latin(kExcludePost), excluded(analysis.PostExcludedYears()));
    for (const Row& r : kRows) {
        const QString option = Latin(r.option);
        const bool shownFirst = option == QLatin1String("title") || option == QLatin1String("type") ||
            option == QLatin1String("statistics");
        if (!shownFirst) row(r);
    }
    return lines;
}
