// A main window on a program folder of its own, with a scripted prompter and
// the commands a test registers.
#pragma once

#include "../../app/support/ScriptedPrompter.h"
#include "../support/MenuActions.h"
#include "../support/TestChildWindow.h"
#include "core/TKroApplication.h"
#include "core/TKroIniFile.h"
#include "ui/main/TfrmMain.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    // A settings file with a working directory: later keys are not reset to defaults.
    void SetUp() override {
        TKroIniFile(SettingsFile())
            .WriteString(QStringLiteral("KroApp"), QStringLiteral("KroWorkingDir"), WorkingFolder());
    }
    QString WorkingFolder() const { return folder.filePath(QStringLiteral("Work")); }
    QString ProgramPath() const { return folder.filePath(QStringLiteral("Kro7")); }
    QString SettingsFile() const { return folder.filePath(QStringLiteral("Kro7.ini")); }

    TfrmMain& Open(const QStringList& arguments = {}) {
        window = std::make_unique<TfrmMain>(ProgramPath(), arguments, prompter, commands);
        window->show();
        return *window;
    }
    TestChildWindow* AddChild(KroChildKind kind, const QString& title, TestChildWindow::Log* log = nullptr) {
        auto* child = new TestChildWindow(kind, title, log);
        window->AddChildWindow(child);
        Settle();
        return child;
    }
    // Lets queued work (idle work, closing windows) run.
    void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        window->RunIdleWork();
    }
    bool Enabled(const QStringList& path) {
        window->UpdateCommands();
        QAction* action = MenuAction(*window, path);
        EXPECT_NE(action, nullptr) << path.join(QStringLiteral(" > ")).toStdString();
        return action && action->isEnabled();
    }
    // Closes the main window; a close that the rules stop leaves it open.
    bool CloseMainWindow() {
        const bool closed = window->close();
        Settle();
        return closed;
    }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
    KroMainWindowCommands commands;
    std::unique_ptr<TfrmMain> window;
};
