// Rows, cell texts, orders, filter and edits of the data editor's table.
#include "hydrodata/KroHydroDataTableModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Flows that tie are ordered by date, so equal flows keep date order and the order never depends
// on how std::sort treats ties.
bool FlowRateFirst(const KroFlowRecord& a, const KroFlowRecord& b) {
    return a.FlowRate < b.FlowRate || (a.FlowRate == b.FlowRate && a.FlowDate < b.FlowDate);
}

// Predicate for std::lower_bound over the file's records, which RowOfDate and AddRecord search as
// if they were in ascending date order.
bool RecordBefore(const KroFlowRecord& record, std::int32_t date) { return record.FlowDate < date; }

// The same Julian day in different years is ordered by date, e.g. Julian 32 of one year before
// Julian 32 of the next.
bool JulianFirst(const KroFlowRecord& a, const KroFlowRecord& b) {
    return a.Julian < b.Julian || (a.Julian == b.Julian && a.FlowDate < b.FlowDate);
}

// Tries the variant as a QDate first, as the edit role hands out, then the text as an ISO date,
// then in the locale's short format; the date is written only on success.
bool ReadDate(const QVariant& value, const QString& format, std::int32_t& date) {
    QDate read = value.toDate();
    if (!read.isValid() && value.canConvert<QString>()) {
        const QString text = value.toString().trimmed();
        read = QDate::fromString(text, Qt::ISODate);
        if (!read.isValid()) read = QDate::fromString(text, format);
    }
    if (!read.isValid()) return false;
    date = KroDaysFromQDate(read);
    return true;
}

bool ReadFlow(const QVariant& value, const QLocale& locale, double& flow) {
    bool isNumber = false;
    flow = value.toDouble(&isNumber);
    if (!isNumber && value.canConvert<QString>()) flow = locale.toDouble(value.toString().trimmed(), &isNumber);
    return isNumber && std::isfinite(flow);
}

} // namespace

KroHydroDataTableModel::KroHydroDataTableModel(TKroHydroDataFile& file, QObject* parent)
    : QAbstractTableModel(parent), file_(file), activeIndex_(file.ActiveIndex()) {
    // Flows show without group separators, e.g. 12345 rather than 12,345.
    locale_.setNumberOptions(locale_.numberOptions() | QLocale::OmitGroupSeparator);
    dateFormat_ = KroShortDateFormat(locale_);
    BuildRows();
}

int KroHydroDataTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !file_.TableIsOpen()) return 0;
    // An empty index with no filter means every record is a row; an empty index with a filter
    // means no record passed, so the count is rows_.size(), which is zero.
    return rows_.empty() && filter_.IsEmpty() ? file_.RecordCount() : static_cast<int>(rows_.size());
}

int KroHydroDataTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

int KroHydroDataTableModel::RecordIndex(int row) const {
    const int count = rowCount();
    // Descending order reads the same positions from the end: with 10 rows, row 0 is position 9.
    const int position = descending_ ? count - 1 - row : row;
    return rows_.empty() ? position : rows_[static_cast<size_t>(position)];
}

const KroFlowRecord& KroHydroDataTableModel::RecordAt(int row) const {
    return file_.Records()[static_cast<size_t>(RecordIndex(row))];
}

int KroHydroDataTableModel::RowOfDate(std::int32_t date) const {
    const std::vector<KroFlowRecord>& records = file_.Records();
    // Binary search finds the record index; mapping it to a row through rows_ is a linear scan.
    const auto found = std::lower_bound(records.begin(), records.end(), date, RecordBefore);
    if (found == records.end() || found->FlowDate != date) return -1;
    const int recordIndex = static_cast<int>(found - records.begin());
    int position = recordIndex;
    // Mirrors rowCount: with a filter but no passing rows, the search runs over an empty index and
    // gives -1.
    if (!rows_.empty() || !filter_.IsEmpty()) {
        const auto at = std::find(rows_.begin(), rows_.end(), recordIndex);
        if (at == rows_.end()) return -1;
        position = static_cast<int>(at - rows_.begin());
    }
    return descending_ ? rowCount() - 1 - position : position;
}

