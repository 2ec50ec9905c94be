// The analysis list's rows and columns; see KroAnalysisListModel.h.
#include "projects/KroAnalysisListModel.h"

#include "core/KroDateTexts.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QSet>

KroAnalysisListModel::KroAnalysisListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Resets the whole model in one step. Each row copies the name and dates at this moment, so later
// edits to an analysis show only after the next Rebuild. A null project gives an empty list.
void KroAnalysisListModel::Rebuild(const TKroProject* project) {
    beginResetModel();
    rows_.clear();
    QSet<const TKroAnalysis*> listed;
    if (project) {
        for (TKroAnalysis* analysis : project->Analyses()) {
            rows_.append({analysis, analysis->AnalysisName(), analysis->LastEdited, analysis->LastRun});
            listed.insert(analysis);
        }
    }
    // Drops run states of analyses no longer listed. erase returns the next iterator, so the loop
    // advances on both branches. With a null project, every run state is dropped.
    for (auto it = runStatus_.begin(); it != runStatus_.end();)
        it = listed.contains(it.key()) ? std::next(it) : runStatus_.erase(it);
    endResetModel();
}

int KroAnalysisListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int KroAnalysisListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant KroAnalysisListModel::data(const QModelIndex& index, int role) const {
    // Serves display text only; a row past the list, or any other role, gives an empty value.
    if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole) return {};
    const Row& row = rows_[index.row()];
    switch (index.column()) {
    case NameColumn: return row.name;
    case LastEditedColumn: return KroShortDateTimeText(row.lastEdited);
    case LastRunColumn: return KroShortDateTimeText(row.lastRun);
    // An analysis with no run state gives an empty string.
    case RunStatusColumn: return runStatus_.value(row.analysis);
    default: return {};
    }
}

QVariant KroAnalysisListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case NameColumn: return QStringLiteral("Analysis Name");
    case LastEditedColumn: return QStringLiteral("Last Edited Date");
    case LastRunColumn: return QStringLiteral("Last Run Date");
    case RunStatusColumn: return QStringLiteral("Run Status");
    default: return {};
    }
}

TKroAnalysis* KroAnalysisListModel::AnalysisAt(int row) const {
    return row >= 0 && row < rows_.size() ? rows_[row].analysis : nullptr;
}

int KroAnalysisListModel::RowOf(const TKroAnalysis* analysis) const {
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_[row].analysis == analysis) return row;
    return -1;
}

// A linear search; the first row whose name matches, ignoring case, wins.
int KroAnalysisListModel::RowOfName(const QString& name) const {
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_[row].name.compare(name, Qt::CaseInsensitive) == 0) return row;
    return -1;
}

void KroAnalysisListModel::SetRunStatus(const TKroAnalysis* analysis, const QString& status) {
    // The status is stored even for an analysis that has no row. The next Rebuild drops it unless
    // that analysis is listed by then.
    if (status.isEmpty())
        runStatus_.remove(analysis);
    else
        runStatus_.insert(analysis, status);
    const int row = RowOf(analysis);
    // Only the run-status cell of that row is reported as changed, and nothing is reported for an
    // analysis without a row.
    if (row >= 0) emit dataChanged(index(row, RunStatusColumn), index(row, RunStatusColumn));
}
