// "Copy Existing Analysis Dialog": which analysis to copy and the new name;
// OK checks the name by the model's rule and stays open on a refusal.
#pragma once

#include <QDialog>

class KroPrompter;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class TKroProject;

class TfrmCopyAnalysis : public QDialog {
    Q_OBJECT
public:
    // current: the analysis selected at first.
    TfrmCopyAnalysis(TKroProject* project, const QString& current, KroPrompter* prompter, QWidget* parent = nullptr);
    QString SourceName() const;
    QString NewName() const;
    QListWidget* AnalysisList() const { return list_; }
    QLineEdit* NameEdit() const { return name_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

    void accept() override;

private:
    TKroProject* project_;
    KroPrompter* prompter_;
    QListWidget* list_;
    QLineEdit* name_;
    QDialogButtonBox* buttons_;
};
