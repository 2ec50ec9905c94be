// Splitting multi-gauge files into gauge blocks in memory: blocks with comments
// between them, a gauge coming back, the real two-site RDB file, batch files and
// unsafe gauge numbers.
#include "KroImportTestSupport.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportSplit.h"
#include "hydrodata/KroImportUsgs.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

using import_test::FirstDate;
using import_test::LastDate;
using import_test::Scratch;

// The gauge's lines, each ended by LF.
std::string TextOf(ImportGaugeBlocks& blocks, const char* gauge) {
    // indexOf gives -1 for a gauge not in the split, and the empty string returned then fails any
    // comparison with expected text.
    const qsizetype index = blocks.Gauges().indexOf(QLatin1String(gauge));
    if (index < 0) return {};
    ImportTextLines lines(blocks.Lines(index));
    std::string text;
    std::string_view line;
    while (lines.ReadLine(line) >= 0) (text += line) += '\n';
    return text;
}

// In each of the three line ends the blocks read back the same lines.
TEST(ImportSplit, TwoGaugesWithCommentsBetweenTheirBlocksAndOneComingBack) {
    const QByteArray text =
        "# Sites in this file include:\n#  USGS 01 A\n#  USGS 02 B\n"
        "agency_cd\tsite_no\tdv_dt\tdv_va\tdv_cd\n"
        "USGS\t01\t2000-01-01\t10\t\nUSGS\t01\t2000-01-02\t11\t\n"
        "#\n# comment between the blocks\n"
        "USGS\t02\t1999-12-31\t20\t\nUSGS\t02\t2000-01-01\t21\t\nUSGS\t02\t2000-01-02\t22\t\n"
        "\nUSGS\t01\t2000-01-03\t12\t";
    // Every LF is replaced by the line end under test, while the final row of gauge 01 keeps no
    // line end at all.
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        Scratch scratch;
        const QString source = scratch.Write(QStringLiteral("two.txt"), QByteArray(text).replace("\n", lineEnd));
        ImportGaugeBlocks blocks = SplitUsgs(source);
        // Gauges are listed in the order they first appear, and gauge 01 coming back at the end
        // adds no second entry.
        ASSERT_EQ(blocks.Gauges(), (QStringList{"01", "02"}));
        EXPECT_EQ(TextOf(blocks, "01"),
                  "USGS\t01\t2000-01-01\t10\t\nUSGS\t01\t2000-01-02\t11\t\nUSGS\t01\t2000-01-03\t12\t\n");
        ImportedDays second;
        ImportUsgsBlock(second, blocks.Lines(1), QStringLiteral("02"));
        EXPECT_EQ(second.Count(), 3u);
        EXPECT_EQ(FirstDate(second), "1999-12-31");
        // Only the source file is in the folder, so the split writes no files of its own.
        EXPECT_EQ(QDir(scratch.Folder()).entryList(QDir::Files), QStringList{"two.txt"});
    }
}

TEST(ImportSplit, RealTwoSiteRdbFileGivesOneBlockPerSiteWithItsHeader) {
    ImportGaugeBlocks blocks = SplitUsgsRdb(RealRecord("usgs-rdb-multisite-09070500-09071750-colorado.txt"));
    ASSERT_EQ(blocks.Gauges(), (QStringList{"09070500", "09071750"}));
    ImportedDays dotsero;
    bool provisional = false;
    // provisional is an out parameter set by the block import; this site's data carries no
    // provisional mark.
    ImportUsgsRdbBlock(dotsero, blocks.Lines(0), QStringLiteral("09070500"), provisional);
    EXPECT_EQ(dotsero.Count(), 4018u);
    EXPECT_EQ(FirstDate(dotsero), "2000-01-01");
    EXPECT_EQ(LastDate(dotsero), "2010-12-31");
    EXPECT_FALSE(provisional);
    // Each RDB block starts with the file's column header, so a block can be imported by the same
    // rules as a single-site file.
    EXPECT_TRUE(TextOf(blocks, "09071750").starts_with("agency_cd\tsite_no\tdatetime\t18636_"));
    ImportedDays glenwood; // temperature and conductance only
    EXPECT_THROW(ImportUsgsRdbBlock(glenwood, blocks.Lines(1), QStringLiteral("09071750"), provisional),
                 EImportException);
}

TEST(ImportSplit, GaugeNumbersThatCannotNameAFileStopTheSplit) {
    Scratch scratch;
    for (const char* gauge : {"../escape", "a/b", "a b", "..", "x.krb"}) {
        const QString source = scratch.Write(
            QStringLiteral("bad.txt"), QByteArray("USGS\t01\t2000-01-01\t1\t\nUSGS\t") + gauge + "\t2000-01-01\t1\t\n");
        try {
            SplitUsgs(source);
            FAIL() << gauge;
        } catch (const EImportException& error) {
            // The second line of the error names where the split stopped.
            EXPECT_EQ(error.Lines().value(1), QStringLiteral("Occurred on or near line # 2")) << gauge;
        }
    }
}

TEST(ImportSplit, BatchFileReportsBadLinesByNumberAndSplitsTheGoodOnes) {
    Scratch scratch;
    const QString source = scratch.Write(QStringLiteral("batch.csv"),
                                         "BATCH\nG1,10/1/1950,5\nG1,10/2/1950,x\nG2,10/1/1950,7.25\n"
                                         "G2,10/2/1950,8\nG1,10/3/1950,6\n../up,10/4/1950,6\n");
    ImportReport report;
    ImportGaugeBlocks blocks = SplitGenericBatch(source, TKroMissingValue::Value999999, report);
    ASSERT_EQ(blocks.Gauges(), (QStringList{"G1", "G2"}));
    const QStringList lines = report.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Flow value not readable at line # 3"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" at line # 7")));
    // Batch rows are rewritten in the older USGS layout with ISO dates, and the flow text is kept
    // as written.
    EXPECT_EQ(TextOf(blocks, "G2"), "USGS\tG2\t1950-10-01\t7.25\t\nUSGS\tG2\t1950-10-02\t8\t\n");
    ImportedDays first;
    ImportUsgsBlock(first, blocks.Lines(0), QStringLiteral("G1"));
    EXPECT_EQ(first.Count(), 2u);
    EXPECT_EQ(LastDate(first), "1950-10-03");
}

} // namespace
