// The data editor's table over a data file: a century of real records in
// their three orders and under filters, and edits that keep the file's rules.
#include <gtest/gtest.h>

#include "../support/CheckedModel.h"
#include "../support/RealRecords.h"
#include "core/KroErrors.h"
#include "hydrodata/KroHydroDataTableModel.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>

namespace {

// Gives a date in the day-number form the records, RowOfDate and FindRecord use.
int Date(int year, int month, int day) { return KroEncodeDate(year, month, day); }

// The French Broad record, loaded once: 38,351 days from 1 October 1895.
class FrenchBroadTable : public ::testing::Test {
protected:
    // The 38,351 records are loaded once and shared by every test of the suite.
    static void SetUpTestSuite() {
        record = new TKroHydroDataFile(nullptr);
        ASSERT_EQ(AppendFrenchBroadRecord(*record), 38351);
    }
    static void TearDownTestSuite() { delete record; }
    // Sorting also changes the file's active index (see the flow-order test), so each test starts
    // again from the primary order.
    void SetUp() override { record->SetActiveIndex(KroDatasetIndex::KroDatasetIndexPrimary); }

    // The edit role gives raw values (QDate, double, int), while the display role gives the shown
    // texts.
    static QVariant Cell(const KroHydroDataTableModel& model, int row, int column, int role = Qt::EditRole) {
        return model.data(model.index(row, column), role);
    }

    // The suite owns this record, and TearDownTestSuite deletes it.
    static TKroHydroDataFile* record;
};
TKroHydroDataFile* FrenchBroadTable::record = nullptr;

TEST_F(FrenchBroadTable, ShowsEveryDayWithItsDateFlowAndJulianDay) {
    KroHydroDataTableModel model(*record);
    // CheckedModel gathers model-contract failures while the test runs, and they are read at the
    // end.
    const CheckedModel checked(&model);
    ASSERT_EQ(model.rowCount(), 38351);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("FlowDate"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Flowrate in cfs"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Julian Day"));

    EXPECT_EQ(Cell(model, 0, 0).toDate(), QDate(1895, 10, 1));
    EXPECT_EQ(Cell(model, 0, 1).toDouble(), 740.0);
    // The Julian day counts as if every year had 29 February, so 1 October is 274 + 1 = 275 even
    // in the common year 1895.
    EXPECT_EQ(Cell(model, 0, 2).toInt(), 275);
    // Last row 38350 is 30 September 2000: 105 water years of 365 days plus 26 leap days gives
    // 38351 rows.
    EXPECT_EQ(Cell(model, 38350, 0).toDate(), QDate(2000, 9, 30));
    // 29 February is Julian day 60 and 1 March 61 in every year.
    const int leapDay = model.RowOfDate(Date(1896, 2, 29));
    EXPECT_EQ(Cell(model, leapDay, 2).toInt(), 60);
    EXPECT_EQ(Cell(model, model.RowOfDate(Date(1897, 3, 1)), 2).toInt(), 61);

