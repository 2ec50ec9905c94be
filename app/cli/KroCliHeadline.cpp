// Reads the headline numbers out of the scorecard and the RVA results.
#include "cli/KroCliHeadline.h"

#include "results/TKroAnalysisResults.h"

#include <algorithm>
#include <cmath>

namespace {

// One row of the alteration table, filled from a scorecard item and its matching RVA item.
struct Altered {
    QString name;
    double pre = MissingFlowValue;
    double post = MissingFlowValue;
    double deviation = MissingFlowValue; // |post - pre| / pre of the central value
    double significance = MissingFlowValue; // share of trials at least as far apart
    double rvaAlteration = MissingFlowValue; // middle RVA category
};

// A value counts as known when it is finite and is neither the missing-flow marker nor its
// negative.
bool Known(double value) { return std::isfinite(value) && std::fabs(value) != MissingFlowValue; }

// Report numbers are read to four significant digits: print what was read.
QString Number(double value) { return Known(value) ? QString::number(value, 'g', 6) : QStringLiteral("-"); }

// Prints a fraction as a whole percent, so 0.237 gives "24%"; unknown values print "-".
QString Percent(double fraction) {
    return Known(fraction) ? QString::number(fraction * 100.0, 'f', 0) + QLatin1Char('%') : QStringLiteral("-");
}

// The RVA middle-category alteration of a parameter, found by its label.
double RvaAlterationOf(const TKroAnalysisResults& results, const QString& name) {
    // Without RVA results, or when no RVA item carries exactly this label, the alteration is the
    // missing marker and prints "-".
    if (!results.RvaAvailable) return MissingFlowValue;
    for (const auto& group : results.Rva.Groups)
        for (const TsRVAItem& item : group.Items)
            if (item.Name == name) return item.Numbers[10];
    return MissingFlowValue;
}

QList<Altered> MostAltered(const TKroAnalysisResults& results, int count) {
    QList<Altered> all;
    for (const KroScoGroup& group : results.Sco.Groups)
        for (const TsSCOItem& item : group.Items) {
            // Scorecard numbers 0, 1, 4 and 6 fill pre, post, deviation and significance; the name
            // is trimmed for display, but the RVA lookup uses the untrimmed label.
            Altered altered{item.Name.trimmed(), item.Numbers[0], item.Numbers[1],
                            item.Numbers[4],     item.Numbers[6], RvaAlterationOf(results, item.Name)};
            // Items whose deviation is unknown are left out, so they never enter the ranking.
            if (Known(altered.deviation)) all << altered;
        }
    // Sorts by deviation, largest first; the stable sort keeps scorecard order among equal
    // deviations, and mid returns every row when fewer than count remain.
    std::stable_sort(all.begin(), all.end(),
                     [](const Altered& a, const Altered& b) { return a.deviation > b.deviation; });
    return all.mid(0, count);
}

// An empty caption falls back to the given word, such as "Period" or "Post-impact period".
QString PeriodLine(const TsPeriodSummary& summary, const QString& fallback, const QString& flowUnits) {
    const QString caption = summary.Caption.isEmpty() ? fallback : summary.Caption;
    return caption + QStringLiteral(": mean annual flow ") + Number(summary.MeanAnnualFlow) + QLatin1Char(' ') +
        flowUnits;
}

} // namespace

QStringList KroHeadlineLines(const TKroAnalysisResults& results, const QString& flowUnits, int count) {
    QStringList lines;
    // Without a scorecard only this single line is returned, with no period lines.
    if (!results.ScoAvailable) return {QStringLiteral("No scorecard was read: see the analysis folder's error.log.")};
    const bool twoPeriod = results.Context().TwoPeriod;
    lines << PeriodLine(results.Sco.PreSummary, QStringLiteral("Period"), flowUnits);
    // A single-period analysis stops after its one period line, with no alteration table.
    if (!twoPeriod) return lines;
    lines << PeriodLine(results.Sco.PostSummary, QStringLiteral("Post-impact period"), flowUnits);
    // The column header names the mean for parametric analyses and the median otherwise, matching
    // the central value the deviation was measured on.
    const QString central = results.Context().Parametric ? QStringLiteral("mean") : QStringLiteral("median");
    lines << QString()
          << QStringLiteral("Largest alteration (deviation of the ") + central +
            QStringLiteral(", significance, RVA middle-category alteration):");
    // A negative field width left-justifies the parameter name in 22 characters and the other
    // widths right-justify; header and rows use the same widths, so the columns line up.
    lines << QStringLiteral("  %1 %2 %3 %4 %5 %6")
                 .arg(QStringLiteral("Parameter"), -22)
                 .arg(QStringLiteral("Pre"), 11)
                 .arg(QStringLiteral("Post"), 11)
                 .arg(QStringLiteral("Deviation"), 10)
                 .arg(QStringLiteral("Signif."), 8)
                 .arg(QStringLiteral("RVA alt."), 9);
    for (const Altered& item : MostAltered(results, count))
        lines << QStringLiteral("  %1 %2 %3 %4 %5 %6")
                     .arg(item.name, -22)
                     .arg(Number(item.pre), 11)
                     .arg(Number(item.post), 11)
                     .arg(Percent(item.deviation), 10)
                     .arg(Number(item.significance), 8)
                     .arg(Percent(item.rvaAlteration), 9);
    return lines;
}
