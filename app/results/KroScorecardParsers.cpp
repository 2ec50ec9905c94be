// Parsers of the files that list parameters by group: the scorecard, the RVA
// scorecard and the percentile file.
#include "core/KroErrors.h"
#include "results/KroReportParsers.h"

namespace {

// Each text is passed as errorText to ReadItemRows and names the report whose item row failed.
const QString ScoItemError = QStringLiteral("SCO Item should have 8 numbers: ");
const QString RvaItemError = QStringLiteral("RVA SC Item should have 11 numbers: ");
const QString RvaAssessItemError = QStringLiteral("RVA AS Item should have 9 numbers: ");
const QString PctItemError = QStringLiteral("PCT Item should have 12 numbers: ");

// For example, group 3 gives "Parameter Group #3". FindMarkerLine matches any line that contains
// this text.
QString GroupMarker(int group) { return QStringLiteral("Parameter Group #%1").arg(group); }

// Finds marker from position on; when found, moves position there.
bool FindNextMarker(const QString& marker, const QStringList& lines, qsizetype& position) {
    const qsizetype found = FindMarkerLine(marker, lines, position);
    // The search starts at position itself, so markers must appear in increasing order. A missing
    // marker leaves position unchanged, so the next search starts again from the last marker
    // found.
    if (found < 0) return false;
    position = found;
    return true;
}

// The group name is the trimmed marker line, cut to nameLength characters; the item rows below the
// marker fill Items.
template <int Count>
void ReadGroup(const QStringList& lines, qsizetype marker, KroItemGroup<KroNamedNumbers<Count>>& group, int nameLength,
               int nameColumns, int numbersFrom, const QString& errorText) {
    group.GroupName = lines[marker].trimmed().left(nameLength);
    ReadItemRows(lines, marker, group.Items, nameColumns, numbersFrom, errorText);
}

void SetFileNames(TsReportHeader& header, const KroResultsLoadContext& context) {
    // Only two-file projects get file names; for any other project the header's names stay as they
    // were.
    if (!context.IsTwoFileProject) return;
    header.PreFileName = context.PreFileName;
    header.PostFileName = context.PostFileName;
}

void ReadTitles(const QStringList& lines, TsReportHeader& header) {
    header.Title = LineAt(lines, 0).trimmed();
    header.Subtitle = LineAt(lines, 2).trimmed();
    header.Subtitle2 = LineAt(lines, 4).trimmed();
}

// A period summary line: a 30-column label, the pre-impact value in 13
// columns, 24 blanks and the post-impact value in 13 columns (else the
// pre-impact one again).
void ReadSummaryLine(const QStringList& lines, qsizetype index, double& pre, double& post) {
    // Columns 1..30 hold the label, 31..43 the pre-impact value, 44..67 blanks and 68..80 the
    // post-impact value. An empty post field, as in a line that ends after the pre-impact value,
    // copies the pre-impact value.
    AtReportLine(index, [&] {
        const QString& line = LineAt(lines, index);
        pre = ReadReportNumber(FixedField(line, 31, 13));
        const QStringView postField = FixedField(line, 68, 13);
        post = postField.isEmpty() ? pre : ReadReportNumber(postField);
    });
}

void ReadPeriodSummaries(const QStringList& lines, const KroResultsLoadContext& context, TsSCO& sco) {
    const qsizetype period = FindMarkerLine(QStringLiteral("Pre-impact period"), lines, 5);
    if (period < 0) return;
    TsPeriodSummary& pre = sco.PreSummary;
    TsPeriodSummary& post = sco.PostSummary;
    // The pre caption comes from columns 1..50 and the post caption from column 52 on, each cut to
    // 100 characters. Only the post caption carries shifted years, so only it is translated.
    pre.Caption = Columns(lines[period], 1, 50).trimmed().left(100);
    post.Caption = TranslatePeriodCaption(ColumnsFrom(lines[period], 52).trimmed(), context, true).left(100);
    // The six summary lines follow in a fixed order from two lines below the caption; the line
    // right after the caption is skipped.
    ReadSummaryLine(lines, period + 2, pre.NormalizationFactor, post.NormalizationFactor);
    ReadSummaryLine(lines, period + 3, pre.MeanAnnualFlow, post.MeanAnnualFlow);
    ReadSummaryLine(lines, period + 4, pre.NonNormalizedMeanFlow, post.NonNormalizedMeanFlow);
    ReadSummaryLine(lines, period + 5, pre.AnnualCV, post.AnnualCV);
    ReadSummaryLine(lines, period + 6, pre.FlowPredictability, post.FlowPredictability);
    ReadSummaryLine(lines, period + 7, pre.ConstancyPredictability, post.ConstancyPredictability);
    qsizetype floods = period + 8;
    if (LineAt(lines, floods).contains(QStringLiteral("WARNING"))) {
        pre.Warning = lines[floods].trimmed().left(100);
        ++floods;
    }
    ReadSummaryLine(lines, floods, pre.FloodsIn60DayPeriod, post.FloodsIn60DayPeriod);
    ReadSummaryLine(lines, floods + 1, pre.FloodFreeSeason, post.FloodFreeSeason);
}

void ReadChangeLine(const QStringList& lines, qsizetype index, bool parametric, TsSCOChange& change) {
    // IsSet follows parametric, and this file's only caller passes it as true.
    change.IsSet = parametric;
    AtReportLine(index, [&] {
        const QString& line = LineAt(lines, index);
        // The deviation-factor change is read from columns 20..71 and the CV change from columns
        // 73..172; column 72 is not read.
        change.DeviationFactorChange = ReadReportNumber(QStringView(Columns(line, 20, 71)));
        change.CvDeviationChange = ReadReportNumber(QStringView(Columns(line, 73, 172)));
    });
}

// Group g (0-based) of the scorecard at its marker line; the change line of a
// parametric file lies changeOffset lines below the marker.
void ReadScoGroup(const QStringList& lines, qsizetype marker, KroScoGroup& group, int changeOffset, bool parametric) {
    // Names are cut to 20 characters from columns 1..20, and numbers start at column 21.
    ReadGroup(lines, marker, group, 20, 20, 21, ScoItemError);
    if (parametric) ReadChangeLine(lines, marker + changeOffset, parametric, group.Change);
}

// A pulse threshold line: its text, then the threshold in 10 columns from column `first`.
double ReadThresholdLine(const QStringList& lines, qsizetype index, int first) {
    // The threshold is read from a 10-column field, and a failure names the line it occurred on.
    return AtReportLine(index, [&] { return ReadReportNumber(FixedField(LineAt(lines, index), first, 10)); });
}

void ReadBottomLines(const QStringList& lines, TsSCO& sco) {
    const qsizetype count = lines.size();
    // Bottom lines are counted from the end of the file: the sixth, fifth, fourth, second and last
    // lines, skipping the third from last. For a 100-line file these are indices 94, 95, 96, 98
    // and 99.
    const qsizetype positions[5] = {count - 6, count - 5, count - 4, count - 2, count - 1};
    for (int i = 0; i < 5; ++i) {
        AtReportLine(positions[i], [&] {
            const QString& line = LineAt(lines, positions[i]);
            // The label is columns 1..43, trimmed; the value is the trimmed rest of the line.
            sco.Bottomlines[i].Label = Columns(line, 1, 43).trimmed();
            sco.Bottomlines[i].Value = ReadReportNumber(QStringView(ColumnsFrom(line, 44).trimmed()));
        });
    }
}

} // namespace

