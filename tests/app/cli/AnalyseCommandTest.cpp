// "kro analyse": one command from a record to the headline numbers and the workbook.
#include "KroCliWorkdir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Ten water years of the Choptank record (cubic metres per second, tab-separated).
QByteArray ChoptankYears() {
    // The path comes from the test data folder given at build time; a failed open is reported, but
    // the test goes on with whatever the read returns.
    QFile file(QStringLiteral(KRO_TEST_DATA_DIR "/app/projects/twocol-01491000-choptank-cms.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

// An impact year of 2006 splits the ten water years into two periods. The test checks the printed
// periods, the alteration headline, and that the workbook exists inside the work folder.
TEST(KroAnalyseCommand, TwoPeriodRecordPrintsPeriodsAlterationAndWorkbook) {
    const KroCliWorkdir work;
    const QString record = work.Write(QStringLiteral("choptank.txt"), ChoptankYears());
    const KroProgramResult result =
        work.Kro({QStringLiteral("analyse"), record, QStringLiteral("--units"), QStringLiteral("cms"),
                  QStringLiteral("--impact-year"), QStringLiteral("2006")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Pre-impact period: 2000-2005"))) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Post-impact period: 2006-2011"))) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("mean annual flow"))) << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("Largest alteration"))) << result.out.toStdString();
    const QRegularExpressionMatch workbook =
        QRegularExpression(QStringLiteral("^Workbook: (.+)$"), QRegularExpression::MultilineOption).match(result.out);
    ASSERT_TRUE(workbook.hasMatch()) << result.out.toStdString();
    EXPECT_TRUE(QFileInfo(workbook.captured(1)).isFile());
    // The work folder path is turned to native separators before the prefix check, so both sides
    // use the same separators.
    EXPECT_TRUE(workbook.captured(1).startsWith(QDir::toNativeSeparators(work.Path())));

    // The same again needs --replace; the one-period default then has no alteration table.
    const KroProgramResult again =
        work.Kro({QStringLiteral("analyse"), record, QStringLiteral("--units"), QStringLiteral("cms")});
    // Status 2 because the first run's analysis already exists and --replace is not given.
    EXPECT_EQ(again.status, 2);
    const KroProgramResult replaced = work.Kro({QStringLiteral("analyse"), record, QStringLiteral("--units"),
                                                QStringLiteral("cms"), QStringLiteral("--replace")});
    ASSERT_EQ(replaced.status, 0) << replaced.err.toStdString();
    // Without --impact-year the record forms one period, so no alteration line is printed.
    EXPECT_FALSE(replaced.out.contains(QStringLiteral("Largest alteration"))) << replaced.out.toStdString();
}

TEST(KroAnalyseCommand, BadInputIsRefusedWithAClearMessage) {
    // RECORD marks where each case's own copy of the record goes; cases without it run with no
    // record path.
    const QString record = QStringLiteral("RECORD"); // replaced by a fresh copy in each case's folder
    const struct {
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {{QStringLiteral("/no/such/record.txt")}, 2, "no such file"},
        {{record, QStringLiteral("--units"), QStringLiteral("cms"), QStringLiteral("--impact-year"),
          QStringLiteral("1890")},
         2,
         "not present in the data"},
        {{record, QStringLiteral("--analysis"), QStringLiteral("bad/name")}, 2, "can contain"},
        {{record, QStringLiteral("--frobnicate")}, 1, "frobnicate"},
        {{}, 1, "needs one record file"},
    };
    // Each case gets a new work folder, so an earlier case's output cannot change its status.
    for (const auto& c : cases) {
        const KroCliWorkdir work;
        QStringList arguments = c.arguments;
        // The anchored pattern replaces only an argument that is exactly RECORD.
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^RECORD$")),
                                   work.Write(QStringLiteral("choptank.txt"), ChoptankYears()));
        const KroProgramResult result = work.Kro(QStringList{QStringLiteral("analyse")} + arguments);
        // The table pairs status 1 with an unknown option or a missing record argument, and status
        // 2 with unusable input. The message is looked for in standard error.
        EXPECT_EQ(result.status, c.status) << c.arguments.join(' ').toStdString() << "\n" << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromLatin1(c.message))) << result.err.toStdString();
    }
}
