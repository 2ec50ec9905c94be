// A run prepared as krocalc prepares it, for tests of the later stages: the
// daily flow file and the parameter file are written into a temporary run
// folder, read, and the daily record is set up (steps 1 to 5 of a run).
#pragma once

#include <memory>
#include <vector>

#include "run/RunContext.h"
#include "support/DailyFlowFile.h"
#include "support/ParameterFile.h"
#include "support/TempFolder.h"

namespace kro::test {

struct PreparedRun {
    TempFolder folder; // input.par, input.dat, and the reports
    std::unique_ptr<RunContext> context;
    bool prepared = false; // false when the run stopped (see context->messages)
};

// keys: the keys that differ from the engine defaults (file names are set to
// the run folder). Example:
//   auto run = PrepareRun(ConstantFlowYears(1960, 20, 100.0f),
//                         ParameterFile().Set("ImpactYear", 1970));
std::unique_ptr<PreparedRun> PrepareRun(const std::vector<FlowYear>& years, const ParameterFile& keys = {});

// The same, then the whole run (RunAnalysis) and the messages file, as krocalc does.
std::unique_ptr<PreparedRun> CompleteRun(const std::vector<FlowYear>& years, const ParameterFile& keys = {});

// Message texts of the list, without their trailing blanks.
std::vector<std::string> MessageTexts(const MessageList& messages);

} // namespace kro::test
