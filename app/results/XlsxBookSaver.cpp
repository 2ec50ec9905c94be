// The .xlsx writer of the result book, on libxlsxwriter.
#include "results/XlsxBookSaver.h"

#include <QHash>

#include <xlsxwriter.h>

#include "core/KroErrors.h"
#include "results/KroBook.h"

namespace {

// Screen pixels to the character widths a workbook stores.
double CharacterWidth(int pixels) { return pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0; }

// Wraps a libxlsxwriter error code in the program's business-rule exception, with the target path
// and the library's own error text. Callers that have no library error at hand pass a chosen code
// so that the message still reads sensibly.
[[noreturn]] void ThrowSaveError(const QString& path, lxw_error error) {
    throw EKroBusinessRuleMessage(
        QStringLiteral("Cannot save the workbook %1: %2").arg(path, QString::fromLatin1(lxw_strerror(error))));
}

// Writes the book's sheets into one open workbook. Formats are cached by number-format string, so
// each distinct format is added to the workbook once. The workbook itself belongs to
// SaveBookAsXlsx, which closes it.
class WorkbookWriter {
public:
    WorkbookWriter(lxw_workbook* workbook, const QString& path) : workbook_(workbook), path_(path) {}

    void WriteSheet(const KroSheet& sheet) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook_, sheet.Caption().toUtf8().constData());
        // A null worksheet is always reported with the name-already-used error, whatever the
        // library's reason was.
        if (!worksheet) ThrowSaveError(path_, LXW_ERROR_SHEETNAME_ALREADY_USED);
        // Book columns and rows count from 1 and the library's count from 0, hence the minus one.
        // For example, column 3 at 75 pixels becomes column 2 at (75-5)/7 = 10 characters.
        for (const auto& [column, pixels] : sheet.ColumnWidths())
            worksheet_set_column(worksheet, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1),
                                 CharacterWidth(pixels), nullptr);
        // Rows may differ in length, so each row writes only as many cells as it holds.
        for (int row = 1; row <= sheet.RowCount(); ++row)
            for (int column = 1; column <= sheet.ColumnCount(row); ++column)
                WriteCell(worksheet, sheet, row, column);
    }

private:
    void WriteCell(lxw_worksheet* worksheet, const KroSheet& sheet, int row, int column) {
        const KroCell& cell = sheet.Cell(row, column);
        // Format index 0 means no format; any other index picks that entry of the sheet's format
        // list.
        lxw_format* format = cell.Format == 0 ? nullptr : FormatOf(sheet.Formats()[cell.Format]);
        const auto r = static_cast<lxw_row_t>(row - 1);
        const auto c = static_cast<lxw_col_t>(column - 1);
        lxw_error error = LXW_NO_ERROR;
        switch (cell.CellKind) {
        case KroCell::Kind::Number: error = worksheet_write_number(worksheet, r, c, cell.Number, format); break;
        case KroCell::Kind::Text:
            error = worksheet_write_string(worksheet, r, c, cell.Text.toUtf8().constData(), format);
            break;
        case KroCell::Kind::Empty:
            // An empty cell is written only when it carries a format, so unformatted blanks leave
            // nothing in the file.
            if (format) error = worksheet_write_blank(worksheet, r, c, format);
            break;
        }
        if (error != LXW_NO_ERROR) ThrowSaveError(path_, error);
    }

    lxw_format* FormatOf(const QString& numberFormat) {
        // The reference into the hash inserts a null entry on the first lookup of a string. That
        // entry is filled once, and later calls return the same format.
        lxw_format*& format = formats_[numberFormat];
        if (!format) {
            format = workbook_add_format(workbook_);
            // The spreadsheet's own two-decimal format where the book asks for it.
            if (numberFormat == QLatin1String("0.00"))
                format_set_num_format_index(format, 2);
            else
                format_set_num_format(format, numberFormat.toUtf8().constData());
        }
        return format;
    }

    lxw_workbook* workbook_;
    QString path_;
    QHash<QString, lxw_format*> formats_;
};

} // namespace

// Creates the file, writes the sheets in book order and closes the workbook. If any step throws,
// the workbook is still closed before rethrowing, so the library frees it; the first error is the
// one that propagates.
void SaveBookAsXlsx(const KroBook& book, const QString& path) {
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook) ThrowSaveError(path, LXW_ERROR_CREATING_XLSX_FILE);
    try {
        WorkbookWriter writer(workbook, path);
        for (int i = 0; i < book.SheetCount(); ++i) writer.WriteSheet(book.SheetAt(i));
    } catch (...) {
        workbook_close(workbook);
        throw;
    }
    // The workbook is written to disk on close, so only this result tells whether the save
    // succeeded.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) ThrowSaveError(path, error);
}
