// The result book's entry, its settings sheet and the sheets of the
// row-by-row report files (messages, daily EFCs, regressions, annual values,
// box-and-whisker rows, flow duration).
#include "results/KroWriteSpreadsheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cmath>

#include "core/KroDayCalendar.h"
#include "core/KroErrors.h"
#include "results/KroDateCellText.h"
#include "results/KroReportReading.h"
#include "results/KroResultSheets.h"
#include "results/KroXlsxBookSaver.h"

namespace {

constexpr int ColumnA = 1;
// Widths are in pixels; column A of the settings sheet gets twice this width.
constexpr int WideColumnPixels = 150;
constexpr int DateColumnPixels = 80; // "12/31/2000" without the spreadsheet's "####"

// Sheets are added in this order after "settings"; deleting other kinds afterwards keeps the
// remaining sheets in this relative order.
const char* const SheetOrder[] = {"ann", "sco", "lsq", "rva", "baw", "pct", "daily efcs", "fdc", "msg"};

// The sheets of a row per day or per flow duration point, left out of a lean book.
bool IsLongDailySheet(const char* caption) {
    // The captions are compared as Latin-1 text.
    return QLatin1String(caption) == QLatin1String("daily efcs") || QLatin1String(caption) == QLatin1String("fdc");
}

// OnePeriod is the negation of TwoPeriod; the other flags are copied as they are.
KroSheetWriterContext WriterContext(const KroResultsLoadContext& load) {
    KroSheetWriterContext context;
    context.Parametric = load.Parametric;
    context.OnePeriod = !load.TwoPeriod;
    context.TwoSeasons = load.TwoSeasons;
    context.IsTwoFileProject = load.IsTwoFileProject;
    context.ShiftedPostBeginYear = load.ShiftedPostBeginYear;
    return context;
}

// These rules mirror the write conditions in WriteResultBook, so a sheet that was written is never
// deleted. pct is for non-parametric runs only, baw and rva for two periods only, and lsq for one
// period only.
void DeleteSheetsOfOtherKinds(const KroSheetWriterContext& context, KroBook& book) {
    if (context.Parametric) book.DeleteSheet(QStringLiteral("pct"));
    if (context.OnePeriod) {
        book.DeleteSheet(QStringLiteral("baw"));
        book.DeleteSheet(QStringLiteral("rva"));
    } else {
        book.DeleteSheet(QStringLiteral("lsq"));
    }
}

// The user's short date form, with the century kept: records span centuries.
QString ShortDateFormat() {
    // For example, "M/d/yy" becomes "M/d/yyyy", while a format that already has "yyyy" is kept.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

// The day (counted from 30 December 1899, as spreadsheets count them) of a
// water-year day; KroNullDate for 29 February of a year without it and for
// years the calendar lacks.
KroDateTime DayOfWaterDay(int year, int waterDay, int kroDaysDiff) {
    // The day is shifted by the difference, then whole 366-day years are rolled off. For example,
    // year 2000, water day 300 and difference 100 give day 400, which becomes day 34 of 2001.
    int day = waterDay + kroDaysDiff;
    while (day > 366) {
        day -= 366;
        ++year;
    }
    while (day <= 0) {
        day += 366;
        --year;
    }
    return DateOfJulianDay(year, day);
}

const QString& EfcClassName(int code) {
    static const QString names[] = {QStringLiteral("extreme low flow"), QStringLiteral("low flow"),
                                    QStringLiteral("high flow pulse"),  QStringLiteral("small flood"),
                                    QStringLiteral("large flood"),      QStringLiteral("missing")};
    // Codes 0 to 4 name the EFC classes; any other code, negatives included, gives "missing".
    return names[code >= 0 && code <= 4 ? code : 5];
}

// Two-file projects show post-impact years in their own calendar.
bool IsShiftedYear(const QString& label, const KroSheetWriterContext& context) {
    // Only four-character labels that parse as integers count as years, so labels such as "Mean"
    // never shift.
    if (!context.IsTwoFileProject || label.size() != 4) return false;
    bool isYear = false;
    const int year = label.toInt(&isYear);
    return isYear && year >= context.ShiftedPostBeginYear;
}

void WriteAnnualRow(const TsANNYear& row, const QString& label, bool twoSeasons, int sheetRow, KroSheet& sheet) {
    sheet.SetText(sheetRow, ColumnA, label);
    // Values start in column B, and how many are written depends on the season count.
    const int count = twoSeasons ? TsANNYear::TwoSeasonCount : TsANNYear::OneSeasonCount;
    for (int i = 0; i < count; ++i) sheet.SetNumber(sheetRow, 2 + i, row.Number(i));
}

void WriteHeadings(const QStringList& headings, int row, KroSheet& sheet) {
    for (int i = 0; i < headings.size(); ++i) sheet.SetText(row, 1 + i, headings[i]);
}

QStringList SplitAtSeparator(const QString& text, const QString& separator) {
    QStringList parts;
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) parts.append(part.trimmed());
    return parts;
}

// Each pass searches from the start and deletes the two blanks after "(", at most occurrences
// times; "(  1961" becomes "(1961".
QString RemoveBlanksAfterParenthesis(QString text, int occurrences) {
    for (int i = 0; i < occurrences; ++i) {
        const qsizetype found = text.indexOf(QStringLiteral("(  "));
        if (found < 0) break;
        text.remove(found + 1, 2);
    }
    return text;
}

void WriteFlowDurationCaptions(const TsFDC& fdc, KroSheet& sheet) {
    // The first line is split at double blanks and the second at triple blanks; parts that are
    // empty after trimming are dropped.
    const QStringList first = SplitAtSeparator(RemoveBlanksAfterParenthesis(fdc.CaptionLine1, 2), QStringLiteral("  "));
    const QStringList second = SplitAtSeparator(fdc.CaptionLine2, QStringLiteral("   "));
    constexpr int Row = 9;
    constexpr int PostColumn = ColumnNumber("AA");
    // With one part, A gets the caption plus the second line's first part if there is one. With
    // two or more, A and AA get the first two parts, each joined with the second line's matching
    // part only if that line has at least two. With no parts, nothing is written.
    if (first.size() == 1) {
        sheet.SetText(Row, ColumnA, second.isEmpty() ? first[0] : first[0] + u' ' + second[0]);
    } else if (first.size() >= 2) {
        if (fdc.CaptionLine2.isEmpty() || second.size() < 2) {
            sheet.SetText(Row, ColumnA, first[0]);
            sheet.SetText(Row, PostColumn, first[1]);
        } else {
            sheet.SetText(Row, ColumnA, first[0] + u' ' + second[0]);
            sheet.SetText(Row, PostColumn, first[1] + u' ' + second[1]);
        }
    }
}

// Field k of a data line in column k + 1: the post-impact pairs start at
// column AA whether or not the monthly columns before them are blank.
void WriteFlowDurationRows(const TsFDC& fdc, KroSheet& sheet) {
    // Room for every field; only the rows' written cells are touched.
    sheet.Reserve(static_cast<int>(fdc.LineCount) + 1, 2 * FdcSeriesCount);
    // Index into FieldTexts, advanced once per text field, so the text fields must come in
    // FieldTexts order; at() throws if there are too few texts, and WriteFlowDurationSheet catches
    // it.
    qsizetype text = 0;
    for (const TsFDCField& field : fdc.Fields) {
        // Lines count from 0 and rows from 1.
        const int row = static_cast<int>(field.Line) + 1;
        const int column = static_cast<int>(field.Column);
        // A NaN number marks a field that holds text.
        if (std::isnan(field.Number))
            sheet.SetText(row, column, fdc.FieldTexts.at(text++));
        else
            sheet.SetNumber(row, column, field.Number);
    }
}

} // namespace

