// Parsers of the files that list values row by row: messages, regressions,
// annual summaries, daily EFC classes, box-and-whisker rows and flow duration.
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

#include "core/KroErrors.h"
#include "results/KroBook.h"
#include "results/KroPlainDecimal.h"
#include "results/KroReportParsers.h"

namespace {

[[noreturn]] void ThrowListIndex(qsizetype index) {
    throw EKroBusinessRuleMessage(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// The field of `width` columns from column `first` (from 1) of a daily EFC line, without blanks.
std::string_view DailyEfcField(std::string_view line, size_t first, size_t width) {
    if (first - 1 >= line.size()) return {};
    std::string_view field = WithoutLeadingSpaces(line.substr(first - 1, width));
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    return field;
}

// The numbers of an annual row: at least the 67 of one EFC season, the
// second season only when the row holds exactly 89.
void ReadAnnualRow(const QString& line, int nameColumns, TsANNYear& row) {
    row.Label = line.left(nameColumns).trimmed().left(30);
    const KroFixedFieldViews fields = FixedFieldViews(QStringView(line).mid(nameColumns));
    if (fields.size() < TsANNYear::OneSeasonCount) ThrowListIndex(fields.size());
    const int count =
        fields.size() == TsANNYear::TwoSeasonCount ? TsANNYear::TwoSeasonCount : TsANNYear::OneSeasonCount;
    for (int i = 0; i < count; ++i) row.Number(i) = ReadReportNumber(fields[i]);
}

QStringList ReadHeadings(const QString& line, int firstWidth) {
    QStringList headings{line.left(firstWidth).trimmed()};
    headings += SplitFixedFields(QStringView(line).mid(firstWidth));
    return headings;
}

void ReadBoxBlock(const QStringList& lines, qsizetype marker, const QString& fileName,
                  const KroResultsLoadContext& context, TsBAWBlock& block) {
    block.Caption = lines[marker].trimmed();
    if (context.IsTwoFileProject) block.Caption += QStringLiteral(": ") + fileName;
    for (int i = 0; i < 5; ++i)
        AtReportLine(marker + 1 + i,
                     [&] { ReadAnnualRow(LineAt(lines, marker + 1 + i), 11, block.Rows[static_cast<size_t>(i)]); });
}

// The series a flow duration heading feeds; later matches win.
int SeriesOfHeading(const QString& heading) {
    static const char* const names[] = {"Ann",  "Jan", "Feb",  "March",   "April", "May", "Jun",
                                        "July", "Aug", "Sept", "October", "Nov",   "Dec"};
    int series = -1;
    for (int i = 0; i < 13; ++i)
        if (heading.contains(QLatin1String(names[i]))) series = i;
    return series;
}

TsFDCPoint& CurrentPoint(TsFDC& fdc, int series) {
    std::vector<TsFDCPoint>& points = fdc.Series[static_cast<size_t>(series)];
    const size_t index = static_cast<size_t>(fdc.Counters[static_cast<size_t>(series)]);
    if (points.size() == index)
        points.emplace_back();
    else if (points.size() < index)
        points.resize(index + 1);
    return points[index];
}

// A data field scanned once for both its uses, the graph's point and the sheet's cell.
struct FdcField {
    std::string_view Text;
    KroPlainDecimal Decimal;
    bool Plain = false;
};

void StoreFdcValue(TsFDC& fdc, int slot, const FdcField& field) {
    double value = 0;
    if (!field.Plain || !FourDigitValue(field.Decimal, value)) value = ReadReportNumber(field.Text);
    TsFDCPoint& point = CurrentPoint(fdc, slot / 2);
    if (slot % 2 == 0) {
        point.Value = value;
    } else {
        point.Probability = value;
        ++fdc.Counters[static_cast<size_t>(slot / 2)];
    }
}

// The sheet's cell of a data field: a number, a text, or nothing (blank or
// the missing-value marker).
void StoreSheetField(TsFDC& fdc, qsizetype line, qsizetype index, const FdcField& fdcField) {
    const std::string_view field = fdcField.Text;
    if (field.empty()) return;
    double value = 0;
    KroTypedText typed = KroTypedText::Number;
    if (fdcField.Plain) {
        value = KroExactValue(fdcField.Decimal);
        if (value == 999999.0) typed = KroTypedText::Empty; // the missing-value marker, as the sheet takes it
    } else {
        typed = KroTypedTextOf(field, value);
    }
    if (typed == KroTypedText::Empty) return;
    TsFDCField stored;
    stored.Line = static_cast<std::uint32_t>(line);
    stored.Column = static_cast<std::uint32_t>(index + 1);
    if (typed == KroTypedText::Number) {
        stored.Number = value;
    } else {
        stored.Number = std::numeric_limits<double>::quiet_NaN();
        fdc.FieldTexts.append(QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size())));
    }
    fdc.Fields.push_back(stored);
}

} // namespace

