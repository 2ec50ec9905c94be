// The report parsers of the results reader on one report text each.
#include "../../FuzzTargets.h"

#include "core/KroErrors.h"
#include "results/KroReportParsers.h"

namespace kro::fuzz {

namespace {

// The daily EFC file is read against the years of the annual summaries.
TsANN AnnualYears(int count) {
    // An annual summary with count years labelled from 1990 up, so a count of 3 gives "1990",
    // "1991" and "1992"; only the labels are filled.
    TsANN ann;
    ann.Years.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ann.Years[static_cast<size_t>(i)].Label = QString::number(1990 + i);
    return ann;
}

// The report number picks the parser: 3 reads the daily EFC bytes against annual years built from
// the context's year count, 8 reads flow duration, and the rest parse lines split once from the
// same bytes.
void Parse(int report, const QByteArray& bytes, const KroResultsLoadContext& context) {
    if (report == 3) {
        TsEFC efc;
        ParseDailyEfcFile(bytes, AnnualYears(context.YearCount), context, efc);
        return;
    }
    if (report >= 8) {
        TsFDC fdc;
        ParseFlowDurationFile(bytes, context, fdc);
        return;
    }
    const QStringList lines = SplitReportLines(bytes);
    QStringList messages;
    TsLSQ lsq;
    TsANN ann;
    TsPCT pct;
    TsBAW baw;
    TsRVA rva;
    TsSCO sco;
    switch (report) {
    case 0: ParseMessagesFile(lines, context, messages); break;
    case 1: ParseRegressionFile(lines, context, lsq); break;
    case 2: ParseAnnualFile(lines, context, ann); break;
    case 4: ParsePercentileFile(lines, context, pct); break;
    case 5: ParseBoxAndWhiskerFile(lines, context, baw); break;
    case 6: ParseRvaFile(lines, context, rva); break;
    case 7: ParseScorecardFile(lines, context, sco); break;
    default: break;
    }
}

} // namespace

void Reports(std::string_view input) {
    if (input.empty()) return;
    const auto header = static_cast<unsigned char>(input[0]);
    KroResultsLoadContext context;
    context.Parametric = (header & 0x10) != 0;
    context.TwoPeriod = (header & 0x20) != 0;
    context.TwoSeasons = (header & 0x40) != 0;
    context.IsTwoFileProject = (header & 0x80) != 0;
    // The high nibble also sets the flags above, so the year count and the flags move together:
    // header 0x35 gives YearCount 4 and TwoPeriod, with report 5.
    context.YearCount = 1 + (header >> 4);
    context.PreBeginYear = 1990;
    // For header 0x35 TwoPeriod holds, so PreEndYear is 1995; for 0x05 YearCount is 1 and
    // PreEndYear is 1990.
    context.PreEndYear = context.TwoPeriod ? 1995 : 1990 + context.YearCount - 1;
    context.ShiftedPostBeginYear = context.IsTwoFileProject ? 2396 : 1996;
    context.ShiftedPostEndYear = context.ShiftedPostBeginYear + context.YearCount;
    // The report is every byte after the header, and it is empty when the input is one byte long.
    const QByteArray bytes(input.data() + 1, static_cast<qsizetype>(input.size() - 1));
    try {
        // The low nibble taken modulo 9 gives 0 to 8, so 9 to 15 wrap to 0 to 6: header 0x0C gives
        // 12 % 9 = 3, the EFC parser.
        Parse((header & 0x0F) % 9, bytes, context);
    } catch (const EKroBusinessRuleMessage&) {
        // a report that does not have the engine's layout
    }
}

} // namespace kro::fuzz
