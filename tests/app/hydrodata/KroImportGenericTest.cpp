// The generic two-column import and tables with named columns: header lines,
// date orders, the missing-value choices, decimal commas and bad input.
#include "KroImportTestSupport.h"

#include "core/KroErrors.h"
#include "hydrodata/KroImportDetect.h"
#include "hydrodata/KroImportGeneric.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <QRandomGenerator>

namespace {

using import_test::FirstDate;
using import_test::LastDate;
using import_test::Scratch;

// Imports and returns the report lines (empty when nothing was reported).
QStringList ImportReporting(ImportedDays& days, const QString& path, TKroMissingValue missing) {
    // ImportGeneric reports by throwing after it has filled days, so the caller still reads the
    // kept days from the same container; an import that throws nothing gives an empty list.
    try {
        ImportGeneric(days, path, missing);
    } catch (const EImportException& error) {
        return error.Lines();
    }
    return {};
}

TEST(ImportGeneric, TwoHeaderLinesAreReportedAndEveryDataLineKept) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("h.csv"),
                                       "Gauge 01 daily flow\nDate,Flow\n10/1/1950,5\n10/2/1950,6\n10/3/1950,7\n"
                                       "10/31/1950,8\n");
    ImportedDays days;
    // The first line holds digits, so it is not taken for column names, and the second is not the
    // first line, so both are reported; each report is a pair of entries, the message and then the
    // line as read.
    const QStringList report = ImportReporting(days, path, TKroMissingValue::Value999999);
    EXPECT_EQ(report,
              (QStringList{"Date not readable at line # 1", "Line reads: Gauge 01 daily flow",
                           "Date not readable at line # 2", "Line reads: Date,Flow"}));
    EXPECT_EQ(days.Count(), 4u);
    EXPECT_EQ(FirstDate(days), "1950-10-01");
    EXPECT_EQ(LastDate(days), "1950-10-31");
}

TEST(ImportGeneric, OnlyAFirstLineOfWordsIsTakenForColumnNames) {
    struct Case {
        const char* content;
        QStringList report;
    };
    // These four days follow every header below, so each case differs only in what comes before
    // them.
    const char* const days = "10/1/1950,5\n10/2/1950,6\n10/3/1950,7\n10/4/1950,8\n";
    const Case cases[] = {
        {"date,flow\n", {}},
        {"Date,Q\n", {}},
        {"\"Date\",\"Flow (cfs)\"\n", {}},
        // a line with a digit may be a damaged day: it is reported
        {"flow 2,date\n", {"Date not readable at line # 1", "Line reads: flow 2,date"}},
        {"10/32/1950,4\n", {"Date not readable at line # 1", "Line reads: 10/32/1950,4"}},
        {"NA,4\n", {"Date not readable at line # 1", "Line reads: NA,4"}},
        // only the first line: column names further down are reported
        {"date,flow\n9/1/1950,1\n9/2/1950,1\n9/3/1950,1\ndate,flow\n",
         {"Date not readable at line # 5", "Line reads: date,flow"}},
    };
    Scratch scratch;
    // Each case rewrites the same file name, so every import reads only that case's header
    // followed by the same days.
    for (const Case& c : cases) {
        ImportedDays imported;
        const QStringList report =
            ImportReporting(imported, scratch.Write(QStringLiteral("h.csv"), QByteArray(c.content) + days),
                            TKroMissingValue::Value999999);
        EXPECT_EQ(report, c.report) << c.content;
        // GE rather than EQ because the last case adds three September days, keeping seven, while
        // the others keep four.
        EXPECT_GE(imported.Count(), 4u) << c.content;
    }
}

