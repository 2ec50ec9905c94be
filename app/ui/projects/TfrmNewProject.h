// "New Project Dialog": the data files of the working directory, one or two
// chosen (Ctrl-click adds the second); the status line says why OK is not
// enabled yet.
#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class TKroWorkingDirectory;

class TfrmNewProject : public QDialog {
    Q_OBJECT
public:
    TfrmNewProject(TKroWorkingDirectory* workingDirectory, QWidget* parent = nullptr);
    // The chosen data files' base names, the upper one in the list first.
    QStringList ChosenFiles() const;
    QString StatusText() const;
    QListWidget* FileList() const { return list_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void UpdateStatus();

    TKroWorkingDirectory* workingDirectory_;
    QListWidget* list_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
};
