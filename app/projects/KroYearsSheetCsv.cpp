// Writes and reads the years sheet as comma-separated text.
#include "projects/KroYearsSheetCsv.h"

#include "projects/KroBatchYears.h"

#include <QStringList>

namespace {

// A cell is quoted only when it holds a comma, a quote or a line break, with inner quotes doubled.
// For example, a"b becomes "a""b".
QString Quoted(const QString& cell) {
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')))
        return cell;
    QString doubled = cell;
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

void AppendRow(QString& text, const KroYearsSheet& sheet, int row, int columns) {
    QStringList cells;
    // Always writes exactly `columns` cells, so short rows get their empty cells and any wider
    // data is cut off.
    for (int column = 0; column < columns; ++column) cells << Quoted(sheet.Cell(row, column));
    text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// Splits the text into records of cells; a quoted cell may hold separators
// and line breaks. Lines without any text (blank, or separators only) are
// left out.
QList<QStringList> Records(const QString& text, QChar separator) {
    QList<QStringList> records;
    QStringList cells;
    QString cell;
    bool quoted = false;
    bool lineHasText = false;
    const auto endRecord = [&] {
        if (lineHasText) {
            cells << cell;
            records << cells;
        }
        cells.clear();
        cell.clear();
        lineHasText = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes every character is kept, including separators and line breaks. A doubled
        // quote yields one quote, and a single quote ends the quoting.
        if (quoted) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                cell += text[++i];
            else
                quoted = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            // Opening a quote counts as text, so a line holding only "" still makes a record with
            // one empty cell.
            lineHasText = true;
        } else if (c == separator) {
            cells << cell;
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            // A line of separators or blanks only, such as ",,,", is dropped along with its cells.
            endRecord();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
            if (!c.isSpace()) lineHasText = true;
        }
    }
    // The final call keeps a last line that has no trailing line break.
    endRecord();
    return records;
}

QChar SeparatorOf(const QString& text) {
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    // Checks the first line for a comma, then a semicolon, then a tab, and the first one found
    // wins. A header with both a semicolon and a comma is therefore read as comma-separated.
    for (const QChar candidate : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')})
        if (firstLine.contains(candidate)) return candidate;
    return QLatin1Char(',');
}

} // namespace

QString KroYearsSheetToCsv(const KroYearsSheet& sheet) {
    constexpr int kColumns = 8; // "HDF Name" to "Per2EndYear"
    QString text;
    AppendRow(text, sheet, 0, kColumns);
    // Row 0 is the header. Data resumes at KroYearsSheetFirstDataRow, so the rows between the two
    // are never written.
    for (int row = KroYearsSheetFirstDataRow; row < sheet.RowCount(); ++row) AppendRow(text, sheet, row, kColumns);
    return text;
}

KroYearsSheet KroYearsSheetFromCsv(const QString& text) {
    KroYearsSheet sheet;
    // The text is trimmed before the separator is chosen, so leading blank lines do not leave the
    // first line empty.
    const QList<QStringList> records = Records(text, SeparatorOf(text.trimmed()));
    for (int i = 0; i < records.size(); ++i) {
        // This reverses the writer's row mapping. The first record goes to row 0 and the i-th
        // record to KroYearsSheetFirstDataRow + i - 1. Only as many cells as each record holds are
        // set.
        const int row = i == 0 ? 0 : KroYearsSheetFirstDataRow + i - 1;
        for (int column = 0; column < records[i].size(); ++column) sheet.SetCell(row, column, records[i][column]);
    }
    return sheet;
}
