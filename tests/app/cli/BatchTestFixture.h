// A working directory for the batch command tests: gauges cut from a real
// record (Choptank River, water years 2000-2011, m3/s) and kro run on it.
#pragma once

#include "../projects/ProjectTestFixture.h"
#include "../support/KroProgram.h"

#include <QFile>
#include <QTextStream>

class BatchTestFixture : public ProjectTestFixture {
protected:
    // A data file with the days of water years first..last, without those of skippedYear.
    TKroHydroDataFile* MakeGauge(const QString& name, int first, int last, int skippedYear = 0) {
        QFile record(QStringLiteral(KRO_TEST_DATA_DIR "/app/projects/twocol-01491000-choptank-cms.txt"));
        EXPECT_TRUE(record.open(QIODevice::ReadOnly | QIODevice::Text));
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(name + QStringLiteral(".krb"));
        file->SetFlowRateUnits(TKroFlowUnits::Cms);
        file->OpenTable();
        QTextStream lines(&record);
        lines.readLine();
        const auto inYear = [](const QDate& date, int year) {
            return date >= QDate(year - 1, 10, 1) && date <= QDate(year, 9, 30);
        };
        while (!lines.atEnd()) {
            const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
            const QDate date = QDate::fromString(fields[0].trimmed(), QStringLiteral("M/d/yyyy"));
            if (fields.size() != 2 || date < QDate(first - 1, 10, 1) || date > QDate(last, 9, 30)) continue;
            if (skippedYear && inYear(date, skippedYear)) continue;
            file->AppendRecord(KroDaysFromQDate(date), fields[1].toDouble());
        }
        file->Save();
        return file;
    }

    KroProgramResult Kro(const QStringList& arguments, const QString& input = QString()) {
        return RunKro(QStringList{QStringLiteral("--workdir"), folder.path()} + arguments, input);
    }

    QString AnalysisFile(const QString& project, const QString& analysis, const QString& file) const {
        return folder.filePath(QStringLiteral("Projects/%1/%2/%3").arg(project, analysis, file));
    }
};