double TsANNYear::Number(int i) const { return const_cast<TsANNYear*>(this)->Number(i); }

double& TsANNYear::Number(int i) {
    if (i < 12) return Group1[static_cast<size_t>(i)];
    if (i < 33) return Groups2to5[static_cast<size_t>(i - 12)];
    if (i < 45) return EfcMonthlyLow[static_cast<size_t>(i - 33)];
    if (i < 67) return EfcSeason1[static_cast<size_t>(i - 45)];
    return EfcSeason2[static_cast<size_t>(i - 67)];
}

void ParseMessagesFile(const QStringList& lines, const KroResultsLoadContext& context, QStringList& messages) {
    messages.clear();
    messages.reserve(lines.size());
    for (const QString& line : lines) messages.append(TranslateMessageLine(line, context));
}

void ParseRegressionFile(const QStringList& lines, const KroResultsLoadContext& context, TsLSQ& lsq) {
    static const QString error = QStringLiteral("LSQ Record should have 7 numbers: ");
    lsq.Title = LineAt(lines, 0).trimmed();
    lsq.Subtitle = LineAt(lines, 2).trimmed();
    lsq.Subtitle2 = LineAt(lines, 4).trimmed();
    const int k = lsq.Subtitle2.isEmpty() ? 0 : 1;
    const auto readSlot = [&](int slot, qsizetype line) {
        TsLSQItem& item = lsq.Items[static_cast<size_t>(slot)];
        AtReportLine(line, [&] { ReadItemRow(LineAt(lines, line), 20, 21, item.Name, item.Numbers.data(), 7, error); });
    };
    for (int slot = 0; slot < 67; ++slot) readSlot(slot, k + 6 + slot);
    if (context.TwoSeasons)
        for (int i = 0; i < EfcSeasonCount; ++i) readSlot(67 + i, k + 76 + i);
}

void ParseAnnualFile(QStringList lines, const KroResultsLoadContext& context, TsANN& ann) {
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.size() < 6) ThrowListIndex(lines.size());
    ann.Years.assign(static_cast<size_t>(lines.size() - 6), TsANNYear{});
    ann.Headings = ReadHeadings(lines[4], 12);
    ann.Title = lines[0].trimmed();
    ann.Subtitle = lines[1].trimmed();
    // In a two-file project the leading ascending run of years inside the
    // pre-impact file's range belongs to that file.
    bool previousInPreFile = true;
    int previousYear = 0;
    for (size_t r = 0; r < ann.Years.size(); ++r) {
        TsANNYear& row = ann.Years[r];
        const auto index = static_cast<qsizetype>(6 + r);
        AtReportLine(index, [&] { ReadAnnualRow(lines[index], 12, row); });
        if (!context.IsTwoFileProject) continue;
        const int year = row.Label.toInt();
        row.InPreFile =
            previousInPreFile && year >= context.PreBeginYear && year <= context.PreEndYear && previousYear < year;
        previousInPreFile = row.InPreFile;
        previousYear = year;
    }
}

void ParseDailyEfcFile(const QByteArray& bytes, const TsANN& ann, const KroResultsLoadContext& context, TsEFC& efc) {
    efc.WaterYearKroDaysDiff = context.WaterYearKroDaysDiff;
    efc.Days.assign(ann.Years.size() * 366, TsEFCDay{});
    ReportLineCursor cursor(bytes);
    std::string_view line;
    if (!cursor.Next(line)) ThrowListIndex(0);
    size_t index = 0;
    for (const TsANNYear& row : ann.Years) {
        const auto year = static_cast<std::int16_t>(ReadReportInteger(QStringView(row.Label)));
        for (int waterDay = 1; waterDay <= 366; ++waterDay, ++index) {
            if (!cursor.Next(line)) ThrowListIndex(static_cast<qsizetype>(index + 1));
            AtReportLine(static_cast<qsizetype>(index + 1), [&] {
                // One blank, the slot I10, the flow E15.7, the class I10 and the flag L13.
                const std::string_view flag = DailyEfcField(line, 37, 13);
                if (flag.empty()) ThrowListIndex(static_cast<qsizetype>(line.size()));
                TsEFCDay& day = efc.Days[index];
                day.Day = ReadReportInteger(DailyEfcField(line, 2, 10));
                day.Flow = ReadReportNumber(DailyEfcField(line, 12, 15));
                day.EfcClass = ReadReportInteger(DailyEfcField(line, 27, 10));
                day.Interpolated = flag == "T";
                day.Year = year;
                day.WaterDay = static_cast<std::int16_t>(waterDay);
                day.InPreFile = row.InPreFile;
            });
        }
    }
}

