// What the main window needs of its child windows (project windows, data
// editors, table and graph windows): their kind for the shut-down order, the
// status-bar text, a refresh when they become active, their unsaved changes,
// and the save, save-as and delete commands the main window forwards.
#pragma once

#include <QString>

#include <QWidget>

enum class KroChildKind { Project, HydroDataEditor, Table, Graph, Other };

class KroChildWindow {
public:
    virtual ~KroChildWindow() = default;

    virtual KroChildKind ChildKind() const = 0;
    // Panel 0 of the status bar while this window is active and nothing runs
    // ("12 Analyses defined"); empty for none.
    virtual QString ContextText() const { return QString(); }
    // Called when the window becomes the active child window.
    virtual void RefreshOnActivation() {}
    virtual int HelpContext() const { return 0; }

    // Shut-down: changed since the last save; whether the change needs the
    // user (a project never saved under a name, an editor that demands a
    // decision); saving the changes without asking.
    virtual bool HasChanges() const { return false; }
    virtual bool ChangesNeedDecision() const { return false; }
    virtual void SaveChanges() {}

    // The save, save-as and delete commands of the active child window.
    virtual bool CanSave() const { return false; }
    virtual void Save() {}
    virtual bool CanSaveAs() const { return false; }
    virtual void SaveAs() {}
    virtual bool CanDelete() const { return false; }
    virtual void Delete() {}
};

// The child-window side of a widget shown in the main window, or none.
inline KroChildWindow* KroChildWindowOf(QWidget* widget) { return dynamic_cast<KroChildWindow*>(widget); }
