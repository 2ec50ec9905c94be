// Cells, sheets and the book of result tables.
#include "results/KroBook.h"

#include "results/KroPlainDecimal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// Trimmed ASCII text the spreadsheet would take as a number: decimal notation only.
bool DecimalNumber(const char* begin, const char* end, double& value) {
    if (begin == end) return false;
    // A leading plus is skipped, so "+12" reads as 12.
    if (*begin == '+') ++begin;
    KroPlainDecimal decimal;
    // When KroScanPlainDecimal accepts the text, its value comes from KroExactValue and the
    // general parser below is not used.
    if (KroScanPlainDecimal(begin, end, decimal)) { // report numbers, most of a book
        value = KroExactValue(decimal);
        return true;
    }
    // The general parser also takes exponent forms such as "1e3". Requiring a digit, minus or dot
    // first means that words such as "inf" or "nan" stay texts.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-' || *begin == '.'))
        return false;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole text must be consumed and the value must be finite: "12abc" stays a text, and
    // "1e999" fails with an out-of-range error.
    return error == std::errc() && stop == end && std::isfinite(value);
}

bool ReadsAsNumber(QStringView text, double& value) {
    const QStringView trimmed = text.trimmed();
    char buffer[64];
    // Texts of 64 or more characters are never numbers; this also keeps the copy below inside the
    // buffer.
    if (trimmed.isEmpty() || trimmed.size() >= qsizetype(sizeof buffer)) return false;
    // Words (the EFC type names of every daily row) are told by their first letter.
    const char16_t first = trimmed.front().unicode();
    if (!((first >= u'0' && first <= u'9') || first == u'+' || first == u'-' || first == u'.')) return false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        // Any character beyond ASCII makes the text stay a text.
        if (c > 0x7f) return false;
        buffer[i] = static_cast<char>(c);
    }
    return DecimalNumber(buffer, buffer + trimmed.size(), value);
}

// The missing-value marker leaves the cell empty; a text that reads as a
// number becomes a number. Returns false when the text stays a text.
bool StoredAsNumberOrEmpty(KroSheet& sheet, int row, int column, QStringView text) {
    // Only these two exact texts are matched, and the cell is not written, so any earlier content
    // of it stays. A trimmed text reading as 999999.0 also ends unwritten, through SetNumber.
    if (text == QLatin1String("999999") || text == QLatin1String("999999.000")) return true;
    double value = 0;
    if (!ReadsAsNumber(text, value)) return false;
    sheet.SetNumber(row, column, value);
    return true;
}

} // namespace

KroTypedText KroTypedTextOf(std::string_view text, double& value) {
    if (text == "999999" || text == "999999.000") return KroTypedText::Empty;
    // Unlike ReadsAsNumber, the text is not trimmed; a byte with its high bit set, or a length of
    // 64 or more, keeps it a text.
    if (text.size() >= 64 || std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
        return KroTypedText::Text;
    if (!DecimalNumber(text.data(), text.data() + text.size(), value)) return KroTypedText::Text;
    // Any text whose value equals the marker, such as "999999.0" or "9.99999e5", counts as empty.
    return value == 999999.0 ? KroTypedText::Empty : KroTypedText::Number;
}

void KroSheet::Reserve(int rows, int cellsPerRow) {
    // Negative counts are clamped to zero.
    rows_.reserve(static_cast<size_t>(std::max(rows, 0)));
    cells_.reserve(static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(cellsPerRow, 0)));
}

