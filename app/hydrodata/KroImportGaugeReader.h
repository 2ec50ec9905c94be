// Reads the gauge blocks of a multi-gauge import on a second thread, a few
// gauges ahead of the caller, who takes them in order while it saves the
// gauges before: reading a block's text into days is most of an import's
// work, and saving a gauge leaves a core free for it. The caller reads the
// first gauge while the thread starts on the next; a gauge the thread has
// not begun is read by the caller itself, and without a thread every gauge
// is. A caller who must wait for the gauge the thread is reading reads a
// later one meanwhile. The days and failures are the same either way.
#pragma once

#include "hydrodata/KroImportSplit.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class ImportGaugeReader {
public:
    // Reads one gauge's lines into days; raises what the import raises for them.
    using ReadBlock = std::function<void(ImportedDays& days, const std::vector<ImportTextPiece>& lines,
                                         const QString& gauge, bool& provisional)>;

    // A gauge as read: its days, or what reading it raised.
    struct Gauge {
        ImportedDays Days;
        bool Provisional = false;
        std::exception_ptr Failure;
    };

    // The blocks and the reading must outlive the reader; read must be safe to
    // call on two threads at once for different gauges.
    ImportGaugeReader(const ImportGaugeBlocks& blocks, ReadBlock read);
    ~ImportGaugeReader();
    ImportGaugeReader(const ImportGaugeReader&) = delete;
    ImportGaugeReader& operator=(const ImportGaugeReader&) = delete;

    // The gauge at index, read; the gauges are taken in order, from 0.
    Gauge Take(qsizetype index);

private:
    static constexpr qsizetype MostAhead = 4; // gauges read but not yet taken, at most

    // Begins the thread once the caller reads the first gauge, so that the
    // thread starts with the second.
    void StartReadingAhead();
    void ReadAhead();
    // Reads a claimed gauge with the lock released and keeps it for Take.
    void ReadAheadOf(qsizetype index, ImportGaugeBlocks::Text& text, std::unique_lock<std::mutex>& lock);
    Gauge Read(qsizetype index, ImportGaugeBlocks::Text& text) const;

    const ImportGaugeBlocks& blocks_;
    ReadBlock read_;
    const qsizetype count_;
    ImportGaugeBlocks::Text ownText_; // the caller's room for reading
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Gauge>> readAhead_; // by gauge index, until taken
    qsizetype claimed_ = 0; // gauges before this one are being read or are read
    qsizetype taken_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};
