// The analysis list page; see KroAnalysisListPage.h.
#include "ui/projects/KroAnalysisListPage.h"

#include "projects/KroAnalysisListModel.h"
#include "projects/KroProjectCommandStates.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Every child widget is created with this page as its Qt parent, so the page deletes them; the
// model is only pointed to and is not given a parent here.
KroAnalysisListPage::KroAnalysisListPage(KroAnalysisListModel* model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      grid_(new QTableView(this)),
      newAnalysis_(new QPushButton(QStringLiteral("&New Analysis"), this)),
      run_(new QPushButton(QStringLiteral("&Run Analysis"), this)),
      cancelRun_(new QPushButton(QStringLiteral("Cancel Run"), this)),
      delete_(new QPushButton(QStringLiteral("Delete Analysis"), this)),
      edit_(new QPushButton(QStringLiteral("&Edit Analysis"), this)),
      viewResults_(new QPushButton(QStringLiteral("&View Results"), this)),
      runText_(new QLabel(this)),
      runProgress_(new QProgressBar(this)) {
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole-row selection with extended mode lets Shift and Ctrl pick several rows, which
    // SelectedAnalyses turns into the list of analyses to run together.
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are never edited in place; a double click is passed on as EditRequested instead.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->setColumnWidth(KroAnalysisListModel::NameColumn, 200);
    grid_->setColumnWidth(KroAnalysisListModel::LastEditedColumn, 150);
    grid_->setColumnWidth(KroAnalysisListModel::LastRunColumn, 150);
    grid_->setToolTip(QStringLiteral("Select several analyses to run them in one go."));
    run_->setToolTip(QStringLiteral("Runs the selected analyses"));
    cancelRun_->setToolTip(QStringLiteral("Stops the runs going; their analyses stay as they were"));
    // A range of 0 to 0 makes the bar a busy indicator with no percentage; it stays hidden until
    // ShowRunProgress is told runs are going.
    runProgress_->setRange(0, 0);
    runProgress_->setMaximumWidth(160);
    runProgress_->hide();

    auto* buttons = new QVBoxLayout;
    // The order of this list is the top-to-bottom order of the buttons in the column.
    for (QPushButton* button : {newAnalysis_, run_, cancelRun_, delete_, edit_, viewResults_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 1);
    top->addLayout(buttons);
    auto* status = new QHBoxLayout;
    status->addWidget(runText_, 1);
    status->addWidget(runProgress_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(status);
    // Puts the grid just before New Analysis in the keyboard focus order.
    setTabOrder(grid_, newAnalysis_);

    // Both the current row and the selection are watched, because CurrentAnalysis reads the
    // current index while SelectedAnalyses reads the selection; a model reset changes both, so it
    // asks for the enabling too.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &KroAnalysisListPage::SelectionChanged);
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KroAnalysisListPage::SelectionChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, &KroAnalysisListPage::SelectionChanged);
    connect(grid_, &QTableView::doubleClicked, this, &KroAnalysisListPage::EditRequested);
}

TKroAnalysis* KroAnalysisListPage::CurrentAnalysis() const {
    const QModelIndex current = grid_->currentIndex();
    // Any column of the current row names its analysis; with no valid current index, as in an
    // empty grid, the result is nullptr.
    return current.isValid() ? model_->AnalysisAt(current.row()) : nullptr;
}

QList<TKroAnalysis*> KroAnalysisListPage::SelectedAnalyses() const {
    QList<TKroAnalysis*> analyses;
    // Rows are walked in model order, so the list follows the grid and not the order the rows were
    // clicked.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (grid_->selectionModel()->isRowSelected(row, QModelIndex())) analyses << model_->AnalysisAt(row);
    // With no row selected, the current row's analysis stands alone; with neither, the list is
    // empty.
    if (analyses.isEmpty())
        if (TKroAnalysis* current = CurrentAnalysis()) analyses << current;
    return analyses;
}

void KroAnalysisListPage::SelectRow(int row) {
    // Negative rows and rows past the end, such as any row of an empty model, are ignored and the
    // selection is left unchanged.
    if (row < 0 || row >= model_->rowCount()) return;
    // ClearAndSelect with Rows moves the current index and leaves that whole row as the only
    // selection, which also fires SelectionChanged through the connections.
    grid_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void KroAnalysisListPage::ApplyStates(const KroProjectCommandStates& states) {
    newAnalysis_->setEnabled(states.NewAnalysis);
    run_->setEnabled(states.RunAnalysis);
    cancelRun_->setEnabled(states.CancelRun);
    // Cancel Run is hidden, not only disabled, whenever it cannot be used.
    cancelRun_->setVisible(states.CancelRun);
    delete_->setEnabled(states.DeleteAnalysis);
    edit_->setEnabled(states.EditAnalysis);
    viewResults_->setEnabled(states.ViewResults);
}

QString KroAnalysisListPage::RunText() const { return runText_->text(); }

void KroAnalysisListPage::ShowRunProgress(const QString& text, bool running) {
    runText_->setText(text);
    // The text is always replaced; only the busy bar depends on whether runs are going.
    runProgress_->setVisible(running);
}
