// A working directory for kro's analysis tests: data files cut from a real
// record (Choptank River, m3/s) and projects made through the model, and kro
// run on that folder.
#pragma once

#include "../projects/ProjectTestFixture.h"
#include "../support/KroProgram.h"

#include <QFile>
#include <QTextStream>

class CliAnalysisTest : public ProjectTestFixture {
protected:
    // A data file holding the record's days of water years first..last, each
    // flow times scale (in other units than cms the numbers are only labelled so).
    TKroHydroDataFile* RecordFile(const QString& name, int firstWaterYear, int lastWaterYear,
                                  TKroFlowUnits units = TKroFlowUnits::Cms, double scale = 1) {
        QFile record(QStringLiteral(KRO_TEST_DATA_DIR "/app/projects/twocol-01491000-choptank-cms.txt"));
        if (!record.open(QIODevice::ReadOnly | QIODevice::Text)) return nullptr;
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(name + QStringLiteral(".krb"));
        file->SetFlowRateUnits(units);
        file->OpenTable();
        const QDate first(firstWaterYear - 1, 10, 1);
        const QDate last(lastWaterYear, 9, 30);
        QTextStream lines(&record);
        lines.readLine(); // header
        while (!lines.atEnd()) {
            const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
            if (fields.size() < 2) continue;
            const QDate date = QDate::fromString(fields[0].trimmed(), QStringLiteral("M/d/yyyy"));
            if (date < first || date > last) continue;
            file->AppendRecord(KroDaysFromQDate(date), scale * fields[1].trimmed().toDouble());
        }
        file->Save();
        return file;
    }

    // kro on this working directory.
    KroProgramResult Kro(const QStringList& arguments) {
        return RunKro(QStringList{QStringLiteral("--workdir"), folder.path()} + arguments);
    }

    // The "key: value" lines of kro analysis show, by key.
    QMap<QString, QString> Show(const QString& project, const QString& analysis) {
        const KroProgramResult shown = Kro({QStringLiteral("analysis"), QStringLiteral("show"), project, analysis});
        EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
        QMap<QString, QString> values;
        for (const QString& line : shown.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            if (colon > 0) values.insert(line.left(colon), line.mid(colon + 2));
        }
        return values;
    }
};
