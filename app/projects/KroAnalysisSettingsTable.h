// The table of analysis settings: one row per setting with its key (the
// command line's option name), its field and settings-file key, how its value
// is read and printed, its range, its choices with the form's list captions,
// the group it belongs to or switches on, the threshold unit a value belongs
// to, and the page of the analysis form that shows it. The analysis form, the
// wizard and kro all read ranges, defaults and units from here.
#pragma once

#include "hydrodata/KroFlowUnits.h"
#include "projects/KroAnalysisSettings.h"

#include <QString>
#include <QAnyStringView>
#include <limits>
#include <span>
#include <variant>

class TKroIniFile;

enum class KroSettingKind { Text, Integer, Number, YesNo, Day, Choice };

// Groups with a switch: a group's other settings matter only while it is on.
enum class KroSettingGroup { None, Limit, Seasons, Advanced, SmallFlood, LargeFlood, ExtremeLow };

// The pages of the analysis form, in order.
enum class KroAnalysisPage { TitleOptions, Years, Days, Statistics, FlowComponents, FlowDurationCurves };

struct KroSettingChoice {
    const char* name; // as typed and printed ("percent")
    int value;
    // The form's list item; "%1" stands for the flow-rate unit (KroChoiceCaption).
    const char* caption;
};

using KroSettingField = std::variant<QString KroAnalysisSettings::*, int KroAnalysisSettings::*,
                                     double KroAnalysisSettings::*, bool KroAnalysisSettings::*>;

struct KroAnalysisSetting {
    const char* key;
    const char* valueName; // what the value is ("percent", "MM-DD")
    const char* help;
    KroSettingKind kind;
    KroSettingField field;
    const char* iniKey; // in the "Details" section of the settings file
    double minimum = -std::numeric_limits<double>::infinity(); // Integer and Number
    double maximum = std::numeric_limits<double>::infinity();
    bool aboveMinimum = false; // the minimum itself is refused
    std::span<const KroSettingChoice> choices = {}; // in the order of the form's list
    KroSettingGroup group = KroSettingGroup::None; // the group the setting belongs to
    KroSettingGroup switches = KroSettingGroup::None; // the group the setting switches on or off
    int KroAnalysisSettings::*unitField = nullptr; // a threshold value: the unit setting it belongs to
    int unit = 0; // ... and the unit it is given in
    KroAnalysisPage page = KroAnalysisPage::TitleOptions;
};

// Every setting, in the order kro describes them.
std::span<const KroAnalysisSetting> KroAnalysisSettingsTable();
// The row of that key; raises std::logic_error for a key the table lacks.
const KroAnalysisSetting& KroAnalysisSettingNamed(QAnyStringView key);
// The switch of a group, or none.
const KroAnalysisSetting* KroGroupSwitch(KroSettingGroup group);

// The value of a row as kro prints and reads it: yes/no, MM-DD or "none",
// the choice's name, numbers in shortest form.
QString KroSettingValueText(const KroAnalysisSetting& setting, const KroAnalysisSettings& settings);

enum class KroSettingParse { Ok, Malformed, OutOfRange };
// Reads a value as KroSettingValueText prints it into the row's field;
// the field is changed only when the answer is Ok.
KroSettingParse KroParseSettingValue(const KroAnalysisSetting& setting, const QString& text,
                                     KroAnalysisSettings& settings);
// What a value of the row looks like ("a whole number", "one of percent, flow-rate").
QString KroSettingExpectation(const KroAnalysisSetting& setting);
// The row's range as text ("from 0.01 to 99.99", "greater than 0").
QString KroSettingRangeText(const KroAnalysisSetting& setting);
// The names of the row's choices, joined by ", ".
QString KroSettingChoiceNames(const KroAnalysisSetting& setting);

// Reads the row's key from a settings file into its field (kept when absent).
void KroReadSetting(const KroAnalysisSetting& setting, const TKroIniFile& ini, KroAnalysisSettings& settings);
// Reads the settings a file holds, leaving the others as they are; a file of
// the older kind (older EFC keys, no "AdvancedCalibrationFlag") is read whole,
// as an analysis reads it.
void KroReadHeldSettings(const TKroIniFile& ini, KroAnalysisSettings& settings);

// A day of the year as the analysis keeps it (a date of the leap year 1996,
// so that 02-29 has a place): "MM-DD", or "none" for no day.
QString KroDayText(KroDateTime day);

// The form's list item of a choice; flow rates are named after the project's
// units: "cubic meters per second" for cms, else "cubic feet per second"
// (batch templates pass cfs).
QString KroChoiceCaption(const KroSettingChoice& choice, TKroFlowUnits flowRateUnits);

// The range a threshold value takes in a unit (the form's spin edits, two
// decimals): percent of flows 0.01 .. 99.99, return intervals 1.01 .. 999.99,
// flow rates between the project's lowest and highest flow.
struct KroValueRange {
    double Minimum = 0;
    double Maximum = 0;
};
KroValueRange KroThresholdRange(int thresholdUnit, double lowestFlowRate, double highestFlowRate);

// Clears the day settings of a group (switching the limit or the seasons off).
void KroClearGroupDays(KroAnalysisSettings& settings, KroSettingGroup group);

// The names kro uses for the analysis kind: "one" or "two", and
// "parametric" or "non-parametric".
QString KroAnalysisTypeName(int analysisType);
QString KroStatisticsTypeName(int statisticsType);
