// The flow duration file: the annual and monthly flow duration series of
// each period side by side, as (flow, exceedance probability) pairs.
#pragma once

#include "efc/FlowDuration.h"
#include "run/RunContext.h"

namespace kro {

void WriteFlowDurationFile(const RunContext& context, const FlowDurationCurves& curves, MessageList& messages);

} // namespace kro
