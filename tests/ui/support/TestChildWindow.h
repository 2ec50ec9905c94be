// A child window for the main window's tests: any kind, with changes that
// need saving or a decision, and a close that the user may refuse, like an
// unsaved new project window whose user cancels its save question.
#pragma once

#include "ui/main/KroChildWindow.h"

#include <QCloseEvent>
#include <QWidget>

class TestChildWindow : public QWidget, public KroChildWindow {
public:
    struct Log {
        int closeRequests = 0;
        int saves = 0;
        int refreshes = 0;
    };

    TestChildWindow(KroChildKind kind, const QString& title, Log* log = nullptr) : kind_(kind), log_(log) {
        setWindowTitle(title);
        resize(300, 200);
    }

    KroChildKind ChildKind() const override { return kind_; }
    QString ContextText() const override { return context; }
    void RefreshOnActivation() override {
        if (log_) ++log_->refreshes;
    }
    bool HasChanges() const override { return changed; }
    bool ChangesNeedDecision() const override { return neverSaved; }
    void SaveChanges() override {
        if (log_) ++log_->saves;
        changed = false;
    }
    bool CanSave() const override { return changed; }

    QString context;
    bool changed = false;
    bool neverSaved = false;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (log_) ++log_->closeRequests;
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }

private:
    KroChildKind kind_;
    Log* log_;
};
