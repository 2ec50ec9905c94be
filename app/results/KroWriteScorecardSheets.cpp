// The sheets of the files that list parameters by group: the RVA scorecard,
// the percentiles and the scorecard.
#include "results/KroResultSheets.h"

namespace {

// Column letters as 1-based column numbers, so cell positions read like spreadsheet addresses: A
// is 1 and L is 12.
constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
constexpr int D = 4;
constexpr int E = 5;
constexpr int F = 6;
constexpr int G = 7;
constexpr int H = 8;
constexpr int I = 9;
constexpr int J = 10;
constexpr int K = 11;
constexpr int L = 12;

// Every (column, text) pair goes on the same row; the texts are Latin-1 literals.
void SetTexts(KroSheet& sheet, int row, std::initializer_list<std::pair<int, const char*>> cells) {
    for (const auto& [column, text] : cells) sheet.SetText(row, column, QLatin1String(text));
}

// "Period of Analysis: " and the text after the caption's first colon.
QString OnePeriodPctCaption(const QString& caption) {
    // For example, "Pre-impact: 1961-2010" gives "Period of Analysis: 1961-2010"; a caption
    // without a colon comes back unchanged.
    const qsizetype colon = caption.indexOf(u':');
    if (colon < 0) return caption;
    return QStringLiteral("Period of Analysis: ") + caption.mid(colon + 1).trimmed();
}

// Only one-period captions are rewritten. The text after the colon keeps its own blanks, and a
// caption without a colon follows a single blank.
QString ScorecardCaption(const QString& caption, bool onePeriod) {
    QString text = caption;
    if (onePeriod) {
        const qsizetype colon = text.indexOf(u':');
        text = QStringLiteral("Period of Analysis:") + (colon < 0 ? u' ' + text : text.mid(colon + 1));
    }
    // Every "(  " becomes "(" in both periods' captions, so "(  1961-2010)" gives "(1961-2010)".
    return text.replace(QStringLiteral("(  "), QStringLiteral("("));
}

void WriteScoItem(KroSheet& sheet, int row, const TsSCOItem& item, bool onePeriod) {
    sheet.SetText(row, A, item.Name);
    if (onePeriod) {
        // One period writes only the first and third numbers, in B and C, under its two headings
        // for centre and spread.
        sheet.SetNumber(row, B, item.Numbers[0]);
        sheet.SetNumber(row, C, item.Numbers[2]);
    } else {
        // Two periods write eight numbers across B to I, under the paired Pre and Post headings.
        WriteNumbers(sheet, row, B, item.Numbers.data(), 8);
    }
    // A significance count of none shows as 0.00, not as a bare 0.
    if (item.Numbers[6] == 0) sheet.SetNumberFormat(row, H, TwoDecimalFormat);
    if (item.Numbers[7] == 0) sheet.SetNumberFormat(row, I, TwoDecimalFormat);
}

// row is passed by reference. One-period headings use only the current row; two-period headings
// use two rows and leave row on the second.
void WriteScoHeadings(KroSheet& sheet, int& row, const KroSheetWriterContext& context) {
    if (context.OnePeriod) {
        if (context.Parametric)
            SetTexts(sheet, row, {{B, "Means"}, {C, "Coeff. of Var."}});
        else
            SetTexts(sheet, row, {{B, "Medians"}, {C, "Coeff. of Disp."}});
        return;
    }
    if (context.Parametric) {
        // Each top heading spans two columns (B-C, D-E, F-G, H-I), with their Pre/Post or
        // sub-labels on the next row.
        SetTexts(sheet, row, {{B, "MEANS"}, {D, "COEFF. of VAR."}, {F, "DEVIATION FACTOR"}, {H, "DEV. of C.V."}});
        ++row;
        SetTexts(
            sheet, row,
            {{B, "Pre"}, {C, "Post"}, {D, "Pre"}, {E, "Post"}, {F, "Magnitude"}, {G, "%"}, {H, "Magnitude"}, {I, "%"}});
    } else {
        SetTexts(sheet, row,
                 {{B, "MEDIANS"}, {D, "COEFF. of DISP."}, {F, "DEVIATION FACTOR"}, {H, "SIGNIFICANCE COUNT"}});
        ++row;
        SetTexts(sheet, row,
                 {{B, "Pre"},
                  {C, "Post"},
                  {D, "Pre"},
                  {E, "Post"},
                  {F, "Medians"},
                  {G, "C.D."},
                  {H, "Medians"},
                  {I, "C.D."}});
    }
}

// An empty row, the group's name and its item rows; row ends on the last one.
void WriteScoGroup(KroSheet& sheet, int& row, const KroItemGroup<TsSCOItem>& group, bool onePeriod) {
    // A group with no items leaves row on its name line.
    row += 2;
    sheet.SetText(row, A, group.GroupName);
    // The pre-increment puts each item on its own row below the group name.
    for (const TsSCOItem& item : group.Items) WriteScoItem(sheet, ++row, item, onePeriod);
}

void WritePeriodSummaries(KroSheet& sheet, int& row, const TsSCO& sco, bool onePeriod) {
    const TsPeriodSummary& pre = sco.PreSummary;
    const TsPeriodSummary& post = sco.PostSummary;
    // Each row advances row first, so the first summary lands one row below the caption row; post
    // values go in E, under the post caption, only for two periods.
    const auto writeRow = [&](const char* label, double preValue, double postValue) {
        ++row;
        sheet.SetText(row, A, QLatin1String(label));
        sheet.SetNumber(row, B, preValue);
        if (!onePeriod) sheet.SetNumber(row, E, postValue);
    };
    writeRow("NormalizationFactor ", pre.NormalizationFactor, post.NormalizationFactor);
    writeRow("Mean annual flow", pre.MeanAnnualFlow, post.MeanAnnualFlow);
    writeRow("Non-Normalized Mean Flow", pre.NonNormalizedMeanFlow, post.NonNormalizedMeanFlow);
    writeRow("Annual C. V.", pre.AnnualCV, post.AnnualCV);
    writeRow("Flow predictability", pre.FlowPredictability, post.FlowPredictability);
    writeRow("Constancy/predictability", pre.ConstancyPredictability, post.ConstancyPredictability);
    // Only the pre-period warning is written, on its own row between the predictability rows and
    // the flood rows.
    if (!pre.Warning.isEmpty()) sheet.SetText(++row, A, pre.Warning);
    writeRow("% of floods in 60d period", pre.FloodsIn60DayPeriod, post.FloodsIn60DayPeriod);
    writeRow("Flood-free season", pre.FloodFreeSeason, post.FloodFreeSeason);
}

} // namespace

