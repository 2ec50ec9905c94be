// The run settings: every key of the parameter file with its engine default.
// Text settings hold exactly their declared width, blank-padded, because the
// report writers print some of them at full stored width.
#pragma once

#include <string>

namespace kro {

constexpr int FileNameWidth = 128;
constexpr int TitleWidth = 128;
constexpr int TypeWidth = 32;
constexpr int ExcludedYearsWidth = 500;

struct RunSettings {
    std::string FlowDataFileName;
    std::string OutSCOFileName;
    std::string OutPCTFileName;
    std::string OutSUMFileName;
    std::string OutRVAFileName;
    std::string OutBAWFileName;
    std::string OutLSQFileName;
    std::string OutMSGFileName;
    std::string OutFDCFileName;
    std::string ReportTitle;

    bool TwoPeriodAnalysisFlag = true;
    bool ParametricAnalysisFlag = false;

    // Year labels on input; year positions after the period set-up.
    int ImpactYear = 1955;
    int PreImpactBeginYear = 0;
    int PreImpactEndYear = 0;
    int PostImpactBeginYear = 0;
    int PostImpactEndYear = 0;

    // Settings on input; the pulse threshold flows after the pulse step.
    float HiPulseLvl = 25.0f;
    float LoPulseLvl = 25.0f;
    float HiRVAlim = 25.0f;
    float LoRVALim = 25.0f; // read and kept, used by no computation

    float AnalysisLimitBeginWaterDay = 1.0f;
    float AnalysisLimitEndWaterDay = 366.0f;
    int WindowLength = 366; // derived by NormaliseSettings

    float DataNormalizationFactor = 1.0f;
    float DataNormalizationFactor2 = 1.0f;
    float WaterYearBeginDay = 275.0f;
    int InterpolateWarningDays = 10;
    float MissingFlowValue = 999999.0f;

    // Calendar days on input; water days after NormaliseSettings.
    float SeasonOneBeginDay = 0.0f;
    float SeasonOneEndDay = 0.0f;
    float SeasonTwoBeginDay = 0.0f;
    float SeasonTwoEndDay = 0.0f;

    bool EFCAdvancedCalibrationFlag = false;
    std::string HighFlowThresholdType;
    float HighFlowThresholdFlowRate = 0.0f;
    float HighFlowThresholdPercent = 0.0f;
    std::string LowFlowThresholdType;
    float LowFlowThresholdFlowRate = 0.0f;
    float LowFlowThresholdPercent = 0.0f;
    float HighFlowStartRateThresholdPercent = 0.0f;
    float HighFlowEndRateThresholdPercent = 0.0f;
    std::string SmallFloodType;
    float SmallFloodFlowRate = 0.0f;
    float SmallFloodPercent = 0.0f;
    float SmallFloodReturnIntvlYears = 0.0f;
    std::string LargeFloodType;
    float LargeFloodFlowRate = 0.0f;
    float LargeFloodPercent = 0.0f;
    float LargeFloodReturnIntvlYears = 0.0f;
    std::string ExtremeLowFlowType;
    float ExtremeLowFlowFlowRate = 0.0f;
    float ExtremeLowFlowDailyFlowPercent = 0.0f;
    float ExtremeLowFlowLowFlowsPercent = 0.0f;
    std::string PreExcludedYears;
    std::string PostExcludedYears;

    // Optional seed of the significance test; 0 draws a seed from the clock.
    unsigned long long RandomSeed = 0;
};

} // namespace kro