    // Shown texts: the date with its century, the flow without digit grouping.
    const QLocale locale;
    EXPECT_EQ(Cell(model, 0, 0, Qt::DisplayRole).toString(),
              locale.toString(QDate(1895, 10, 1), KroShortDateFormat(locale)));
    const int flood = model.RowOfDate(Date(1916, 7, 16));
    // The 1916 flood flow is 66000, shown without a grouping separator.
    EXPECT_EQ(Cell(model, flood, 1, Qt::DisplayRole).toString(), QStringLiteral("66000"));
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

TEST_F(FrenchBroadTable, OrdersByFlowOrJulianDayWithTheDateBreakingTies) {
    KroHydroDataTableModel model(*record);
    const CheckedModel checked(&model);
    // The persistent index stands for a view's current cell and must follow the flood record
    // through every sort.
    const QPersistentModelIndex flood(model.index(model.RowOfDate(Date(1916, 7, 16)), 1));

    model.sort(1);
    EXPECT_EQ(model.ActiveIndex(), KroDatasetIndex::KroDatasetIndexFlowRate);
    EXPECT_EQ(record->ActiveIndex(), KroDatasetIndex::KroDatasetIndexFlowRate); // the CSV export follows the grid
    ASSERT_EQ(model.rowCount(), 38351);
    // Ties on flow are broken by date; ASSERT stops at the first row out of order.
    for (int row = 1; row < model.rowCount(); ++row) {
        const KroFlowRecord& a = model.RecordAt(row - 1);
        const KroFlowRecord& b = model.RecordAt(row);
        ASSERT_TRUE(a.FlowRate < b.FlowRate || (a.FlowRate == b.FlowRate && a.FlowDate < b.FlowDate)) << row;
    }
    EXPECT_EQ(model.RecordAt(0).FlowRate, 239.0);
    EXPECT_EQ(model.RecordAt(38350).FlowRate, 66000.0);
    // 66000 is the highest flow, so the flood record ends up on the last row.
    EXPECT_EQ(flood.row(), 38350); // the views' current cell follows its record

    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(model.RecordAt(0).FlowRate, 66000.0);
    EXPECT_EQ(flood.row(), 0);

    model.sort(2);
    EXPECT_EQ(model.ActiveIndex(), KroDatasetIndex::KroDatasetIndexJulian);
    for (int row = 1; row < model.rowCount(); ++row) {
        const KroFlowRecord& a = model.RecordAt(row - 1);
        const KroFlowRecord& b = model.RecordAt(row);
        ASSERT_TRUE(a.Julian < b.Julian || (a.Julian == b.Julian && a.FlowDate < b.FlowDate)) << row;
    }
    // The record begins in October 1895, so the earliest 1 January, Julian day 1, is in 1896.
    EXPECT_EQ(model.RecordAt(0).FlowDate, Date(1896, 1, 1));

    // Column 0 returns to date order, and the flood cell goes back to its date's row.
    model.sort(0);
    EXPECT_EQ(model.RecordAt(0).FlowDate, Date(1895, 10, 1));
    EXPECT_EQ(flood.row(), model.RowOfDate(Date(1916, 7, 16)));
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

TEST_F(FrenchBroadTable, FiltersKeepTheOrderAndTheRecordedDayCount) {
    KroHydroDataTableModel model(*record);
    const CheckedModel checked(&model);
    int large = 0;
    // The expected row count is taken from the records themselves; each bool adds 0 or 1.
    for (const KroFlowRecord& r : record->Records()) large += r.FlowRate >= 20000 && r.FlowRate != 66000;
    ASSERT_GT(large, 0);
    struct Case {
        const char* filter;
        int rows;
    };
    // 26 leap days from 1896 to 2000 (1900 has none); 1950 has 365 days.
    for (const Case& c : {Case{"Julian = 60", 26}, Case{"FlowDate >= 1950-01-01 and date < '1/1/1951'", 365},
                          Case{"flowrate>=20000 AND FlowRate <> 66000", large}, Case{"", 38351}}) {
        // The cases mix field spellings, keyword case and date forms, and each must still be read.
        model.SetFilter(QLatin1String(c.filter));
        EXPECT_EQ(model.rowCount(), c.rows) << c.filter;
        // An empty filter clears filtering.
        EXPECT_EQ(model.IsFiltered(), *c.filter != 0);
        // The recorded day count always covers the whole file, whatever the filter shows.
        EXPECT_EQ(model.RecordedDays(), 38351);
    }

    model.SetFilter(QStringLiteral("FlowDate >= 1950-01-01 and FlowDate < 1951-01-01"));
    // Sorting under a filter orders only the 365 rows that pass it.
    model.sort(1);
    EXPECT_EQ(model.rowCount(), 365);
    for (int row = 1; row < 365; ++row) ASSERT_LE(model.RecordAt(row - 1).FlowRate, model.RecordAt(row).FlowRate);
    // A date that the filter hides has no row, and RowOfDate gives -1.
    EXPECT_EQ(model.RowOfDate(Date(1949, 12, 31)), -1);

    // A filter that cannot be read is refused and the one in force stays.
    for (const char* wrong : {"Depth = 3", "FlowRate >> 3", "FlowDate = tomorrow", "FlowRate = many"}) {
        // The cases are an unknown field, an unknown operator, an unreadable date and an
        // unreadable number.
        EXPECT_THROW(model.SetFilter(QLatin1String(wrong)), EKroBusinessRuleMessage) << wrong;
        EXPECT_EQ(model.rowCount(), 365);
    }
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

// A small file for edits: five days of January 2000.
class EditedTable : public ::testing::Test {
protected:
    // Flows are 100 to 500 on 1 to 5 January; clearing Modified lets the tests see that an edit
    // sets it.
    void SetUp() override {
        for (int day = 1; day <= 5; ++day) file.AppendRecord(Date(2000, 1, day), 100.0 * day);
        file.SetModified(false);
    }
    // A new file for each test, so edits never carry over.
    TKroHydroDataFile file{nullptr};
};

TEST_F(EditedTable, AFlowEditIsPostedThroughTheFile) {
    KroHydroDataTableModel model(file);
    const CheckedModel checked(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Text is parsed into a number before it is posted.
    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("1234.5")));
    EXPECT_EQ(file.FindRecord(Date(2000, 1, 2))->FlowRate, 1234.5);
    EXPECT_TRUE(file.Modified());
    // 1234.5 is exact as a float, so the running highest flow can be compared exactly.
    EXPECT_EQ(file.HighestFlowRate, 1234.5f); // the running extremes
    // One edit sends exactly one dataChanged.
    EXPECT_EQ(changed.count(), 1);

    // Text that is not a number is refused.
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("much")));
    EXPECT_FALSE(model.setData(model.index(1, 2), 45)); // the Julian day follows the date
    EXPECT_FALSE(model.flags(model.index(1, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);

    // Under the flow order the edited record moves to its place, and the
    // view's current cell moves with it.
    model.sort(1);
    // Flows are now 100, 1234.5, 300, 400, 500, so row 0 under the flow order is the 100 of 1
    // January.
    const QPersistentModelIndex current(model.index(0, 1));
    ASSERT_TRUE(model.setData(model.index(0, 1), 450.0)); // 300, 400, 450, 500, 1234.5
    EXPECT_EQ(current.row(), 2);
    EXPECT_EQ(model.RecordAt(2).FlowDate, Date(2000, 1, 1));
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

TEST_F(EditedTable, ADateEditMovesTheRecordAndRefusesADateInUse) {
    KroHydroDataTableModel model(file);
    const CheckedModel checked(&model);
    // 3 January is already in use.
    EXPECT_FALSE(model.setData(model.index(0, 0), QDate(2000, 1, 3))); // one record a date
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("no date")));
    const QPersistentModelIndex moved(model.index(0, 0));
    // The record of 1 January keeps its flow of 100 and moves after 5 January, to row 4, with
    // Julian day 60.
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("2000-02-29")));
    EXPECT_EQ(file.FindRecord(Date(2000, 1, 1)), nullptr);
    ASSERT_NE(file.FindRecord(Date(2000, 2, 29)), nullptr);
    EXPECT_EQ(file.FindRecord(Date(2000, 2, 29))->Julian, 60);
    EXPECT_EQ(file.FindRecord(Date(2000, 2, 29))->FlowRate, 100.0);
    EXPECT_EQ(moved.row(), 4);
    EXPECT_EQ(model.data(model.index(4, 2)).toInt(), 60);
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

