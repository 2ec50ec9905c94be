// The desktop program's answer to the model's questions: real dialogs for
// messages, lists, names, choices and the water year, and the status bar for
// progress texts.
#pragma once

#include "core/KroPrompter.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class KroDialogPrompter : public KroPrompter {
public:
    explicit KroDialogPrompter(QString applicationTitle = QStringLiteral("Kro"));

    // The window dialogs belong to (the main window) and the screen they use.
    void SetParentWindow(QWidget* window) { parent_ = window; }
    // Where progress texts go (the main window's status bar).
    void SetProgressHandler(std::function<void(const QString&)> handler) { progress_ = std::move(handler); }

    KroButton ShowKroMessage(const QString& text, KroMessageKind kind, KroButtons buttons,
                             int helpContext = 0) override;
    void ShowKroLines(const QString& title, const QStringList& lines) override;
    std::optional<QString> AskKroText(const QString& caption, const QString& prompt, const QString& initial) override;
    std::optional<int> ChooseKroOption(const QString& caption, const QString& prompt, const QStringList& choices,
                                       int initial) override;
    std::optional<QDate> AskKroWaterYearStart(const KroWaterYearQuestion& question) override;
    void ShowKroProgress(const QString& text) override;

private:
    QWidget* Parent() const { return parent_.data(); }

    QString applicationTitle_;
    QPointer<QWidget> parent_;
    std::function<void(const QString&)> progress_;
};