// Reads exactly count values from numbers; the caller must supply at least that many.
void WriteNumbers(KroSheet& sheet, int row, int firstColumn, const double* numbers, int count) {
    for (int i = 0; i < count; ++i) sheet.SetNumber(row, firstColumn + i, numbers[i]);
}

namespace {

// What the engine of the run said of itself, from the analysis or its settings file.
QString EngineVersionOf(const TKroAnalysisResults& results) {
    // The load context comes first, then the first non-empty "KrocalcVersion" setting, and
    // otherwise "unknown".
    if (!results.Context().EngineVersion.isEmpty()) return results.Context().EngineVersion;
    for (const auto& [name, value] : results.RunSettings())
        if (name == QLatin1String("KrocalcVersion") && !value.isEmpty()) return value;
    return QStringLiteral("unknown");
}

// The seed of the run's significance trials, from the engine's parameters ("graph.par").
QString RunSeedOf(const TKroAnalysisResults& results) {
    // An entry with an empty value is a section heading and sets whether the names after it belong
    // to an "Engine parameters" section; RandomSeed counts only inside such a section.
    bool inParameters = false;
    for (const auto& [name, value] : results.RunSettings()) {
        if (value.isEmpty()) inParameters = name.startsWith(QLatin1String("Engine parameters"));
        if (inParameters && name == QLatin1String("RandomSeed")) return value;
    }
    return QStringLiteral("unknown");
}

} // namespace

