// The table of annual hydrologic parameters: one value per year position and
// parameter number, both 1-based (index 0 unused).
#pragma once

#include <array>

#include "run/Capacities.h"
#include "run/ZeroedTable.h"

namespace kro {

using ParameterRow = std::array<float, ParameterCount + 1>;

// Rows 0..MaxYears + 1; only the rows of the run's years are touched.
using AnnualValueTable = ZeroedTable<ParameterRow, MaxYears + 2>;

struct AnnualTable {
    // Working table; the significance trials reorder its years.
    AnnualValueTable AnnualValues;
    // Copy kept for the reports, in the years' own order.
    AnnualValueTable ReportValues;
};

} // namespace kro
