// Views of a data file: the water-year table, years with data, ranges, CSV.
#include <gtest/gtest.h>

#include "core/KroErrors.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "hydrodata/TMissingYears.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {
// Gives a date in the day-number form AppendRecord and the range functions take.
int Date(int year, int month, int day) { return KroEncodeDate(year, month, day); }

QByteArray Cell(const QByteArray& text, int lineLength, int day, int column) {
    return text.mid(static_cast<qsizetype>(lineLength) * day + column * 18, 18);
}
} // namespace

TEST(WaterYearTable, CellsOffsetsAndMarkersOfThreeWaterYears) {
    TKroHydroDataFile file(nullptr);
    file.AppendRecord(Date(1993, 10, 1), 12.5); // water year 1994, day 1
    file.AppendRecord(Date(1994, 10, 1), 0); // 1995, day 1
    file.AppendRecord(Date(1996, 2, 29), 1234.5); // 1996, day 152
    file.AppendRecord(Date(1996, 3, 1), -3);
    // The four records fall in water years 1994, 1995 and 1996, one column each.
    const QByteArray text = file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cfs);
    // Three 18-byte cells plus "\r\n" make 56.
    const int lineLength = 56;
    // One header line plus 366 day lines.
    ASSERT_EQ(text.size(), 367 * lineLength);
    EXPECT_EQ(text.left(lineLength), QByteArray("              1994              1995              1996\r\n"));
    EXPECT_EQ(text.mid(74, 18), QByteArray("    0.000000000E+0")); // day 1 of the second year
    EXPECT_EQ(Cell(text, lineLength, 1, 0), QByteArray("    1.250000000E+1"));
    EXPECT_EQ(Cell(text, lineLength, 152, 1), QByteArray("   -9.999990000E+5")); // 29 February 1995 does not exist
    EXPECT_EQ(Cell(text, lineLength, 152, 0), QByteArray("   -9.999990000E+5"));
    EXPECT_EQ(Cell(text, lineLength, 152, 2), QByteArray("    1.234500000E+3"));
    EXPECT_EQ(Cell(text, lineLength, 153, 2), QByteArray("   -3.000000000E+0"));
    // +999999 marks a day that exists but has no record.
    EXPECT_EQ(Cell(text, lineLength, 2, 0), QByteArray("    9.999990000E+5"));
    EXPECT_EQ(Cell(text, lineLength, 366, 2), QByteArray("    9.999990000E+5"));

    // Column 0 of each row holds the year, and the flows are converted to cms.
    const TFlowArray table = file.ReadWaterYearTable(StandardWaterYear(), TKroFlowUnits::Cms);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[2][0], 1996.0f);
    EXPECT_NEAR(table[0][1], 12.5 * 0.028316846592, 1e-6);
    EXPECT_EQ(table[1][152], -999999.0f);
    EXPECT_EQ(file.WaterYearsWithData(StandardWaterYear()), QStringList({"1994", "1995", "1996"}));
}

// Every cell is printf's "%.9E" with the exponent's leading zeros dropped,
// right-aligned: whole numbers are written by a quick route, the rest by the
// general one. One record on 1 October of each year puts each value on the
// table's first day line, one column per year.
TEST(WaterYearTable, CellsEqualPrintfOnRandomFlows) {
    // A fixed seed makes the same values every run.
    std::mt19937_64 random(31);
    const auto next = [&] {
        switch (random() % 6) {
        // Cases 0 and 3 are whole numbers, and the rest mix negatives, small fractions, wide
        // exponents and eighths.
        case 0: return static_cast<double>(random() % 10000000000ULL); // whole, up to ten digits
        case 1: return -static_cast<double>(1 + random() % 100000);
        case 2: return static_cast<double>(static_cast<float>(std::ldexp(static_cast<double>(random() % 100000), -7)));
        case 3: return static_cast<double>(random() % 1000) * 1e10; // whole, past ten digits
        case 4: return std::ldexp(static_cast<double>(random() % (1ULL << 53)), -static_cast<int>(random() % 80));
        default: return static_cast<double>(random() % 1000) / 8.0 - 60.0;
        }
    };
    // "%.9E" writes, for example, "1.250000000E+01"; zeros after the sign are dropped down to one
    // digit ("E+1", "E+0"), and the text is padded to 18.
    const auto reference = [](double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.9E", value);
        std::string s = text;
        const std::size_t e = s.find('E');
        std::size_t first = e + 2;
        while (first + 1 < s.size() && s[first] == '0') ++first;
        s.erase(e + 2, first - (e + 2));
        return QByteArray(std::string(18 - s.size(), ' ').append(s).c_str());
    };
    TKroHydroDataFile file(nullptr);
    std::vector<double> values;
    for (int year = 1000; year < 3000; ++year) {
        values.push_back(next());
        file.AppendRecord(Date(year - 1, 10, 1), values.back());
    }
    const QByteArray text = file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cfs);
    const int lineLength = static_cast<int>(values.size()) * 18 + 2;
    for (std::size_t k = 0; k < values.size(); ++k)
        ASSERT_EQ(Cell(text, lineLength, 1, static_cast<int>(k)), reference(values[k])) << values[k];
}

