// Edits one analysis over and over as a second program on the same working
// directory would: reads it, appends "<token><n>," to its report title and
// saves, until `count` edits were saved. Prints "saved <token><n>" for each
// saved edit and "refused <message>" for each save that was turned down
// (then reads the analysis again and retries).
//
//   analysis_edit_helper <folder> <project> <analysis> <token> <count>
#include "../projects/ProjectTestFixture.h"
#include "core/KroErrors.h"
#include "projects/TKroAnalysis.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 6) return 1;
    const QStringList args = application.arguments();
    const QString token = args[4];
    const int count = args[5].toInt();
    ScriptedPrompter prompter;
    ScriptedRoot root(&prompter);
    auto* working = new TKroWorkingDirectory(&root, args[1]);
    working->Load();
    auto* project = new TKroProject(working->ProjectDirectory(), args[2]);
    project->Load();
    TKroAnalysis* analysis = project->FindAnalysis(args[3]);
    if (!analysis) return 2;

    int saved = 0;
    for (int attempt = 0; saved < count && attempt < 50 * count; ++attempt) {
        analysis->Load();
        const QString edit = token + QString::number(saved);
        analysis->Set(&KroAnalysisSettings::ReportTitle, analysis->Settings().ReportTitle + edit + QLatin1Char(','));
        try {
            analysis->Save();
            std::printf("saved %s\n", qPrintable(edit));
            ++saved;
        } catch (const EKroBusinessRuleMessage& refused) {
            std::printf("refused %s\n", qPrintable(refused.Text()));
        }
        std::fflush(stdout);
    }
    return saved == count ? 0 : 3;
}
