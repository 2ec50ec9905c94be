// The "Kro Message" window: a long list of lines (an import report) in a list
// and an OK button, placed a third of the way down the main window's screen.
#pragma once

#include <QDialog>
#include <QStringList>

class QListView;

class KroMessageListWindow : public QDialog {
    Q_OBJECT
public:
    // anchor: the window whose screen the list appears on (the main window).
    KroMessageListWindow(const QString& title, const QStringList& lines, QWidget* anchor = nullptr);

    QStringList Lines() const;
    // Shows the window modally at its place.
    void ShowModal();

private:
    QListView* list_;
    const QWidget* anchor_;
};
