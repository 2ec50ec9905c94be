// Names of the units of a record and conversion between them.
#include "hydrodata/KroFlowUnits.h"

namespace {
// Both factors are exact by definition: 0.3048 metres per foot and its cube for cubic feet.
constexpr double CubicMetresPerCubicFoot = 0.028316846592;
constexpr double MetresPerFoot = 0.3048;

// Masking with 3 maps any stored byte onto one of the four names, so 5 reads as index 1 (cms), and
// the name arrays are never indexed out of bounds.
int Index(TKroFlowUnits units) { return static_cast<int>(units) & 3; }
} // namespace

QString FlowUnitShortName(TKroFlowUnits units) {
    static const char* const Names[4] = {"cfs", "cms", "feet", "meters"};
    return QLatin1String(Names[Index(units)]);
}

QString FlowUnitLongName(TKroFlowUnits units) {
    static const char* const Names[4] = {"Cubic Feet Per Second - CFS", "Cubic Meters Per Second - CMS",
                                         "Gauge Height in Feet - FEET", "Gauge Height in Meters - METERS"};
    return QLatin1String(Names[Index(units)]);
}

QString FlowUnitEditorCaption(TKroFlowUnits units) {
    static const char* const Names[4] = {"cfs - cubic feet per second", "cms - cubic meters per second",
                                         "feet - gage height in feet", "meters - gage height in meters"};
    return QLatin1String(Names[Index(units)]);
}

// Unlike Index, this does not mask: 7 gives Cfs, not Meters.
TKroFlowUnits FlowUnitsFromOrdinal(int ordinal) {
    return ordinal >= 0 && ordinal <= 3 ? static_cast<TKroFlowUnits>(ordinal) : TKroFlowUnits::Cfs;
}

double ConvertFlow(TKroFlowUnits fromUnits, TKroFlowUnits toUnits, double value) {
    // Distinct compatible units always pair cfs with cms or feet with meters, so fromUnits alone
    // picks the factor: 100 cfs gives about 2.83 cms, and 10 feet gives 3.048 meters.
    if (fromUnits == toUnits || !UnitsAreCompatible(fromUnits, toUnits)) return value;
    switch (fromUnits) {
    case TKroFlowUnits::Cfs: return value * CubicMetresPerCubicFoot;
    case TKroFlowUnits::Cms: return value / CubicMetresPerCubicFoot;
    case TKroFlowUnits::Feet: return value * MetresPerFoot;
    case TKroFlowUnits::Meters: return value / MetresPerFoot;
    }
    return value;
}
