// The table of annual hydrologic parameters: one value per year position and
// parameter number, both 1-based (index 0 unused).
#pragma once

#include <array>

#include "run/Capacities.h"

namespace kro {

using ParameterRow = std::array<float, ParameterCount + 1>;

struct AnnualTable {
    // Working table; the significance trials reorder its years.
    std::array<ParameterRow, MaxYears + 2> AnnualValues{};
    // Copy kept for the reports, in the years' own order.
    std::array<ParameterRow, MaxYears + 2> ReportValues{};
};

} // namespace kro
