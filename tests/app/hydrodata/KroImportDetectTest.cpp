// Kind detection on every real file and on bad input, line reading with the
// three line ends, and the column delimiter rule.
#include "KroImportTestSupport.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportFields.h"
#include "hydrodata/KroImportLineReader.h"

#include <gtest/gtest.h>

namespace {

using import_test::Scratch;

// Each fixture file gets its expected kind: a multi-site RDB file is UsgsRdbMultiGauge, and the
// old daily-value layout is Usgs.
TEST(ImportDetect, EveryRealFileIsRecognised) {
    const std::pair<const char*, TKroImportKind> cases[] = {
        {"usgs-rdb-02177000-chattooga-example.txt", TKroImportKind::UsgsRdb},
        {"usgs-rdb-09506000-verde-camp-verde.txt", TKroImportKind::UsgsRdb},
        {"usgs-rdb-04174500-huron-ann-arbor-multiparam.txt", TKroImportKind::UsgsRdb},
        {"usgs-rdb-03062500-deckers-creek-gap.txt", TKroImportKind::UsgsRdb},
        {"usgs-rdb-03451500-french-broad-multiparam.txt", TKroImportKind::UsgsRdb},
        {"usgs-rdb-multisite-09070500-09071750-colorado.txt", TKroImportKind::UsgsRdbMultiGauge},
        {"usgs-olddv-03451500-french-broad-1895-2000.txt", TKroImportKind::Usgs},
        {"usgs-olddv-03451500-french-broad-2000-edited-subset.txt", TKroImportKind::Usgs},
        {"twocol-01491000-choptank-cms.txt", TKroImportKind::Generic},
        {"csv-02087500-neuse-clayton-falls-lake.csv", TKroImportKind::GenericTable},
        {"usgs-rdb-08057000-trinity-dallas-zero-flow.txt", TKroImportKind::UsgsRdb},
        {"csv-07141220-arkansas-larned-intermittent.csv", TKroImportKind::GenericTable},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(DetectImportKind(RealRecord(name)), kind) << name;
}

TEST(ImportDetect, SmallFilesAndBadInput) {
    Scratch scratch;
    // "BATCH" or "batch file" gives GenericBatch, even after a UTF-8 byte order mark. A first line
    // of years split by blank, comma, semicolon or tab gives PreVersion7Dat, but a line starting
    // 1799 is Generic. An empty file, a leading empty line and control bytes are not recognised,
    // while one 100000-character line is Generic.
    const std::pair<QByteArray, TKroImportKind> cases[] = {
        {"BATCH\nG1,10/1/1950,5\n", TKroImportKind::GenericBatch},
        {"batch file\n", TKroImportKind::GenericBatch},
        {"\xEF\xBB\xBF"
         "BATCH\n",
         TKroImportKind::GenericBatch},
        {"1950 1951,1952;1953\t1954\n1\n", TKroImportKind::PreVersion7Dat},
        {"1799 1950\n", TKroImportKind::Generic},
        {"10/1/1950,5\n", TKroImportKind::Generic},
        {"Date,Flow\n10/1/1950,5\n", TKroImportKind::Generic},
        {"#  USGS 01 A\n#  USGS 02 B\n", TKroImportKind::UsgsMultiGauge},
        {"#  usgs 01 A\n#\n", TKroImportKind::Usgs},
        {"# Data for the following stations is contained in this file\n#    USGS 01 A\n# ----\n",
         TKroImportKind::UsgsRdb},
        {"", TKroImportKind::NotRecognised},
        {"\n1950 1951\n", TKroImportKind::NotRecognised},
        {QByteArray("\0\x01\x02\n", 4), TKroImportKind::NotRecognised},
        {QByteArray(100000, 'x') + "\n", TKroImportKind::Generic},
    };
    int index = 0;
    for (const auto& [content, kind] : cases) {
        const QString path = scratch.Write(QStringLiteral("f%1.txt").arg(index++), content);
        // The first 40 bytes of the content name the failing case.
        EXPECT_EQ(DetectImportKind(path), kind) << content.left(40).toStdString();
    }
}

TEST(ImportDetect, LinesEndAtLfCrLfOrCrAndStopAtNulOrEnd) {
    Scratch scratch;
    struct Case {
        QByteArray content;
        ImportLineEnd lineEnd;
        std::vector<std::string> lines;
    };
    // All three line ends give the same lines. Empty lines are kept, and a last line without an
    // end still counts. A NUL byte ends reading, and a byte order mark is dropped.
    const Case cases[] = {
        {"a\nb\n\nc", ImportLineEnd::LineFeed, {"a", "b", "", "c"}},
        {"a\r\nb\r\n\r\nc\r\n", ImportLineEnd::CarriageReturnLineFeed, {"a", "b", "", "c"}},
        {"a\rb\r\rc\r", ImportLineEnd::CarriageReturn, {"a", "b", "", "c"}},
        {QByteArray("a\nb\n\0c\nd\n", 9), ImportLineEnd::LineFeed, {"a", "b"}},
        {"only line", ImportLineEnd::LineFeed, {"only line"}},
        {"\xEF\xBB\xBF"
         "Date,Flow\n1,2\n",
         ImportLineEnd::LineFeed,
         {"Date,Flow", "1,2"}}, // byte order mark
    };
    int index = 0;
    for (const Case& c : cases) {
        const QString path = scratch.Write(QStringLiteral("l%1.txt").arg(index++), c.content);
        EXPECT_EQ(DetectLineEnd(path), c.lineEnd);
        ImportLineReader reader(path);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.ReadLine(line) >= 0) lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.content.toStdString();
        // Once the end is reached, ReadLine keeps returning -1.
        EXPECT_EQ(reader.ReadLine(line), -1);
    }
}

TEST(ImportDetect, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
    Scratch scratch;
    QByteArray content;
    const QByteArray line = QByteArray(1000, 'x');
    while (content.size() < 3 * 1024 * 1024) content += line + "\r\n";
    const QString path = scratch.Write(QStringLiteral("long.txt"), content);
    ImportLineReader reader(path);
    std::string_view read;
    long count = 0;
    while (reader.ReadLine(read) >= 0) {
        // Every line must come back 1000 characters long. A CR LF pair taken as two line ends
        // would give an extra empty line, and a CR kept on a line would make it 1001.
        ASSERT_EQ(read.size(), 1000u) << "line " << count;
        ++count;
    }
    // The content is whole lines of 1002 bytes each, so its size divided by 1002 is the line
    // count.
    EXPECT_EQ(count, content.size() / 1002);
}

TEST(ImportDetect, DelimiterComesFromTheFifthLine) {
    Scratch scratch;
    const QByteArray head = "h1\nh2\nh3\nh4\n";
    // The four header lines are passed over, and the fifth line decides. In "1.10.1950;12,5" the
    // semicolon wins over the decimal comma. -1 marks a fifth line with no delimiter, which must
    // throw.
    const std::pair<QByteArray, int> cases[] = {
        {"10/1/1950\t5\n", static_cast<int>(TKroColumnDelimiter::Tab)},
        {"10/1/1950,5\n", static_cast<int>(TKroColumnDelimiter::Comma)},
        {"10/1/1950;5\n", static_cast<int>(TKroColumnDelimiter::Semicolon)},
        {"1.10.1950;12,5\n", static_cast<int>(TKroColumnDelimiter::Semicolon)},
        {"  10/1/1950   5  \n", static_cast<int>(TKroColumnDelimiter::Blank)},
        {"10/1/1950\n", -1},
    };
    int index = 0;
    for (const auto& [fifth, expected] : cases) {
        const QString path = scratch.Write(QStringLiteral("d%1.txt").arg(index++), head + fifth);
        if (expected >= 0) {
            EXPECT_EQ(static_cast<int>(DetectDelimiter(path, ImportLineEnd::LineFeed)), expected)
                << fifth.toStdString();
        } else {
            EXPECT_THROW(DetectDelimiter(path, ImportLineEnd::LineFeed), EImportException);
        }
    }
    // fewer than five lines, or an empty line among them, offer no line to decide
    EXPECT_THROW(DetectDelimiter(scratch.Write(QStringLiteral("four.txt"), head), ImportLineEnd::LineFeed),
                 EImportException);
    // An empty line among the first five throws, and the report holds just the erroneous-delimiter
    // text.
    try {
        DetectDelimiter(scratch.Write(QStringLiteral("gap.txt"), "a,1\n\nb,2\nc,3\nd,4\n"), ImportLineEnd::LineFeed);
        FAIL();
    } catch (const EImportException& error) {
        EXPECT_EQ(error.Lines(), QStringList{ErroneousDelimiterText()});
    }
}

TEST(ImportDetect, TableColumnsAreFoundByName) {
    // The date column is found by name in any case (datetime, Date, DATE), and the flow column is
    // the first discharge-named column after it. No result comes back when the date column is
    // first, when no discharge name appears, or when one appears only before the date.
    const auto neuse = DetectTableColumns("agency_cd,site_no,datetime,MeanFlow_cfs,Confidence");
    ASSERT_TRUE(neuse);
    EXPECT_EQ(neuse->dateColumn, 2);
    EXPECT_EQ(neuse->flowColumn, 3);
    const auto larned =
        DetectTableColumns("agency_cd,site_no,Date,X_00060_00003,X_00060_00003_cd,X_00065_00003,X_00065_00003_cd");
    ASSERT_TRUE(larned);
    EXPECT_EQ(larned->flowColumn, 3);
    EXPECT_EQ(larned->flowName, QStringLiteral("X_00060_00003"));
    const auto tabbed = DetectTableColumns("site\tDATE\tQ\tvalue");
    ASSERT_TRUE(tabbed);
    EXPECT_EQ(tabbed->flowColumn, 2); // the first discharge column after the date wins
    EXPECT_FALSE(DetectTableColumns("date\tQdaily")); // date first: a two-column file with a header
    EXPECT_FALSE(DetectTableColumns("agency_cd,site_no,datetime,temperature"));
    EXPECT_FALSE(DetectTableColumns("flow,site,date")); // no discharge after the date
}

// RDB lines are cut at every tab: empty fields stay, only blanks are trimmed,
// and a line end left on the last field is dropped.
TEST(ImportFields, RdbLinesKeepEveryFieldBetweenTabs) {
    const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
        {"USGS\t09070500\t2000-01-01\t820\tA:e", {"USGS", "09070500", "2000-01-01", "820", "A:e"}},
        {"a\t\tb", {"a", "", "b"}},
        {"a\t", {"a", ""}},
        {"", {""}},
        {"\t", {"", ""}},
        {" x \t y\r", {"x", "y"}},
    };
    // One vector is reused for every case, so SplitRdbFields must replace its contents, not append
    // to them.
    std::vector<std::string_view> fields;
    for (const auto& [line, expected] : cases) {
        SplitRdbFields(line, fields);
        EXPECT_EQ(fields, expected) << line;
    }
}

} // namespace