QVariant KroHydroDataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const KroFlowRecord& record = RecordAt(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == FlowDateColumn ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const bool display = role == Qt::DisplayRole;
    switch (index.column()) {
    case FlowDateColumn: {
        const QDate date = KroQDateFromDays(record.FlowDate);
        // The edit role hands the delegate a QDate, so dates are edited as dates and not as locale
        // text.
        return display ? QVariant(locale_.toString(date, dateFormat_)) : QVariant(date);
    }
    case FlowRateColumn:
        return display ? QVariant(locale_.toString(record.FlowRate, 'g', QLocale::FloatingPointShortest))
                       : QVariant(record.FlowRate);
    case JulianColumn: return static_cast<int>(record.Julian);
    default: return {};
    }
}

QVariant KroHydroDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Vertical headers number the rows from 1 as shown, not the records.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case FlowDateColumn: return QStringLiteral("FlowDate");
    // The unit is read at each call, so FlowUnitsChanged only has to signal the change.
    case FlowRateColumn: return QStringLiteral("Flowrate in ") + FlowUnitShortName(file_.FlowRateUnits());
    case JulianColumn: return QStringLiteral("Julian Day");
    default: return {};
    }
}

Qt::ItemFlags KroHydroDataTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // The Julian day follows from the date.
    if (file_.TableIsOpen() && index.column() != JulianColumn) flags |= Qt::ItemIsEditable;
    return flags;
}

bool KroHydroDataTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !file_.TableIsOpen()) return false;
    // A copy, because post() changes the file's records and the old date and flow are still needed
    // afterwards.
    const KroFlowRecord record = RecordAt(index.row());
    KroFlowRecord edited = record;
    if (index.column() == FlowRateColumn) {
        if (!ReadFlow(value, locale_, edited.FlowRate)) return false;
    } else if (index.column() == FlowDateColumn) {
        if (!ReadDate(value, dateFormat_, edited.FlowDate)) return false;
        // Keeping the same date passes; moving onto another record's date is refused.
        if (edited.FlowDate != record.FlowDate && file_.FindRecord(edited.FlowDate)) return false; // one record a date
        edited.Julian = static_cast<std::uint16_t>(JulianDay(edited.FlowDate));
    } else {
        return false;
    }
    // An edit that changes nothing reports success and emits no signals.
    if (edited.FlowDate == record.FlowDate && edited.FlowRate == record.FlowRate) return true;

    const auto post = [&] {
        // An unchanged date updates the flow in place; a new date deletes the record and appends
        // one at the new date.
        if (edited.FlowDate == record.FlowDate) {
            file_.PostRecord(record.FlowDate, edited.FlowRate);
        } else {
            file_.DeleteRecord(record.FlowDate);
            file_.AppendRecord(edited.FlowDate, edited.FlowRate);
        }
    };
    // When the edited record no longer passes the filter the row count changes, so the views are
    // reset.
    if (!filter_.Passes(edited)) {
        // The edited record leaves the filtered rows.
        beginResetModel();
        post();
        BuildRows();
        endResetModel();
    } else if (edited.FlowDate == record.FlowDate && activeIndex_ == KroDatasetIndex::KroDatasetIndexPrimary) {
        post();
        emit dataChanged(index, index);
    } else {
        // Passing both dates lets the remembered cells of the moved record follow it to its new
        // date.
        Rearrange(post, record.FlowDate, edited.FlowDate); // the record moves to its place in the order
    }
    return true;
}

bool KroHydroDataTableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
    std::vector<std::int32_t> dates;
    dates.reserve(static_cast<size_t>(count));
    // Dates are collected before any delete, because RecordAt reads the records and the index that
    // each delete changes.
    for (int r = row; r < row + count; ++r) dates.push_back(RecordAt(r).FlowDate);
    beginRemoveRows(parent, row, row + count - 1);
    for (const std::int32_t date : dates) file_.DeleteRecord(date);
    // The index is rebuilt before endRemoveRows so rowCount already matches the smaller count.
    BuildRows();
    endRemoveRows();
    return true;
}

bool KroHydroDataTableModel::AddRecord(std::int32_t date, double flow) {
    if (!file_.TableIsOpen() || file_.FindRecord(date)) return false;
    // With an index the new row's position depends on the filter and order, so the views are reset
    // instead.
    if (!rows_.empty() || !filter_.IsEmpty()) {
        beginResetModel();
        file_.AppendRecord(date, flow);
        BuildRows();
        endResetModel();
        return true;
    }
    // Rows in date order: the new row goes in its place.
    const std::vector<KroFlowRecord>& records = file_.Records();
    // Searching before the append gives the new record's index: adding day 4 to days 1, 3, 5 gives
    // index 2.
    const auto at = std::lower_bound(records.begin(), records.end(), date, RecordBefore);
    int row = static_cast<int>(at - records.begin());
    // rowCount is still the old count here: with 3 rows descending (5, 3, 1), row becomes 3 - 2 =
    // 1, between 5 and 3.
    if (descending_) row = rowCount() - row;
    beginInsertRows({}, row, row);
    file_.AppendRecord(date, flow);
    endInsertRows();
    return true;
}

