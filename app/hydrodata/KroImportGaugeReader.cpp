/*
 * Hands the gauges to the caller in order. Each gauge is read either by the caller inside Take or
 * by the one read-ahead thread, and the two meet under mutex_. claimed_ is the next gauge nobody
 * has started, taken_ is the next gauge the caller wants, and readAhead_ holds finished gauges
 * until Take moves them out. Every change to these is followed by notify_all on changed_, which
 * both Take and the thread wait on.
 */
#include "hydrodata/KroImportGaugeReader.h"

#include <system_error>
#include <utility>

ImportGaugeReader::ImportGaugeReader(const ImportGaugeBlocks& blocks, ReadBlock read)
    : blocks_(blocks),
      read_(std::move(read)),
      count_(blocks.Gauges().size()),
      readAhead_(static_cast<std::size_t>(count_)) {}

ImportGaugeReader::~ImportGaugeReader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

ImportGaugeReader::Gauge ImportGaugeReader::Take(qsizetype index) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A gauge finished by either side waits here. Taking it raises taken_, which may let the
        // thread claim one more.
        std::optional<Gauge>& ahead = readAhead_[static_cast<std::size_t>(index)];
        if (ahead) {
            Gauge gauge = std::move(*ahead);
            ahead.reset();
            taken_ = index + 1;
            changed_.notify_all();
            return gauge;
        }
        if (claimed_ <= index) { // the thread has not begun it
            claimed_ = index + 1;
            if (index == 0) StartReadingAhead();
            lock.unlock();
            Gauge gauge = Read(index, ownText_);
            lock.lock();
            taken_ = index + 1;
            changed_.notify_all();
            return gauge;
        }
        // With MostAhead 4 and taken_ 3, gauges up to 6 may be claimed (claimed_ < 7).
        if (claimed_ < count_ && claimed_ < taken_ + MostAhead) {
            // The thread is reading it: read a later one meanwhile, for the thread or
            // for the caller's next call.
            ReadAheadOf(claimed_++, ownText_, lock);
            continue;
        }
        changed_.wait(lock); // the thread is reading it
    }
}

void ImportGaugeReader::StartReadingAhead() {
    if (count_ < 2) return; // nothing to read ahead of
    try {
        thread_ = std::thread([this] { ReadAhead(); });
    } catch (const std::system_error&) {
        // no thread to be had: Take reads every gauge itself
    }
}

void ImportGaugeReader::ReadAhead() {
    ImportGaugeBlocks::Text text;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Sleeps while the window is full or every gauge is claimed; stopping_ is set by the
        // destructor, which then joins the thread.
        changed_.wait(lock, [this] { return stopping_ || (claimed_ < count_ && claimed_ < taken_ + MostAhead); });
        if (stopping_) return;
        ReadAheadOf(claimed_++, text, lock);
    }
}

void ImportGaugeReader::ReadAheadOf(qsizetype index, ImportGaugeBlocks::Text& text,
                                    std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    Gauge gauge = Read(index, text);
    lock.lock();
    readAhead_[static_cast<std::size_t>(index)] = std::move(gauge);
    changed_.notify_all();
}

ImportGaugeReader::Gauge ImportGaugeReader::Read(qsizetype index, ImportGaugeBlocks::Text& text) const {
    Gauge gauge;
    try {
        blocks_.ReadLines(index, text);
        read_(gauge.Days, text.pieces, blocks_.Gauges()[index], gauge.Provisional);
    } catch (...) {
        // The failure travels with the gauge, so a failure on the thread reaches the caller at
        // Take instead of ending the program.
        gauge.Failure = std::current_exception();
    }
    return gauge;
}