TEST_F(EditedTable, RecordsAreAddedAndDeletedInTheirPlaceAndLeaveAFilterWhenEdited) {
    KroHydroDataTableModel model(file);
    const CheckedModel checked(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // 3 January already holds a record.
    EXPECT_FALSE(model.AddRecord(Date(2000, 1, 3), 1));
    // 31 December 1999 comes before every date, so it is inserted at row 0.
    ASSERT_TRUE(model.AddRecord(Date(1999, 12, 31), 50));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(model.rowCount(), 6);

    // Rows are 31 Dec, 1, 2, 3, 4, 5 Jan; removing rows 1 and 2 drops 1 and 2 January and leaves 3
    // January at row 1.
    ASSERT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(file.RecordCount(), 4);
    EXPECT_EQ(model.RecordAt(1).FlowDate, Date(2000, 1, 3));
    EXPECT_TRUE(file.Modified());

    // Of 50, 300, 400 and 500 the last three pass.
    model.SetFilter(QStringLiteral("FlowRate >= 300"));
    ASSERT_EQ(model.rowCount(), 3);
    // The edited row drops from view at once, but the file keeps all 4 records.
    ASSERT_TRUE(model.setData(model.index(0, 1), 10.0)); // no longer passes the filter
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.RecordedDays(), 4);
    EXPECT_TRUE(checked.Failures().isEmpty()) << checked.Failures().join(u'\n').toStdString();
}

TEST(HydroDataTable, AClosedTableShowsNoRowsAndUnitsRenameTheFlowColumn) {
    TKroHydroDataFile file(nullptr);
    KroHydroDataTableModel model(file);
    // A file with no open table shows no rows and refuses new records.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.AddRecord(Date(2000, 1, 1), 1));
    QSignalSpy renamed(&model, &QAbstractItemModel::headerDataChanged);
    file.SetFlowRateUnits(TKroFlowUnits::Cms);
    // The model learns of the unit change only through this call, which renames the flow column
    // once.
    model.FlowUnitsChanged();
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Flowrate in cms"));
}

} // namespace
