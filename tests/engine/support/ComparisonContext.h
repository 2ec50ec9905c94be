// A small fixed run context for the comparison stages and their reports:
// ten years of made-up annual parameters and daily flows, as the earlier
// stages of a run would leave them.
#pragma once

#include <filesystem>
#include <memory>

#include "run/RunContext.h"

namespace kro::test {

struct ComparisonRunShape {
    bool TwoPeriods = true;
    bool Parametric = false;
    int Years = 10;
    int PreYears = 6; // two-period runs only
    bool SecondSeason = false;
    bool SeasonWindow = false; // analysis window of water days 1..183 instead of the whole year
};

// Report files are named output.* in folder; the random seed is fixed.
std::unique_ptr<RunContext> MakeComparisonContext(const ComparisonRunShape& shape, const std::filesystem::path& folder);

} // namespace kro::test
