// Units of a daily record: flow rates (cfs, cms) and gauge heights (feet,
// meters), their names, and conversion between units of the same kind.
#pragma once

#include <QString>
#include <cstdint>

enum class TKroFlowUnits : std::uint8_t { Cfs = 0, Cms = 1, Feet = 2, Meters = 3 };

QString FlowUnitShortName(TKroFlowUnits units);
QString FlowUnitLongName(TKroFlowUnits units);
QString FlowUnitEditorCaption(TKroFlowUnits units);
// Units from a stored ordinal; out-of-range ordinals read as cfs.
TKroFlowUnits FlowUnitsFromOrdinal(int ordinal);

inline bool IsFlowRate(TKroFlowUnits units) { return units == TKroFlowUnits::Cfs || units == TKroFlowUnits::Cms; }
// Both flow rates or both gauge heights.
inline bool UnitsAreCompatible(TKroFlowUnits a, TKroFlowUnits b) { return IsFlowRate(a) == IsFlowRate(b); }

// The value in toUnits; unchanged when the units are equal or not compatible.
double ConvertFlow(TKroFlowUnits fromUnits, TKroFlowUnits toUnits, double value);
