// The result book: named sheets of cells holding a text or a number with an
// optional number format, and column widths. The table window shows it and
// the .xlsx saver writes it out.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

struct KroCell {
    enum class Kind : std::uint8_t { Empty, Text, Number };
    Kind CellKind = Kind::Empty;
    std::uint16_t Format = 0; // index into the sheet's formats; 0 is general
    double Number = 0;
    QString Text;
};

class KroSheet {
public:
    explicit KroSheet(const QString& caption) : caption_(caption) {}

    const QString& Caption() const { return caption_; }

    // Rows and columns count from 1, as in a spreadsheet. A text that reads
    // as a number becomes a number, as the spreadsheet would take it typed in;
    // the texts "999999" and "999999.000" leave the cell empty.
    void SetText(int row, int column, QStringView text);
    void SetText(int row, int column, const QString& text); // shares the text
    void SetText(int row, int column, QLatin1String text) { SetText(row, column, QString(text)); }
    // A value of a listing (settings, parameters) as it was given: a text that
    // reads as a number becomes a number, 999999 included.
    void SetListedValue(int row, int column, const QString& text);
    // The missing-value marker 999999 leaves the cell empty.
    void SetNumber(int row, int column, double value);
    // A number with the format of index (from NumberFormatIndex).
    void SetNumber(int row, int column, double value, std::uint16_t format);
    void SetNumberFormat(int row, int column, const QString& format);
    // The index of a format among the sheet's formats, added when new.
    std::uint16_t NumberFormatIndex(const QString& format);
    // Room for rows with cells in columns 1 to columns, so that a long sheet
    // is filled without growing its rows cell by cell.
    void Reserve(int rows, int columns);

    const KroCell& Cell(int row, int column) const;
    QString NumberFormat(int row, int column) const;
    const QStringList& Formats() const { return formats_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount(int row) const;

    // Widths in pixels of the screen (0: the default width).
    void SetColumnWidth(int column, int pixels) { widths_[column] = pixels; }
    int ColumnWidth(int column) const;
    const std::map<int, int>& ColumnWidths() const { return widths_; }

private:
    KroCell& CellToWrite(int row, int column);

    QString caption_;
    std::vector<std::vector<KroCell>> rows_;
    QStringList formats_{QString()};
    std::map<int, int> widths_;
    size_t reservedColumns_ = 0;
};

class KroBook {
public:
    void Clear() { sheets_.clear(); }
    KroSheet& AddSheet(const QString& caption);
    void DeleteSheet(const QString& caption);
    KroSheet* Sheet(const QString& caption);
    const KroSheet* Sheet(const QString& caption) const;
    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    const KroSheet& SheetAt(int index) const { return sheets_[static_cast<size_t>(index)]; }
    QStringList Captions() const;

private:
    std::deque<KroSheet> sheets_;
};

// Column number (1 = A) of a column name such as "AA".
constexpr int ColumnNumber(const char* name) {
    int number = 0;
    for (; *name; ++name) number = number * 26 + (*name - 'A' + 1);
    return number;
}
