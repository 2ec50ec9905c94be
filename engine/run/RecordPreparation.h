// The steps that prepare the working record after reading, in the driver's
// order: gap warning, interpolation, valid days, normalisation, period positions.
#pragma once

#include "run/RunContext.h"

namespace kro {

// Warns when the longest run of missing days reaches InterpolateWarningDays.
void WarnLongestGap(RunContext& context);

// Fills missing days from their neighbours (year edges first, then interior
// gaps) and reports years with 30 or more filled days.
void InterpolateMissing(RunContext& context);

// ValidDay for every day slot, and the list of valid day positions.
void FlagValidDays(RunContext& context);

// Divides valid flows by the normalisation factor of their record.
void ApplyNormalisation(RunContext& context);

// Replaces the five year keys by year positions and sets the period counts
// and day bounds.
void SetPeriodPositions(RunContext& context);

// Position of the first selected year whose label is >= label; YearCount when none.
int YearPosition(const DailyRecord& record, int label);

} // namespace kro
