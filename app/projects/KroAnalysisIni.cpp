// The "Details" keys of an analysis settings file, in the order they are
// written, and the reading rules of the older file kind.
#include "projects/KroAnalysisIni.h"

#include "core/TKroIniFile.h"

#include <variant>

namespace {

using S = KroAnalysisSettings;
// Kind is consulted only for double members. Date and Float keys both point at double fields, and
// ReadKey and WriteKey use Kind to choose the date calls over the float calls. For int, bool and
// QString fields the member's own type picks the call, so the Integer, Bool and Text kinds written
// beside them are never tested.
enum class Kind { Integer, Float, Bool, Date, Text };
using Member = std::variant<int S::*, double S::*, bool S::*, QString S::*>;

// One entry of the key table: the name in the file, how the value is read and written, and the
// settings field it maps to.
struct Key {
    // Passed through Name() with a Latin-1 conversion; every name in the table is plain ASCII.
    const char* name;
    Kind kind;
    // The variant alternative must match the field's declared type exactly. Date fields therefore
    // sit in the double alternative, and they need Kind::Date to be told apart from plain floats.
    Member member;
    // The two writeOnly entries, "SmallFlood" and "LargeFlood", point at SmallFloodYearReturn and
    // LargeFloodYearReturn. Those fields are also read under their full names, so a written file
    // holds each of these values under two keys.
    bool writeOnly = false; // kept for older readers, never read back
};

// Keys in the order they are written.
const Key kKeys[] = {
    {"LimitAnalysis", Kind::Bool, &S::LimitAnalysis},
    {"UseAbsoluteValues", Kind::Bool, &S::UseAbsoluteValues},
    {"UseTwoSeasons", Kind::Bool, &S::UseTwoSeasons},
    {"SmallFlood", Kind::Float, &S::SmallFloodYearReturn, true},
    {"WarningDays", Kind::Integer, &S::WarningDays},
    {"DivideBy", Kind::Float, &S::DivideBy},
    {"DevideBy2nd", Kind::Float, &S::DevideBy2nd},
    {"ReportTitle", Kind::Text, &S::ReportTitle},
    {"AnalysisType", Kind::Integer, &S::AnalysisType},
    {"LowestRVABoundary", Kind::Float, &S::LowestRVABoundary},
    {"HighestRVABoundary", Kind::Float, &S::HighestRVABoundary},
    {"Season2EndDay", Kind::Date, &S::Season2EndDay},
    {"Season2StartDay", Kind::Date, &S::Season2StartDay},
    {"Season1StartDay", Kind::Date, &S::Season1StartDay},
    {"LimitAnalysisStartDay", Kind::Date, &S::LimitAnalysisStartDay},
    {"Season1EndDay", Kind::Date, &S::Season1EndDay},
    {"LimitAnalysisEndDay", Kind::Date, &S::LimitAnalysisEndDay},
    {"LargeFlood", Kind::Float, &S::LargeFloodYearReturn, true},
    {"AdvancedCalibrationFlag", Kind::Bool, &S::AdvancedCalibrationFlag},
    {"HighFlowExceedsUnits", Kind::Integer, &S::HighFlowExceedsUnits},
    {"HighFlowExceedsPct", Kind::Float, &S::HighFlowExceedsPct},
    {"HighFlowExceedsFlowRate", Kind::Float, &S::HighFlowExceedsFlowRate},
    {"HighFlowExceedsFlowRateUnits", Kind::Integer, &S::HighFlowExceedsFlowRateUnits},
    {"HighFlowBelowUnits", Kind::Integer, &S::HighFlowBelowUnits},
    {"HighFlowBelowPct", Kind::Float, &S::HighFlowBelowPct},
    {"HighFlowBelowFlowRate", Kind::Float, &S::HighFlowBelowFlowRate},
    {"HighFlowStartPct", Kind::Float, &S::HighFlowStartPct},
    {"HighFlowDecreasesPct", Kind::Float, &S::HighFlowDecreasesPct},
    {"SmallFloodDefinedFlag", Kind::Bool, &S::SmallFloodDefinedFlag},
    {"LargeFloodDefinedFlag", Kind::Bool, &S::LargeFloodDefinedFlag},
    {"SmallFloodUnits", Kind::Integer, &S::SmallFloodUnits},
    {"SmallFloodYearReturn", Kind::Float, &S::SmallFloodYearReturn},
    {"SmallFloodPctDailyFlows", Kind::Float, &S::SmallFloodPctDailyFlows},
    {"SmallFloodFlowRate", Kind::Float, &S::SmallFloodFlowRate},
    {"LargeFloodUnits", Kind::Integer, &S::LargeFloodUnits},
    {"LargeFloodYearReturn", Kind::Float, &S::LargeFloodYearReturn},
    {"LargeFloodPctDailyFlows", Kind::Float, &S::LargeFloodPctDailyFlows},
    {"LargeFloodFlowRate", Kind::Float, &S::LargeFloodFlowRate},
    {"ExtremeLowFlowDefinedFlag", Kind::Bool, &S::ExtremeLowFlowDefinedFlag},
    {"ExtremeLowFlowUnits", Kind::Integer, &S::ExtremeLowFlowUnits},
    {"ExtremeLowFlowPctLowFlows", Kind::Float, &S::ExtremeLowFlowPctLowFlows},
    {"ExtremeLowFlowPctDailyFlows", Kind::Float, &S::ExtremeLowFlowPctDailyFlows},
    {"ExtremeLowFlowFlowRate", Kind::Float, &S::ExtremeLowFlowFlowRate},
    {"NonParmRVACategoryBoundary", Kind::Float, &S::NonParmRVACategoryBoundary},
    {"NonParmFlowPulseThreshholds", Kind::Float, &S::NonParmFlowPulseThreshholds},
    {"ParmRVACategoryBoundary", Kind::Float, &S::ParmRVACategoryBoundary},
    {"ParmFlowPulseThreshholds", Kind::Float, &S::ParmFlowPulseThreshholds},
    {"StatisticsType", Kind::Integer, &S::StatisticsType},
    {"LowPulseThreshold", Kind::Float, &S::LowPulseThreshold},
    {"HighPulseThreshold", Kind::Float, &S::HighPulseThreshold},
    {"RandomSeed", Kind::Integer, &S::RandomSeed},
};

// The seven key names of the older file kind. KroWriteAnalysisSettings deletes them from files of
// the current kind. KroReadHeldSettings in KroAnalysisSettingsTable.cpp probes the same seven
// names with its own list, so the two lists must change together. The write-only "SmallFlood" and
// "LargeFlood" are not among them and stay in every written file.
const char* const kOlderKeys[] = {"HighFlowExceeds", "HighFlowLessThan", "HighFlowStart", "HighFlowDecreases",
                                  "FloodRecurrence", "ExtremeFlood",     "ExtremeLowFlow"};

QString Name(const char* key) { return QString::fromLatin1(key); }

// Passes the field's current value as the default. A key missing from the file therefore leaves
// whatever the struct already held, which is the AbsentDefaults value when called from
// KroReadAnalysisSettings.
void ReadKey(const TKroIniFile& ini, const Key& key, S& settings) {
    const QString name = Name(key.name);
    // std::visit instantiates the lambda once for each alternative of Member. The if constexpr
    // chain below keeps each instantiation to the one call that accepts that field type.
    std::visit(
        [&](auto member) {
            // A reference into the caller's struct, so the assignment below writes straight into
            // settings.
            auto& field = settings.*member;
            using T = std::decay_t<decltype(field)>;
            // The int, bool and QString branches are settled at compile time. Only the double
            // instantiation reaches the runtime Kind test, where Date goes to ReadDate and every
            // other kind, Float included, goes to ReadFloat.
            if constexpr (std::is_same_v<T, int>)
                field = ini.ReadInteger(KroDetailsSection, name, field);
            else if constexpr (std::is_same_v<T, bool>)
                field = ini.ReadBool(KroDetailsSection, name, field);
            else if constexpr (std::is_same_v<T, QString>)
                field = ini.ReadString(KroDetailsSection, name, field);
            else if (key.kind == Kind::Date)
                field = ini.ReadDate(KroDetailsSection, name, field);
            else
                field = ini.ReadFloat(KroDetailsSection, name, field);
        },
        key.member);
}

// Mirrors ReadKey with the same dispatch, but always writes the field's value whether or not the
// key existed. Write-only keys also pass through here, so their shared field is written under both
// names.
void WriteKey(TKroIniFile& ini, const Key& key, const S& settings) {
    const QString name = Name(key.name);
    std::visit(
        [&](auto member) {
            const auto& field = settings.*member;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, int>)
                ini.WriteInteger(KroDetailsSection, name, field);
            else if constexpr (std::is_same_v<T, bool>)
                ini.WriteBool(KroDetailsSection, name, field);
            else if constexpr (std::is_same_v<T, QString>)
                ini.WriteString(KroDetailsSection, name, field);
            else if (key.kind == Kind::Date)
                ini.WriteDate(KroDetailsSection, name, field);
            else
                ini.WriteFloat(KroDetailsSection, name, field);
        },
        key.member);
}

