// Cells of a result sheet, written on demand.
#include "results/KroSheetTableModel.h"

#include <QSize>

// Builds the letters from the right as a bijective base-26 number, so there is no zero digit. For
// example, 28 gives (27 % 26) = 1, which is 'B', and leaves rest (27 / 26) = 1, which prepends 'A'
// to make "AB". A column of 0 or below gives an empty string.
QString SheetColumnName(int column) {
    QString letters;
    for (int rest = column; rest > 0; rest = (rest - 1) / 26) letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

KroSheetTableModel::KroSheetTableModel(const KroSheet* sheet, QObject* parent)
    : QAbstractTableModel(parent), sheet_(sheet) {
    Measure();
}

void KroSheetTableModel::SetSheet(const KroSheet* sheet) {
    beginResetModel();
    sheet_ = sheet;
    Measure();
    endResetModel();
}

// Recomputes everything derived from the sheet and restarts the formatted-cell count. SetSheet
// calls it between beginResetModel and endResetModel, so views query again only after the new
// values are in place.
void KroSheetTableModel::Measure() {
    columnCount_ = 0;
    formats_.clear();
    formattedCells_ = 0;
    if (!sheet_) return;
    // Sheet rows count from 1, and rows may differ in length, so the model's width is the longest
    // row.
    for (int row = 1; row <= sheet_->RowCount(); ++row) columnCount_ = std::max(columnCount_, sheet_->ColumnCount(row));
    formats_.reserve(static_cast<size_t>(sheet_->Formats().size()));
    // Builds one format object per code, in the sheet's order, so that data() can index formats_
    // directly by cell.Format.
    for (const QString& code : sheet_->Formats()) formats_.emplace_back(code);
}

int KroSheetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !sheet_ ? 0 : sheet_->RowCount();
}

int KroSheetTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant KroSheetTableModel::data(const QModelIndex& index, int role) const {
    if (!sheet_ || !index.isValid()) return {};
    // Model indices start at 0 and sheet cells at 1, hence the +1 on both.
    const KroCell& cell = sheet_->Cell(index.row() + 1, index.column() + 1);
    switch (role) {
    case Qt::DisplayRole:
        if (cell.CellKind == KroCell::Kind::Text) return cell.Text;
        if (cell.CellKind != KroCell::Kind::Number) return {};
        // The counter is mutable because data() is const. It counts every display request for a
        // number, including repeated requests for the same cell.
        ++formattedCells_;
        // A format added after the sheet was set is read when first met.
        if (cell.Format >= formats_.size())
            return KroNumberFormat(sheet_->NumberFormat(index.row() + 1, index.column() + 1)).Text(cell.Number);
        return formats_[cell.Format].Text(cell.Number);
    case Qt::EditRole:
        if (cell.CellKind == KroCell::Kind::Text) return cell.Text;
        return cell.CellKind == KroCell::Kind::Number ? QVariant(cell.Number) : QVariant();
    case Qt::TextAlignmentRole:
        return cell.CellKind == KroCell::Kind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case NumberFormatRole: return sheet_->Formats()[cell.Format];
    default: return {};
    }
}

QVariant KroSheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers number rows from 1 and give nothing for any other role.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole) return SheetColumnName(section + 1);
    // A width of 0 or less gives no size hint, which leaves the view's default width.
    if (role == Qt::SizeHintRole && sheet_) {
        const int width = sheet_->ColumnWidth(section + 1);
        if (width > 0) return QSize(width, 0);
    }
    return {};
}

Qt::ItemFlags KroSheetTableModel::flags(const QModelIndex& index) const {
    // ItemIsEditable is not set, so views show cells read-only even though EditRole returns
    // values.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
