// The daily records of a data file as the data editor's grid shows them:
// date, flow and Julian day, in one of the file's three orders, optionally
// filtered. Cell texts are made when a view asks for them, so a century of
// records costs one index per row at most.
#pragma once

#include "hydrodata/KroFlowRecordFilter.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <functional>
#include <vector>

class KroHydroDataTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { FlowDateColumn, FlowRateColumn, JulianColumn, ColumnCount };

    // The file must outlive the model. Its table is shown as it is: a closed
    // table shows no rows.
    explicit KroHydroDataTableModel(TKroHydroDataFile& file, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the date in the short date form with four-digit years, the flow
    // as its shortest decimal text, the Julian day. Edit: QDate, double, int.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Posts a new flow or a new date through the file, so that its rules hold
    // (Julian day, running extremes, the change stamp). False, with nothing
    // changed, for a value that is no flow or no date, a date already present,
    // or the Julian column.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Deletes the records of the rows (the file keeps its extremes until saved).
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    // The date column orders by date, the flow column by flow then date, any
    // other column by Julian day then date.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Adds a record; false when its date is already present.
    bool AddRecord(std::int32_t date, double flow);

    KroDatasetIndex ActiveIndex() const { return activeIndex_; }
    // Filters the rows with a filter text (KroFlowRecordFilter); an empty text
    // removes the filter. Raises EKroBusinessRuleMessage for a text it cannot
    // read and keeps the filter it had.
    void SetFilter(const QString& text);
    const QString& FilterText() const { return filterText_; }
    bool IsFiltered() const { return !filter_.IsEmpty(); }
    // Every record of the file, whatever the filter hides ("Days Recorded").
    int RecordedDays() const { return file_.RecordCount(); }

    const KroFlowRecord& RecordAt(int row) const;
    // The row that shows the record of a date, or -1.
    int RowOfDate(std::int32_t date) const;

    // The file's records or table changed without the model (import, reload
    // from disk, table closed): the views start again.
    void Reload();
    // The file's units changed: the flow column is renamed.
    void FlowUnitsChanged();

private:
    int RecordIndex(int row) const;
    // Applies a change that keeps the number of rows (an edit, a new order),
    // rebuilds the rows and moves the views' remembered cells with their
    // records (a record whose date changed from movedFrom to movedTo too).
    void Rearrange(const std::function<void()>& change, std::int32_t movedFrom = 0, std::int32_t movedTo = 0);
    void BuildRows();

    TKroHydroDataFile& file_;
    KroDatasetIndex activeIndex_ = KroDatasetIndex::KroDatasetIndexPrimary;
    bool descending_ = false;
    KroFlowRecordFilter filter_;
    QString filterText_;
    // Record indices in row order; empty while the rows are the records in
    // date order (no filter, date order), so that case needs no index.
    std::vector<int> rows_;
    QLocale locale_;
    QString dateFormat_;
};
