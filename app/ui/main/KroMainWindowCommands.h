// The commands the main window's menus start in windows it does not know:
// each window's code registers its entry point here (see KroProgramCommands),
// and a menu item whose command is not registered stays disabled.
#pragma once

#include <QString>
#include <functional>

class TfrmMain;

struct KroMainWindowCommands {
    using Command = std::function<void(TfrmMain&)>;

    // "&Kro" > "Hydrologic Data"
    Command importDataFile; // "&Import Data File"
    Command openDataFile; // "Open Existing File"
    // A record file dropped on the window or handed over by a second start.
    std::function<void(TfrmMain&, const QString& path)> importRecordFile;
    // "&Kro" > "Project"
    Command newProject; // "Start &New Project"
    Command openProject; // "Open Existing &Project"
    // A saved project by name ("Proj=" at start-up, the recent projects).
    std::function<void(TfrmMain&, const QString& name)> openProjectByName;
    // "&Kro" > "Spreadsheet"
    Command newSpreadsheet; // "New"
    Command openSpreadsheet; // "Open"
    Command wizard; // "Wizard"
    Command batchProcessing; // "Batch Processing"
    // The guided wizard's welcome window, opened by the start-up timer.
    Command startupWizard;
    // "&Options" > "Graph Default Layout": the default graph editor of a kind.
    std::function<void(TfrmMain&, int graphKind)> editDefaultGraph;
};
