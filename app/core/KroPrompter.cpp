// The names of the model's questions.
#include "core/KroPrompter.h"

// Scripts match these fixed lower-case, hyphenated names, so changing one breaks any script that
// answers by it. None is named "message" because it asks nothing. Any value that no case covers,
// such as an integer cast to the enum, yields "unknown", as would a new question added without a
// case here.
QString KroQuestionName(KroQuestion question) {
    switch (question) {
    case KroQuestion::None: return QStringLiteral("message");
    case KroQuestion::CloseApplication: return QStringLiteral("close-application");
    case KroQuestion::SaveNewProjectFirst: return QStringLiteral("save-new-project-first");
    case KroQuestion::CloseRelatedWindows: return QStringLiteral("close-related-windows");
    case KroQuestion::DeleteProject: return QStringLiteral("delete-project");
    case KroQuestion::DeleteAnalysis: return QStringLiteral("delete-analysis");
    case KroQuestion::DeleteHydroDataFile: return QStringLiteral("delete-hydro-data-file");
    case KroQuestion::DeleteBatch: return QStringLiteral("delete-batch");
    case KroQuestion::ProjectName: return QStringLiteral("project-name");
    case KroQuestion::ImportFileName: return QStringLiteral("import-file-name");
    case KroQuestion::ImportDatFirstDate: return QStringLiteral("import-dat-first-date");
    case KroQuestion::ImportReplaceData: return QStringLiteral("import-replace-data");
    case KroQuestion::ImportBatchMode: return QStringLiteral("import-batch-mode");
    case KroQuestion::ImportSavedCount: return QStringLiteral("import-saved-count");
    case KroQuestion::ImportMissingValue: return QStringLiteral("import-missing-value");
    case KroQuestion::ImportFlowUnits: return QStringLiteral("import-flow-units");
    case KroQuestion::WaterYearStart: return QStringLiteral("water-year-start");
    }
    return QStringLiteral("unknown");
}