// The older file kind kept fewer EFC choices under other keys.
void ReadOlderKeys(const TKroIniFile& ini, S& s) {
    // Reads an older key as a float, using the older kind's default when the key is missing. For
    // example, a file lacking "HighFlowStart" gives HighFlowStartPct 25.
    const auto number = [&](const char* key, double older) {
        return ini.ReadFloat(KroDetailsSection, Name(key), older);
    };
    // Every EFC group is switched on and given one fixed unit, since the older keys carry just one
    // way of giving each threshold.
    s.AdvancedCalibrationFlag = true;
    // High flows above and below both use percent of daily flows. For example,
    // "HighFlowExceeds=80" becomes HighFlowExceedsPct 80 with that unit.
    s.HighFlowExceedsUnits = KroThresholdPctDailyFlows;
    s.HighFlowExceedsPct = number("HighFlowExceeds", 75);
    s.HighFlowBelowUnits = KroThresholdPctDailyFlows;
    s.HighFlowBelowPct = number("HighFlowLessThan", 50);
    s.HighFlowStartPct = number("HighFlowStart", 25);
    s.HighFlowDecreasesPct = number("HighFlowDecreases", 10);
    s.SmallFloodDefinedFlag = true;
    s.SmallFloodUnits = KroThresholdReturnInterval;
    // FloodRecurrence is read as an integer and stored in a double field, so 2 becomes 2.0; a
    // missing key gives 0.
    s.SmallFloodYearReturn = ini.ReadInteger(KroDetailsSection, QStringLiteral("FloodRecurrence"), 0);
    s.LargeFloodDefinedFlag = true;
    s.LargeFloodUnits = KroThresholdReturnInterval;
    // Unlike FloodRecurrence, ExtremeFlood is read as a float.
    s.LargeFloodYearReturn = number("ExtremeFlood", 0);
    s.ExtremeLowFlowDefinedFlag = true;
    s.ExtremeLowFlowUnits = KroThresholdPctAllLowFlows;
    s.ExtremeLowFlowPctLowFlows = number("ExtremeLowFlow", 0);
    // The percent and flow-rate alternatives have no older keys. Zeroing them matches
    // AbsentDefaults and overrides anything ReadKey found under current-kind names.
    s.SmallFloodPctDailyFlows = 0;
    s.SmallFloodFlowRate = 0;
    s.LargeFloodPctDailyFlows = 0;
    s.LargeFloodFlowRate = 0;
    s.ExtremeLowFlowPctDailyFlows = 0;
    s.ExtremeLowFlowFlowRate = 0;
}

} // namespace