void KroHydroDataTableModel::sort(int column, Qt::SortOrder order) {
    // Any column other than date or flow sorts by Julian day.
    const KroDatasetIndex index = column == FlowDateColumn ? KroDatasetIndex::KroDatasetIndexPrimary
        : column == FlowRateColumn                         ? KroDatasetIndex::KroDatasetIndexFlowRate
                                                           : KroDatasetIndex::KroDatasetIndexJulian;
    // The order changes inside Rearrange so selections and the current cell stay on their records.
    Rearrange([&] {
        activeIndex_ = index;
        descending_ = order == Qt::DescendingOrder;
    });
    // The file writes its CSV export in the order the grid shows.
    file_.SetActiveIndex(activeIndex_);
}

void KroHydroDataTableModel::SetFilter(const QString& text) {
    // Parsing happens before beginResetModel, so a text that raises leaves the filter and the
    // views untouched.
    KroFlowRecordFilter filter = KroFlowRecordFilter::Parse(text);
    beginResetModel();
    filter_ = std::move(filter);
    // A text that yields an empty filter, such as spaces only, stores no filter text.
    filterText_ = filter_.IsEmpty() ? QString() : text.trimmed();
    BuildRows();
    endResetModel();
}

void KroHydroDataTableModel::Reload() {
    beginResetModel();
    BuildRows();
    endResetModel();
}

void KroHydroDataTableModel::FlowUnitsChanged() {
    // Only the flow column's header changes; the cells keep their values.
    emit headerDataChanged(Qt::Horizontal, FlowRateColumn, FlowRateColumn);
}

void KroHydroDataTableModel::BuildRows() {
    rows_.clear();
    // A closed table leaves the index empty; rowCount gives zero for it anyway.
    if (!file_.TableIsOpen()) return;
    const std::vector<KroFlowRecord>& records = file_.Records();
    if (activeIndex_ == KroDatasetIndex::KroDatasetIndexPrimary && filter_.IsEmpty()) {
        // Frees the index memory when the rows return to plain date order.
        rows_.shrink_to_fit(); // the records are the rows
        return;
    }
    rows_.reserve(records.size());
    // Records are scanned in date order, so a filtered date order needs no sort.
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        if (filter_.Passes(records[static_cast<size_t>(i)])) rows_.push_back(i);
    // Turns a comparator of records into a comparator of record indices.
    const auto byRecord = [&records](auto less) {
        return [&records, less](int a, int b) {
            return less(records[static_cast<size_t>(a)], records[static_cast<size_t>(b)]);
        };
    };
    if (activeIndex_ == KroDatasetIndex::KroDatasetIndexFlowRate)
        std::sort(rows_.begin(), rows_.end(), byRecord(FlowRateFirst));
    else if (activeIndex_ == KroDatasetIndex::KroDatasetIndexJulian)
        std::sort(rows_.begin(), rows_.end(), byRecord(JulianFirst));
}

void KroHydroDataTableModel::Rearrange(const std::function<void()>& change, std::int32_t movedFrom,
                                       std::int32_t movedTo) {
    // Remembered cells (selection, current cell) follow their records by date.
    const QModelIndexList remembered = persistentIndexList();
    // Dates are read before the change, while the old rows still describe the remembered cells.
    std::vector<std::int32_t> rememberedDates;
    rememberedDates.reserve(static_cast<size_t>(remembered.size()));
    for (const QModelIndex& index : remembered) {
        const std::int32_t date = RecordAt(index.row()).FlowDate;
        // The edited record is looked up by its new date after the change.
        rememberedDates.push_back(date == movedFrom ? movedTo : date);
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The change runs before the rebuild, so BuildRows sees the new order or the edited record.
    change();
    BuildRows();
    QModelIndexList moved;
    moved.reserve(remembered.size());
    for (qsizetype i = 0; i < remembered.size(); ++i) {
        const int row = RowOfDate(rememberedDates[static_cast<size_t>(i)]);
        // A date no longer shown gives an invalid index, which drops that remembered cell.
        moved.append(row < 0 ? QModelIndex() : index(row, remembered[i].column()));
    }
    changePersistentIndexList(remembered, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