// Steps run in file order: titles, file names, period summaries, groups 1..5, EFC groups, then the
// bottom lines. Groups 1 and 2 are required, while the others are read only when their marker
// follows the previous one.
void ParseScorecardFile(const QStringList& lines, const KroResultsLoadContext& context, TsSCO& sco) {
    const bool parametric = context.Parametric;
    ReadTitles(lines, sco.Header);
    SetFileNames(sco.Header, context);
    ReadPeriodSummaries(lines, context, sco);

    qsizetype marker = RequireMarkerLine(GroupMarker(1), lines, 5);
    ReadScoGroup(lines, marker, sco.Groups[0], 14, parametric);
    marker = RequireMarkerLine(GroupMarker(2), lines, marker);
    ReadScoGroup(lines, marker, sco.Groups[1], 14, parametric);
    if (FindNextMarker(GroupMarker(3), lines, marker)) ReadScoGroup(lines, marker, sco.Groups[2], 4, parametric);
    if (FindNextMarker(GroupMarker(4), lines, marker)) {
        ReadScoGroup(lines, marker, sco.Groups[3], 6, parametric);
        // The low threshold line lies 8 lines below group 4's marker in a parametric file and 5
        // lines below otherwise, with the high threshold on the next line.
        const int low = parametric ? 8 : 5;
        sco.LowPulseThreshold = ReadThresholdLine(lines, marker + low, 29);
        sco.HighPulseThreshold = ReadThresholdLine(lines, marker + low + 1, 29);
    }
    if (FindNextMarker(GroupMarker(5), lines, marker)) ReadScoGroup(lines, marker, sco.Groups[4], 5, parametric);

    // Both capitalisations are accepted; the second search runs only when the first finds nothing.
    if (FindNextMarker(QStringLiteral("EFC Low flows"), lines, marker) ||
        FindNextMarker(QStringLiteral("EFC Low Flows"), lines, marker))
        ReadGroup(lines, marker, sco.EfcLowFlows, 20, 20, 21, ScoItemError);
    if (FindNextMarker(QStringLiteral("EFC First Season Parameters"), lines, marker)) {
        ReadGroup(lines, marker, sco.EfcSeason1, 40, 20, 21, ScoItemError);
        // A run without two seasons renames the first season group.
        if (!context.TwoSeasons) sco.EfcSeason1.GroupName = QStringLiteral("EFC Parameters");
    }
    if (FindNextMarker(QStringLiteral("EFC Second Season Parameters"), lines, marker))
        ReadGroup(lines, marker, sco.EfcSeason2, 40, 20, 21, ScoItemError);
    ReadBottomLines(lines, sco);
}

