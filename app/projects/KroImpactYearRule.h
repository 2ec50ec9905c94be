// The impact-year rule of a one-file two-period analysis: the pre-impact
// period ends the year before the impact year and the post-impact period
// begins with it. The analysis form, the wizard and kro keep to it.
#pragma once

#include "projects/KroAnalysisSettings.h"

#include <optional>

// Sets the impact year with the pre-impact end and post-impact begin years it decides.
void KroSetImpactYear(KroAnalysisYears& years, int impactYear);

// The impact year implied by any of the impact year, the last pre-impact year
// and the first post-impact year; none when none is given. Conflict is set
// when the years given imply different impact years.
struct KroImpactYearChoice {
    std::optional<int> ImpactYear;
    bool Conflict = false;
};
KroImpactYearChoice KroImpactYearOf(std::optional<int> impactYear, std::optional<int> preEndYear,
                                    std::optional<int> postBeginYear);

// The years of a new one-file analysis over water years first..last: a single
// period over all of them, and two periods split at their middle year.
KroAnalysisYears KroDefaultYears(int firstYear, int lastYear);