// The layout is fixed: header lines on rows 1, 3 and 5, file names on row 6, period texts on row
// 7, headings on rows 8 and 9, then groups at fixed rows.
void WriteRvaSheet(const TsRVA& rva, const KroSheetWriterContext& context, KroSheet& sheet) {
    sheet.SetText(1, A, rva.Header.Title);
    sheet.SetText(3, A, rva.Header.Subtitle);
    sheet.SetText(5, A, rva.Header.Subtitle2);
    // Trimmed, so a pre file name of blanks alone counts as empty and neither file name is
    // written.
    if (!rva.Header.PreFileName.trimmed().isEmpty()) {
        sheet.SetText(6, B, rva.Header.PreFileName);
        sheet.SetText(6, F, rva.Header.PostFileName);
    }
    sheet.SetText(7, B, rva.PrePeriodText);
    sheet.SetText(7, F, rva.PostPeriodText);
    SetTexts(sheet, 8, {{C, "Coeff. of"}, {G, "Coeff. of"}, {J, "RVA Boundaries"}, {L, "Hydrologic Alteration"}});
    // The pre block (B-E) and the post block (F-I) share the same headings; J-K hold the RVA
    // boundaries and L the middle-category alteration.
    const char* centre = context.Parametric ? "Means" : "Medians";
    const char* spread = context.Parametric ? "Variation" : "Dispersion";
    SetTexts(sheet, 9,
             {{B, centre},
              {F, centre},
              {C, spread},
              {G, spread},
              {D, "Minimum"},
              {H, "Minimum"},
              {E, "Maximum"},
              {I, "Maximum"},
              {J, "Low"},
              {K, "High"},
              {L, "(Middle Category)"}});

    // Each group's name sits on its fixed row with its items on the rows below. For example, group
    // 0 at row 11 has rows 12 to 24 free before group 1 at row 25. Rows 48 and 49 fall between the
    // groups at 43 and 51.
    static constexpr int scorecardRows[5] = {11, 25, 39, 43, 51};
    for (size_t g = 0; g < 5; ++g) {
        const auto& group = rva.Groups[g];
        sheet.SetText(scorecardRows[g], A, group.GroupName);
        int row = scorecardRows[g];
        for (const TsRVAItem& item : group.Items) {
            sheet.SetText(++row, A, item.Name);
            // Eleven numbers per item fill columns B through L.
            WriteNumbers(sheet, row, B, item.Numbers.data(), 11);
        }
    }
    // The pulse thresholds sit at fixed rows 48 and 49, with their values in D.
    sheet.SetText(48, A, QStringLiteral("The low pulse threshold is"));
    sheet.SetNumber(48, D, rva.LowPulseThreshold);
    sheet.SetText(49, A, QStringLiteral("The high pulse threshold is"));
    sheet.SetNumber(49, D, rva.HighPulseThreshold);

    // The assessment block starts at row 56. Each of the three categories gets Expected, Observed
    // and Alter. columns, in the order B-D, E-G and H-J.
    sheet.SetText(56, A, rva.AssessmentTitle);
    SetTexts(sheet, 57, {{B, "Middle RVA Category"}, {E, "High RVA Category"}, {H, "Low RVA Category"}});
    SetTexts(sheet, 58,
             {{B, "Expected"},
              {E, "Expected"},
              {H, "Expected"},
              {C, "Observed"},
              {F, "Observed"},
              {I, "Observed"},
              {D, "Alter."},
              {G, "Alter."},
              {J, "Alter."}});
    // Same scheme as the scorecard rows, with nine numbers per item filling B to J.
    static constexpr int assessmentRows[5] = {59, 73, 87, 91, 97};
    for (size_t g = 0; g < 5; ++g) {
        const auto& group = rva.AssessmentGroups[g];
        sheet.SetText(assessmentRows[g], A, group.GroupName);
        int row = assessmentRows[g];
        for (const TsRVAAssessItem& item : group.Items) {
            sheet.SetText(++row, A, item.Name);
            WriteNumbers(sheet, row, B, item.Numbers.data(), 9);
        }
    }
}

