// Layout of the annual summaries file: title and report title centred in
// 144 columns, a header of short labels, one row of E15.7 values per year.
#include "reports/AnnualSummariesFile.h"

#include <string>

#include "reports/ReportFields.h"
#include "reports/ReportLabels.h"
#include "run/RunContext.h"

namespace kro {

namespace {

constexpr int PageWidth = 144;

// Pads short text with blanks up to the width; longer text is returned whole, not cut.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// Drops trailing blanks only; a name made of nothing but blanks becomes empty.
std::string Trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

void WriteAnnualSummaries(RunContext& run, const AnnualValueTable& values) {
    const RunSettings& settings = run.settings;
    ReportFile file;
    // If the open fails, the run gets a message and no part of the file is written.
    if (!file.Open(Trimmed(settings.OutSUMFileName))) {
        AddMessage(run.messages, "ERROR: Cannot open annual summaries file");
        return;
    }
    std::array<int, 90> columns{};
    // Fills columns with the annual-table parameter of each file column and returns how many are
    // used. The layout depends on the first month of the water year and on whether
    // SeasonTwoBeginDay is non-zero.
    const int columnCount = AnnualColumnParameters(FirstMonthOfWaterYear(settings.WaterYearBeginDay),
                                                   settings.SeasonTwoBeginDay != 0.0f, columns);

    file.WriteLine(ReportLine().Centred(Padded("Kro Annual Summary Statistics", 80), PageWidth));
    file.WriteLine(ReportLine().Centred(Padded(settings.ReportTitle, 128), PageWidth));
    file.WriteEmptyLine();
    file.WriteEmptyLine();
    ReportLine header;
    // The 12-wide first heading sits over the 12-wide year label of each row, and every later
    // heading sits over a 15-wide value field.
    header.A(ShortLabel(0), 12);
    for (int i = 0; i < columnCount; ++i) header.A(ShortLabel(columns[i]), 15);
    file.WriteLine(header);
    file.WriteEmptyLine();
    ReportLine row;
    for (int position = 1; position <= run.record.YearCount; ++position) {
        row.Clear();
        row.I(run.record.YearLabels[position], 12);
        for (int i = 0; i < columnCount; ++i) row.E(values[position][columns[i]], 15, 7);
        file.WriteLine(row);
    }
    // Four blank lines close the file.
    for (int i = 0; i < 4; ++i) file.WriteEmptyLine();
}

} // namespace kro