void ParseBoxAndWhiskerFile(const QStringList& lines, const KroResultsLoadContext& context, TsBAW& baw) {
    baw.Title = LineAt(lines, 4).trimmed();
    baw.Headings = ReadHeadings(LineAt(lines, 5), 13);
    const qsizetype pre = RequireMarkerLine(QStringLiteral("Pre-Impact Distribution"), lines, 5);
    ReadBoxBlock(lines, pre, context.PreFileName, context, baw.Pre);
    const qsizetype post = RequireMarkerLine(QStringLiteral("Post-Impact Distribution"), lines, pre);
    ReadBoxBlock(lines, post, context.PostFileName, context, baw.Post);
}

namespace {

} // namespace

void ParseFlowDurationFile(const QByteArray& bytes, const KroResultsLoadContext& context, TsFDC& fdc) {
    // The heading lines as texts; the data lines are cut where they lie.
    constexpr qsizetype FirstDataLine = 11;
    QString headings[FirstDataLine];
    ReportLineCursor cursor(bytes);
    std::string_view line;
    qsizetype lineCount = 0;
    for (; lineCount < FirstDataLine && cursor.Next(line); ++lineCount)
        headings[lineCount] = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    const auto heading = [&](qsizetype index) -> const QString& {
        if (index >= lineCount) ThrowListIndex(index);
        return headings[index];
    };
    fdc.Header.Title = heading(0).trimmed();
    fdc.Header.Subtitle = heading(2).trimmed();
    fdc.Header.Subtitle2 = heading(4).trimmed();
    fdc.CaptionLine1 = heading(6).trimmed();
    fdc.CaptionLine2 = heading(7).trimmed();
    fdc.SeriesHeadingLine = heading(8).trimmed();
    fdc.ColumnHeadingLine = heading(9).trimmed();
    if (context.IsTwoFileProject) {
        fdc.Header.PreFileName = context.PreFileName;
        fdc.Header.PostFileName = context.PostFileName;
    }

    fdc.ColumnMap.fill(0);
    const QStringList seriesHeadings = SplitAtBlanks(fdc.SeriesHeadingLine);
    for (int i = 0; i < seriesHeadings.size() && i < FdcSeriesCount; ++i) {
        const int series = SeriesOfHeading(seriesHeadings[i]);
        if (series < 0) continue;
        const int slot = 2 * ((i <= 12 ? 0 : 13) + series);
        fdc.ColumnMap[static_cast<size_t>(2 * i)] = slot;
        fdc.ColumnMap[static_cast<size_t>(2 * i + 1)] = slot + 1;
    }

    // Room for the data lines as long as the first one is: a point of the
    // annual series and the first line's fields on each. Later lines are
    // shorter where series end, so the guess is rarely passed (and the
    // arrays then grow); reserved room that stays unused is never touched.
    fdc.Counters.fill(0);
    for (auto& series : fdc.Series) series.clear();
    fdc.Fields.clear();
    fdc.FieldTexts.clear();
    {
        ReportLineCursor ahead = cursor;
        std::string_view first;
        if (ahead.Next(first)) {
            const size_t lines = static_cast<size_t>(bytes.size()) / (first.size() + 1) + 1;
            fdc.Series[0].reserve(lines);
            fdc.Fields.reserve(lines * ((first.size() + 10) / 11));
        }
    }
    // Each data line is a row of pairs (flow, exceedance probability) of
    // 11-column fields, one pair per heading; a series shorter than the row's
    // place leaves its pair blank (the months beyond the longest one).
    std::string_view texts[2 * FdcSeriesCount];
    FdcField fields[2 * FdcSeriesCount];
    for (qsizetype i = FirstDataLine; cursor.Next(line); ++i) {
        lineCount = i + 1;
        AtReportLine(i, [&] {
            const qsizetype count = SplitFlowDurationFields(line, texts, 2 * FdcSeriesCount);
            for (qsizetype k = 0; k < count; ++k) {
                fields[k].Text = texts[k];
                fields[k].Plain =
                    KroScanPlainDecimal(texts[k].data(), texts[k].data() + texts[k].size(), fields[k].Decimal);
            }
            for (qsizetype pair = 0; 2 * pair + 1 < count; ++pair) {
                if (texts[2 * pair].empty() && texts[2 * pair + 1].empty()) continue;
                StoreFdcValue(fdc, fdc.ColumnMap[static_cast<size_t>(2 * pair)], fields[2 * pair]);
                StoreFdcValue(fdc, fdc.ColumnMap[static_cast<size_t>(2 * pair + 1)], fields[2 * pair + 1]);
            }
            for (qsizetype k = 0; k < count; ++k) StoreSheetField(fdc, i, k, fields[k]);
        });
    }
    fdc.LineCount = lineCount;
    for (size_t s = 0; s < fdc.Series.size(); ++s) fdc.Series[s].resize(static_cast<size_t>(fdc.Counters[s]));
}