KroSheet::StoredCell& KroSheet::CellToWrite(int row, int column) {
    // Rows have no upper limit; the row table grows to hold any row, and the rows skipped get
    // empty entries.
    if (row < 1 || column < 1 || column > MaxColumns) throw std::out_of_range("a cell outside the sheet");
    const auto rowIndex = static_cast<size_t>(row - 1);
    if (rows_.size() <= rowIndex) rows_.resize(rowIndex + 1);
    RowCells& cells = rows_[rowIndex];
    // A sheet is mostly filled row by row, left to right: a cell after the
    // last one of the row stored last is appended.
    if (cells.Count == 0 || (cells.First + cells.Count == cells_.size() && cells_.back().Column() < column)) {
        if (cells.Count == 0) cells.First = cells_.size();
        StoredCell& appended = cells_.emplace_back();
        appended.SetColumn(column);
        ++cells.Count;
        cells.Columns = std::max(cells.Columns, column);
        return appended;
    }
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(cells.First);
    const auto end = first + cells.Count;
    // A column beyond the row's last cell skips the binary search; otherwise lower_bound finds the
    // first cell at or after the column.
    const auto place = cells.Count > 0 && (end - 1)->Column() < column
        ? end
        : std::lower_bound(first, end, column, [](const StoredCell& cell, int c) { return cell.Column() < c; });
    // An existing cell is returned as it is, so a later SetNumber without a format keeps the
    // format set earlier.
    if (place != end && place->Column() == column) return *place;

    // A new cell: the row grows where it is when it is the last one stored,
    // otherwise it moves to the end first.
    const auto offset = static_cast<size_t>(place - first);
    if (cells.Count == 0) {
        cells.First = cells_.size();
    } else if (cells.First + cells.Count != cells_.size()) {
        const size_t moved = cells_.size();
        cells_.resize(moved + cells.Count);
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(cells.First), cells.Count,
                    cells_.begin() + static_cast<std::ptrdiff_t>(moved));
        cells.First = moved;
    }
    StoredCell cell;
    cell.SetColumn(column);
    // The insert, like the append above, may reallocate cells_, so a reference returned by
    // CellToWrite is valid only until the next call.
    const auto at = cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(cells.First + offset), cell);
    ++cells.Count;
    cells.Columns = std::max(cells.Columns, column);
    return *at;
}

const KroSheet::StoredCell* KroSheet::Stored(int row, int column) const {
    if (row < 1 || column < 1 || static_cast<size_t>(row) > rows_.size()) return nullptr;
    const RowCells& cells = rows_[static_cast<size_t>(row - 1)];
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(cells.First);
    const auto end = first + cells.Count;
    const auto place =
        std::lower_bound(first, end, column, [](const StoredCell& cell, int c) { return cell.Column() < c; });
    // Unwritten cells, and rows beyond the table, give null.
    return place != end && place->Column() == column ? &*place : nullptr;
}

std::uint32_t KroSheet::TextIndex(const QString& text) {
    // Index 0 is kept for the empty text, which texts_ holds from construction.
    if (text.isEmpty()) return 0;
    // The slot is chosen from the address of the characters: bits from the fifth upward, modulo
    // 16. A QString sharing the same character data lands in the same slot.
    SeenText& seen = seen_[(reinterpret_cast<quintptr>(text.constData()) >> 4) % SeenTextSlots];
    // A hit requires the same address, the same size and equal content. Equal texts in different
    // buffers, or texts pushed out of their slot, get separate new entries.
    if (seen.Characters == text.constData() && seen.Size == text.size() && texts_[seen.Index] == text)
        return seen.Index;
    texts_.push_back(text);
    // The slot records the stored copy's characters, which the argument shares, so passing the
    // same QString again finds it.
    seen = {texts_.back().constData(), text.size(), static_cast<std::uint32_t>(texts_.size() - 1)};
    return seen.Index;
}

void KroSheet::PutText(int row, int column, const QString& text, KroCell::Kind kind) {
    StoredCell& cell = CellToWrite(row, column);
    cell.SetKind(kind);
    cell.Text = TextIndex(text);
}

void KroSheet::SetText(int row, int column, QStringView text) {
    if (StoredAsNumberOrEmpty(*this, row, column, text)) return;
    // The view is converted to a new QString, so this overload gets a new texts_ entry on each
    // call.
    PutText(row, column, text.toString(), KroCell::Kind::Text);
}

