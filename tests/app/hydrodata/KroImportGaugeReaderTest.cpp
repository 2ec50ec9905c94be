// Gauges read ahead on a second thread come back in order with the days and
// failures that reading them one after another gives.
#include <gtest/gtest.h>

#include "core/KroErrors.h"
#include "hydrodata/KroImportGaugeReader.h"
#include "hydrodata/KroImportSplit.h"
#include "hydrodata/KroImportUsgs.h"

#include "KroImportTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using import_test::Scratch;

namespace {

// Ten gauges of the older USGS layout, the fourth with a flow that is no number.
QByteArray TenGauges() {
    QByteArray text;
    for (int gauge = 1; gauge <= 10; ++gauge)
        for (int day = 1; day <= 20 + gauge; ++day)
            text += QByteArray("USGS\t0") + QByteArray::number(gauge) + "\t2000-01-" +
                QByteArray::number(day).rightJustified(2, '0') + "\t" +
                (gauge == 4 && day == 7 ? QByteArray("abc") : QByteArray::number(gauge * 100 + day)) + "\t\n";
    return text;
}

QString FailureText(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const EImportException& error) {
        return error.Lines().join(u'|');
    }
}

} // namespace

TEST(ImportGaugeReader, GaugesReadAheadMatchGaugesReadInTurn) {
    Scratch scratch;
    ImportGaugeBlocks blocks = SplitUsgs(scratch.Write(QStringLiteral("ten.txt"), TenGauges()));
    ASSERT_EQ(blocks.Gauges().size(), 10);

    std::mutex mutex;
    std::condition_variable readerAdded;
    std::set<std::thread::id> readers;
    const std::thread::id caller = std::this_thread::get_id();
    {
        ImportGaugeReader reader(
            blocks, [&](ImportedDays& days, const std::vector<ImportTextPiece>& lines, const QString& gauge, bool&) {
                std::unique_lock lock(mutex);
                readers.insert(std::this_thread::get_id());
                readerAdded.notify_all();
                // The caller's gauges wait until the thread has begun one of its own.
                if (std::this_thread::get_id() == caller)
                    readerAdded.wait_for(lock, std::chrono::seconds(10), [&] { return readers.size() == 2; });
                lock.unlock();
                ImportUsgsBlock(days, lines, gauge);
            });
        for (qsizetype index = 0; index < blocks.Gauges().size(); ++index) {
            const ImportGaugeReader::Gauge read = reader.Take(index);
            ImportedDays expected;
            QString expectedFailure;
            try {
                ImportUsgsBlock(expected, blocks.Lines(index), blocks.Gauges()[index]);
            } catch (const EImportException& error) {
                expectedFailure = error.Lines().join(u'|');
            }
            EXPECT_EQ(FailureText(read.Failure), expectedFailure) << index;
            ASSERT_EQ(read.Days.Count(), expected.Count()) << index;
            for (std::size_t k = 0; k < expected.Count(); ++k) {
                EXPECT_EQ(read.Days.Days()[k].day, expected.Days()[k].day) << index << " " << k;
                EXPECT_EQ(read.Days.Days()[k].flow, expected.Days()[k].flow) << index << " " << k;
            }
        }
    }
    EXPECT_EQ(readers.size(), 2u); // the caller and the thread both read gauges
}

TEST(ImportGaugeReader, AGaugeThatCannotBeReadAgainFailsAloneAndTheReaderEndsWhenLeftEarly) {
    Scratch scratch;
    const QString path = scratch.Write(QStringLiteral("ten.txt"), TenGauges());
    ImportGaugeBlocks blocks = SplitUsgs(path);
    QFile::resize(path, 0); // the file changed after the split
    ImportGaugeReader reader(
        blocks, [](ImportedDays& days, const std::vector<ImportTextPiece>& lines, const QString& gauge, bool&) {
            ImportUsgsBlock(days, lines, gauge);
        });
    const ImportGaugeReader::Gauge first = reader.Take(0);
    EXPECT_TRUE(FailureText(first.Failure).contains(QStringLiteral("could not be read again")));
    EXPECT_TRUE(first.Days.Empty());
    // The reader goes out of scope with gauges unread: its thread stops.
}

// While the thread reads the gauge the caller asks for next, the caller reads a
// later one instead of waiting.
TEST(ImportGaugeReader, ACallerWaitingForTheThreadReadsALaterGaugeMeanwhile) {
    Scratch scratch;
    ImportGaugeBlocks blocks = SplitUsgs(scratch.Write(QStringLiteral("ten.txt"), TenGauges()));
    std::mutex mutex;
    std::condition_variable gaugeRead;
    std::map<QString, std::thread::id> readerOf;
    const std::thread::id caller = std::this_thread::get_id();
    {
        ImportGaugeReader reader(
            blocks, [&](ImportedDays& days, const std::vector<ImportTextPiece>& lines, const QString& gauge, bool&) {
                std::unique_lock lock(mutex);
                const bool byCaller = std::this_thread::get_id() == caller;
                readerOf[gauge] = std::this_thread::get_id();
                gaugeRead.notify_all();
                // The caller's first gauge lasts until the thread has begun the second,
                // which lasts until the caller has read the third.
                if (byCaller && gauge == "01")
                    gaugeRead.wait_for(lock, std::chrono::seconds(10), [&] { return readerOf.contains("02"); });
                if (!byCaller && gauge == "02")
                    gaugeRead.wait_for(lock, std::chrono::seconds(10), [&] { return readerOf.contains("03"); });
                gaugeRead.notify_all();
                lock.unlock();
                ImportUsgsBlock(days, lines, gauge);
            });
        for (qsizetype index = 0; index < 3; ++index) EXPECT_FALSE(reader.Take(index).Failure) << index;
    }
    ASSERT_TRUE(readerOf.contains("02") && readerOf.contains("03"));
    EXPECT_NE(readerOf["02"], caller);
    EXPECT_EQ(readerOf["03"], caller);
}
