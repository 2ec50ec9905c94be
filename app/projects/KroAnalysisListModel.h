// The project window's analysis list as a table model: one row per analysis
// of the project in child order, with its name, last edit, last run and the
// state of a run going from the window.
#pragma once

#include "core/KroDateTime.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

class TKroAnalysis;
class TKroProject;

class KroAnalysisListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, LastEditedColumn, LastRunColumn, RunStatusColumn, ColumnCount };

    explicit KroAnalysisListModel(QObject* parent = nullptr);

    // Empties the list and fills it again from the project's analyses.
    // Run states of analyses still listed are kept.
    void Rebuild(const TKroProject* project);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    TKroAnalysis* AnalysisAt(int row) const;
    // The row of an analysis, or -1.
    int RowOf(const TKroAnalysis* analysis) const;
    // The row whose analysis bears the name (without regard to case), or -1.
    int RowOfName(const QString& name) const;

    // The run state shown in the last column; empty text clears it.
    void SetRunStatus(const TKroAnalysis* analysis, const QString& status);
    QString RunStatus(const TKroAnalysis* analysis) const { return runStatus_.value(analysis); }

private:
    struct Row {
        TKroAnalysis* analysis = nullptr;
        QString name;
        KroDateTime lastEdited = 0;
        KroDateTime lastRun = 0;
    };
    QList<Row> rows_;
    QHash<const TKroAnalysis*, QString> runStatus_;
};
