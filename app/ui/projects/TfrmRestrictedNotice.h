// The "Warning" notice shown before an analysis with open graphs or tables is
// edited: what cannot be switched meanwhile, and "Continue to display this
// notice. " (the program setting ShowRestricedAnalysisWindow).
#pragma once

#include <QDialog>

class QCheckBox;

class TfrmRestrictedNotice : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRestrictedNotice(QWidget* parent = nullptr);
    static QString NoticeText();
    bool ContinueToDisplay() const;
    QCheckBox* ContinueBox() const { return continue_; }

signals:
    void HelpRequested(int helpContext);

private:
    QCheckBox* continue_;
};