TEST(ImportGeneric, DateFormatsAreDetectedFromTheFile) {
    Scratch scratch;
    QByteArray monthFirst, dayFirst, packed;
    // Each line repeats the month number as its day, so 01/01 to 12/12 read the same in either
    // date order and monthFirst gives nothing to tell the orders apart.
    for (int month = 1; month <= 12; ++month) {
        monthFirst += QStringLiteral("%1/%1/1950,1\n").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
        packed += QStringLiteral("1950%1%1\t1\n").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
    }
    // 13/01/1950 can only be day first, so adding it makes the whole file read day first.
    dayFirst = monthFirst + "13/01/1950,1\n";
    ImportedDays days;
    EXPECT_TRUE(ImportReporting(days, scratch.Write(QStringLiteral("m.csv"), monthFirst), TKroMissingValue::Value999999)
                    .isEmpty());
    // Either order gives 12/12 as 1950-12-12, so this shows only that the file imported without a
    // report.
    EXPECT_EQ(LastDate(days), "1950-12-12");
    // Clear empties the container, so each format is checked on its own days.
    days.Clear();
    EXPECT_TRUE(ImportReporting(days, scratch.Write(QStringLiteral("d.csv"), dayFirst), TKroMissingValue::Value999999)
                    .isEmpty());
    // The last day is the appended 13/01 rather than 12/12, so the days stay in the order of the
    // file's lines, not in date order.
    EXPECT_EQ(LastDate(days), "1950-01-13");
    EXPECT_EQ(ImportIsoDate(days.Days()[1].day), "1950-02-02");
    days.Clear();
    // The packed lines are yyyymmdd with a tab before the flow, a third layout that must also
    // import without a report.
    EXPECT_TRUE(
        ImportReporting(days, scratch.Write(QStringLiteral("p.txt"), packed), TKroMissingValue::Value999999).isEmpty());
    EXPECT_EQ(FirstDate(days), "1950-01-01");
    EXPECT_EQ(days.Count(), 12u);
}

TEST(ImportGeneric, MissingValueChoicesDecideWhichFlowsAreReported) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("v.csv"),
                                       "10/1/1950,-1\n10/2/1950,-2\n10/3/1950,999998.5\n10/4/1950,999999\n"
                                       "10/5/1950,5\n10/6/1950,abc\n");
    const QString missing = QStringLiteral("Missing data record ignored at line # %1");
    const QString negative = QStringLiteral("Negative Flow value ignored at line # %1");
    const QString unreadable = QStringLiteral("Flow value not readable at line # 6");
    struct Case {
        TKroMissingValue choice;
        QStringList messages;
        std::size_t kept;
    };
    const Case cases[] = {
        {TKroMissingValue::Value999999,
         {negative.arg(1), negative.arg(2), missing.arg(3), missing.arg(4), unreadable},
         1},
        {TKroMissingValue::MinusOne, {missing.arg(1), negative.arg(2), unreadable}, 3},
        {TKroMissingValue::UseAllData, {negative.arg(1), negative.arg(2), unreadable}, 3},
    };
    for (const Case& c : cases) {
        ImportedDays days;
        QStringList messages;
        const QStringList report = ImportReporting(days, path, c.choice);
        // Report entries come in pairs of message and line text, so stepping by two gathers only
        // the messages.
        for (int i = 0; i < report.size(); i += 2) messages << report[i];
        EXPECT_EQ(messages, c.messages) << static_cast<int>(c.choice);
        EXPECT_EQ(days.Count(), c.kept);
    }
}

TEST(ImportGeneric, DecimalCommaIsReadWhenTheLocaleWritesOne) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("eu.csv"),
                                       "01.10.1950;12,5\n02.10.1950;13\n03.10.1950;1.5\n13.10.1950;0,25\n"
                                       "14.10.1950;2,0\n");
    // Records the default locale in force before the test, so it can be put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ImportedDays days;
    // Under the German locale both the comma and the point forms are read, so 12,5 gives 12.5 and
    // 1.5 stays 1.5.
    const QStringList german = ImportReporting(days, path, TKroMissingValue::Value999999);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ImportedDays english;
    const QStringList report = ImportReporting(english, path, TKroMissingValue::Value999999);
    // The default is restored before any assertion runs, so a failing ASSERT that returns early
    // cannot leave a changed locale for later tests.
    QLocale::setDefault(saved);

    EXPECT_TRUE(german.isEmpty());
    ASSERT_EQ(days.Count(), 5u);
    EXPECT_DOUBLE_EQ(days.Days()[0].flow, 12.5);
    EXPECT_DOUBLE_EQ(days.Days()[2].flow, 1.5);
    EXPECT_EQ(FirstDate(days), "1950-10-01");
    // Under the English locale 12,5, 0,25 and 2,0 are each reported, three pairs giving the six
    // report entries checked below.
    EXPECT_EQ(english.Count(), 2u); // "13" and "1.5" only
    EXPECT_EQ(report.size(), 6);
}

