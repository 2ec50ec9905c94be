// The .xlsx writer of the result book: the worksheet, shared-string and
// style parts are built in memory as one pass over the cells, deflated into
// a zip archive and written to disk at once.
#include "results/KroXlsxBookSaver.h"

#include <QDateTime>
#include <QHash>
#include <QSaveFile>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "results/KroBook.h"
#include "results/KroXlsxTheme.h"
#include "results/KroXmlNumber.h"
#include "results/KroXmlText.h"
#include "results/KroZipArchiveBuffer.h"

namespace {

// igzip's level 1: the long sheets deflate several times faster than at
// the fastest level of other deflaters, for about a tenth more bytes.
constexpr int CompressionLevel = 1;

// Limits of one worksheet. A stored cell past row 1048576 or column 16384 ends the save; string
// lengths and sheet-name lengths are counted in code points against the last two limits.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
constexpr qsizetype MaxStringCharacters = 32767;
constexpr int MaxSheetNameCharacters = 31;
// Number format ids below 164 belong to the spreadsheet's built-in formats, so the sheets' own
// formats are numbered from 164 upward. Id 2 is the built-in "0.00".
constexpr int FirstCustomNumberFormat = 164;
constexpr int TwoDecimalsBuiltInFormat = 2;

// Every part begins with this declaration. The three namespaces are the SpreadsheetML main,
// document relationship and package relationship namespaces that the parts below name.
const char* const XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelationshipNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const PackageRelationshipNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// Every save failure is raised as EKroBusinessRuleMessage, carrying the workbook path and a fixed
// reason.
[[noreturn]] void ThrowSaveError(const QString& path, const char* reason) {
    throw EKroBusinessRuleMessage(
        QStringLiteral("Cannot save the workbook %1: %2").arg(path, QString::fromLatin1(reason)));
}

template <class Text>
void AppendNumber(Text& out, long long value) {
    // KroPutXmlInteger writes the digits into text and returns the end of what it wrote; 24 bytes
    // hold any long long with its sign.
    char text[24];
    out.append(text, KroPutXmlInteger(text, value));
}

template <class Text>
void AppendDouble(Text& out, double value) {
    // KroPutXmlNumber likewise returns the end of the number it wrote into text.
    char text[24];
    out.append(text, KroPutXmlNumber(text, value));
}

// The letters of a column (at most three).
int ColumnLetters(int column, char letters[3]) {
    char reversed[3];
    int count = 0;
    // Base-26 letters without a zero digit, built last letter first. 28 gives B then A, read as
    // AB; 16384 gives D, F, X, read as XFD. A column of 0 or less gives no letters.
    for (int rest = column; rest > 0 && count < 3; rest = (rest - 1) / 26)
        reversed[count++] = static_cast<char>('A' + (rest - 1) % 26);
    for (int i = 0; i < count; ++i) letters[i] = reversed[count - 1 - i];
    return count;
}

template <class Text>
void AppendCellName(Text& out, int row, int column) {
    char letters[3];
    // Column letters, then the row digits, as in C12.
    out.append(letters, letters + ColumnLetters(column, letters));
    AppendNumber(out, row);
}

// Text of an element: &, < and > escaped.
void AppendEscapedText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out.push_back(c);
        }
    }
}

// Text of an attribute: the double quote escaped as well.
void AppendEscapedAttribute(std::string& out, std::string_view text) {
    // Each character other than the double quote goes through the element escaping one at a time.
    for (const char c : text) {
        if (c == '"')
            out += "&quot;";
        else
            AppendEscapedText(out, std::string_view(&c, 1));
    }
}

