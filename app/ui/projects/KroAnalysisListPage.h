// The "&Analysis List" page of the project window: the grid of analyses
// (several may be selected to run them in one go), the command buttons, and
// the state of the runs going.
#pragma once

#include <QList>
#include <QWidget>

class KroAnalysisListModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class TKroAnalysis;
struct KroProjectCommandStates;

class KroAnalysisListPage : public QWidget {
    Q_OBJECT
public:
    explicit KroAnalysisListPage(KroAnalysisListModel* model, QWidget* parent = nullptr);

    QTableView* Grid() const { return grid_; }
    QPushButton* NewAnalysisButton() const { return newAnalysis_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* CancelRunButton() const { return cancelRun_; }
    QPushButton* DeleteButton() const { return delete_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* ViewResultsButton() const { return viewResults_; }

    // The analysis of the current row, or none.
    TKroAnalysis* CurrentAnalysis() const;
    // The selected analyses in list order (the current one when none is selected).
    QList<TKroAnalysis*> SelectedAnalyses() const;
    // Makes the row current and the only one selected.
    void SelectRow(int row);

    void ApplyStates(const KroProjectCommandStates& states);
    // The status line under the grid and its progress bar (busy while runs go).
    void ShowRunProgress(const QString& text, bool running);
    QString RunText() const;

signals:
    // The current row or the selection changed: the enabling is due.
    void SelectionChanged();
    void EditRequested();

private:
    KroAnalysisListModel* model_;
    QTableView* grid_;
    QPushButton* newAnalysis_;
    QPushButton* run_;
    QPushButton* cancelRun_;
    QPushButton* delete_;
    QPushButton* edit_;
    QPushButton* viewResults_;
    QLabel* runText_;
    QProgressBar* runProgress_;
};
