// Rules that turn an analysis's choices into what one engine run reads:
// the years moved into the data's range, water days and season days.
#pragma once

#include "hydrodata/KroFlowConstants.h"
#include "projects/KroAnalysisSettings.h"

// First and last water year of the data: the first file's, and the second
// file's in a two-file project (0 otherwise).
struct KroDataYearRange {
    int First1 = 0;
    int Last1 = 0;
    int First2 = 0;
    int Last2 = 0;
};

// The five year keys of the parameter file.
struct KroParameterYears {
    int ImpactYear = 0;
    int PreImpactBeginYear = 0;
    int PreImpactEndYear = 0;
    int PostImpactBeginYear = 0;
    int PostImpactEndYear = 0;
};

// Moves the analysis's years of its kind into the data's range (begin years
// raised, end years lowered) and gives the year keys. preImpactFile is 1 or 2.
KroParameterYears KroFitYearsToData(KroAnalysisYears& years, int analysisType, bool twoDataFiles, int preImpactFile,
                                    const KroDataYearRange& data);

// Day numbers of the within-year choices as the parameter file gives them.
struct KroRunDays {
    int LimitBeginWaterDay = 1;
    int LimitEndWaterDay = 366;
    int SeasonOneBeginDay = 0; // calendar Julian days
    int SeasonOneEndDay = 0;
    int SeasonTwoBeginDay = 0;
    int SeasonTwoEndDay = 0;
};

// Without a limit the whole water year (1..366); without seasons season one is
// the whole water year (W .. W - 1, or 1 .. 366) and season two is 0 .. 0.
KroRunDays KroResolveRunDays(const KroAnalysisSettings& settings, int waterYearBeginDay, int kroDaysDiff);

// Julian day (1..366, the day's place in a leap year) of a date; 0 for the null date.
int KroJulianDayOf(KroDateTime date);

// Water-year day (1..366) of a calendar Julian day under a water year whose
// offset is kroDaysDiff; 0 when there is no day (julianDay 0).
int KroWaterYearDay(int julianDay, int kroDaysDiff);