void WriteSettingsSheet(const TKroAnalysisResults& results, KroSheet& sheet) {
    const KroResultsLoadContext& context = results.Context();
    sheet.SetText(1, ColumnA,
                  context.AnalysisName.isEmpty()
                      ? QStringLiteral("How these results were made")
                      : QStringLiteral("How the results of %1 were made").arg(context.AnalysisName));
    // Rows start at 3, leaving row 2 empty under the title.
    int row = 3;
    // Values as the engine was given them: 999999 is a value here, not a missing one.
    const auto writeRow = [&](const QString& name, const QString& value) {
        sheet.SetText(row, ColumnA, name);
        sheet.SetListedValue(row, 2, value);
        ++row;
    };
    writeRow(QStringLiteral("Program"), QStringLiteral("Kro7 ") + QStringLiteral(KRO_VERSION));
    writeRow(QStringLiteral("Engine"), EngineVersionOf(results));
    writeRow(QStringLiteral("Engine run"),
             context.LastRun.isValid() ? context.LastRun.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       : QStringLiteral("unknown"));
    writeRow(QStringLiteral("Results read"), results.LoadedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!context.ProjectName.isEmpty()) writeRow(QStringLiteral("Project"), context.ProjectName);
    writeRow(QStringLiteral("Analysis folder"), QDir::toNativeSeparators(results.AnalysisFolder()));
    writeRow(QStringLiteral("Analysis type"),
             context.TwoPeriod ? QStringLiteral("Two Period Analysis with Impact Year")
                               : QStringLiteral("Single Period Analysis"));
    writeRow(
        QStringLiteral("Statistics type"),
        context.Parametric ? QStringLiteral("Parametric Statistics") : QStringLiteral("Non-Parametric Statistics"));
    // The seed is listed only for non-parametric runs.
    if (!context.Parametric) writeRow(QStringLiteral("Random seed"), RunSeedOf(results));
    if (context.IsTwoFileProject) {
        writeRow(QStringLiteral("Pre-impact data file"), context.PreFileName);
        writeRow(QStringLiteral("Post-impact data file"), context.PostFileName);
    }
    for (const auto& [name, value] : results.RunSettings()) {
        if (value.isEmpty() && row > 3) ++row; // a section heading gets a blank row above it
        writeRow(name, value);
    }
}

// One message per row, starting at row 1.
void WriteMessagesSheet(const QStringList& messages, KroSheet& sheet) {
    for (int i = 0; i < messages.size(); ++i) sheet.SetText(i + 1, ColumnA, messages[i]);
}

void WriteDailyEfcSheet(const TsEFC& efc, const KroSheetWriterContext& context, KroSheet& sheet) {
    // Headings go on row 1; days start on row 3, leaving row 2 empty.
    static const char* const headings[] = {"Date", "Flow", "EFC", "Desc", "Interpolation?"};
    for (int i = 0; i < 5; ++i) sheet.SetText(1, 1 + i, QLatin1String(headings[i]));
    const DateCellText dateText(QLocale(), ShortDateFormat());
    // Dates as date cells where the spreadsheet writes them as the locale
    // does; earlier dates, and formats it would write otherwise, as texts.
    const bool datesAsNumbers = !dateText.SpreadsheetFormat().isEmpty();
    // The format index is looked up once and reused for every date cell; it stays 0 when dates are
    // written as text.
    const std::uint16_t dateFormat = datesAsNumbers ? sheet.NumberFormatIndex(dateText.SpreadsheetFormat()) : 0;
    if (datesAsNumbers) sheet.SetColumnWidth(1, DateColumnPixels);
    const QString interpolated = QStringLiteral("Interpolated Data");
    const QString real = QStringLiteral("Real Data");
    // Dates before 1 March 1900 are written as text; only dates from then on become date cells.
    static const KroDateTime FirstSpreadsheetDay = SpreadsheetDayNumber(QDate(1900, 3, 1));
    // Room for every day plus the heading rows and the empty row between the files.
    sheet.Reserve(static_cast<int>(efc.Days.size()) + 4, 5);
    int row = 3;
    bool inPostFile = false;
    for (const TsEFCDay& day : efc.Days) {
        int year = day.Year;
        // Post-impact years of a two-file project are stored shifted. Subtracting the offset shows
        // them in their own calendar, and the first such day opens one empty separator row.
        if (context.IsTwoFileProject && year >= context.ShiftedPostBeginYear) {
            year -= KroSecondRecordYearOffset;
            if (!inPostFile) ++row; // an empty row between the two files' days
            inPostFile = true;
        }
        const KroDateTime date = DayOfWaterDay(year, day.WaterDay, efc.WaterYearKroDaysDiff);
        // Days without a date, such as 29 February of a non-leap year, are skipped and take no
        // row.
        if (date == KroNullDate) continue;
        if (datesAsNumbers && date >= FirstSpreadsheetDay)
            sheet.SetNumber(row, 1, date, dateFormat);
        else
            sheet.SetText(row, 1, dateText.Text(KroDateOf(date)));
        sheet.SetNumber(row, 2, day.Flow);
        // Both the class code and its name are written.
        sheet.SetNumber(row, 3, day.EfcClass);
        sheet.SetText(row, 4, EfcClassName(day.EfcClass));
        sheet.SetText(row, 5, day.Interpolated ? interpolated : real);
        ++row;
    }
}