// Unlike the RVA sheet, rows here are not fixed: each optional header line pushes everything after
// it down.
void WritePercentileSheet(const TsPCT& pct, const KroSheetWriterContext& context, KroSheet& sheet) {
    const bool onePeriod = context.OnePeriod;
    sheet.SetText(1, A, pct.Header.Title);
    sheet.SetText(3, A, pct.Header.Subtitle);
    int row = 5;
    // Subtitle2 takes row 5 and leaves an empty row after it; without it, the file names or
    // captions start at row 5.
    if (!pct.Header.Subtitle2.isEmpty()) {
        sheet.SetText(row, A, pct.Header.Subtitle2);
        row += 2;
    }
    if (!pct.Header.PreFileName.isEmpty()) {
        sheet.SetText(row, B, pct.Header.PreFileName);
        sheet.SetText(row, H, pct.Header.PostFileName);
        ++row;
    }
    // One period gets a single block in B-G under "Period of Analysis"; two periods get pre-impact
    // in B-G and post-impact in H-M.
    if (onePeriod) {
        sheet.SetText(row, B, OnePeriodPctCaption(pct.PrePeriodText));
        SetTexts(sheet, ++row, {{D, "Period of Analysis"}});
    } else {
        sheet.SetText(row, B, pct.PrePeriodText);
        sheet.SetText(row, H, pct.PostPeriodText);
        SetTexts(sheet, ++row, {{D, "Pre-Impact"}, {J, "Post-Impact"}});
    }
    ++row;
    // Six columns per period, for example pre-impact B to G and post-impact H to M.
    static const char* const columns[] = {"10%", "25%", "50%", "75%", "90%", "(75-25)/50"};
    for (int i = 0; i < 6; ++i) {
        sheet.SetText(row, B + i, QLatin1String(columns[i]));
        if (!onePeriod) sheet.SetText(row, H + i, QLatin1String(columns[i]));
    }

    // The first group's name goes directly under the column headings; every later name follows the
    // previous group's trailing empty row.
    const auto writeGroup = [&](const KroItemGroup<TsPCTItem>& group, const QString& name) {
        sheet.SetText(++row, A, name);
        for (const TsPCTItem& item : group.Items) {
            sheet.SetText(++row, A, item.Name);
            WriteNumbers(sheet, row, B, item.Numbers.data(), 6);
            // Two periods take the post-impact values from numbers 6 to 11 of the same item.
            if (!onePeriod) WriteNumbers(sheet, row, H, item.Numbers.data() + 6, 6);
        }
        ++row; // one empty row after each group
    };
    for (const auto& group : pct.Groups) writeGroup(group, group.GroupName);
    writeGroup(pct.EfcMonthlyLowFlows, pct.EfcMonthlyLowFlows.GroupName);
    // With one season, the first-season group is written under a fixed name instead of its own.
    if (context.TwoSeasons) {
        writeGroup(pct.EfcSeason1, pct.EfcSeason1.GroupName);
        writeGroup(pct.EfcSeason2, pct.EfcSeason2.GroupName);
    } else {
        writeGroup(pct.EfcSeason1, QStringLiteral("EFC Flow Parameters"));
    }
}

