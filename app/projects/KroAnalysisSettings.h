// The settings every analysis carries (project analyses and batch templates
// alike), with the values of a new analysis and of a settings file that lacks them.
#pragma once

#include "core/KroDateTime.h"

#include <QString>

// How an EFC threshold is given; the names are written to the parameter file.
enum TKroThresholdUnit : int {
    KroThresholdFlowRate = 0,
    KroThresholdPctDailyFlows = 1,
    KroThresholdPctAllLowFlows = 2,
    KroThresholdReturnInterval = 3,
};

constexpr int KroSinglePeriodAnalysis = 0; // AnalysisType
constexpr int KroTwoPeriodAnalysis = 1;
constexpr int KroParametricStatistics = 0; // StatisticsType
constexpr int KroNonParametricStatistics = 1;

// Their texts: AnalysisTypeText, StatisticsTypeText, ThresholdUnitName (core/KroTexts.h).

struct KroAnalysisSettings {
    QString ReportTitle;
    int AnalysisType = KroTwoPeriodAnalysis;
    int StatisticsType = KroNonParametricStatistics;
    int WarningDays = 10;
    double DivideBy = 1;
    double DevideBy2nd = 1;
    bool LimitAnalysis = false;
    KroDateTime LimitAnalysisStartDay = KroNullDate; // only month and day matter
    KroDateTime LimitAnalysisEndDay = KroNullDate;
    bool UseTwoSeasons = false;
    KroDateTime Season1StartDay = KroNullDate;
    KroDateTime Season1EndDay = KroNullDate;
    KroDateTime Season2StartDay = KroNullDate;
    KroDateTime Season2EndDay = KroNullDate;
    bool UseAbsoluteValues = false;
    double NonParmRVACategoryBoundary = 17;
    double NonParmFlowPulseThreshholds = 25;
    double ParmRVACategoryBoundary = 1;
    double ParmFlowPulseThreshholds = 1;
    double LowPulseThreshold = 1;
    double HighPulseThreshold = 1;
    double LowestRVABoundary = 1;
    double HighestRVABoundary = 1;
    bool AdvancedCalibrationFlag = false;
    int HighFlowExceedsUnits = KroThresholdPctDailyFlows;
    double HighFlowExceedsPct = 75;
    double HighFlowExceedsFlowRate = 1000;
    int HighFlowExceedsFlowRateUnits = 1; // TKroFlowUnits ordinal
    int HighFlowBelowUnits = KroThresholdPctDailyFlows;
    double HighFlowBelowPct = 50;
    double HighFlowBelowFlowRate = 1000;
    double HighFlowStartPct = 25;
    double HighFlowDecreasesPct = 10;
    bool SmallFloodDefinedFlag = true;
    int SmallFloodUnits = KroThresholdReturnInterval;
    double SmallFloodYearReturn = 2;
    double SmallFloodPctDailyFlows = 10;
    double SmallFloodFlowRate = 10;
    bool LargeFloodDefinedFlag = true;
    int LargeFloodUnits = KroThresholdReturnInterval;
    double LargeFloodYearReturn = 10;
    double LargeFloodPctDailyFlows = 80;
    double LargeFloodFlowRate = 100;
    bool ExtremeLowFlowDefinedFlag = true;
    int ExtremeLowFlowUnits = KroThresholdPctDailyFlows;
    double ExtremeLowFlowPctLowFlows = 10;
    double ExtremeLowFlowPctDailyFlows = 10;
    double ExtremeLowFlowFlowRate = 10;
    // Seed of the significance test's random trials (non-parametric runs), so
    // that a run can be repeated exactly; 0 draws a new seed for every run.
    int RandomSeed = 0;

    // The values a new analysis starts with (the member initialisers above).
    static KroAnalysisSettings NewDefaults() { return {}; }
    // The values of keys missing from a settings file of the current kind.
    static KroAnalysisSettings AbsentDefaults();

    bool operator==(const KroAnalysisSettings&) const = default;
};

// Years of an analysis of a project; which group is used depends on the
// project's kind (one data file or two).
struct KroAnalysisYears {
    int SinglePeriodBeginYear = 0;
    int SinglePeriodEndYear = 0;
    int TwoPeriodBeginYear1 = 0;
    int TwoPeriodEndYear1 = 0;
    int TwoPeriodImpactYear = 0;
    int TwoPeriodBeginYear2 = 0;
    int TwoPeriodEndYear2 = 0;
    int TwoHDFPreImpactBeginYear = 0;
    int TwoHDFPreImpactEndYear = 0;
    int TwoHDFPostImpactBeginYear = 0;
    int TwoHDFPostImpactEndYear = 0;

    bool operator==(const KroAnalysisYears&) const = default;
};
