// Screenshots of the project window (both pages), each page of the analysis
// form, the pages of the form that differ for a batch template and the
// year-range controls, over the bundled Neuse River record set
// up by kro (imported, a project, an analysis split at water year 1984).
#include "ui/screenshots/KroProjectScreenshots.h"

#include "core/TKroApplication.h"
#include "projects/KroEditAnalysis.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"
#include "ui/core/KroDialogPrompter.h"
#include "ui/main/KroProgramCommands.h"
#include "ui/main/TfrmMain.h"
#include "ui/projects/KroAnalysisListPage.h"
#include "ui/projects/TKroDateRangePanel.h"
#include "ui/projects/TKroImpactPanel.h"
#include "ui/projects/TfrmAnalysis.h"
#include "ui/projects/TfrmProject.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Runs the kro program found beside this executable, in workDir, and waits up to two minutes.
// Success needs a normal exit with code 0; on failure the arguments and kro's standard error go to
// stderr. The arguments are taken by value, so appending --workdir leaves the caller's list alone.
bool Kro(QStringList arguments, const QString& workDir) {
    arguments << QStringLiteral("--workdir") << workDir;
    QProcess kro;
    kro.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kro"), arguments);
    const bool done = kro.waitForFinished(120000) && kro.exitStatus() == QProcess::NormalExit && kro.exitCode() == 0;
    if (!done) QTextStream(stderr) << "kro " << arguments.join(QLatin1Char(' ')) << ": " << kro.readAllStandardError();
    return done;
}

// The four steps are chained with &&, so the first failure stops the rest. Each later step names
// what an earlier one made: the data set, then the project.
bool SetUpNeuse(const QString& workDir, const QString& record) {
    return Kro({QStringLiteral("import"), record, QStringLiteral("--units"), QStringLiteral("cfs"),
                QStringLiteral("--missing"), QStringLiteral("999999"), QStringLiteral("--name"),
                QStringLiteral("Neuse Clayton")},
               workDir) &&
        Kro({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Falls Lake"), QStringLiteral("--data"),
             QStringLiteral("Neuse Clayton")},
            workDir) &&
        Kro({QStringLiteral("analysis"), QStringLiteral("new"), QStringLiteral("Falls Lake"),
             QStringLiteral("Dam 1984"), QStringLiteral("--impact-year"), QStringLiteral("1984"),
             QStringLiteral("--title"), QStringLiteral("Neuse River below Falls Lake Dam")},
            workDir) &&
        Kro({QStringLiteral("analysis"), QStringLiteral("new"), QStringLiteral("Falls Lake"),
             QStringLiteral("Whole record"), QStringLiteral("--one-period")},
            workDir);
}

} // namespace

// Returns false at once if setup fails. After that, each save is called before "&& saved", so one
// failed shot does not stop the later ones, but it still makes the result false.
bool KroSaveProjectScreenshots(const QDir& folder, const QTemporaryDir& scratch, const QString& record,
                               const KroScreenshotSaver& save) {
    const QString workDir = scratch.filePath(QStringLiteral("ProjectWorkDir"));
    if (!SetUpNeuse(workDir, record)) return false;
    KroDialogPrompter prompter;
    // The main window keeps its settings in scratch and works in the folder kro just filled.
    TfrmMain main(scratch.filePath(QStringLiteral("Kro7")), {QStringLiteral("WorkDir=") + workDir}, prompter,
                  KroProgramCommands());
    main.resize(1000, 700);
    main.show();
    TfrmProject* project = TfrmProject::OpenByName(main, QStringLiteral("Falls Lake"));
    project->parentWidget()->resize(820, 560);
    bool saved = true;
    for (int page = 0; page < project->Pages().count(); ++page) {
        project->Pages().setCurrentIndex(page);
        QApplication::processEvents();
        // Page 0 is saved as project-definition and every other page as project-analysis-list.
        const QString name = page == 0 ? QStringLiteral("project-definition") : QStringLiteral("project-analysis-list");
        saved = save(*project->parentWidget(), folder, name) && saved;
    }
    // Row 0 is selected so that SelectedAnalysis below returns that row's analysis.
    project->ListPage().SelectRow(0);

    TKroAnalysis* analysis = project->SelectedAnalysis();
    TEditAnalysis buffer(&project->Project(), analysis);
    buffer.LoadFrom();
    buffer.IsNewAnalysis = false;
    TfrmAnalysis form(buffer, prompter, TfrmAnalysis::Mode::Normal);
    form.resize(920, 560);
    // Names are indexed by page number, so the form must have at most six pages, in this order.
    const char* pageNames[] = {"title", "years", "days", "statistics", "flow-components", "flow-duration"};
    for (int page = 0; page < form.Pages()->count(); ++page) {
        form.ShowPage(page);
        saved = save(form, folder, QStringLiteral("analysis-form-") + QLatin1String(pageNames[page])) && saved;
    }
    form.hide();

    // A new batch template: the pages that differ from a project analysis's.
    TBatchEditAnalysis batchBuffer(nullptr);
    batchBuffer.InitDefaults();
    batchBuffer.WaterYear = main.Application().DefaultWaterYear();
    TfrmAnalysis batchForm(batchBuffer, *main.Application().WorkingDirectory(), prompter);
    batchForm.resize(920, 560);
    // Each file name is taken from pageNames by the enum's numeric value, so these enum values
    // must match the form's page order.
    for (const KroAnalysisPage page :
         {KroAnalysisPage::Years, KroAnalysisPage::Days, KroAnalysisPage::FlowDurationCurves}) {
        batchForm.ShowPage(static_cast<int>(page));
        saved =
            save(batchForm, folder, QStringLiteral("batch-form-") + QLatin1String(pageNames[static_cast<int>(page)])) &&
            saved;
    }
    batchForm.hide();

    // A standalone widget holds the two year panels so they can be saved as one image.
    QWidget controls;
    auto* layout = new QVBoxLayout(&controls);
    auto* impact = new TKroImpactPanel(&controls);
    auto* range = new TKroDateRangePanel(&controls);
    layout->addWidget(impact);
    layout->addWidget(range);
    controls.resize(520, 90);
    controls.show();
    QApplication::processEvents();
    // The record runs from 1930 to 2017 with the split at 1984. The range panel is given 1930 to
    // 1983, which ends the year before the split.
    impact->SetYears(1930, 2017, 1984);
    range->SetYears(1930, 1983, 10, 5);
    saved = save(controls, folder, QStringLiteral("year-range-controls")) && saved;
    main.close();
    return saved;
}
