// Reads the daily flow file into the working record and selects the years of
// the analysis periods; checks the year keys against the years of the file.
#pragma once

#include "run/RunContext.h"

namespace kro {

enum class DailyFlowFileStatus {
    Read, // the selected years are in the record
    CannotOpen, // "ERROR: Cannot open data file." added; the run stops
    Failed, // the reason added; the driver adds its stop message
};

DailyFlowFileStatus ReadDailyFlowFile(RunContext& context);

// Checks and completes the five year keys against the labels of the file
// (labels[0..count-1], ascending). Returns false when a check fails; the
// reason is in the message list.
bool CheckYearRange(RunContext& context, const int* labels, int count);

} // namespace kro
