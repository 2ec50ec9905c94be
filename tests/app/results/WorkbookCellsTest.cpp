// Saved workbooks read back by an independent reader: every cell's value and
// number format must match the dump kept in tests/data, which was made from
// books of the real fixture records written by the earlier writer.
#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>

#include "ResultsTestSupport.h"
#include "results/KroBook.h"
#include "results/KroWriteSpreadsheet.h"

using namespace results_test;

namespace {

const QString Script = QStringLiteral(KRO_TEST_DATA_DIR "/../app/results/workbook-cells.py");
const QString Reference = QStringLiteral(KRO_TEST_DATA_DIR "/app/results/workbook-cells.tsv.gz");
constexpr int SkipStatus = 77;

// A book saved from a fixture with the dates written as the locale writes them.
struct SavedBook {
    QString Label;
    QString Path;
};

struct LocaleScope {
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous;
};

SavedBook SaveFixtureBook(const QString& fixture, const QLocale& locale, const QString& folder) {
    const LocaleScope scope(locale);
    const QString copy = QDir(folder).filePath(fixture + u'-' + locale.name());
    QDir().mkpath(copy);
    CopyFixture(fixture, copy);
    const TKroAnalysisResults results(copy, FixtureContext(fixture));
    KroBook book;
    FillAndSaveResultBook(results, book);
    return {fixture + u' ' + locale.name(), QDir(copy).filePath(AnalysisResultsBookName)};
}

// Debian's python3, which python3-openpyxl installs into, before any other on the path.
QString Python() {
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStringLiteral("python3");
}

int RunScript(const QStringList& arguments, QString& output) {
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(Python(), QStringList{Script} + arguments);
    if (!python.waitForFinished(120000)) return -1;
    output = QString::fromUtf8(python.readAll());
    return python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
}

TEST(WorkbookCells, AnIndependentReaderSeesTheSameValuesAndFormatsAsBeforeWithDatesAsDates) {
    QTemporaryDir folder;
    std::vector<SavedBook> books;
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const char* fixture :
         {"two-period-nonparametric", "one-period-parametric", "one-period-nonparametric", "two-file-parametric"})
        books.push_back(SaveFixtureBook(QLatin1String(fixture), us, folder.path()));
    for (const QLocale& other :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)})
        books.push_back(SaveFixtureBook(QStringLiteral("two-period-nonparametric"), other, folder.path()));

    QString output;
    if (qEnvironmentVariableIsSet("KRO_UPDATE_WORKBOOK_CELLS")) {
        QStringList arguments{QStringLiteral("write"), Reference};
        for (const SavedBook& book : books) arguments << book.Label << book.Path;
        ASSERT_EQ(RunScript(arguments, output), 0) << output.toStdString();
    }
    for (const SavedBook& book : books) {
        const int status = RunScript({QStringLiteral("compare"), Reference, book.Label, book.Path}, output);
        if (status == SkipStatus) GTEST_SKIP() << "python3-openpyxl is missing: scripts/install-deps installs it";
        EXPECT_EQ(status, 0) << book.Label.toStdString() << "\n" << output.toStdString();
    }
}

} // namespace
