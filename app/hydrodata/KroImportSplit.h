// Splits files that hold several gauges into one block per gauge: where its
// lines lie in the file (or, for lines the split makes itself, their text), so
// that each gauge is read afterwards from memory as a USGS file would be.
#pragma once

#include "hydrodata/KroImportLineReader.h"
#include "hydrodata/KroImportReport.h"
#include "hydrodata/KroImportTextLines.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The gauge blocks of one import: each gauge's lines in file order.
class ImportGaugeBlocks {
public:
    // Blocks of lines that lie in the file at `path`, whose lines end as `lineEnd` says.
    ImportGaugeBlocks(const QString& path, ImportLineEnd lineEnd) : path_(path), lineEnd_(lineEnd) {}

    // Gauge numbers in the order they first appear in the file.
    const QStringList& Gauges() const { return gauges_; }

    // The lines of the gauge at `index` in Gauges(), read from the file into memory; valid
    // until the next call. Raises EImportException when the file cannot be read again as
    // it was.
    const std::vector<ImportTextPiece>& Lines(qsizetype index);

    // The same into the caller's own room, valid while it is kept and not reused: one
    // such room per thread lets several threads read gauges at once.
    struct Text {
        std::string buffer;
        std::vector<ImportTextPiece> pieces;
    };
    void ReadLines(qsizetype index, Text& into) const;

    // While splitting: makes `gauge` the one that lines are added to; true when it is new.
    bool Switch(std::string_view gauge);
    // True when lines are being added to `gauge` already.
    bool IsCurrent(std::string_view gauge) const { return current_ != nullptr && gauge == currentGauge_; }
    // A line whose text is kept here (a header line, or one the split makes).
    void AddLine(std::string_view line);
    // A line of the file, `length` bytes at `offset`; one right after the gauge's
    // previous one extends its run of lines.
    void AddFileLine(std::uint64_t offset, std::size_t length);
    // A line of the file that belongs to no gauge: the current run of lines ends.
    void EndRun() { runContinues_ = false; }

private:
    struct Run {
        std::uint64_t offset;
        std::uint64_t length;
    };
    struct Gauge {
        std::string kept; // lines ended by LF, before the runs
        std::vector<Run> runs;
    };

    QString path_;
    ImportLineEnd lineEnd_;
    QStringList gauges_;
    std::vector<Gauge> blocks_;
    std::unordered_map<std::string, std::size_t> indexOf_;
    std::string currentGauge_;
    Gauge* current_ = nullptr;
    bool runContinues_ = false;
    Text text_; // the room of Lines
};

// The older USGS layout: lines beginning with "USGS" go to the block of the gauge in their
// second field. A gauge number other than letters, digits, "-" and "_" stops the split
// with EImportException naming the line.
ImportGaugeBlocks SplitUsgs(const QString& path);

// The RDB layout: as SplitUsgs; each gauge block starts with the column-name and format
// lines that preceded the gauge's first data line.
ImportGaugeBlocks SplitUsgsRdb(const QString& path);

// A generic batch file ("BATCH" line, then gauge, date, flow): each line is tested with the
// rules of the generic import; good lines are written as older USGS lines, the others go
// into `report`.
ImportGaugeBlocks SplitGenericBatch(const QString& path, TKroMissingValue missing, ImportReport& report);