TEST(ImportGeneric, RealTwoColumnFileSkipsItsHeaderWithoutAReport) {
    ImportedDays days;
    const QStringList report =
        ImportReporting(days, RealRecord("twocol-01491000-choptank-cms.txt"), TKroMissingValue::Value999999);
    EXPECT_EQ(report, QStringList());
    // 4383 days from 1999-10-01 to 2011-09-30 is exactly twelve years of days, so every calendar
    // day in that span is present.
    ASSERT_EQ(days.Count(), 4383u);
    EXPECT_EQ(FirstDate(days), "1999-10-01");
    EXPECT_EQ(LastDate(days), "2011-09-30");
    // The tolerance compares the first flow to within 1e-12 of the given value.
    EXPECT_NEAR(days.Days().front().flow, 3.029902561, 1e-12);
}

TEST(ImportGeneric, RealTablesImportTheirDateAndDischargeColumns) {
    struct Case {
        const char* name;
        std::size_t days;
        const char* first;
        const char* last;
        int reports;
    };
    // The day counts in each case are the rows the table keeps, with reported rows already taken
    // away.
    const Case cases[] = {
        {"csv-02087500-neuse-clayton-falls-lake.csv", 31750, "1930-10-01", "2017-09-03", 0},
        // the first 61 days have "NA" for the discharge
        {"csv-07141220-arkansas-larned-intermittent.csv", 8462 - 61, "1998-10-01", "2021-09-30", 61},
    };
    for (const Case& c : cases) {
        const QString path = RealRecord(c.name);
        std::string firstLine;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            firstLine = file.readLine().trimmed().toStdString();
        }
        // The column layout comes from the trimmed header line, and the test stops here if none is
        // found.
        const auto columns = DetectTableColumns(firstLine);
        ASSERT_TRUE(columns);
        ImportedDays days;
        QStringList report;
        try {
            ImportGenericTable(days, path, TKroMissingValue::Value999999, *columns);
        } catch (const EImportException& error) {
            report = error.Lines();
        }
        // Each reported row gives a pair of entries, so 61 NA rows give 122 entries.
        EXPECT_EQ(report.size(), 2 * c.reports) << c.name;
        if (!report.isEmpty()) {
            EXPECT_EQ(report.front(), QStringLiteral("Missing data record ignored at line # 2"));
        }
        EXPECT_EQ(days.Count(), c.days) << c.name;
        EXPECT_EQ(FirstDate(days), c.first) << c.name;
        EXPECT_EQ(LastDate(days), c.last) << c.name;
    }
}

TEST(ImportGeneric, BadInputEndsInAClearErrorWithoutCrashing) {
    Scratch scratch;
    QByteArray binary(200000, '\0');
    QRandomGenerator random(7);
    for (char& c : binary) c = static_cast<char>(random.bounded(1, 256)); // no NUL: read to the end
    const QByteArray longLine = "10/1/1950," + QByteArray(100000, '7') + "\n";
    // Every input here must end in EImportException: an empty file, a single day, random bytes,
    // six lines with 100000-digit flows, and an impossible date in ISO form ahead of good days.
    const QByteArray inputs[] = {
        "",
        "10/1/1950,5\n",
        binary,
        longLine + longLine + longLine + longLine + longLine + longLine,
        "2001-02-30,5\n2001-02-28,5\n2001-03-01,5\n2001-03-02,5\n2001-03-03,5\n",
    };
    int index = 0;
    for (const QByteArray& input : inputs) {
        // index is incremented inside the file name, so each input gets its own file.
        const QString path = scratch.Write(QStringLiteral("bad%1.txt").arg(index++), input);
        ImportedDays days;
        EXPECT_THROW(ImportGeneric(days, path, TKroMissingValue::Value999999), EImportException) << index;
    }
}

TEST(ImportGeneric, ReportsBeyondTheListedNumberAreCounted) {
    Scratch scratch;
    QByteArray content;
    for (int i = 0; i < ImportReport::MaxListedReports + 10; ++i) content += "garbage,line 1\n";
    ImportedDays days;
    const QStringList report =
        ImportReporting(days, scratch.Write(QStringLiteral("g.txt"), content), TKroMissingValue::Value999999);
    // Listed reports take two entries each, and a single extra line counts the ten reports beyond
    // the limit.
    ASSERT_EQ(report.size(), 2 * ImportReport::MaxListedReports + 1);
    EXPECT_EQ(report.back(), QStringLiteral("10 more lines could not be imported and are not listed."));
}

} // namespace
