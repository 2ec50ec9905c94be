// Checks of loaded records against the raw report lines.
#include "ResultsTestSupport.h"

#include <array>

namespace results_test {
namespace {

// Returns the index of the first line at or after from that contains marker, or -1 when none does,
// including when from is already past the end.
qsizetype IndexOf(const QStringList& lines, const QString& marker, qsizetype from = 0) {
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

// Item i is read from the line marker+1+i. Its name is the first nameWidth columns, trimmed, and
// its number j is the 15-column field starting at column numbersFrom+15*j, counting from 1. With
// numbersFrom 21, number 2 comes from columns 51–65. A negative marker fails fatally, which leaves
// only this helper.
template <typename Item>
void ExpectItems(const std::vector<Item>& items, const QStringList& lines, qsizetype marker, int nameWidth,
                 int numbersFrom, const char* what) {
    ASSERT_GE(marker, 0) << what;
    for (size_t i = 0; i < items.size(); ++i) {
        const QString& line = lines[marker + 1 + static_cast<qsizetype>(i)];
        EXPECT_EQ(items[i].Name, line.left(nameWidth).trimmed()) << what;
        for (size_t j = 0; j < items[i].Numbers.size(); ++j)
            ExpectFourDigits(items[i].Numbers[j], Field(line, numbersFrom + 15 * static_cast<int>(j)),
                             QStringLiteral("%1 row %2 number %3").arg(QLatin1String(what)).arg(i).arg(j));
    }
}

// The label fills the first labelWidth columns and the numbers follow directly. With labelWidth
// 12, number 0 is read from column 13 and number 1 from column 28.
void ExpectAnnualRow(const TsANNYear& row, const QString& line, int labelWidth, int count, const QString& where) {
    EXPECT_EQ(row.Label, line.left(labelWidth).trimmed()) << where.toStdString();
    for (int i = 0; i < count; ++i)
        ExpectFourDigits(row.Number(i), Field(line, labelWidth + 1 + 15 * i), where + QStringLiteral(" #%1").arg(i));
}

// Group markers are searched one after another, each from the line of the previous group's marker,
// so the five groups are taken in report order.
void ExpectScorecard(const TsSCO& sco, const QStringList& lines, bool twoSeasons) {
    qsizetype marker = 0;
    for (int g = 0; g < 5; ++g) {
        marker = IndexOf(lines, QStringLiteral("Parameter Group #%1").arg(g + 1), marker);
        ExpectItems(sco.Groups[static_cast<size_t>(g)].Items, lines, marker, 20, 21, "scorecard group");
    }
    // The season markers are searched from the top of the report, not from the last group.
    ExpectItems(sco.EfcSeason1.Items, lines, IndexOf(lines, QStringLiteral("EFC First Season Parameters")), 20, 21,
                "scorecard first season");
    if (twoSeasons)
        ExpectItems(sco.EfcSeason2.Items, lines, IndexOf(lines, QStringLiteral("EFC Second Season Parameters")), 20, 21,
                    "scorecard second season");
    const qsizetype mean = IndexOf(lines, QStringLiteral("Mean Annual Flow"));
    ASSERT_GE(mean, 0);
    // Skips the first 29 characters and takes the first word that follows as the pre-impact mean.
    const QStringList words = lines[mean].mid(29).split(u' ', Qt::SkipEmptyParts);
    ExpectFourDigits(sco.PreSummary.MeanAnnualFlow, words.value(0).toDouble(), QStringLiteral("mean annual flow"));
    // The threshold of Bottomlines[4] is the field at column 44 of the report's last line.
    ExpectFourDigits(sco.Bottomlines[4].Value, Field(lines.last(), 44), QStringLiteral("large flood threshold"));
    // Bottomlines[0] is labelled by the first 43 columns of the sixth line from the end.
    EXPECT_EQ(sco.Bottomlines[0].Label, lines[lines.size() - 6].left(43).trimmed());
}

void ExpectRva(const TsRVA& rva, const QStringList& lines) {
    qsizetype marker = 0;
    for (int g = 0; g < 5; ++g) {
        marker = IndexOf(lines, QStringLiteral("Parameter Group #%1").arg(g + 1), marker);
        ExpectItems(rva.Groups[static_cast<size_t>(g)].Items, lines, marker, 20, 21, "rva group");
    }
    // The low pulse threshold is the last word on the sixth line after the first Group #4 marker.
    const qsizetype group4 = IndexOf(lines, QStringLiteral("Parameter Group #4"));
    ExpectFourDigits(rva.LowPulseThreshold, lines[group4 + 6].split(u' ', Qt::SkipEmptyParts).last().toDouble(),
                     QStringLiteral("low pulse threshold"));
    // The assessment tables sit under one of two headings. Restarting the group search there finds
    // their own Group markers, not the descriptive ones above.
    marker = IndexOf(lines, QStringLiteral("Comparison of Expected and Actual Frequencies"));
    if (marker < 0) marker = IndexOf(lines, QStringLiteral("Assessment of Hydrologic Alteration"));
    for (int g = 0; g < 5; ++g) {
        marker = IndexOf(lines, QStringLiteral("Parameter Group #%1").arg(g + 1), marker);
        // Assessment numbers start at column 22, one column later than in the descriptive tables.
        ExpectItems(rva.AssessmentGroups[static_cast<size_t>(g)].Items, lines, marker, 20, 22, "rva assessment");
    }
}

void ExpectPercentiles(const TsPCT& pct, const QStringList& lines) {
    qsizetype marker = 0;
    for (int g = 0; g < 5; ++g) {
        marker = IndexOf(lines, QStringLiteral("Parameter Group #%1").arg(g + 1), marker);
        ExpectItems(pct.Groups[static_cast<size_t>(g)].Items, lines, marker, 20, 21, "percentile group");
    }
    ExpectItems(pct.EfcMonthlyLowFlows.Items, lines, IndexOf(lines, QStringLiteral("EFC Monthly Low Flows")), 20, 21,
                "percentile low flows");
}

// Data rows start at index 6. The count starts at size-6 and shrinks past trailing blank lines.
// For 10 lines with a blank last line, rows goes from 4 to 3, covering indexes 6 to 8.
void ExpectAnnual(const TsANN& ann, const QStringList& lines, bool twoSeasons) {
    qsizetype rows = lines.size() - 6;
    while (rows > 0 && lines[5 + rows].trimmed().isEmpty()) --rows;
    ASSERT_EQ(static_cast<qsizetype>(ann.Years.size()), rows);
    for (size_t r = 0; r < ann.Years.size(); ++r)
        ExpectAnnualRow(ann.Years[r], lines[6 + static_cast<qsizetype>(r)], 12, twoSeasons ? 89 : 67,
                        QStringLiteral("annual row %1").arg(r));
    // Headings[1] is compared with columns 13–27 of index 4, the heading above the first number
    // field.
    EXPECT_EQ(ann.Headings.value(1), lines[4].mid(12, 15).trimmed());
}

// Each distribution marker is followed by five rows with an 11-column label.
void ExpectBoxAndWhisker(const TsBAW& baw, const QStringList& lines, bool twoSeasons) {
    const qsizetype pre = IndexOf(lines, QStringLiteral("Pre-Impact Distribution"));
    const qsizetype post = IndexOf(lines, QStringLiteral("Post-Impact Distribution"));
    ASSERT_GE(pre, 0);
    ASSERT_GE(post, 0);
    for (int i = 0; i < 5; ++i) {
        ExpectAnnualRow(baw.Pre.Rows[static_cast<size_t>(i)], lines[pre + 1 + i], 11, twoSeasons ? 89 : 67,
                        QStringLiteral("pre-impact box row %1").arg(i));
        ExpectAnnualRow(baw.Post.Rows[static_cast<size_t>(i)], lines[post + 1 + i], 11, twoSeasons ? 89 : 67,
                        QStringLiteral("post-impact box row %1").arg(i));
    }
}

void ExpectDailyEfc(const TsEFC& efc, const TsANN& ann, const QStringList& lines) {
    ASSERT_EQ(efc.Days.size(), ann.Years.size() * 366);
    for (size_t i = 0; i < efc.Days.size(); ++i) {
        const QStringList words = lines[1 + static_cast<qsizetype>(i)].split(u' ', Qt::SkipEmptyParts);
        const TsEFCDay& day = efc.Days[i];
        ASSERT_EQ(day.Day, words[0].toInt());
        const double flow = words[1].toDouble();
        // A flow of -999999 in the file is not compared with the loaded value.
        if (flow != -999999.0) ExpectFourDigits(day.Flow, flow, QStringLiteral("daily flow %1").arg(i));
        ASSERT_EQ(day.EfcClass, words[2].toInt());
        ASSERT_EQ(day.Interpolated, words[3] == QStringLiteral("T"));
        ASSERT_EQ(day.Year, ann.Years[i / 366].Label.toInt());
        ASSERT_EQ(day.WaterDay, static_cast<int>(i % 366) + 1);
    }
}

void ExpectRegressions(const TsLSQ& lsq, const QStringList& lines, bool twoSeasons) {
    // Rows begin on the line after the first one containing "Slope".
    const qsizetype first = IndexOf(lines, QStringLiteral("Slope")) + 1;
    for (int slot = 0; slot < (twoSeasons ? 89 : 67); ++slot) {
        // Slots from 67 on sit three lines further down than their place in the sequence, so slot
        // 67 is read from first+70.
        const qsizetype line = first + slot + (slot >= 67 ? 3 : 0);
        const TsLSQItem& item = lsq.Items[static_cast<size_t>(slot)];
        EXPECT_EQ(item.Name, lines[line].left(20).trimmed());
        for (int j = 0; j < 7; ++j)
            ExpectFourDigits(item.Numbers[static_cast<size_t>(j)], Field(lines[line], 21 + 15 * j),
                             QStringLiteral("regression %1").arg(slot));
    }
}

void ExpectFlowDuration(const TsFDC& fdc, const QStringList& lines) {
    // Every data line is a row of (flow, exceedance) pairs in 11-column fields, pair p
    // feeding the series of heading p; blank pairs belong to shorter series.
    std::array<size_t, FdcSeriesCount> points{};
    // Data lines start at index 11. Each line is cut into 22-column pairs: value in columns 0–10
    // and exceedance in columns 11–21, counting from 0.
    for (qsizetype i = 11; i < lines.size(); ++i) {
        for (qsizetype p = 0; 22 * p < lines[i].size(); ++p) {
            const QString value = lines[i].mid(22 * p, 11).trimmed();
            const QString probability = lines[i].mid(22 * p + 11, 11).trimmed();
            if (value.isEmpty() && probability.isEmpty()) continue;
            // ColumnMap gives the value column of pair p. Halving it names the series, so a map
            // entry of 20 feeds series 10.
            const auto series = static_cast<size_t>(fdc.ColumnMap[static_cast<size_t>(2 * p)] / 2);
            // A series with more pairs in the file than loaded points stops the check before it
            // indexes past the end.
            ASSERT_LT(points[series], fdc.Series[series].size()) << "line " << i + 1;
            const TsFDCPoint& point = fdc.Series[series][points[series]];
            const QString where = QStringLiteral("flow duration line %1 pair %2").arg(i + 1).arg(p);
            ExpectFourDigits(point.Value, value.toDouble(), where);
            ExpectFourDigits(point.Probability, probability.toDouble(), where);
            ++points[series];
        }
    }
    // Each series must have been consumed exactly, so extra loaded points also fail.
    for (size_t s = 0; s < points.size(); ++s) EXPECT_EQ(fdc.Series[s].size(), points[s]) << "series " << s;
}

} // namespace

// Each record is checked only when its file was read and the context says the loader uses it. The
// lambda reads a report's raw lines only when its check runs.
void ExpectRecordsMatchReportFiles(const TKroAnalysisResults& results, const QString& folder) {
    const QDir dir(folder);
    const auto lines = [&](const char* name) { return RawLines(dir.filePath(QLatin1String(name))); };
    const KroResultsLoadContext& context = results.Context();
    if (results.ScoAvailable) {
        ExpectScorecard(results.Sco, lines("output.sco"), context.TwoSeasons);
    }
    // RVA and box-and-whisker reports belong to two-period analyses, percentiles to non-parametric
    // ones, and regressions to one-period ones.
    if (results.RvaAvailable && context.TwoPeriod) {
        ExpectRva(results.Rva, lines("output.rva"));
    }
    if (results.PctAvailable && !context.Parametric) {
        ExpectPercentiles(results.Pct, lines("output.pct"));
    }
    if (results.AnnAvailable) {
        ExpectAnnual(results.Ann, lines("output.ann"), context.TwoSeasons);
    }
    if (results.BawAvailable && context.TwoPeriod) {
        ExpectBoxAndWhisker(results.Baw, lines("output.baw"), context.TwoSeasons);
    }
    // The daily check needs the annual record, because day years come from its rows.
    if (results.EfcDailyAvailable && results.AnnAvailable) {
        ExpectDailyEfc(results.EfcDaily, results.Ann, lines("outputEFCDaily.txt"));
    }
    if (results.LsqAvailable && !context.TwoPeriod) {
        ExpectRegressions(results.Lsq, lines("output.lsq"), context.TwoSeasons);
    }
    if (results.FdcAvailable) {
        ExpectFlowDuration(results.Fdc, lines("output.fdc"));
    }
    // Two-file projects are skipped here; their loaded messages carry years and file names that
    // the tests below expect in place of the raw text.
    if (results.MsgAvailable && !context.IsTwoFileProject) {
        EXPECT_EQ(results.Messages, lines("output.msg"));
    }
}

} // namespace results_test
