// Day settings outside a 366-day year would index the daily tables out of
// their bounds, so a hand-edited parameter file with such a value ends the
// run like any other input error of the file.
#include <sstream>

#include "run/ParameterFile.h"

namespace kro {

namespace {

struct DaySetting {
    const char* key;
    float value;
    float lowest; // 0 where the key may be left unset
};

} // namespace

std::string CheckDaySettings(const RunSettings& s, const std::string& path) {
    const DaySetting days[] = {
        {"WaterYearBeginDay", s.WaterYearBeginDay, 1.0f},
        {"AnalysisLimitBeginWaterDay", s.AnalysisLimitBeginWaterDay, 1.0f},
        {"AnalysisLimitEndWaterDay", s.AnalysisLimitEndWaterDay, 1.0f},
        {"SeasonOneBeginDay", s.SeasonOneBeginDay, 0.0f},
        {"SeasonOneEndDay", s.SeasonOneEndDay, 0.0f},
        {"SeasonTwoBeginDay", s.SeasonTwoBeginDay, 0.0f},
        {"SeasonTwoEndDay", s.SeasonTwoEndDay, 0.0f},
    };
    for (const DaySetting& day : days) {
        // Written so that a value that is not a number fails too.
        if (day.value >= day.lowest && day.value <= static_cast<float>(DaysPerYear)) continue;
        std::ostringstream error;
        error << "Error in parameter file " << path << ": " << day.key << " = " << day.value << " is outside "
              << day.lowest << " to " << DaysPerYear << ". Program stopped.";
        return error.str();
    }
    return {};
}

} // namespace kro