void ParseRvaFile(const QStringList& lines, const KroResultsLoadContext& context, TsRVA& rva) {
    // A file of 19 lines or fewer leaves rva untouched.
    if (lines.size() <= 19) return; // an unfinished file: nothing to show
    ReadTitles(lines, rva.Header);
    // A Subtitle2 beginning with "Season" is dropped.
    if (rva.Header.Subtitle2.startsWith(QStringLiteral("Season"))) rva.Header.Subtitle2.clear();
    SetFileNames(rva.Header, context);
    const qsizetype period = FindMarkerLine(QStringLiteral("Pre-impact period"), lines, 4);
    if (period >= 0) {
        rva.PrePeriodText = Columns(lines[period], 1, 40).trimmed();
        // The pre caption comes from columns 1..40 and the post caption from columns 63..102; the
        // post caption is translated without keeping the text after its end year.
        rva.PostPeriodText = TranslatePeriodCaption(Columns(lines[period], 63, 102).trimmed(), context, false);
    }

    qsizetype marker = RequireMarkerLine(GroupMarker(1), lines, 5);
    ReadGroup(lines, marker, rva.Groups[0], 20, 20, 21, RvaItemError);
    marker = RequireMarkerLine(GroupMarker(2), lines, marker);
    ReadGroup(lines, marker, rva.Groups[1], 20, 20, 21, RvaItemError);
    for (int group = 3; group <= 5; ++group) {
        if (!FindNextMarker(GroupMarker(group), lines, marker)) continue;
        ReadGroup(lines, marker, rva.Groups[group - 1], 20, 20, 21, RvaItemError);
        if (group == 4) {
            // " The low pulse threshold is " (28 columns) and " The high pulse threshold is " (29)
            rva.LowPulseThreshold = ReadThresholdLine(lines, marker + 6, 29);
            rva.HighPulseThreshold = ReadThresholdLine(lines, marker + 7, 30);
        }
    }

    // The title is fixed, while the marker searched for depends on the statistics type. The
    // assessment groups are searched only after that marker, so their group markers are not
    // confused with the earlier ones of the same text; their numbers start at column 22.
    rva.AssessmentTitle = QStringLiteral("Assessment of Hydrologic Alteration");
    const QString assessment = context.Parametric ? QStringLiteral("Comparison of Expected and Actual Frequencies")
                                                  : QStringLiteral("Assessment of Hydrologic Alteration");
    if (!FindNextMarker(assessment, lines, marker))
        throw EKroBusinessRuleMessage(QStringLiteral("RVA Assessment Report not found"));
    // Every assessment group is optional.
    for (int group = 1; group <= 5; ++group)
        if (FindNextMarker(GroupMarker(group), lines, marker))
            ReadGroup(lines, marker, rva.AssessmentGroups[group - 1], 20, 20, 22, RvaAssessItemError);
}

void ParsePercentileFile(const QStringList& lines, const KroResultsLoadContext& context, TsPCT& pct) {
    pct.Header.Title = LineAt(lines, 0).trimmed();
    pct.Header.Subtitle = LineAt(lines, 1).trimmed();
    pct.PrePeriodText = Columns(LineAt(lines, 2), 1, 70).trimmed();
    pct.PostPeriodText = TranslatePeriodCaption(ColumnsFrom(lines[2], 71).trimmed(), context, true);
    pct.Header.Subtitle2 = LineAt(lines, 3).trimmed();
    SetFileNames(pct.Header, context);
    pct.PreColumnTitle = QStringLiteral("Pre-Impact");
    pct.PostColumnTitle = QStringLiteral("Post-Impact");

    // Group names here are cut to 30 characters; groups 1 and 2 are required.
    qsizetype marker = RequireMarkerLine(GroupMarker(1), lines, 5);
    ReadGroup(lines, marker, pct.Groups[0], 30, 20, 21, PctItemError);
    marker = RequireMarkerLine(GroupMarker(2), lines, marker);
    ReadGroup(lines, marker, pct.Groups[1], 30, 20, 21, PctItemError);
    for (int group = 3; group <= 5; ++group)
        if (FindNextMarker(GroupMarker(group), lines, marker))
            ReadGroup(lines, marker, pct.Groups[group - 1], 30, 20, 21, PctItemError);
    // The EFC groups are optional and are read in this order, each search continuing from the last
    // marker found.
    if (FindNextMarker(QStringLiteral("EFC Monthly Low Flows"), lines, marker))
        ReadGroup(lines, marker, pct.EfcMonthlyLowFlows, 30, 20, 21, PctItemError);
    if (FindNextMarker(QStringLiteral("EFC First Season Flow Parameters"), lines, marker))
        ReadGroup(lines, marker, pct.EfcSeason1, 40, 20, 21, PctItemError);
    if (FindNextMarker(QStringLiteral("EFC Second Season Flow Parameters"), lines, marker))
        ReadGroup(lines, marker, pct.EfcSeason2, 40, 20, 21, PctItemError);
}
