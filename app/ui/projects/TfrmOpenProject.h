// "Open Kro Project Dialog": the projects of the working directory; OK only
// while one is selected, a double click confirms.
#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QListWidget;

class TfrmOpenProject : public QDialog {
    Q_OBJECT
public:
    TfrmOpenProject(const QStringList& projectNames, QWidget* parent = nullptr);
    // The chosen project, empty when none is selected.
    QString ChosenProject() const;
    QListWidget* ProjectList() const { return list_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void UpdateOk();

    QListWidget* list_;
    QDialogButtonBox* buttons_;
};
