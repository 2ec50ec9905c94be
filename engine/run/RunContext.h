// Everything one engine run holds: its settings, the daily record, the
// message list and the tables of every stage. One context is made per run
// and passed explicitly to the stage functions; it is large, so it lives on
// the heap (MakeRunContext).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "efc/EfcTables.h"
#include "reports/MessageList.h"
#include "run/DailyRecord.h"
#include "run/RunSettings.h"
#include "stats/AnnualTable.h"
#include "stats/PeriodFlowStats.h"
#include "stats/PeriodStatsTables.h"
#include "stats/RvaTables.h"

namespace kro {

struct RunContext {
    RunSettings settings;
    DailyRecord record;
    MessageList messages;
    // The daily flow file's text when the caller hands it over in memory;
    // otherwise the file named by the settings is read.
    std::optional<std::string_view> dailyFlowText;
    int threads = 1; // threads the run may use; the reports are the same with any number

    std::array<PeriodFlowStats, 3> periodFlow{}; // 1 pre-impact (or single), 2 post-impact
    EfcTables efc;
    AnnualTable annual;
    PeriodStatsTables stats;
    RvaTables rva;

    bool stopped = false; // a fatal condition ended the run
};

inline std::unique_ptr<RunContext> MakeRunContext() { return std::make_unique<RunContext>(); }

} // namespace kro
