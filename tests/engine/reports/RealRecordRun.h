// A complete engine run on three water years of a real daily record (the
// Choptank River, m³/s), for the layout tests of the report files.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/PreparedRun.h"

namespace kro::test {

inline std::vector<FlowYear> ChoptankYears() {
    std::ifstream in(std::string(KRO_TEST_DATA_DIR) + "/engine/stats/choptank-01491000-wy2000-2002.txt");
    std::vector<DatedFlow> flows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        int month = 0, day = 0, year = 0;
        float flow = 0.0f;
        char slash = 0;
        std::istringstream fields(line);
        if (fields >> month >> slash >> day >> slash >> year >> flow) flows.push_back({year, month, day, flow});
    }
    return FlowYearsFromDates(flows);
}

// EFC settings as the application writes them for a typical analysis.
inline ParameterFile TypicalEfcParameters() {
    ParameterFile keys;
    keys.Set("SeasonOneBeginDay", 275)
        .Set("SeasonOneEndDay", 274)
        .Quoted("HighFlowThresholdType", "PctDailyFlows")
        .Set("HighFlowThresholdPercent", 75)
        .Set("LowFlowThresholdType", "NoneDefined")
        .Quoted("SmallFloodType", "ReturnInterval")
        .Set("SmallFloodReturnIntvlYears", 2)
        .Quoted("LargeFloodType", "ReturnInterval")
        .Set("LargeFloodReturnIntvlYears", 10)
        .Quoted("ExtremeLowFlowType", "PctAllLowFlows")
        .Set("ExtremeLowFlowLowFlowsPercent", 10);
    return keys;
}

// A one-period analysis of the Choptank record with the typical EFC settings.
inline ParameterFile ChoptankParameters() {
    ParameterFile keys;
    keys.Set("TwoPeriodAnalysisFlag", false)
        .Set("ImpactYear", 0)
        .Quoted("ReportTitle", "Choptank River near Greensboro, MD")
        .Merge(TypicalEfcParameters());
    return keys;
}

// The lines of a report file; fails the test when a line does not end in CR LF.
inline std::vector<std::string> ReportLines(const std::string& text, bool& allEndInCrLf) {
    std::vector<std::string> lines;
    allEndInCrLf = true;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos || end == start || text[end - 1] != '\r') {
            allEndInCrLf = false;
            if (end == std::string::npos) break;
        }
        lines.push_back(text.substr(start, end - start - 1));
        start = end + 1;
    }
    return lines;
}

} // namespace kro::test
