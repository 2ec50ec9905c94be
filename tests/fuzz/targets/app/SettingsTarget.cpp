// The settings files of a working directory, each loaded as the program
// finds it beside a small data file "Gauge": a project's "Project.ini", an
// analysis's "analysis.ini", a batch template's ".bta" and its year table
// ".ytb". What a run and the batch window do next with them follows: the
// validity check, the parameter file, the water-year table and the years sheet.
#include "../../FuzzTargets.h"
#include "AppScratch.h"

#include "core/KroErrors.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroBatchYears.h"
#include "projects/KroRunRules.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroBatchAnalysis.h"
#include "projects/TKroProject.h"

#include <QDir>
#include <stdexcept>
#include <tuple>

namespace kro::fuzz {

namespace {

enum class SettingsFile { Project, Analysis, BatchTemplate, YearTable };

// Water years 1991..1993 of the standard water year.
TKroHydroDataFile* MakeGauge(TKroWorkingDirectory* working) {
    auto* file = new TKroHydroDataFile(working->HydroDataDirectory());
    file->SetFileName(QStringLiteral("Gauge.krb"));
    file->OpenTable();
    for (int day = KroEncodeDate(1990, 10, 1); day <= KroEncodeDate(1993, 9, 30); ++day)
        file->AppendRecord(day, 50.0 + day % 23);
    file->Save();
    return file;
}

void UseProject(TKroProject& project, const QString& folder) {
    project.Load();
    KroDataYearRange range;
    std::tie(range.First1, range.Last1) = project.DataYearRange(1);
    if (project.IsTwoFileProject()) std::tie(range.First2, range.Last2) = project.DataYearRange(2);
    if (project.HydroDataFile) project.HydroDataFile->WaterYearTableText(project.WaterYear, project.FlowRate);
    for (TKroAnalysis* analysis : project.Analyses()) {
        if (!analysis->IsValid()) {
            analysis->InvalidMessage();
            continue;
        }
        // The analysis's own seed (0: none): the same input gives the same file.
        analysis->WriteParameterFile(folder, QDir(folder).filePath(QStringLiteral("graph.par")), range,
                                     analysis->Settings().RandomSeed);
    }
}

void UseBatchTemplates(TKroWorkingDirectory* working) {
    for (TKroBatchAnalysis* batch : KroLoadBatchTemplates(working)) {
        KroYearsSheet sheet;
        batch->FillYearsSheet(sheet);
        batch->PrepareYears(QStringLiteral("Gauge"));
    }
}

} // namespace

void Settings(std::string_view input) {
    if (input.empty()) return;
    const auto which = static_cast<SettingsFile>(static_cast<unsigned char>(input[0]) % 4);
    const std::string_view text = input.substr(1);
    ScratchWorkingDirectory scratch;
    TKroWorkingDirectory* working = scratch.Working();
    try {
        TKroHydroDataFile* gauge = MakeGauge(working);
        switch (which) {
        case SettingsFile::Project:
        case SettingsFile::Analysis: {
            if (which == SettingsFile::Project) {
                scratch.Write(QStringLiteral("Projects/P/Project.ini"), text);
            } else {
                TKroProject* made =
                    TKroProject::CreateNew(working->ProjectDirectory(), gauge, nullptr, StandardWaterYear());
                made->SetName(QStringLiteral("P"));
                made->Save();
                delete made;
                scratch.Write(QStringLiteral("Projects/P/A/analysis.ini"), text);
            }
            auto* project = new TKroProject(working->ProjectDirectory(), QStringLiteral("P"));
            UseProject(*project, scratch.Path());
            break;
        }
        case SettingsFile::BatchTemplate:
        case SettingsFile::YearTable:
            if (which == SettingsFile::BatchTemplate) {
                scratch.Write(QStringLiteral("B.bta"), text);
            } else {
                TKroBatchAnalysis made(working, QStringLiteral("B"));
                made.Save();
                scratch.Write(QStringLiteral("B.ytb"), text);
            }
            UseBatchTemplates(working);
            break;
        }
    } catch (const std::runtime_error&) {
        // a settings file the program refuses with a message (a project's
        // own failures are plain runtime errors with the text)
    }
}

} // namespace kro::fuzz
