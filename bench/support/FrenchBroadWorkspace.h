// A working directory for the application benchmarks: the French Broad River
// record (water years 1896 to 2000) as a saved data file, a project on it,
// and analyses defined and run through the model as a user would.
#pragma once

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroEngineRun.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

class FrenchBroadWorkspace {
public:
    FrenchBroadWorkspace() {
        auto* working = new TKroWorkingDirectory(&root_, folder_.path());
        working->Load();
        data_ = ReadRecord(working);
        if (!data_) return;
        project_ = TKroProject::CreateNew(working->ProjectDirectory(), data_, nullptr, StandardWaterYear());
        project_->SetName(QStringLiteral("FrenchBroad"));
        project_->Save();
        Starter.EnginePath = QStringLiteral(KROCALC_PATH);
    }

    // The record in a saved data file; none when the record cannot be read.
    TKroHydroDataFile* DataFile() const { return data_; }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    // An analysis of the whole record, two periods split at 1950 or one
    // period, run once; none when the engine left no scorecard.
    TKroAnalysis* RunAnalysis(const QString& name, bool twoPeriods, bool parametric) {
        if (!project_) return nullptr;
        TEditAnalysis buffer(project_, nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = name;
        buffer.Settings.ReportTitle = QStringLiteral("French Broad River at Asheville, NC");
        buffer.Settings.AnalysisType = twoPeriods ? KroTwoPeriodAnalysis : KroSinglePeriodAnalysis;
        buffer.Settings.StatisticsType = parametric ? KroParametricStatistics : KroNonParametricStatistics;
        buffer.Years.SinglePeriodBeginYear = 1896;
        buffer.Years.SinglePeriodEndYear = 2000;
        buffer.Years.TwoPeriodBeginYear1 = 1896;
        buffer.Years.TwoPeriodEndYear1 = 1949;
        buffer.Years.TwoPeriodImpactYear = 1950;
        buffer.Years.TwoPeriodBeginYear2 = 1950;
        buffer.Years.TwoPeriodEndYear2 = 2000;
        auto* analysis = new TKroAnalysis(project_, name);
        analysis->SetIsNew(true);
        buffer.Attach(analysis);
        buffer.ApplyTo();
        project_->Save();
        analysis->Run(Starter);
        return QFile::exists(analysis->Path() + QStringLiteral("/output.sco")) ? analysis : nullptr;
    }

    KroEngineStarter Starter;

private:
    class Root : public TKroObject {
    public:
        Root() : TKroObject(nullptr) {}
    };

    // Reads the tab-separated USGS record (agency, site, date, flow, code).
    static TKroHydroDataFile* ReadRecord(TKroWorkingDirectory* working) {
        QFile record(QStringLiteral(KRO_REAL_DATA_DIR "/usgs-olddv-03451500-french-broad-1895-2000.txt"));
        if (!record.open(QIODevice::ReadOnly)) return nullptr;
        auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
        file->SetFileName(QStringLiteral("FrenchBroad.krb"));
        file->SetFlowRateUnits(TKroFlowUnits::Cfs);
        file->OpenTable();
        while (!record.atEnd()) {
            const QList<QByteArray> fields = record.readLine().trimmed().split('\t');
            if (fields.size() < 4) continue;
            const QDate date = QDate::fromString(QString::fromLatin1(fields[2]), Qt::ISODate);
            bool isNumber = false;
            const double flow = fields[3].toDouble(&isNumber);
            if (date.isValid() && isNumber) file->AppendRecord(KroDaysFromQDate(date), flow);
        }
        file->Save();
        return file->RecordCount() > 0 ? file : nullptr;
    }

    QTemporaryDir folder_;
    Root root_;
    TKroHydroDataFile* data_ = nullptr;
    TKroProject* project_ = nullptr;
};