// Starts from AbsentDefaults, so the caller's previous values are fully replaced. Every key
// missing from the file then ends at its absent value.
bool KroReadAnalysisSettings(const TKroIniFile& ini, KroAnalysisSettings& settings) {
    settings = KroAnalysisSettings::AbsentDefaults();
    // writeOnly keys are skipped because their fields are read under their full names,
    // "SmallFloodYearReturn" and "LargeFloodYearReturn".
    for (const Key& key : kKeys)
        if (!key.writeOnly) ReadKey(ini, key, settings);
    // The file kind rests only on the absence of AdvancedCalibrationFlag. The test runs after the
    // current keys are read, so the older keys override the fields they cover. An empty Details
    // section also counts as older and ends with 75, 50, 25, 10 and zeros in the EFC fields.
    const bool older = !ini.ValueExists(KroDetailsSection, QStringLiteral("AdvancedCalibrationFlag"));
    if (older) ReadOlderKeys(ini, settings);
    return older;
}

// The older keys are removed before anything is written, and every kKeys entry is then written.
void KroWriteAnalysisSettings(TKroIniFile& ini, const KroAnalysisSettings& settings) {
    // Built before the first change and destroyed after the last write, so it spans both the
    // deletes and the writes.
    KroIniUpdate update(ini);
    // Tested before any write. A file of the older kind gains AdvancedCalibrationFlag only through
    // the writes below, so it keeps its older keys on this save and loses them on the next.
    if (ini.ValueExists(KroDetailsSection, QStringLiteral("AdvancedCalibrationFlag")))
        for (const char* key : kOlderKeys) ini.DeleteKey(KroDetailsSection, Name(key));
    // Writes every kKeys entry in table order, write-only ones included.
    for (const Key& key : kKeys) WriteKey(ini, key, settings);
}

// Both arrays are static, so the returned span stays valid for the whole run. true selects the
// four pre- and post-impact keys; false selects the seven single- and two-period keys.
std::span<const KroAnalysisYearKey> KroAnalysisYearKeys(bool twoDataFiles) {
    static constexpr KroAnalysisYearKey oneFile[] = {
        {"TwoPeriodBeginYear1", &KroAnalysisYears::TwoPeriodBeginYear1},
        {"TwoPeriodEndYear1", &KroAnalysisYears::TwoPeriodEndYear1},
        {"TwoPeriodImpactYear", &KroAnalysisYears::TwoPeriodImpactYear},
        {"SinglePeriodBeginYear", &KroAnalysisYears::SinglePeriodBeginYear},
        {"TwoPeriodBeginYear2", &KroAnalysisYears::TwoPeriodBeginYear2},
        {"SinglePeriodEndYear", &KroAnalysisYears::SinglePeriodEndYear},
        {"TwoPeriodEndYear2", &KroAnalysisYears::TwoPeriodEndYear2},
    };
    static constexpr KroAnalysisYearKey twoFiles[] = {
        {"TwoHDFPreImpactBeginYear", &KroAnalysisYears::TwoHDFPreImpactBeginYear},
        {"TwoHDFPreImpactEndYear", &KroAnalysisYears::TwoHDFPreImpactEndYear},
        {"TwoHDFPostImpactBeginYear", &KroAnalysisYears::TwoHDFPostImpactBeginYear},
        {"TwoHDFPostImpactEndYear", &KroAnalysisYears::TwoHDFPostImpactEndYear},
    };
    if (twoDataFiles) return twoFiles;
    return oneFile;
}
