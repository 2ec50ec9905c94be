// Import speed: a century-long single-gauge RDB record, and a statewide-size
// multi-gauge RDB file (over 50 MB, made at run time from a real record repeated
// under different gauge numbers) split into gauge blocks and imported gauge by gauge.
#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroPrompter.h"
#include "hydrodata/KroImportCommand.h"
#include "hydrodata/KroImportSplit.h"
#include "hydrodata/KroImportUsgs.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Lower bound for the generated file's size: 50 MiB.
constexpr qint64 MultiGaugeFileBytes = 50 * 1024 * 1024;

// KRO_REAL_DATA_DIR is joined to the slash at compile time, so the macro must expand to a string
// literal.
QString SharedFile(const char* name) { return QStringLiteral(KRO_REAL_DATA_DIR "/") + QLatin1String(name); }

// Counts newline bytes, so a last line without a trailing newline is not counted. A file that
// cannot be opened throws.
qint64 CountLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll().count('\n');
}

// A multi-site RDB file: the real Verde River record once per gauge, each block
// with its own site header, column-name and format lines, enough gauges for the size.
struct MultiGaugeFile {
    QTemporaryDir folder;
    QString path;
    qint64 lines = 0;
    int gauges = 0;

    // Comment lines of the source are dropped. The other non-empty lines that are not data rows
    // become the block header. Each data row is kept without its USGS and gauge fields, so the
    // same rows can be written again under any gauge number.
    MultiGaugeFile() {
        QFile source(SharedFile("usgs-rdb-09506000-verde-camp-verde.txt"));
        if (!source.open(QIODevice::ReadOnly)) throw std::runtime_error("real record not found in tests/data/real");
        QByteArray columns, rows;
        for (const QByteArray& line : source.readAll().split('\n')) {
            if (line.startsWith("USGS\t"))
                rows += line.mid(line.indexOf('\t', 5)) + '\n'; // the row after its gauge number
            else if (line.startsWith('#'))
                continue;
            else if (!line.isEmpty())
                columns += line + '\n';
        }
        path = folder.filePath(QStringLiteral("statewide.txt"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the benchmark file");
        const qsizetype rowCount = rows.count('\n');
        auto blockOf = [&](const QByteArray& gauge) {
            QByteArray block = "# Data provided for site " + gauge + "\n" + columns;
            // 14 extra bytes per row: "USGS\t" (5), an 8-digit gauge (8) and the newline (1).
            block.reserve(block.size() + rows.size() + rowCount * 14);
            for (const QByteArray& row : rows.split('\n'))
                if (!row.isEmpty()) block += "USGS\t" + gauge + row + '\n';
            return block;
        };
        // The size is measured with one sample 8-digit gauge; every gauge number written below
        // also has 8 digits, so all blocks have this size. With 2 MiB blocks, for example, 50 MiB
        // / 2 MiB + 1 gives 26 gauges, just over the target.
        const qsizetype blockSize = blockOf("10000000").size();
        gauges = static_cast<int>(MultiGaugeFileBytes / blockSize) + 1;
        // the header lists every site, as a statewide download does
        out.write("# Data for the following " + QByteArray::number(gauges) + " site(s) are contained in this file\n");
        for (int i = 0; i < gauges; ++i) out.write("#    USGS " + QByteArray::number(10000000 + i) + " RIVER\n");
        out.write("# ----\n");
        // Two header lines plus one per site. Each block then adds its site line, the header lines
        // (counted as two) and its rows.
        lines = 2 + gauges;
        for (int i = 0; i < gauges; ++i) {
            out.write(blockOf(QByteArray::number(10000000 + i)));
            lines += 3 + rowCount;
        }
    }
};

// Made once for the multi-gauge benchmarks.
MultiGaugeFile& Statewide() {
    // Built on first use and shared by the three multi-gauge benchmarks; its temporary folder
    // lasts until the program ends.
    static MultiGaugeFile file;
    return file;
}

void BM_ImportCenturyRdbRecord(benchmark::State& state) {
    const QString path = SharedFile("usgs-rdb-08057000-trinity-dallas-zero-flow.txt");
    // Lines are counted once, outside the timed loop; lines_per_second is lines × iterations over
    // the elapsed time.
    const qint64 lines = CountLines(path);
    for (auto _ : state) {
        ImportedDays days;
        bool provisional = false;
        ImportUsgsRdb(days, path, QString(), provisional);
        benchmark::DoNotOptimize(days.Count());
    }
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(lines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportCenturyRdbRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SplitStatewideRdbFile(benchmark::State& state) {
    const MultiGaugeFile& file = Statewide();
    for (auto _ : state) {
        const ImportGaugeBlocks gauges = SplitUsgsRdb(file.path);
        benchmark::DoNotOptimize(gauges.Gauges().size());
    }
    state.counters["gauges"] = file.gauges;
    state.counters["megabytes"] = static_cast<double>(QFile(file.path).size()) / (1024.0 * 1024.0);
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(file.lines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Fixed at three iterations, because each one reads the whole 50 MB file.
BENCHMARK(BM_SplitStatewideRdbFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The whole batch import without saving: split, then read every gauge file.
void BM_SplitAndImportStatewideRdbFile(benchmark::State& state) {
    const MultiGaugeFile& file = Statewide();
    for (auto _ : state) {
        ImportGaugeBlocks gauges = SplitUsgsRdb(file.path);
        std::size_t total = 0;
        // Each gauge block is imported on its own from the split's lines, as a batch import reads
        // every gauge.
        for (qsizetype index = 0; index < gauges.Gauges().size(); ++index) {
            ImportedDays days;
            bool provisional = false;
            ImportUsgsRdbBlock(days, gauges.Lines(index), gauges.Gauges()[index], provisional);
            total += days.Count();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(file.lines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitAndImportStatewideRdbFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Answers every question of a batch import: the file, then OK.
class BatchAnswers : public KroPrompter, public ImportQuestions {
public:
    // Every prompt is answered without a window. Messages get OK; text and file questions get
    // path_; option choices get the first option; the first-date question gets no answer; the
    // import dialog gets a default-built answer.
    explicit BatchAnswers(const QString& path) : path_(path) {}
    KroButton ShowKroMessage(const QString&, KroMessageKind, KroButtons, int) override { return KroOk; }
    void ShowKroLines(const QString&, const QStringList&) override {}
    std::optional<QString> AskKroText(const QString&, const QString&, const QString&) override { return path_; }
    std::optional<int> ChooseKroOption(const QString&, const QString&, const QStringList&, int) override { return 0; }
    std::optional<QString> ChooseImportFile() override { return path_; }
    std::optional<QDate> AskDatFirstDate(const QString&) override { return std::nullopt; }
    std::optional<ImportDialogAnswer> AskImportDialog(const QString&) override { return ImportDialogAnswer{}; }

private:
    QString path_;
};

// The whole import command: split, read every gauge and save its data file.
void BM_BatchImportCommandStatewideRdbFile(benchmark::State& state) {
    const MultiGaugeFile& file = Statewide();
    QTemporaryDir workingFolder;
    TKroWorkingDirectory working(nullptr, workingFolder.path());
    working.Load();
    BatchAnswers answers(file.path);
    for (auto _ : state) {
        // A fresh editor file per iteration, marked new with its table open before RunImport uses
        // it.
        TKroHydroDataFile editorFile(working.HydroDataDirectory());
        editorFile.IsNew = true;
        editorFile.OpenTable();
        ImportEditor editor;
        editor.file = &editorFile;
        RunImport(editor, answers, answers);
        // The run counts as failed unless the import saved exactly one file per generated gauge.
        if (editor.savedFiles != file.gauges) state.SkipWithError("not every gauge was saved");
    }
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(file.lines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Two iterations, since each one imports and saves every gauge of the large file.
BENCHMARK(BM_BatchImportCommandStatewideRdbFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
