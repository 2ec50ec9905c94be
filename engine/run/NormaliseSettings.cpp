// Right after reading: season days become water days and the analysis window
// gets its length; from here on every stage reads water days.
#include "run/ParameterFile.h"

namespace kro {

namespace {

float ToWaterDay(float calendarDay, float waterYearBeginDay) {
    float day = calendarDay - waterYearBeginDay + 1.0f;
    if (day < 1.0f) day += DaysPerYear;
    return day;
}

} // namespace

void NormaliseSettings(RunSettings& s) {
    s.SeasonOneBeginDay = ToWaterDay(s.SeasonOneBeginDay, s.WaterYearBeginDay);
    s.SeasonOneEndDay = ToWaterDay(s.SeasonOneEndDay, s.WaterYearBeginDay);
    if (s.SeasonTwoBeginDay != 0.0f) {
        s.SeasonTwoBeginDay = ToWaterDay(s.SeasonTwoBeginDay, s.WaterYearBeginDay);
        s.SeasonTwoEndDay = ToWaterDay(s.SeasonTwoEndDay, s.WaterYearBeginDay);
    }

    if (s.SeasonOneEndDay < s.SeasonOneBeginDay) s.SeasonOneEndDay += DaysPerYear;
    if (s.SeasonTwoEndDay < s.SeasonTwoBeginDay) s.SeasonTwoEndDay += DaysPerYear;

    if (s.SeasonTwoEndDay == s.SeasonTwoBeginDay) {
        s.SeasonTwoBeginDay = 0.0f;
        s.SeasonTwoEndDay = 0.0f;
    }

    // A window ending before it begins runs across the end of the water year.
    if (s.AnalysisLimitEndWaterDay < s.AnalysisLimitBeginWaterDay) s.AnalysisLimitEndWaterDay += DaysPerYear;
    s.WindowLength = static_cast<int>(s.AnalysisLimitEndWaterDay - s.AnalysisLimitBeginWaterDay + 1.0f);
}

} // namespace kro
