// The "Notes from Import process" window: an import report in a read-only
// text box with an OK button, 300 by 400 pixels, centred on the screen.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class KroImportNotesWindow : public QDialog {
    Q_OBJECT
public:
    explicit KroImportNotesWindow(const QString& notes, QWidget* parent = nullptr);

    QString Notes() const;
    void ShowModal();

private:
    QPlainTextEdit* notes_;
};
