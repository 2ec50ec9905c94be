// The main window's actions whose enabling or checks change at run time.
#pragma once

#include "ui/main/TfrmMain.h"

#include <QList>

class QAction;
class QActionGroup;
class QMenu;

struct TfrmMain::Actions {
    // "&Kro"
    QAction* importDataFile = nullptr;
    QAction* openDataFile = nullptr;
    QAction* newProject = nullptr;
    QAction* openProject = nullptr;
    QAction* newSpreadsheet = nullptr;
    QAction* openSpreadsheet = nullptr;
    QAction* wizard = nullptr;
    QAction* batchProcessing = nullptr;
    QMenu* kroMenu = nullptr;
    QAction* recentSeparator = nullptr; // recent projects go above it
    QList<QAction*> recentProjects;
    // "&Options"
    QAction* showWizard = nullptr;
    QAction* showToolBar = nullptr;
    QAction* showHints = nullptr;
    QAction* openMaximized = nullptr;
    QAction* threeDimensional = nullptr;
    QList<QAction*> graphDefaults;
    QAction* languageEnglish = nullptr;
    QAction* languageSpanish = nullptr;
    QAction* languageAuto = nullptr;
    // "&Window"
    QMenu* windowMenu = nullptr;
    QList<QAction*> arrangeCommands; // enabled with an active child window
    QAction* nextWindow = nullptr;
    QAction* previousWindow = nullptr;
    QAction* closeWindow = nullptr;
    QAction* windowListSeparator = nullptr;
    QList<QAction*> windowList;
    // "&Help"
    QAction* kroHelp = nullptr;
    QAction* mdiWindowList = nullptr;
    // Commands forwarded to the active child window.
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* deleteChild = nullptr;
};