// Row 4 is kept for Subtitle2 and row 5 for the file names whether or not they are written, so the
// captions always land on row 6.
void WriteScorecardSheet(const TsSCO& sco, const KroSheetWriterContext& context, KroSheet& sheet) {
    const bool onePeriod = context.OnePeriod;
    sheet.SetText(1, A, sco.Header.Title);
    sheet.SetText(3, A, sco.Header.Subtitle);
    int row = 4;
    if (!sco.Header.Subtitle2.isEmpty()) sheet.SetText(row, A, sco.Header.Subtitle2);
    ++row;
    if (!sco.Header.PreFileName.isEmpty()) {
        sheet.SetText(row, A, sco.Header.PreFileName);
        sheet.SetText(row, E, sco.Header.PostFileName);
    }
    ++row;
    sheet.SetText(row, A, ScorecardCaption(sco.PreSummary.Caption, onePeriod));
    if (!onePeriod) sheet.SetText(row, E, ScorecardCaption(sco.PostSummary.Caption, false));
    // The period summaries start on row 7.
    WritePeriodSummaries(sheet, row, sco, onePeriod);

    // This leaves one empty row between the last summary and the headings.
    row += 2;
    WriteScoHeadings(sheet, row, context);
    for (size_t g = 0; g < 5; ++g) {
        const KroScoGroup& group = sco.Groups[g];
        WriteScoGroup(sheet, row, group, onePeriod);
        // The pulse thresholds go right after the fourth group, the one at index 3.
        if (g == 3) {
            sheet.SetText(++row, A, QStringLiteral("Low Pulse Threshold"));
            sheet.SetNumber(row, B, sco.LowPulseThreshold);
            sheet.SetText(++row, A, QStringLiteral("High Pulse Threshold"));
            sheet.SetNumber(row, B, sco.HighPulseThreshold);
        }
        // Only parametric two-period sheets add a row per group with the mean absolute percentage
        // changes, in G and I.
        if (context.Parametric && !onePeriod) {
            sheet.SetText(++row, A, QStringLiteral("Mean |%| change"));
            sheet.SetNumber(row, G, group.Change.DeviationFactorChange);
            sheet.SetNumber(row, I, group.Change.CvDeviationChange);
        }
    }
    // The EFC groups follow the five main groups, each with an empty row before its name; the
    // second season appears only with two seasons.
    WriteScoGroup(sheet, row, sco.EfcLowFlows, onePeriod);
    WriteScoGroup(sheet, row, sco.EfcSeason1, onePeriod);
    if (context.TwoSeasons) WriteScoGroup(sheet, row, sco.EfcSeason2, onePeriod);

    // This gives one empty row before the five bottom lines, and the loop adds another before the
    // fourth.
    ++row;
    for (size_t i = 0; i < 5; ++i) {
        if (i == 3) ++row; // an empty row before the flood thresholds
        sheet.SetText(++row, A, sco.Bottomlines[i].Label);
        sheet.SetNumber(row, C, sco.Bottomlines[i].Value);
    }
}