// The day lines a year lacks (29 February of common years) are worked out
// once per pattern of leap years: every cell without a record must still say
// what the calendar says of its day, for water years beginning before, on and
// after 1 January, over century years and at the ends of the calendar.
TEST(WaterYearTable, EveryYearLacksExactlyTheDaysTheCalendarLacks) {
    std::vector<int> years;
    // The years cover the start of the calendar, the century years 1900, 2000 and 2100, and its
    // end.
    for (int year = 2; year <= 8; ++year) years.push_back(year);
    for (int year = 1890; year <= 2110; ++year) years.push_back(year);
    for (int year = 9990; year <= 9997; ++year) years.push_back(year);
    for (const TKroWaterYear& waterYear :
         {StandardWaterYear(), MakeWaterYear(1994, PackDate(Date(1994, 1, 1))),
          MakeWaterYear(1994, PackDate(Date(1994, 3, 1))), MakeWaterYear(1996, PackDate(Date(1996, 2, 29))),
          MakeWaterYear(1994, PackDate(Date(1993, 1, 2)))}) {
        TKroHydroDataFile file(nullptr);
        for (const int year : years) file.AppendRecord(FromWaterYear(waterYear, MakePacked(year, 100)), 1);
        const QByteArray text = file.WaterYearTableText(waterYear, TKroFlowUnits::Cfs);
        const int lineLength = static_cast<int>(years.size()) * 18 + 2;
        for (std::size_t column = 0; column < years.size(); ++column) {
            for (int line = 1; line <= 366; ++line) {
                if (line == 100) continue; // the record
                // FromWaterYear gives KroNullDate for a line the year lacks, which decides which
                // marker the cell must hold.
                const bool exists = FromWaterYear(waterYear, MakePacked(years[column], line)) != KroNullDate;
                ASSERT_EQ(Cell(text, lineLength, line, static_cast<int>(column)),
                          QByteArray(exists ? "    9.999990000E+5" : "   -9.999990000E+5"))
                    << "year " << years[column] << ", line " << line << ", offset " << waterYear.KroDaysDiff;
            }
        }
    }
}

TEST(WaterYearTable, YearsWithoutDataAreLeftOutAndAnEmptyRecordIsRefused) {
    TKroHydroDataFile file(nullptr);
    // A file without records has no table to write.
    EXPECT_THROW(file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cfs), EKroBusinessRuleMessage);
    file.AppendRecord(Date(1990, 5, 1), 1);
    file.AppendRecord(Date(1993, 5, 1), 1);
    EXPECT_EQ(file.WaterYearsWithData(StandardWaterYear()), QStringList({"1990", "1993"}));
    // 38 = 2×18 + 2: only 1990 and 1993 get columns, and 1991 and 1992 are left out.
    EXPECT_EQ(file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cfs).size(), 367 * 38);
}

TEST(WaterYearTable, RecordsOfTheFirstYearsOfTheRangeGiveWaterYearsOfDaysThatExist) {
    TKroHydroDataFile file(nullptr);
    file.AppendRecord(KroFirstRecordDay, 7); // 1 January of year 2: water year 2 began on 1 October of year 1
    file.AppendRecord(Date(3, 9, 30), 8);
    const QByteArray text = file.WaterYearTableText(StandardWaterYear(), TKroFlowUnits::Cfs);
    // The header right-aligns each year in its 18-byte cell.
    EXPECT_TRUE(text.startsWith("                 2                 3\r\n"));
    EXPECT_EQ(Cell(text, 38, 93, 0), QByteArray("    7.000000000E+0")); // 1 January is water day 93
    EXPECT_EQ(Cell(text, 38, 366, 1), QByteArray("    8.000000000E+0"));
}

TEST(HydroDataRanges, RangeLengthTexts) {
    struct Case {
        int first, last;
        const char* text;
    };
    for (const Case& c :
         {Case{Date(2000, 1, 1), Date(2000, 12, 31), "1 year"},
          Case{Date(2000, 1, 1), Date(2001, 1, 1), "1 year 1 day"},
          Case{Date(1996, 2, 29), Date(1997, 2, 28), "1 year 1 day"},
          Case{Date(2000, 1, 1), Date(2000, 1, 2), "2 days"}, Case{Date(2000, 3, 3), Date(2000, 3, 3), "1 day"},
          Case{Date(1990, 1, 1), Date(1992, 1, 5), "2 years 5 days"},
          Case{Date(1996, 2, 29), Date(2000, 2, 28), "4 years 1 day"},
          Case{Date(1996, 2, 29), Date(2000, 2, 27), "4 years"},
          Case{KroFirstRecordDay, KroLastRecordDay, "9998 years"}})
        EXPECT_EQ(RangeLengthText(c.first, c.last), QLatin1String(c.text)) << c.text;
}

