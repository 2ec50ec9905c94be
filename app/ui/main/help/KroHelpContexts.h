// The help contexts that the windows of the program ask for (F1 and the Help
// buttons). Each one has a page, or a section of a page, in both languages.
#pragma once

inline constexpr int KroHelpContextContents = 0; // main window, start-up welcome window
inline constexpr int KroHelpContextImportInformation = 1; // "Import Information" dialog
inline constexpr int KroHelpContextWizardImport = 2; // guided wizard: import and name a data file
inline constexpr int KroHelpContextWaterYear = 3; // guided wizard step 4; fits the "Water Year Definition" dialog
inline constexpr int KroHelpContextAnalysisWizard = 4; // analysis wizard pages, guided wizard step 5
inline constexpr int KroHelpContextWizardProject = 5; // guided wizard step 3; fits the project dialogs
inline constexpr int KroHelpContextStatisticsType = 12; // analysis wizard page 5
inline constexpr int KroHelpContextResultsOverview = 13; // analysis wizard page 8, guided wizard step 7
inline constexpr int KroHelpContextProjectDefinition = 14; // project window, "&Project Definition"
inline constexpr int KroHelpContextAnalysisList = 15; // project window, "&Analysis List"
inline constexpr int KroHelpContextAnalysisTitle = 16; // analysis form, "Analysis Title/Options"
inline constexpr int KroHelpContextAnalysisYears = 17; // analysis form, "Analysis Years"
inline constexpr int KroHelpContextAnalysisDays = 18; // analysis form, "Analysis Days"
inline constexpr int KroHelpContextAnalysisStatistics = 19; // analysis form, "Statistics"
// Both the "Environmental Flow Components" and the "Flow Duration Curves" pages of the form.
inline constexpr int KroHelpContextAnalysisEfc = 20;
inline constexpr int KroHelpContextRunAnalysis = 23; // guided wizard step 6

// Windows that were given no context number of their own: numbers of ours,
// kept clear of the ones above so that they never meet a page meant for another.
inline constexpr int KroHelpContextHydroDataEditor = 101;
inline constexpr int KroHelpContextResultTables = 102;
inline constexpr int KroHelpContextGraphs = 103;
inline constexpr int KroHelpContextBatchProcessing = 104;
inline constexpr int KroHelpContextRestrictedEditing = 105; // the "Warning" notice before editing
