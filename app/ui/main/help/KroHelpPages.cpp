// Which page answers which help context, and where the pages live.
#include "KroHelpPages.h"

#include <QDir>

#include <algorithm>
#include <iterator>

// The pages are compiled into this static library; asking for them by name
// makes the linker keep them and registers them once.
static void RegisterHelpResources() { Q_INIT_RESOURCE(KroHelp); }

namespace {
struct ContextPage {
    int context;
    const char* page; // file name, with the section anchor where the context has one
};

// Looked up linearly by context, so entries can be in any order; several contexts share a file and
// differ only by anchor. Contexts missing here, such as 6 to 11, fall back to the contents page.
constexpr ContextPage kContextPages[] = {
    {KroHelpContextContents, "index.html"},
    {KroHelpContextImportInformation, "import.html"},
    {KroHelpContextWizardImport, "import.html#save"},
    {KroHelpContextWaterYear, "water-year.html"},
    {KroHelpContextAnalysisWizard, "wizard.html"},
    {KroHelpContextWizardProject, "projects.html"},
    {KroHelpContextStatisticsType, "statistics.html#kinds"},
    {KroHelpContextResultsOverview, "results.html"},
    {KroHelpContextProjectDefinition, "project-window.html#definition"},
    {KroHelpContextAnalysisList, "project-window.html#analyses"},
    {KroHelpContextAnalysisTitle, "analysis-form.html#title"},
    {KroHelpContextAnalysisYears, "analysis-form.html#years"},
    {KroHelpContextAnalysisDays, "analysis-form.html#days"},
    {KroHelpContextAnalysisStatistics, "analysis-form.html#statistics"},
    {KroHelpContextAnalysisEfc, "analysis-form.html#efc"},
    {KroHelpContextRunAnalysis, "project-window.html#run"},
    {KroHelpContextHydroDataEditor, "data-editor.html"},
    {KroHelpContextResultTables, "result-tables.html"},
    {KroHelpContextGraphs, "graphs.html"},
    {KroHelpContextBatchProcessing, "batch.html"},
    {KroHelpContextRestrictedEditing, "analysis-form.html#restricted"},
};

// The function-local static is initialised once, on the first call, even with several threads;
// each function here that reads the resources calls this first.
void EnsureHelpResources() {
    static const bool registered = (RegisterHelpResources(), true);
    (void)registered;
}

// Any language other than Spanish uses the "en" folder.
QString LanguageFolder(KroHelpLanguage language) {
    return language == KroHelpLanguage::Spanish ? QStringLiteral("es") : QStringLiteral("en");
}

// Builds a qrc: URL; KroHelpPageFiles uses the ":/help/" file path form instead. An anchor in page
// passes through unchanged.
QString PageUrl(const QString& page, KroHelpLanguage language) {
    return QStringLiteral("qrc:/help/") + LanguageFolder(language) + QLatin1Char('/') + page;
}
} // namespace

// A context with no entry, e.g. 99 in Spanish, gives "qrc:/help/es/index.html" rather than an
// error.
QString KroHelpPageForContext(int helpContext, KroHelpLanguage language) {
    EnsureHelpResources();
    const auto found = std::find_if(std::begin(kContextPages), std::end(kContextPages),
                                    [helpContext](const ContextPage& entry) { return entry.context == helpContext; });
    if (found == std::end(kContextPages)) return KroHelpContentsPage(language);
    return PageUrl(QLatin1String(found->page), language);
}

QString KroHelpContentsPage(KroHelpLanguage language) {
    EnsureHelpResources();
    return PageUrl(QStringLiteral("index.html"), language);
}

// Read from the table alone, so no resources need registering.
QList<int> KroHelpContexts() {
    QList<int> contexts;
    for (const ContextPage& entry : kContextPages) contexts.append(entry.context);
    std::sort(contexts.begin(), contexts.end());
    return contexts;
}

// Lists what is actually in the resource folder, only .html files, sorted by name; these are ":"
// paths that QFile can open, not qrc: URLs.
QStringList KroHelpPageFiles(KroHelpLanguage language) {
    EnsureHelpResources();
    const QDir folder(QStringLiteral(":/help/") + LanguageFolder(language));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}