TEST(HydroDataRanges, LengthsCountedAtOnceMatchAddingOneYearAtATime) {
    // Counts whole years one at a time; QDate::addYears turns 29 February into 28 February in
    // common years, and the leftover days include both ends.
    const auto yearByYear = [](int firstDate, int lastDate) {
        QDate start = KroQDateFromDays(firstDate);
        const QDate last = KroQDateFromDays(lastDate);
        int years = 0;
        while (start.addYears(1).addDays(-1) <= last) {
            ++years;
            start = start.addYears(1);
        }
        return std::pair{years, static_cast<int>(start.daysTo(last) + 1)};
    };
    // The first days run from 20 December 1995 past 29 February 1996, with lengths of up to about
    // eight years.
    for (int first = Date(1995, 12, 20); first <= Date(1996, 3, 10); first += 3) {
        for (int length = 1; length < 3000; length += 29) {
            const auto [years, days] = yearByYear(first, first + length);
            QString expected =
                years > 0 ? QStringLiteral("%1 year%2").arg(years).arg(years == 1 ? "" : "s") : QString();
            if (days > 0) expected += QStringLiteral(" %1 day%2").arg(days).arg(days == 1 ? "" : "s");
            // trimmed drops the leading space when no whole year is counted.
            EXPECT_EQ(RangeLengthText(first, first + length), expected.trimmed()) << first << " " << length;
        }
    }
}

TEST(HydroDataRanges, MissingAndRecordedLines) {
    TKroHydroDataFile file(nullptr);
    for (int day : {1, 2, 4, 7}) file.AppendRecord(Date(2000, 1, day), day);
    // The texts are matched exactly, spacing included.
    EXPECT_EQ(file.MissingRanges(),
              QStringList({"2000.01.03 --> 1 day is missing ", "2000.01.05 - 2000.01.06 --> 2 days are missing"}));
    EXPECT_EQ(file.RecordedRanges(),
              QStringList({"2000.01.01 - 2000.01.02 --> 2 days are recorded", "2000.01.04 --> 1 day is recorded",
                           "2000.01.07 --> 1 day is recorded"}));
}

TEST(HydroDataRanges, CsvExportInTheActiveOrder) {
    QTemporaryDir folder;
    TKroHydroDataFile file(nullptr);
    file.AppendRecord(Date(2000, 1, 1), 2.5);
    file.AppendRecord(Date(2000, 1, 2), 0.1);
    // The flow order puts 0.1 ahead of 2.5 in the CSV.
    file.SetActiveIndex(KroDatasetIndex::KroDatasetIndexFlowRate);
    const QString path = folder.filePath(QStringLiteral("out.csv"));
    file.ExportCsv(path);
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Lines end in "\r\n", so splitting on '\n' gives the header, two records and an empty piece
    // after the last one.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QByteArray("Date,Flow\r"));
    EXPECT_TRUE(lines[1].endsWith(",0.1\r"));
    EXPECT_TRUE(lines[1].contains("2000"));
    EXPECT_TRUE(lines[2].endsWith(",2.5\r"));
}

TEST(MissingYears, BoundsAreCheckedWithTheirMessages) {
    // A first year after the last is refused.
    EXPECT_THROW(TMissingYears(2001, 2000), EKroBusinessRuleMessage);
    TMissingYears map(2000, 2001);
    // A new map starts with every day missing.
    EXPECT_TRUE(map.YearCompletelyMissing(2001));
    // Marking day 366 of the common year 2001 as present is enough to make the year not completely
    // missing.
    map.SetMissing(2001, 366, false);
    EXPECT_FALSE(map.YearCompletelyMissing(2001));
    EXPECT_TRUE(map.IsMissing(2001, 365));
    struct Case {
        int year, day;
        const char* message;
    };
    // Checks outside the map's years or days 1 to 366 throw, with these texts.
    for (const Case& c : {Case{1999, 1, "Year: 1999 is out of bounds"}, Case{2000, 0, "Day 0 is out of bounds"},
                          Case{2000, 367, "Day 367 is out of bounds"}}) {
        try {
            map.IsMissing(c.year, c.day);
            ADD_FAILURE() << c.message;
        } catch (const EKroBusinessRuleMessage& error) {
            EXPECT_EQ(error.Text(), QLatin1String(c.message));
        }
    }
}
