/*
 * Writes the RVA scorecard file in a non-parametric or a parametric layout. The two layouts differ
 * only in the data held by an RvaForm: title, heading rows, blank-line counts, assessment title
 * and open-failure message. WriteRvaFile opens the path in OutRVAFileName and writes the header,
 * the scorecard section and the assessment section, in that order. If the file cannot be opened it
 * adds the form's message to context.messages and writes nothing. Both sections walk the same five
 * parameter groups, with the months rotated to the water year. They read context.stats and
 * context.rva indexed by parameter number.
 */
#include "reports/RvaScorecardFile.h"

#include <array>
#include <string_view>
#include <vector>

#include "reports/ReportHeadings.h"

namespace kro {
namespace {

// Page width used to centre both titles.
constexpr int PageWidth = 103;
constexpr std::string_view Blank10 = "          ";

using HeadingLine = std::array<std::string_view, 11>; // ten fields and the alteration field

struct RvaForm {
    bool parametric;
    std::string_view title;
    std::string_view periodEnding; // after the post-impact years
    // Each heading row holds ten 10-character fields plus the alteration field. The non-parametric
    // form has three rows, the parametric form two.
    std::vector<HeadingLine> headings;
    // These counts set the spacing: empty lines after the headings, after group 5 of the scorecard
    // section, and after group 5 of the assessment section. The assessment title is indented by
    // assessmentTitleBlanks.
    int blankLinesBeforeGroups;
    int blankLinesAfterScorecard;
    std::string_view assessmentTitle;
    int assessmentTitleBlanks;
    int blankLinesAfterAssessment;
    std::string_view openFailure;
};

const RvaForm& NonParametricForm() {
    // A function-local static, built on the first call and then returned by reference on every
    // later call.
    static const RvaForm form{
        false,
        "Kro Non-Parametric RVA Scorecard",
        "RVA Categories   "
        "  Hydrologic",
        {
            {Blank10, Blank10, "       Ran", "ge Limits ", Blank10, Blank10, "       Ran", "ge Limits ", Blank10,
             Blank10, "Alteration"},
            {"   Medians", " Coeff. of", "       Low", "      High", "   Medians", " Coeff. of", "       Low",
             "      High", "       Low", "      High", "(Middle   "},
            {Blank10, "Dispersion", Blank10, Blank10, Blank10, "Dispersion", Blank10, Blank10, Blank10, Blank10,
             " Category)"},
        },
        2,
        3,
        "Assessment of Hydrologic Alteration",
        35,
        2,
        "ERROR: Cannot open RVA Scorecard file.",
    };
    return form;
}

const RvaForm& ParametricForm() {
    static const RvaForm form{
        true,
        "Kro Parametric RVA Scorecard",
        "RVA TARGETS      "
        "  HYDROLOGIC",
        {
            {Blank10, " Coeff. of", "       Ran", "ge Limits ", Blank10, " Coeff. of", "       Ran", "ge Limits ",
             Blank10, Blank10, "ALTERATION"},
            {"     Means", "  Variance", "       Low", "      High", "     Means", "  Variance", "       Low",
             "      High", "       Low", "      High", Blank10},
        },
        1,
        2,
        "Comparison of Expected and Actual Frequencies",
        25,
        1,
        "ERROR: Cannot open RVA scorecard file.",
    };
    return form;
}

constexpr std::array<ReportBlock, 5> Groups{ReportBlock::Group1, ReportBlock::Group2, ReportBlock::Group3,
                                            ReportBlock::Group4, ReportBlock::Group5};

void WriteEmptyLines(ReportFile& file, int count) {
    for (int i = 0; i < count; ++i) file.WriteEmptyLine();
}

void WriteHeader(ReportFile& file, const RunContext& context, const RvaForm& form) {
    const RunSettings& s = context.settings;
    WriteScorecardTop(file, s, form.title, PageWidth);

    const PeriodYears years = ReportPeriodYears(context);
    ReportLine period;
    // In a one-period run the post-impact years show as 0 and the last pre-impact year.
    period.X(10)
        .A("Pre-impact period: ")
        .I(years.PreFirst, 4)
        .A("-")
        .I(years.PreLast, 4)
        .X(29)
        .A("Post-impact period: ")
        .I(years.PostFirst, 4)
        .A("-")
        .I(years.PostLast, 4)
        .X(10)
        .A(form.periodEnding);
    file.WriteLine(period);
    for (const HeadingLine& heading : form.headings) {
        ReportLine line;
        line.X(20);
        // The ten fields are written back to back after 20 blanks. Five blanks, the alteration
        // field and 30 trailing blanks follow.
        for (std::size_t i = 0; i < 10; ++i) line.A(heading[i]);
        line.X(5).A(heading[10]).A(Blank10).A(Blank10).A(Blank10);
        file.WriteLine(line);
    }
    WriteEmptyLines(file, form.blankLinesBeforeGroups);
}

std::array<float, 11> ScorecardValues(const RunContext& context, const RvaForm& form, int c) {
    // The first index of ParametricStats and ReportStats selects the statistic and the second the
    // period (1 pre, 2 post). The last index is the parameter.
    const RvaTables& rva = context.rva;
    const PeriodRange& range = rva.PeriodRanges[c];
    float preCentre, preSpread, postCentre, postSpread;
    // Parametric rows take statistics 1 and 2 (Means and Coeff. of Variance). Non-parametric rows
    // take ReportStats 3 and 6 (Medians and Coeff. of Dispersion).
    if (form.parametric) {
        const auto& p = context.stats.ParametricStats;
        preCentre = p[1][1][c];
        preSpread = p[2][1][c];
        postCentre = p[1][2][c];
        postSpread = p[2][2][c];
    } else {
        const auto& r = context.stats.ReportStats;
        preCentre = r[3][1][c];
        preSpread = r[6][1][c];
        postCentre = r[3][2][c];
        postSpread = r[6][2][c];
    }
    // Column order: pre centre, pre spread, pre range, post centre, post spread, post range,
    // category boundaries, then the alteration of the middle category only.
    return {preCentre,
            preSpread,
            range.PreLow,
            range.PreHigh,
            postCentre,
            postSpread,
            range.PostLow,
            range.PostHigh,
            rva.RvaLowBoundary[c],
            rva.RvaHighBoundary[c],
            rva.Alteration[RvaMiddle][c]};
}

void WritePulseThresholds(ReportFile& file, const RunSettings& settings) {
    // Unlike the scorecard file's version, this one frames the two threshold lines with empty
    // lines.
    file.WriteEmptyLine();
    file.WriteLine(ReportLine().X(1).A("The low pulse threshold is ").F(settings.LoPulseLvl, 10, 2));
    file.WriteLine(ReportLine().X(1).A("The high pulse threshold is ").F(settings.HiPulseLvl, 10, 2));
    file.WriteEmptyLine();
}

void WriteScorecardSection(ReportFile& file, const RunContext& context, const RvaForm& form) {
    for (std::size_t g = 0; g < Groups.size(); ++g) {
        file.WriteLine(GroupTitle(static_cast<int>(g) + 1, 50));
        const BlockParameters block = ReportBlockParameters(context.settings, Groups[g]);
        for (int i = 0; i < block.Count; ++i) {
            const int c = block.Parameters[i];
            ReportLine line;
            line.A(ReportLabel(c), 20);
            // Each of the 11 values is written in E15.7 after the 20-character label.
            for (float value : ScorecardValues(context, form, c)) line.E(value, 15, 7);
            file.WriteLine(line);
        }
        // Group 4 is followed by the pulse thresholds with their own framing blanks. Group 5 gets
        // the form's trailing count, and every other group one empty line.
        if (Groups[g] == ReportBlock::Group4) {
            WritePulseThresholds(file, context.settings);
        } else if (Groups[g] == ReportBlock::Group5) {
            WriteEmptyLines(file, form.blankLinesAfterScorecard);
        } else {
            file.WriteEmptyLine();
        }
    }
}

void WriteAssessmentSection(ReportFile& file, const RunContext& context, const RvaForm& form) {
    file.WriteLine(ReportLine().X(form.assessmentTitleBlanks).A(form.assessmentTitle));
    file.WriteEmptyLine();
    ReportLine categories;
    categories.X(21);
    if (form.parametric) {
        // The parametric layout fills three 30-wide fields. The non-parametric strings are each
        // exactly 30 characters already.
        categories.A("Middle RVA Category", 30).A("Highest RVA Category", 30).A("Lowest RVA Category", 30);
    } else {
        categories.A("           Middle RVA Category")
            .A("             High RVA Category")
            .A("              Low RVA Category");
    }
    file.WriteLine(categories);
    ReportLine columns;
    columns.X(21);
    // One Expected, Observed and Alter. triple sits under each of the three category headings.
    for (int i = 0; i < 3; ++i) columns.A("  Expected  Observed    Alter.");
    file.WriteLine(columns);
    file.WriteEmptyLine();

    const RvaTables& rva = context.rva;
    for (std::size_t g = 0; g < Groups.size(); ++g) {
        file.WriteLine(GroupTitle(static_cast<int>(g) + 1, 50));
        const BlockParameters block = ReportBlockParameters(context.settings, Groups[g]);
        for (int i = 0; i < block.Count; ++i) {
            const int c = block.Parameters[i];
            ReportLine line;
            line.X(1).A(ReportLabel(c), 20);
            // Each row gives expected count, observed count and alteration per category, in the
            // same middle, high, low order as the heading line.
            for (int k : {RvaMiddle, RvaHigh, RvaLow}) {
                line.E(rva.ExpectedCount[k][c], 15, 7).E(rva.ObservedCount[k][c], 15, 7).E(rva.Alteration[k][c], 15, 7);
            }
            file.WriteLine(line);
        }
        WriteEmptyLines(file, Groups[g] == ReportBlock::Group5 ? form.blankLinesAfterAssessment : 1);
    }
}

void WriteRvaFile(RunContext& context, const RvaForm& form) {
    ReportFile file;
    // The path setting is used only after its trailing blanks are removed.
    if (!file.Open(ReportPath(context.settings.OutRVAFileName))) {
        AddMessage(context.messages, form.openFailure);
        return;
    }
    WriteHeader(file, context, form);
    WriteScorecardSection(file, context, form);
    WriteAssessmentSection(file, context, form);
}

} // namespace

// Uses the non-parametric form: medians, dispersion, three heading rows.
void WriteNonParametricRvaFile(RunContext& context) { WriteRvaFile(context, NonParametricForm()); }

// Uses the parametric form: means, variance, two heading rows.
void WriteParametricRvaFile(RunContext& context) { WriteRvaFile(context, ParametricForm()); }

} // namespace kro