// Tab and line feed are kept as they are. Bytes of multi-byte UTF-8 sequences are 0x80 or above
// and pass unchanged.
bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n'; }

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A shared string: control characters as "_xHHHH_", leading or trailing
// white space preserved.
void AppendSharedString(std::string& out, std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (const char c : text) {
        // A control byte such as 0x01 becomes _x0001_. The high pair of hex digits is always 00,
        // since the byte is below 0x20.
        if (IsControlCharacter(c)) {
            static const char hex[] = "0123456789ABCDEF";
            cleaned += "_x00";
            cleaned.push_back(hex[(c >> 4) & 0xf]);
            cleaned.push_back(hex[c & 0xf]);
            cleaned.push_back('_');
        } else {
            cleaned.push_back(c);
        }
    }
    // Leading or trailing white space survives only with xml:space="preserve". Text reaches here
    // only from a Text cell, whose first character is not NUL, so cleaned is never empty and front
    // and back exist.
    out += IsXmlSpace(cleaned.front()) || IsXmlSpace(cleaned.back()) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendEscapedText(out, cleaned);
    out += "</t></si>";
}

// The stored width of a column given in screen pixels.
double ColumnWidth(int pixels) {
    constexpr double DigitWidth = 7.0;
    constexpr double Padding = 5.0;
    // Pixels to characters, then rounded to whole 256ths. 64 pixels give (64-5)/7 = 8.43
    // characters, rounded to 59 digit pixels; (59+5)/7 = 9.14, stored as 2340/256 = 9.140625. 10
    // pixels give 0.83 characters; that times 12 rounds to 10, and 10/7 is stored as 365/256 =
    // 1.42578125.
    const double characters = pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
    if (characters <= 0) return characters;
    if (characters < 1) {
        const auto rounded = static_cast<std::uint16_t>(characters * (DigitWidth + Padding) + 0.5);
        return static_cast<std::uint16_t>(rounded / DigitWidth * 256.0) / 256.0;
    }
    const auto rounded = static_cast<std::uint16_t>(characters * DigitWidth + 0.5);
    return static_cast<std::uint16_t>((rounded + Padding) / DigitWidth * 256.0) / 256.0;
}

std::string_view WithoutNulTail(const QByteArray& utf8) {
    // qstrnlen stops at the first NUL byte, so a text holding a NUL character is stored only up to
    // it.
    return std::string_view(utf8.constData(), qstrnlen(utf8.constData(), static_cast<uint>(utf8.size())));
}

