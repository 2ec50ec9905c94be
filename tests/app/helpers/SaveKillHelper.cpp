// Saves the same working directory over and over, alternating between two
// versions of every file, until it is killed: a data file with its ini, a
// project with one analysis, and a workbook. Prints "ready <ms>" once both
// versions have been written, with the time one save of everything takes.
//
//   save_kill_helper <folder>
#include "../projects/ProjectTestFixture.h"
#include "SavedVersions.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "results/KroBook.h"
#include "results/KroXlsxBookSaver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void SaveDataFile(TKroWorkingDirectory* working, int version) {
    TKroHydroDataFile file(working->HydroDataDirectory());
    file.SetFileName(saved_versions::DataFileName);
    file.SetFlowRateUnits(TKroFlowUnits::Cfs);
    file.OpenTable();
    const int last = KroDaysFromQDate(saved_versions::LastDay(version));
    for (int day = KroDaysFromQDate(saved_versions::FirstDay); day <= last; ++day)
        file.AppendRecord(day, 100.0 + day % 37);
    file.Save();
}

void SaveWorkbook(const QString& folder, int version) {
    KroBook book;
    KroSheet& sheet = book.AddSheet(QStringLiteral("settings"));
    sheet.SetText(1, 1, saved_versions::Title(version));
    // Big enough that writing it takes a while.
    for (int row = 2; row <= 4000; ++row)
        for (int column = 1; column <= 6; ++column) sheet.SetNumber(row, column, row * 0.25 + column);
    SaveBookAsXlsx(book, QDir(folder).filePath(saved_versions::WorkbookName));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) return 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ScriptedPrompter prompter;
    ScriptedRoot root(&prompter);
    auto* working = new TKroWorkingDirectory(&root, folder);
    working->Load();

    SaveDataFile(working, 0);
    auto* data = TKroHydroDataFile::FindOrLoad(saved_versions::DataFileName, working);
    TKroProject* project = TKroProject::CreateNew(working->ProjectDirectory(), data, nullptr, StandardWaterYear());
    project->SetName(saved_versions::ProjectName);
    TEditAnalysis buffer(project, nullptr);
    buffer.InitDefaults();
    buffer.AnalysisName = saved_versions::AnalysisName;
    auto* analysis = new TKroAnalysis(project, saved_versions::AnalysisName);
    analysis->SetIsNew(true);
    buffer.Attach(analysis);
    buffer.ApplyTo();

    QElapsedTimer timer;
    for (int round = 0;; ++round) {
        const int version = round % 2;
        if (round == 2) timer.start();
        SaveDataFile(working, version);
        project->SetFlowRate(saved_versions::Units(version));
        project->SetModified(true);
        analysis->Set(&KroAnalysisSettings::ReportTitle, saved_versions::Title(version));
        project->Save();
        SaveWorkbook(folder, version);
        if (round == 2) {
            std::printf("ready %lld\n", static_cast<long long>(timer.elapsed()));
            std::fflush(stdout);
        }
    }
}