void WriteRegressionSheet(const TsLSQ& lsq, const KroSheetWriterContext& context, KroSheet& sheet) {
    static const char* const headings[] = {"Slope", "YInt", "Sigma", "Corr", "PValue", "FStat", "R2"};
    sheet.SetText(1, ColumnA, lsq.Title);
    sheet.SetText(2, ColumnA, lsq.Subtitle);
    // Headings go on row 4, or on row 5 when Subtitle2 takes row 3.
    int row = 4;
    if (!lsq.Subtitle2.isEmpty()) {
        sheet.SetText(3, ColumnA, lsq.Subtitle2);
        row = 5;
    }
    // Seven headings in B to H, matching the seven numbers per item.
    for (int i = 0; i < 7; ++i) sheet.SetText(row, 2 + i, QLatin1String(headings[i]));
    const auto writeItems = [&](int first, int count) {
        for (int slot = first; slot < first + count; ++slot) {
            const TsLSQItem& item = lsq.Items[static_cast<size_t>(slot)];
            ++row;
            sheet.SetText(row, ColumnA, item.Name);
            WriteNumbers(sheet, row, 2, item.Numbers.data(), 7);
        }
    };
    const auto writeTitle = [&](const char* title) {
        // This leaves one empty row before the title; because writeItems pre-increments, it also
        // leaves one after it.
        row += 2;
        sheet.SetText(row, ColumnA, QLatin1String(title));
        ++row;
    };
    // The first 45 items (12 + 21 + 12) come first without a title. The first season starts at
    // slot 45 and the second at slot 67; with one season only the first follows, untitled.
    writeItems(0, 12 + 21 + 12);
    if (context.TwoSeasons) writeTitle("EFC First Season Parameters");
    writeItems(45, EfcSeasonCount);
    if (context.TwoSeasons) {
        writeTitle("EFC Second Season Parameters");
        writeItems(67, EfcSeasonCount);
    }
}

void WriteAnnualSheet(const TsANN& ann, const KroSheetWriterContext& context, KroSheet& sheet) {
    sheet.SetText(1, ColumnA, ann.Title);
    sheet.SetText(3, ColumnA, ann.Subtitle);
    // Headings go on row 5 and years start on row 6.
    WriteHeadings(ann.Headings, 5, sheet);
    int row = 6;
    bool inPostFile = false;
    for (const TsANNYear& year : ann.Years) {
        QString label = year.Label;
        // Shifted years are relabelled in their own calendar, and the first of them is preceded by
        // one empty row.
        if (IsShiftedYear(label, context)) {
            label = QString::number(label.toInt() - KroSecondRecordYearOffset);
            if (!inPostFile) ++row;
            inPostFile = true;
        }
        WriteAnnualRow(year, label, context.TwoSeasons, row++, sheet);
    }
}

void WriteBoxAndWhiskerSheet(const TsBAW& baw, const KroSheetWriterContext& context, KroSheet& sheet) {
    sheet.SetText(1, ColumnA, baw.Title);
    WriteHeadings(baw.Headings, 3, sheet);
    // Each caption has its five rows directly below it: pre-impact at 4 (rows 5-9) and post-impact
    // at 11 (rows 12-16), so row 10 stays empty.
    const auto writeBlock = [&](const TsBAWBlock& block, int captionRow) {
        sheet.SetText(captionRow, ColumnA, block.Caption);
        for (int i = 0; i < 5; ++i) {
            const TsANNYear& row = block.Rows[static_cast<size_t>(i)];
            WriteAnnualRow(row, row.Label, context.TwoSeasons, captionRow + 1 + i, sheet);
        }
    };
    writeBlock(baw.Pre, 4);
    writeBlock(baw.Post, 11);
}

