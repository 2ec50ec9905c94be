// Working directory, data files, projects and engine runs of the real analyses.
#include "FrenchBroadAnalyses.h"

#include "../projects/ProjectTestFixture.h"
#include "../support/RealRecords.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroEngineRun.h"
#include "results/KroResultsReader.h"

#include <memory>

namespace results_test {
namespace {

// Everything the analyses live in, kept until the test program ends.
class RealWorkspace {
public:
    // prompter_ is declared before root_ and so is built first; root_ takes its address here.
    // working_ then loads the directory that folder_ holds.
    RealWorkspace() : root_(new ScriptedRoot(&prompter_)) {
        working_ = new TKroWorkingDirectory(root_.get(), folder_.path());
        working_->Load();
    }

    // With a left-out span, the record goes in as two pieces around it. Leaving out 1 October 1929
    // to 30 September 1930 appends first..30 September 1929 and then 1 October 1930..last. The
    // file is saved before it is returned.
    TKroHydroDataFile* DataFile(const QString& name, QDate first, QDate last, QDate leftOutFirst = {},
                                QDate leftOutLast = {}) {
        auto* file = new TKroHydroDataFile(working_->HydroDataDirectory());
        file->SetFileName(name + QStringLiteral(".krb"));
        if (leftOutFirst.isValid()) {
            AppendFrenchBroadRecord(*file, first, leftOutFirst.addDays(-1));
            AppendFrenchBroadRecord(*file, leftOutLast.addDays(1), last);
        } else {
            AppendFrenchBroadRecord(*file, first, last);
        }
        file->Save();
        return file;
    }

    RealAnalysis Run(TKroHydroDataFile* first, TKroHydroDataFile* second, const QString& name,
                     const KroAnalysisSettings& settings, const KroAnalysisYears& years) {
        // The project is saved here with its name, and again after the analysis is applied to it.
        TKroProject* project = TKroProject::CreateNew(working_->ProjectDirectory(), first, second, StandardWaterYear());
        project->SetName(name);
        project->Save();
        // Defaults are set first, then the given name, settings, title and years overwrite them,
        // so anything not given keeps its default.
        TEditAnalysis buffer(project, nullptr);
        buffer.InitDefaults();
        buffer.AnalysisName = name;
        buffer.Settings = settings;
        buffer.Settings.ReportTitle = QStringLiteral("French Broad River at Asheville, NC");
        buffer.Years = years;
        auto* analysis = new TKroAnalysis(project, name);
        analysis->SetIsNew(true);
        buffer.Attach(analysis);
        buffer.ApplyTo();
        project->Save();

        RealAnalysis real;
        const PrivateTempFolder temp;
        KroEngineStarter starter;
        starter.EnginePath = QStringLiteral(KROCALC_PATH);
        // 600 polls 200 ms apart give the engine up to 120 seconds.
        starter.PollIntervalMs = 200;
        starter.PollCount = 600;
        analysis->Run(starter);
        // The results object is kept in results_ for the life of the workspace, so the raw pointer
        // placed in RealAnalysis stays valid.
        auto results = std::make_unique<TKroAnalysisResults>(analysis->Path(), ResultsLoadContextOf(*analysis),
                                                             &prompter_, analysis);
        real.Results = results.get();
        real.Graph = GraphContextOf(*analysis);
        // Holds every message the shared prompter has shown so far, including those of the run and
        // the load.
        real.Messages = prompter_.MessageTexts();
        results_.push_back(std::move(results));
        return real;
    }

private:
    QTemporaryDir folder_;
    ScriptedPrompter prompter_;
    std::unique_ptr<ScriptedRoot> root_;
    TKroWorkingDirectory* working_ = nullptr;
    std::vector<std::unique_ptr<TKroAnalysisResults>> results_;
};

// Built on first use and kept until the program ends, so all analyses share one working directory
// and one prompter.
RealWorkspace& Workspace() {
    static RealWorkspace workspace;
    return workspace;
}

// Starts from the application defaults and changes only the analysis type and the statistics type.
KroAnalysisSettings Settings(bool twoPeriods, bool parametric) {
    KroAnalysisSettings settings = KroAnalysisSettings::NewDefaults();
    settings.AnalysisType = twoPeriods ? KroTwoPeriodAnalysis : KroSinglePeriodAnalysis;
    settings.StatisticsType = parametric ? KroParametricStatistics : KroNonParametricStatistics;
    return settings;
}

} // namespace

const RealAnalysis& FrenchBroadTwoPeriods() {
    // The lambda runs on the first call only; later calls return the same analysis without another
    // engine run.
    static const RealAnalysis analysis = [] {
        TKroHydroDataFile* file = Workspace().DataFile(QStringLiteral("French Broad without 1930"), {}, {},
                                                       QDate(1929, 10, 1), QDate(1930, 9, 30));
        KroAnalysisYears years;
        years.TwoPeriodBeginYear1 = 1896;
        years.TwoPeriodEndYear1 = 1949;
        years.TwoPeriodImpactYear = 1950;
        years.TwoPeriodBeginYear2 = 1950;
        years.TwoPeriodEndYear2 = 2000;
        return Workspace().Run(file, nullptr, QStringLiteral("Two periods"), Settings(true, false), years);
    }();
    return analysis;
}

const RealAnalysis& FrenchBroadOnePeriod() {
    static const RealAnalysis analysis = [] {
        TKroHydroDataFile* file = Workspace().DataFile(QStringLiteral("French Broad"), {}, {});
        KroAnalysisYears years;
        years.SinglePeriodBeginYear = 1901;
        years.SinglePeriodEndYear = 2000;
        return Workspace().Run(file, nullptr, QStringLiteral("One period"), Settings(false, true), years);
    }();
    return analysis;
}

const RealAnalysis& FrenchBroadTwoFiles() {
    static const RealAnalysis analysis = [] {
        // The pre-impact file ends on 30 September 1940, the last day of water year 1940. The
        // post-impact file starts on 1 October 1960, the first day of water year 1961, matching
        // the years set below.
        TKroHydroDataFile* pre = Workspace().DataFile(QStringLiteral("Early years"), {}, QDate(1940, 9, 30));
        TKroHydroDataFile* post = Workspace().DataFile(QStringLiteral("Late years"), QDate(1960, 10, 1), {});
        KroAnalysisYears years;
        years.TwoHDFPreImpactBeginYear = 1896;
        years.TwoHDFPreImpactEndYear = 1940;
        years.TwoHDFPostImpactBeginYear = 1961;
        years.TwoHDFPostImpactEndYear = 2000;
        return Workspace().Run(pre, post, QStringLiteral("Two files"), Settings(true, true), years);
    }();
    return analysis;
}

} // namespace results_test
