// Helpers of the results tests: fixture folders copied to a temporary place,
// the load contexts of the fixtures and checks of loaded records against the
// raw report lines.
#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>

#include "results/TKroAnalysisResults.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace results_test {

inline QString FixtureFolder(const QString& name) { return QStringLiteral(KRO_TEST_DATA_DIR "/app/results/") + name; }

// A writable copy of a fixture folder.
inline void CopyFixture(const QString& name, const QString& target) {
    const QDir source(FixtureFolder(name));
    for (const QString& file : source.entryList(QDir::Files))
        QFile::copy(source.filePath(file), QDir(target).filePath(file));
}

// The lines of a report file exactly as written (CR LF endings).
inline QStringList RawLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromLatin1(file.readAll());
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

inline void WriteRawLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& line : lines) file.write(line.toLatin1() + "\r\n");
}

// The number of a 15-column field starting at column first (from 1).
inline double Field(const QString& line, int first) { return line.mid(first - 1, 15).trimmed().toDouble(); }

// A loaded value is the raw value to four significant digits.
inline void ExpectFourDigits(double loaded, double raw, const QString& where) {
    if (raw == 999999.0) {
        EXPECT_EQ(loaded, 999999.0) << where.toStdString();
        return;
    }
    EXPECT_NEAR(loaded, raw, 5e-4 * std::fabs(raw) + 1e-300) << where.toStdString();
}

inline KroResultsLoadContext FixtureContext(const QString& name) {
    KroResultsLoadContext context;
    context.Parametric = name.contains(QStringLiteral("-parametric"));
    context.TwoPeriod = name.startsWith(QStringLiteral("two"));
    context.TwoSeasons = name == QStringLiteral("one-period-parametric");
    if (name == QStringLiteral("two-file-parametric")) {
        context.IsTwoFileProject = true;
        context.PreFileName = QStringLiteral("Upper gauge");
        context.PostFileName = QStringLiteral("Lower gauge");
        context.PreBeginYear = 1990;
        context.PreEndYear = 1991;
        context.ShiftedPostBeginYear = 2405;
        context.ShiftedPostEndYear = 2406;
    }
    context.AnalysisName = name;
    return context;
}

// Checks every record of results whose file was read against the report
// lines in folder, by fixed columns and marker texts.
void ExpectRecordsMatchReportFiles(const TKroAnalysisResults& results, const QString& folder);

} // namespace results_test
