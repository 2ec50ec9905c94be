// The result book: named sheets of cells holding a text or a number with an
// optional number format, and column widths. The table window shows it and
// the .xlsx saver writes it out. A sheet keeps the written cells of all its
// rows in one array of small cells, its texts apart, so that a sheet of a
// row per day is filled without an allocation per row or per cell.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "core/KroLargeAllocator.h"

// What a cell makes of a text typed in (SetText): nothing (the missing-value
// marker 999999), a number (stored in value) or the text itself. The text is
// Latin-1 without blanks around it.
enum class KroTypedText { Empty, Number, Text };
KroTypedText KroTypedTextOf(std::string_view text, double& value);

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

    static constexpr int MaxColumns = 16384; // a spreadsheet's last column, XFD

    const QString& Caption() const { return caption_; }

    // Rows and columns count from 1, as in a spreadsheet, columns up to
    // MaxColumns (raising std::out_of_range beyond). A text that reads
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
    // Room for rows of cellsPerRow cells, so that a long sheet is filled
    // without growing its storage.
    void Reserve(int rows, int cellsPerRow);

    // A copy of the cell (texts are shared, not copied).
    KroCell Cell(int row, int column) const;
    KroCell::Kind CellKind(int row, int column) const;
    QString NumberFormat(int row, int column) const;
    const QStringList& Formats() const { return formats_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The columns of a row up to its last cell written (0 for an empty row).
    int ColumnCount(int row) const;

    // A written cell as its row keeps it, for passes over a whole sheet.
    struct CellView {
        int Column;
        KroCell::Kind CellKind;
        std::uint16_t Format;
        double Number;
        const QString& Text;
    };
    // Calls visit(const CellView&) for each written cell of row, by column.
    template <typename Visit>
    void ForEachCell(int row, Visit&& visit) const {
        if (row < 1 || static_cast<size_t>(row) > rows_.size()) return;
        const RowCells& cells = rows_[static_cast<size_t>(row - 1)];
        for (size_t i = cells.First; i < cells.First + cells.Count; ++i) {
            const StoredCell& cell = cells_[i];
            visit(CellView{cell.Column(), cell.CellKind(), cell.Format, cell.Number, texts_[cell.Text]});
        }
    }

    // Widths in pixels of the screen (0: the default width).
    void SetColumnWidth(int column, int pixels) { widths_[column] = pixels; }
    int ColumnWidth(int column) const;
    const std::map<int, int>& ColumnWidths() const { return widths_; }

private:
    // A written cell of a row; a row keeps its cells together, by column.
    // Sixteen bytes: the column and the kind share two.
    struct StoredCell {
        double Number = 0;
        std::uint32_t Text = 0; // index into texts_; 0 is the empty text
        std::uint16_t Format = 0;
        std::uint16_t ColumnAndKind = 0; // the column less one in the low 14 bits, the kind above

        int Column() const { return (ColumnAndKind & ColumnBits) + 1; }
        KroCell::Kind CellKind() const { return static_cast<KroCell::Kind>(ColumnAndKind >> 14); }
        void SetColumn(int column) {
            ColumnAndKind = static_cast<std::uint16_t>((ColumnAndKind & ~ColumnBits) | (column - 1));
        }
        void SetKind(KroCell::Kind kind) {
            ColumnAndKind = static_cast<std::uint16_t>((ColumnAndKind & ColumnBits) | (static_cast<int>(kind) << 14));
        }
        static constexpr int ColumnBits = 0x3FFF;
    };
    struct RowCells {
        size_t First = 0; // in cells_
        std::uint32_t Count = 0;
        int Columns = 0; // the last column written
    };
    // A text seen lately, found again by where its characters are.
    struct SeenText {
        const QChar* Characters = nullptr;
        qsizetype Size = 0;
        std::uint32_t Index = 0;
    };
    static constexpr size_t SeenTextSlots = 16;

    StoredCell& CellToWrite(int row, int column);
    const StoredCell* Stored(int row, int column) const;
    std::uint32_t TextIndex(const QString& text);
    void PutText(int row, int column, const QString& text, KroCell::Kind kind);

    QString caption_;
    std::vector<RowCells> rows_;
    std::vector<StoredCell, KroLargeAllocator<StoredCell>> cells_; // the rows' cells, mostly in row order
    std::vector<QString> texts_{QString()};
    SeenText seen_[SeenTextSlots];
    QStringList formats_{QString()};
    std::map<int, int> widths_;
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