qsizetype Utf8Characters(std::string_view text) {
    qsizetype count = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so each code point counts
    // once: the two bytes of é count as one.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

// Parts of the workbook shared by all its sheets: the string table and the
// cell formats, both numbered in the order of first use.
class WorkbookParts {
public:
    explicit WorkbookParts(const QString& path) : path_(path) {}

    // The index of a shared string, added when new. Texts that share their
    // characters (a class name on every day) are found by where they are.
    int StringIndex(const QString& text) {
        ++stringUses_;
        // The slot is chosen from the address of the characters. A QString copied from another
        // shares its characters, so a repeated class name lands in the same slot.
        SeenText& seen = seen_[(reinterpret_cast<quintptr>(text.constData()) >> 4) % SeenTextSlots];
        // The address and size match only when the characters are shared. The full comparison
        // still guards against a different text that happens to sit at a remembered place.
        if (seen.Characters == text.constData() && seen.Size == text.size() && seen.Text == text) return seen.Index;
        const int index = FindOrAddString(text);
        // On a miss the slot is overwritten, so texts mapping to the same slot take turns there.
        // Each still gets the one index the hash holds.
        seen = {text.constData(), text.size(), text, index};
        return index;
    }

    // The style index of a sheet's format, added when new.
    int StyleIndex(const QString& numberFormat) {
        const auto found = styles_.constFind(numberFormat);
        if (found != styles_.constEnd()) return *found;
        formats_.append(numberFormat);
        // Style 0 is the default format, written first in cellXfs, so a new format's index is its
        // place in formats_ plus one. The first format used gets 1, the next new one 2.
        const int index = static_cast<int>(formats_.size());
        styles_.insert(numberFormat, index);
        return index;
    }

    std::string SharedStringsXml() const;
    std::string StylesXml() const;
    const QString& Path() const { return path_; }

private:
    // Sixty-four slots keyed by address bits; each remembers only the last text that landed in it.
    static constexpr size_t SeenTextSlots = 64;
    struct SeenText {
        const QChar* Characters = nullptr;
        qsizetype Size = 0;
        QString Text; // keeps the characters where they are
        int Index = 0;
    };

    int FindOrAddString(const QString& text) {
        const auto found = strings_.constFind(text);
        if (found != strings_.constEnd()) return *found;
        const QByteArray utf8 = text.toUtf8();
        const std::string_view stored = WithoutNulTail(utf8);
        // A QString's size counts UTF-16 units, never fewer than its code points. So only texts
        // longer than the limit in units are counted in code points, and the limit applies to the
        // text up to its first NUL.
        if (text.size() > MaxStringCharacters && Utf8Characters(stored) > MaxStringCharacters)
            ThrowSaveError(path_, "String exceeds Excel's limit of 32,767 characters.");
        // Indexes follow the order of first use, the same order in which the <si> entries are
        // appended to sharedStrings_.
        const int index = static_cast<int>(strings_.size());
        strings_.insert(text, index);
        AppendSharedString(sharedStrings_, stored);
        return index;
    }

    QString path_;
    SeenText seen_[SeenTextSlots];
    QHash<QString, int> strings_;
    std::string sharedStrings_;
    // Every text cell written, counting repeats, for the table's count attribute.
    long long stringUses_ = 0;
    QHash<QString, int> styles_;
    QStringList formats_; // style i + 1 has formats_[i]
};

std::string WorkbookParts::SharedStringsXml() const {
    std::string xml = XmlDeclaration;
    xml += "<sst xmlns=\"";
    xml += MainNamespace;
    xml += "\" count=\"";
    // count is every use of a string by a cell; uniqueCount is the number of distinct strings.
    AppendNumber(xml, stringUses_);
    xml += "\" uniqueCount=\"";
    AppendNumber(xml, strings_.size());
    xml += "\">";
    xml += sharedStrings_;
    xml += "</sst>";
    return xml;
}

std::string WorkbookParts::StylesXml() const {
    std::vector<int> formatIds;
    std::string numberFormats;
    int custom = 0;
    for (const QString& format : formats_) {
        if (format == QLatin1String("0.00")) { // the spreadsheet's own two-decimal format
            formatIds.push_back(TwoDecimalsBuiltInFormat);
            continue;
        }
        // Other formats take ids in the order of first use. Formats "0.0", "0.00", "yyyy" get ids
        // 164, 2, 165, with two custom numFmt entries.
        formatIds.push_back(FirstCustomNumberFormat + custom++);
        numberFormats += "<numFmt numFmtId=\"";
        AppendNumber(numberFormats, formatIds.back());
        numberFormats += "\" formatCode=\"";
        AppendEscapedAttribute(numberFormats, format.toUtf8().toStdString());
        numberFormats += "\"/>";
    }
    std::string xml = XmlDeclaration;
    xml += "<styleSheet xmlns=\"";
    xml += MainNamespace;
    xml += "\">";
    // The numFmts element is left out when no format is custom, including when no format was used.
    if (custom > 0) {
        xml += "<numFmts count=\"";
        AppendNumber(xml, custom);
        xml += "\">" + numberFormats + "</numFmts>";
    }
    xml +=
        "<fonts count=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
        "<scheme val=\"minor\"/></font></fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/>"
        "<top/><bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
        "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"";
    // One xf per used format plus the default at index 0, in formats_ order, so the index
    // StyleIndex gave is the xf's place in this list.
    AppendNumber(xml, static_cast<long long>(formatIds.size()) + 1);
    xml += "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (const int id : formatIds) {
        xml += "<xf numFmtId=\"";
        AppendNumber(xml, id);
        xml += "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    }
    xml +=
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
        "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return xml;
}

// One cell as the workbook stores it: its kind after the empty-text rule.
enum class StoredKind { None, Blank, Number, Text };

StoredKind StoredKindOf(const KroSheet::CellView& cell) {
    switch (cell.CellKind) {
    case KroCell::Kind::Number: return StoredKind::Number;
    case KroCell::Kind::Text:
        // An empty text, or one starting with NUL (which would be stored as nothing), falls
        // through to the empty-cell rule.
        if (!cell.Text.isEmpty() && cell.Text.front() != QChar(0)) return StoredKind::Text;
        [[fallthrough]];
    case KroCell::Kind::Empty: break;
    }
    // An empty cell is written only when it carries a format, as a styled cell without a value
    // (Blank). With format 0 it is left out (None).
    return cell.Format == 0 ? StoredKind::None : StoredKind::Blank;
}

// Whether any sheet stores a text, and so the workbook a string table.
bool HasTexts(const KroBook& book) {
    bool found = false;
    // Stops at the first text found. The answer is needed before any sheet is written, because the
    // content types and workbook relationships must say whether a shared string part exists.
    for (int i = 0; i < book.SheetCount() && !found; ++i) {
        const KroSheet& sheet = book.SheetAt(i);
        for (int row = 1; row <= sheet.RowCount() && !found; ++row)
            sheet.ForEachCell(
                row, [&](const KroSheet::CellView& cell) { found = found || StoredKindOf(cell) == StoredKind::Text; });
    }
    return found;
}

class SheetWriter {
public:
    SheetWriter(const KroSheet& sheet, bool selected, WorkbookParts& parts)
        : sheet_(sheet), selected_(selected), parts_(parts) {}

    // Writes the sheet's part into xml, which is cleared first.
    void WriteXml(KroXmlText& xml) {
        // FindDimensions fills written_ and the counts that the dimension, the reserve and
        // WriteRows rely on, so it runs first. FindStyles resets the style lookups for this sheet.
        FindDimensions();
        FindStyles();
        xml.clear();
        // A starting size of about 40 bytes a cell plus room for the fixed markup around the rows.
        xml.Reserve(static_cast<size_t>(cellCount_) * 40 + 1024);
        xml += XmlDeclaration;
        xml += "<worksheet xmlns=\"";
        xml += MainNamespace;
        xml += "\" xmlns:r=\"";
        xml += RelationshipNamespace;
        xml += "\"><dimension ref=\"";
        WriteDimension(xml);
        // Only the sheet that SaveBookAsXlsx passes as selected, the first, is marked as the
        // selected tab.
        xml += selected_ ? "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                         : "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
        xml += "<sheetFormatPr defaultRowHeight=\"15\"/>";
        WriteColumns(xml);
        // A sheet with no stored cell gets an empty sheetData element, and its dimension is A1.
        if (cellCount_ == 0) {
            xml += "<sheetData/>";
        } else {
            xml += "<sheetData>";
            WriteRows(xml);
            xml += "</sheetData>";
        }
        xml +=
            "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
            "</worksheet>";
    }

private:
    // The first and last written column of every row (0 when none), the
    // sheet's written extent, and a check of every written cell's place.
    void FindDimensions() {
        // Index 0 is unused, so that a row number indexes its own pair directly.
        written_.assign(static_cast<size_t>(sheet_.RowCount()) + 1, {0, 0});
        for (int row = 1; row <= sheet_.RowCount(); ++row) {
            // named references, not a structured binding: older compilers cannot capture those
            int& first = written_[static_cast<size_t>(row)].first;
            int& last = written_[static_cast<size_t>(row)].second;
            sheet_.ForEachCell(row, [&](const KroSheet::CellView& cell) {
                // Cells the workbook won't store are not counted, do not widen the extent and
                // escape the range check.
                if (StoredKindOf(cell) == StoredKind::None) return;
                if (row > MaxRows || cell.Column > MaxColumns)
                    ThrowSaveError(parts_.Path(), "Worksheet row or column index out of range.");
                ++cellCount_;
                // first and last are the columns of the first and last stored cells, in the order
                // ForEachCell visits the row.
                if (first == 0) first = cell.Column;
                last = cell.Column;
            });
            if (first == 0) continue;
            if (firstRow_ == 0) firstRow_ = row;
            lastRow_ = row;
            // The extent spans every row's range. Rows using B..D and C..F give columns B to F.
            firstColumn_ = firstColumn_ == 0 ? first : std::min(firstColumn_, first);
            lastColumn_ = std::max(lastColumn_, last);
        }
    }

    // The workbook's style of each of the sheet's formats, looked up when
    // first used so that styles are numbered in the order of use.
    void FindStyles() { styles_.assign(static_cast<size_t>(sheet_.Formats().size()), 0); }

    int StyleOf(std::uint16_t format) {
        // 0 means not looked up yet. StyleIndex never returns 0, so each format is looked up at
        // most once per sheet.
        int& style = styles_[format];
        if (style == 0) style = parts_.StyleIndex(sheet_.Formats()[format]);
        return style;
    }

    void WriteDimension(KroXmlText& xml) const {
        // An empty sheet gives A1, a single stored cell gives its own name such as C5, and
        // anything else gives a range such as B2:F10.
        if (cellCount_ == 0 || (firstRow_ == lastRow_ && firstColumn_ == lastColumn_)) {
            AppendCellName(xml, cellCount_ == 0 ? 1 : firstRow_, cellCount_ == 0 ? 1 : firstColumn_);
            return;
        }
        AppendCellName(xml, firstRow_, firstColumn_);
        xml.push_back(':');
        AppendCellName(xml, lastRow_, lastColumn_);
    }

    void WriteColumns(KroXmlText& xml) const {
        if (sheet_.ColumnWidths().empty()) return;
        xml += "<cols>";
        // Each column with a set width gets its own col element, with min and max both that
        // column.
        for (const auto& [column, pixels] : sheet_.ColumnWidths()) {
            xml += "<col min=\"";
            AppendNumber(xml, column);
            xml += "\" max=\"";
            AppendNumber(xml, column);
            xml += "\" width=\"";
            AppendDouble(xml, ColumnWidth(pixels));
            xml += "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }

    // Room for a row's own markup and for one cell of any kind; the cells of
    // a row are written straight into room made for all of them.
    static constexpr std::size_t RowBytes = 64;
    // Sized to take the longest cell this writer emits: a full reference, a style, a text or
    // number value and the closing tags.
    static constexpr std::size_t CellBytes = 96;

    template <std::size_t N>
    static char* Put(char* out, const char (&literal)[N]) {
        std::memcpy(out, literal, N - 1);
        return out + N - 1;
    }
    static char* Put(char* out, std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }

    // A row that follows the one written before it goes without its number,
    // which readers then take as the next row; rows go without the optional
    // column spans. Both were a fifth of a long sheet's bytes.
    void WriteRows(KroXmlText& xml) {
        int previousRow = 0; // the last row written
        for (int row = 1; row <= sheet_.RowCount(); ++row) {
            // Rows without a stored cell are skipped entirely. The skipped row then makes the next
            // written row carry its number.
            const auto [first, last] = written_[static_cast<size_t>(row)];
            if (first == 0) continue;
            char rowDigits[24];
            // The row digits are formed once per row and reused in the reference of every cell
            // after a gap.
            const std::string_view rowName(rowDigits,
                                           static_cast<size_t>(KroPutXmlInteger(rowDigits, row) - rowDigits));
            // a row holds at most one cell per column of its extent
            char* out = xml.Room(RowBytes + static_cast<size_t>(last - first + 1) * CellBytes);
            // Row 1 follows the initial 0 and so goes without a number. Rows 1, 2 and 5 are
            // written as <row>, <row>, <row r="5">.
            if (row == previousRow + 1) {
                out = Put(out, "<row>");
            } else {
                out = Put(out, "<row r=\"");
                out = Put(out, rowName);
                out = Put(out, "\">");
            }
            previousRow = row;
            // Starting at 0 lets a first cell in column 1 go without its reference.
            int previous = 0; // the column of the row's last cell written
            sheet_.ForEachCell(row,
                               [&](const KroSheet::CellView& cell) { out = WriteCell(out, rowName, cell, previous); });
            out = Put(out, "</row>");
            // SetEnd marks how much of the room was used, so the unused rest of the room does not
            // become part of the text.
            xml.SetEnd(out);
        }
    }

    // A cell that follows the one before it in its row (or a row's first
    // cell in the first column) goes without its reference, which readers
    // then take as the next column: the references of a row per day were
    // most of a long sheet's bytes and of its deflating. A cell after a gap
    // keeps its reference.
    char* WriteCell(char* out, std::string_view rowName, const KroSheet::CellView& cell, int& previous) {
        const StoredKind kind = StoredKindOf(cell);
        // Cells not stored leave previous unchanged, so the next stored cell keeps its reference.
        if (kind == StoredKind::None) return out;
        // With stored cells in columns 1, 2 and 4 of row 7, the first two are written as bare <c>,
        // and the third as <c r="D7">.
        if (cell.Column == previous + 1) {
            out = Put(out, "<c");
        } else {
            out = Put(out, "<c r=\"");
            out = Put(out, ColumnName(cell.Column));
            out = Put(out, rowName);
            *out++ = '"';
        }
        previous = cell.Column;
        // Format 0 is the default style and writes no s attribute.
        if (cell.Format != 0) {
            out = Put(out, " s=\"");
            out = KroPutXmlInteger(out, StyleOf(cell.Format));
            *out++ = '"';
        }
        switch (kind) {
        // A blank cell keeps only its style and has no value element.
        case StoredKind::Blank: return Put(out, "/>");
        case StoredKind::Number:
            out = Put(out, "><v>");
            out = KroPutXmlNumber(out, cell.Number);
            break;
        case StoredKind::Text:
            out = Put(out, " t=\"s\"><v>");
            // The value of a text cell is its index in the workbook's shared string table.
            out = KroPutXmlInteger(out, parts_.StringIndex(cell.Text));
            break;
        case StoredKind::None: return out;
        }
        return Put(out, "</v></c>");
    }

    // The letters of a column, kept for every column up to the sheet's last.
    std::string_view ColumnName(int column) {
        const auto index = static_cast<size_t>(column);
        // The table grows to the asked column and names every column up to it, so later lookups of
        // lower columns are a plain index.
        if (columnNames_.size() <= index) {
            const size_t from = columnNames_.size();
            columnNames_.resize(index + 1);
            for (size_t c = from; c <= index; ++c)
                columnNames_[c].Length = static_cast<char>(ColumnLetters(static_cast<int>(c), columnNames_[c].Letters));
        }
        const ColumnNameText& name = columnNames_[index];
        return {name.Letters, static_cast<size_t>(name.Length)};
    }

    struct ColumnNameText {
        char Letters[3] = {};
        char Length = 0;
    };

    const KroSheet& sheet_;
    bool selected_;
    WorkbookParts& parts_;
    std::vector<std::pair<int, int>> written_; // by row, from 1
    std::vector<int> styles_; // by the sheet's format index
    std::vector<ColumnNameText> columnNames_; // by column
    long long cellCount_ = 0;
    int firstRow_ = 0;
    int lastRow_ = 0;
    int firstColumn_ = 0;
    int lastColumn_ = 0;
};

void CheckSheetName(const QString& path, const QString& name, const QStringList& earlier) {
    // ThrowSaveError never returns, so each failed check below ends the save.
    const auto fail = [&](const char* reason) { ThrowSaveError(path, reason); };
    if (name.isEmpty()) fail("Worksheet name is empty.");
    // Length counts the code points of the UTF-8 form, so a name of 31 accented letters passes
    // even though it is 62 bytes.
    if (Utf8Characters(name.toUtf8().toStdString()) > MaxSheetNameCharacters)
        fail("Worksheet name exceeds Excel's limit of 31 characters.");
    for (const QChar c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            fail("Worksheet name cannot contain invalid characters: '[ ] : * ? / \\'");
    // The name is known not to be empty here, so front and back exist.
    if (name.front() == u'\'' || name.back() == u'\'') fail("Worksheet name cannot start or end with an apostrophe.");
    // earlier holds only the names checked before this one, and the match ignores case: a sheet
    // named Flow after one named flow fails.
    if (earlier.contains(name, Qt::CaseInsensitive)) fail("Worksheet name is already in use.");
}

std::string ContentTypesXml(int sheetCount, bool hasStrings) {
    const std::string override = "<Override PartName=\"";
    std::string xml = XmlDeclaration;
    xml +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/docProps/app.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/theme/theme1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    // Sheet parts are numbered from 1, the same numbering that the workbook relationships and
    // SaveBookAsXlsx use.
    for (int i = 1; i <= sheetCount; ++i) {
        xml += "<Override PartName=\"/xl/worksheets/sheet";
        AppendNumber(xml, i);
        xml += ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    }
    // The shared string part is named only when some sheet stores a text, matching whether
    // SaveBookAsXlsx adds it.
    if (hasStrings)
        xml +=
            "<Override PartName=\"/xl/sharedStrings.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    xml += "</Types>";
    return xml;
}

std::string PackageRelationshipsXml() {
    std::string xml = XmlDeclaration;
    xml += "<Relationships xmlns=\"";
    xml += PackageRelationshipNamespace;
    xml +=
        "\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
        "Target=\"docProps/core.xml\"/><Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
        "Target=\"docProps/app.xml\"/></Relationships>";
    return xml;
}

std::string WorkbookRelationshipsXml(int sheetCount, bool hasStrings) {
    std::string xml = XmlDeclaration;
    xml += "<Relationships xmlns=\"";
    xml += PackageRelationshipNamespace;
    xml += "\">";
    // Ids count up from rId1 in the order added. The sheets take rId1 to rIdN, which WorkbookXml
    // refers to by position, and the theme, styles and shared strings follow. The sheets must stay
    // first for those references to hold.
    int id = 0;
    const auto relationship = [&](const char* type, const std::string& target) {
        xml += "<Relationship Id=\"rId";
        AppendNumber(xml, ++id);
        xml += "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        xml += type;
        xml += "\" Target=\"" + target + "\"/>";
    };
    for (int i = 1; i <= sheetCount; ++i) relationship("worksheet", "worksheets/sheet" + std::to_string(i) + ".xml");
    relationship("theme", "theme/theme1.xml");
    relationship("styles", "styles.xml");
    if (hasStrings) relationship("sharedStrings", "sharedStrings.xml");
    xml += "</Relationships>";
    return xml;
}

std::string WorkbookXml(const QStringList& names) {
    std::string xml = XmlDeclaration;
    xml += "<workbook xmlns=\"";
    xml += MainNamespace;
    xml += "\" xmlns:r=\"";
    xml += RelationshipNamespace;
    xml +=
        "\"><fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
        "<workbookPr defaultThemeVersion=\"124226\"/><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" "
        "windowWidth=\"16095\" windowHeight=\"9660\"/></bookViews><sheets>";
    for (int i = 0; i < names.size(); ++i) {
        xml += "<sheet name=\"";
        AppendEscapedAttribute(xml, names[i].toUtf8().toStdString());
        xml += "\" sheetId=\"";
        // sheetId and the relationship id are both the sheet's place from 1, matching rIdN of the
        // workbook relationships.
        AppendNumber(xml, i + 1);
        xml += "\" r:id=\"rId";
        AppendNumber(xml, i + 1);
        xml += "\"/>";
    }
    // fullCalcOnLoad asks the reader to recalculate on opening.
    xml += "</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
    return xml;
}

std::string CorePropertiesXml() {
    // The current UTC time in ISO 8601, used for both the created and the modified stamps.
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    std::string xml = XmlDeclaration;
    xml +=
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
        now + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + now +
        "</dcterms:modified></cp:coreProperties>";
    return xml;
}

std::string AppPropertiesXml(const QStringList& names) {
    std::string xml = XmlDeclaration;
    xml +=
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
        "<Application>Microsoft Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
        "<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>"
        "</vt:variant><vt:variant><vt:i4>";
    // The sheet count appears twice, as the heading's count and as the size of the title vector,
    // and both must equal the number of names listed.
    AppendNumber(xml, names.size());
    xml += "</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"";
    AppendNumber(xml, names.size());
    xml += "\" baseType=\"lpstr\">";
    for (const QString& name : names) {
        xml += "<vt:lpstr>";
        AppendEscapedText(xml, name.toUtf8().toStdString());
        xml += "</vt:lpstr>";
    }
    xml +=
        "</vt:vector></TitlesOfParts><Company></Company><LinksUpToDate>false</LinksUpToDate>"
        "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion>"
        "</Properties>";
    return xml;
}

} // namespace

void SaveBookAsXlsx(const KroBook& book, const QString& path) {
    QStringList names;
    for (int i = 0; i < book.SheetCount(); ++i) {
        // Every name is checked against the names before it, before any part is built, so a bad
        // name fails before any compression work.
        CheckSheetName(path, book.SheetAt(i).Caption(), names);
        names.append(book.SheetAt(i).Caption());
    }
    WorkbookParts parts(path);
    const int sheetCount = book.SheetCount();
    // This is known before any part is written, because the content types and workbook
    // relationships, added first, must name the shared string part.
    const bool hasStrings = HasTexts(book);
    ZipArchiveBuffer archive(CompressionLevel);
    archive.Add("[Content_Types].xml", ContentTypesXml(sheetCount, hasStrings));
    archive.Add("_rels/.rels", PackageRelationshipsXml());
    archive.Add("xl/_rels/workbook.xml.rels", WorkbookRelationshipsXml(sheetCount, hasStrings));
    {
        // WriteXml clears the buffer, so each sheet reuses the capacity the previous one grew.
        KroXmlText sheetXml; // one buffer for every sheet in turn
        for (int i = 0; i < sheetCount; ++i) {
            // parts is shared by all the sheets, so strings and styles keep one numbering across
            // the workbook. Only the first sheet is the selected tab.
            SheetWriter(book.SheetAt(i), i == 0, parts).WriteXml(sheetXml);
            archive.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheetXml.View());
        }
    }
    archive.Add("xl/workbook.xml", WorkbookXml(names));
    // The string table and the styles are complete only after every sheet was written, so their
    // parts are added after the sheets.
    if (hasStrings) archive.Add("xl/sharedStrings.xml", parts.SharedStringsXml());
    archive.Add("xl/theme/theme1.xml", XlsxThemeXml);
    archive.Add("xl/styles.xml", parts.StylesXml());
    archive.Add("docProps/core.xml", CorePropertiesXml());
    archive.Add("docProps/app.xml", AppPropertiesXml(names));

    // The archive is finished in memory; nothing touches the disk until the whole zip exists.
    const QByteArray bytes = archive.Finish();
    try {
        // A true answer means the bytes were handed to the commit group and nothing is written
        // here. Its failure is reported as a write error of this workbook.
        if (KroFileCommitGroup::Defer(path, bytes)) return; // put in place at the group's commit
    } catch (const EKroBusinessRuleMessage&) {
        ThrowSaveError(path, "Error writing the xlsx file.");
    }
    // Written beside and renamed over the old workbook once whole, so that a
    // program stopped half way leaves the old one.
    QSaveFile file(path);
    // Opening for write can fail, for example on a folder without write rights.
    if (!file.open(QIODevice::WriteOnly))
        ThrowSaveError(path, "Error creating output xlsx file. Usually a permissions error.");
    // A short write or a failed commit leaves the old workbook in place and ends the save with an
    // error.
    if (file.write(bytes) != bytes.size() || !file.commit()) ThrowSaveError(path, "Error writing the xlsx file.");
}
