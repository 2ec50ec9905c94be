// Layout of the daily EFC file: a header and one line per day slot.
#include "reports/DailyEfcFile.h"

#include "reports/ReportFields.h"
#include "run/RunContext.h"

namespace kro {

std::string DailyEfcFilePath(const std::string& annualSummariesPath) {
    const std::size_t end = annualSummariesPath.find_last_not_of(' ');
    // Trailing blanks of the stored name are dropped first.
    std::string path = end == std::string::npos ? std::string() : annualSummariesPath.substr(0, end + 1);
    const std::size_t separator = path.find_last_of("/\\:");
    const std::size_t dot = path.find_last_of('.');
    // The extension is dropped only when its dot follows the last separator, so "run.v1/out" keeps
    // its whole name and becomes "run.v1/outEFCDaily.txt".
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) path.resize(dot);
    return path + "EFCDaily.txt";
}

bool OpenDailyEfcFile(RunContext& run, ReportFile& file) {
    if (file.Open(DailyEfcFilePath(run.settings.OutSUMFileName))) return true;
    // No other report leaves a failed open unsaid; neither does this one.
    AddMessage(run.messages, "ERROR: Cannot open daily EFC file");
    return false;
}

// Nothing is written when the open fails.
void WriteDailyEfcFile(RunContext& run) {
    ReportFile file;
    if (OpenDailyEfcFile(run, file)) WriteDailyEfcLines(run, file);
}

void WriteDailyEfcLines(const RunContext& run, ReportFile& file) {
    const DailyRecord& record = run.record;
    file.WriteLine(ReportLine().X(1).A("       day").A("      flow").A("       EFC").A(" interpolated"));
    ReportLine line;
    for (int position = 1; position <= record.YearCount; ++position) {
        for (int slot = 1; slot <= DaysPerYear; ++slot) {
            // Day numbers run on across years: slot 1 of the second year is DaysPerYear + 1.
            const int day = (position - 1) * DaysPerYear + slot;
            // Invalid days print 999999 in place of their EFC code.
            const long long code = record.ValidDay[day] ? run.efc.EfcDayCode[day] : 999999;
            line.Clear();
            // Each line holds the day number, the flow as E15.7, the code, the interpolation flag,
            // then the year label and the slot within its year.
            line.X(1)
                .I(day, 10)
                .E(record.DailyFlows[day], 15, 7)
                .I(code, 10)
                .L(record.Interpolated[day], 13)
                .I(record.YearLabels[position], 5)
                .I(slot, 4);
            file.WriteLine(line);
        }
    }
}

} // namespace kro