void WriteFlowDurationSheet(const TsFDC& fdc, const KroSheetWriterContext& context, KroSheet& sheet) {
    // Whatever was written before a throw stays, and the exception is swallowed here, so
    // WriteResultBook's own catch never sees it.
    try {
        sheet.SetText(1, ColumnA, fdc.Header.Title);
        sheet.SetText(3, ColumnA, fdc.Header.Subtitle);
        sheet.SetText(5, ColumnNumber("D"), fdc.Header.Subtitle2);
        if (context.IsTwoFileProject) {
            if (!fdc.Header.PreFileName.isEmpty()) sheet.SetText(8, ColumnA, fdc.Header.PreFileName);
            if (!fdc.Header.PostFileName.isEmpty()) sheet.SetText(8, ColumnNumber("AA"), fdc.Header.PostFileName);
        }
        WriteFlowDurationCaptions(fdc, sheet);
        const QStringList headings = SplitAtBlanks(fdc.SeriesHeadingLine);
        // Each series heading takes two columns: heading j goes in column 2j+1, that is A, C, E
        // and so on.
        for (int j = 0; j < headings.size(); ++j) sheet.SetText(10, 2 * j + 1, headings[j]);
        const QStringList columns = SplitAtSeparator(fdc.ColumnHeadingLine, QStringLiteral("  "));
        for (int j = 0; j < columns.size(); ++j) sheet.SetText(11, j + 1, columns[j]);
        WriteFlowDurationRows(fdc, sheet);
    } catch (const std::exception&) {
        // A malformed flow duration table ends its sheet; the rest of the book stays.
    }
}

// Order: clear the book, add the settings sheet, add the SheetOrder sheets (lean books leave out
// daily efcs and fdc), write them, then delete the sheets of other kinds.
void WriteResultBook(const TKroAnalysisResults& results, KroBook& book, KroBookContents contents) {
    const KroSheetWriterContext context = WriterContext(results.Context());
    book.Clear();
    KroSheet& settings = book.AddSheet(QStringLiteral("settings"));
    settings.SetColumnWidth(ColumnA, 2 * WideColumnPixels);
    const bool lean = contents == KroBookContents::Lean;
    for (const char* caption : SheetOrder)
        if (!lean || !IsLongDailySheet(caption)) book.AddSheet(QLatin1String(caption));
    // All four captions are in SheetOrder and are never left out of a lean book, so Sheet finds
    // each of them.
    for (const char* caption : {"sco", "lsq", "rva", "pct"})
        book.Sheet(QLatin1String(caption))->SetColumnWidth(ColumnA, WideColumnPixels);
    // Dereferenced without a check; daily efcs and fdc are used only behind the same !lean test
    // that added them.
    const auto sheet = [&](const char* caption) -> KroSheet& { return *book.Sheet(QLatin1String(caption)); };

    try {
        WriteSettingsSheet(results, settings);
        if (results.MsgAvailable) WriteMessagesSheet(results.Messages, sheet("msg"));
        if (!lean && results.EfcDailyAvailable) WriteDailyEfcSheet(results.EfcDaily, context, sheet("daily efcs"));
        if (context.OnePeriod && results.LsqAvailable) WriteRegressionSheet(results.Lsq, context, sheet("lsq"));
        if (results.AnnAvailable) WriteAnnualSheet(results.Ann, context, sheet("ann"));
        if (!context.OnePeriod && results.BawAvailable) WriteBoxAndWhiskerSheet(results.Baw, context, sheet("baw"));
        if (!context.OnePeriod && results.RvaAvailable) WriteRvaSheet(results.Rva, context, sheet("rva"));
        if (!context.Parametric && results.PctAvailable) WritePercentileSheet(results.Pct, context, sheet("pct"));
        if (results.ScoAvailable) WriteScorecardSheet(results.Sco, context, sheet("sco"));
        if (!lean && results.FdcAvailable) WriteFlowDurationSheet(results.Fdc, context, sheet("fdc"));
    } catch (...) {
        DeleteSheetsOfOtherKinds(context, book);
        throw;
    }
    DeleteSheetsOfOtherKinds(context, book);
}

void FillAndSaveResultBook(const TKroAnalysisResults& results, KroBook& book, KroBookContents contents) {
    WriteResultBook(results, book, contents);
    // The book is saved under a fixed name in the analysis folder. An existing file is removed
    // first, and if removal fails, this raises instead of writing.
    const QString path = QDir(results.AnalysisFolder()).filePath(AnalysisResultsBookName);
    if (QFile::exists(path) && !QFile::remove(path))
        throw EKroBusinessRuleMessage(QStringLiteral("Cannot replace %1.").arg(QDir::toNativeSeparators(path)));
    SaveBookAsXlsx(book, path);
}
