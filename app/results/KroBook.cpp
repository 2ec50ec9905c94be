// Cells, sheets and the book of result tables.
#include "results/KroBook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

const KroCell EmptyCell;

// A text the spreadsheet would take as a number: decimal notation only.
bool ReadsAsNumber(QStringView text, double& value) {
    const QStringView trimmed = text.trimmed();
    char buffer[64];
    if (trimmed.isEmpty() || trimmed.size() >= qsizetype(sizeof buffer)) return false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c > 0x7f) return false;
        buffer[i] = static_cast<char>(c);
    }
    const char* begin = buffer;
    const char* end = buffer + trimmed.size();
    if (*begin == '+') ++begin;
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-' || *begin == '.'))
        return false;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// The missing-value marker leaves the cell empty; a text that reads as a
// number becomes a number. Returns false when the text stays a text.
bool StoredAsNumberOrEmpty(KroSheet& sheet, int row, int column, QStringView text) {
    if (text == QLatin1String("999999") || text == QLatin1String("999999.000")) return true;
    double value = 0;
    if (!ReadsAsNumber(text, value)) return false;
    sheet.SetNumber(row, column, value);
    return true;
}

} // namespace

void KroSheet::Reserve(int rows, int columns) {
    const auto rowCount = static_cast<size_t>(std::max(rows, 0));
    rows_.reserve(rowCount);
    reservedColumns_ = static_cast<size_t>(std::max(columns, 0));
}

KroCell& KroSheet::CellToWrite(int row, int column) {
    const auto rowIndex = static_cast<size_t>(row - 1);
    const auto columnIndex = static_cast<size_t>(column - 1);
    if (rows_.size() <= rowIndex) rows_.resize(rowIndex + 1);
    std::vector<KroCell>& cells = rows_[rowIndex];
    if (cells.size() <= columnIndex) {
        if (cells.capacity() < reservedColumns_) cells.reserve(reservedColumns_);
        cells.resize(columnIndex + 1);
    }
    return cells[columnIndex];
}

void KroSheet::SetText(int row, int column, QStringView text) {
    if (StoredAsNumberOrEmpty(*this, row, column, text)) return;
    KroCell& cell = CellToWrite(row, column);
    cell.CellKind = KroCell::Kind::Text;
    cell.Text = text.toString();
}

void KroSheet::SetListedValue(int row, int column, const QString& text) {
    KroCell& cell = CellToWrite(row, column);
    double value = 0;
    if (ReadsAsNumber(text, value)) {
        cell.CellKind = KroCell::Kind::Number;
        cell.Number = value;
        cell.Text.clear();
        return;
    }
    cell.CellKind = text.isEmpty() ? KroCell::Kind::Empty : KroCell::Kind::Text;
    cell.Text = text;
}

void KroSheet::SetText(int row, int column, const QString& text) {
    if (StoredAsNumberOrEmpty(*this, row, column, text)) return;
    KroCell& cell = CellToWrite(row, column);
    cell.CellKind = KroCell::Kind::Text;
    cell.Text = text;
}

void KroSheet::SetNumber(int row, int column, double value) {
    if (value == 999999.0) return;
    KroCell& cell = CellToWrite(row, column);
    cell.CellKind = KroCell::Kind::Number;
    cell.Number = value;
    cell.Text.clear();
}

void KroSheet::SetNumber(int row, int column, double value, std::uint16_t format) {
    if (value == 999999.0) return;
    KroCell& cell = CellToWrite(row, column);
    cell.CellKind = KroCell::Kind::Number;
    cell.Number = value;
    cell.Format = format;
    cell.Text.clear();
}

std::uint16_t KroSheet::NumberFormatIndex(const QString& format) {
    qsizetype index = formats_.indexOf(format);
    if (index < 0) {
        formats_.append(format);
        index = formats_.size() - 1;
    }
    return static_cast<std::uint16_t>(index);
}

void KroSheet::SetNumberFormat(int row, int column, const QString& format) {
    CellToWrite(row, column).Format = NumberFormatIndex(format);
}

const KroCell& KroSheet::Cell(int row, int column) const {
    if (row < 1 || column < 1 || static_cast<size_t>(row) > rows_.size()) return EmptyCell;
    const std::vector<KroCell>& cells = rows_[static_cast<size_t>(row - 1)];
    return static_cast<size_t>(column) > cells.size() ? EmptyCell : cells[static_cast<size_t>(column - 1)];
}

QString KroSheet::NumberFormat(int row, int column) const { return formats_[Cell(row, column).Format]; }

int KroSheet::ColumnCount(int row) const {
    if (row < 1 || static_cast<size_t>(row) > rows_.size()) return 0;
    return static_cast<int>(rows_[static_cast<size_t>(row - 1)].size());
}

int KroSheet::ColumnWidth(int column) const {
    const auto found = widths_.find(column);
    return found == widths_.end() ? 0 : found->second;
}

KroSheet& KroBook::AddSheet(const QString& caption) { return sheets_.emplace_back(caption); }

void KroBook::DeleteSheet(const QString& caption) {
    std::erase_if(sheets_, [&](const KroSheet& sheet) { return sheet.Caption() == caption; });
}

KroSheet* KroBook::Sheet(const QString& caption) {
    for (KroSheet& sheet : sheets_)
        if (sheet.Caption() == caption) return &sheet;
    return nullptr;
}

const KroSheet* KroBook::Sheet(const QString& caption) const { return const_cast<KroBook*>(this)->Sheet(caption); }

QStringList KroBook::Captions() const {
    QStringList captions;
    for (const KroSheet& sheet : sheets_) captions.append(sheet.Caption());
    return captions;
}