void KroSheet::SetListedValue(int row, int column, const QString& text) {
    double value = 0;
    // No marker check is made here, so "999999" is stored as the number 999999.
    if (ReadsAsNumber(text, value)) {
        StoredCell& cell = CellToWrite(row, column);
        cell.SetKind(KroCell::Kind::Number);
        cell.Number = value;
        cell.Text = 0;
        return;
    }
    // An empty text is written as an Empty cell, so it still counts in ColumnCount and appears in
    // ForEachCell.
    PutText(row, column, text, text.isEmpty() ? KroCell::Kind::Empty : KroCell::Kind::Text);
}

void KroSheet::SetText(int row, int column, const QString& text) {
    if (StoredAsNumberOrEmpty(*this, row, column, text)) return;
    PutText(row, column, text, KroCell::Kind::Text);
}

void KroSheet::SetNumber(int row, int column, double value) {
    // The marker writes nothing and leaves any earlier content of the cell.
    if (value == 999999.0) return;
    StoredCell& cell = CellToWrite(row, column);
    cell.SetKind(KroCell::Kind::Number);
    cell.Number = value;
    cell.Text = 0;
}

void KroSheet::SetNumber(int row, int column, double value, std::uint16_t format) {
    if (value == 999999.0) return;
    StoredCell& cell = CellToWrite(row, column);
    cell.SetKind(KroCell::Kind::Number);
    cell.Number = value;
    cell.Format = format;
    cell.Text = 0;
}

std::uint16_t KroSheet::NumberFormatIndex(const QString& format) {
    // Formats are found by linear search. Index 0 is the empty general format; the index is
    // narrowed to 16 bits.
    qsizetype index = formats_.indexOf(format);
    if (index < 0) {
        formats_.append(format);
        index = formats_.size() - 1;
    }
    return static_cast<std::uint16_t>(index);
}

void KroSheet::SetNumberFormat(int row, int column, const QString& format) {
    const std::uint16_t index = NumberFormatIndex(format);
    // An unwritten cell is created with kind Empty, holding only the format.
    CellToWrite(row, column).Format = index;
}

KroCell KroSheet::Cell(int row, int column) const {
    KroCell cell;
    if (const StoredCell* stored = Stored(row, column)) {
        cell.CellKind = stored->CellKind();
        cell.Format = stored->Format;
        cell.Number = stored->Number;
        // An unwritten cell gives a default KroCell: Empty kind, format 0, number 0 and the empty
        // text.
        cell.Text = texts_[stored->Text];
    }
    return cell;
}

KroCell::Kind KroSheet::CellKind(int row, int column) const {
    const StoredCell* stored = Stored(row, column);
    return stored ? stored->CellKind() : KroCell::Kind::Empty;
}

QString KroSheet::NumberFormat(int row, int column) const {
    const StoredCell* stored = Stored(row, column);
    // An unwritten cell reports formats_[0], the general format.
    return formats_[stored ? stored->Format : 0];
}

int KroSheet::ColumnCount(int row) const {
    if (row < 1 || static_cast<size_t>(row) > rows_.size()) return 0;
    // This is the highest column written in the row, not the number of cells; a row with only
    // column 10 gives 10.
    return rows_[static_cast<size_t>(row - 1)].Columns;
}

int KroSheet::ColumnWidth(int column) const {
    const auto found = widths_.find(column);
    return found == widths_.end() ? 0 : found->second;
}

// Sheets are kept in a deque, so adding a sheet at the end leaves references to earlier sheets
// valid.
KroSheet& KroBook::AddSheet(const QString& caption) { return sheets_.emplace_back(caption); }

void KroBook::DeleteSheet(const QString& caption) {
    // Every sheet with this caption is removed, not just the first.
    std::erase_if(sheets_, [&](const KroSheet& sheet) { return sheet.Caption() == caption; });
}

KroSheet* KroBook::Sheet(const QString& caption) {
    // With duplicate captions, the first sheet added wins.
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
