// Loading the report files of an analysis folder, each inside its own guard.
#include "results/TKroAnalysisResults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/KroDateTime.h"
#include "core/KroErrors.h"
#include "core/KroFileCommitGroup.h"
#include "core/KroPrompter.h"
#include "results/KroReportParsers.h"
#include "results/KroWriteSpreadsheet.h"

namespace {

// "key=value" lines of a settings or parameter file; "[section]" lines
// become heading rows.
QList<QPair<QString, QString>> ReadKeyValueFile(const QString& path) {
    QList<QPair<QString, QString>> rows;
    QFile file(KroFileCommitGroup::ReadPath(path)); // the settings may just have been saved in a group
    // A missing or unopenable file gives no rows, so ReadRunSettings adds no heading for it.
    if (!file.open(QIODevice::ReadOnly)) return rows;
    for (const QString& line : SplitReportLines(file.readAll())) {
        const QString trimmed = line.trimmed();
        // Section lines win even when they hold "="; otherwise the "=" must follow at least one
        // character, so blank lines, "=x" and lines without "=" are dropped. " Level = 3 " gives
        // ("Level", "3").
        const qsizetype equals = trimmed.indexOf(u'=');
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            rows.append({trimmed, QString()});
        else if (equals > 0)
            rows.append({trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()});
    }
    return rows;
}

} // namespace

// Loading runs inside the constructor; a report failing with EKroBusinessRuleMessage or a
// std::exception is recorded in loadErrors_ and, given a prompter, shown, instead of leaving the
// constructor.
TKroAnalysisResults::TKroAnalysisResults(const QString& analysisFolder, const KroResultsLoadContext& context,
                                         KroPrompter* prompter, TKroAnalysis* analysis,
                                         KroReportSelection selection)
    : Analysis(analysis), folder_(analysisFolder), context_(context) {
    Load(prompter, selection);
}

TKroAnalysisResults::~TKroAnalysisResults() = default;

KroDateTime TKroAnalysisResults::ReadTime() const { return KroFromQDateTime(LoadedAt); }

void TKroAnalysisResults::WriteSpreadsheet(KroBook& book) const { WriteResultBook(*this, book); }

// Skips a report already unavailable. Only EKroBusinessRuleMessage and std::exception are caught;
// any other exception leaves Load. On failure the report's flag is cleared, so later reads that
// test it are skipped.
template <typename Reader>
void TKroAnalysisResults::ReadGuarded(bool& available, const QString& prefix, KroPrompter* prompter, Reader reader) {
    if (!available) return;
    QString error;
    try {
        reader();
        return;
    } catch (const EKroBusinessRuleMessage& failure) {
        error = failure.Text();
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
    }
    available = false;
    loadErrors_.append(prefix + error);
    if (prompter) prompter->ShowKroMessage(prefix + error, KroMessageKind::Error, KroOk);
}

void TKroAnalysisResults::Load(KroPrompter* prompter, KroReportSelection selection) {
    const QDir folder(folder_);
    // Each flag starts as whether its file exists, so a missing file is skipped with no error
    // message.
    const auto pathOf = [&](const char* name, bool& available) {
        const QString path = folder.filePath(QLatin1String(name));
        available = QFileInfo::exists(path);
        return path;
    };
    FdcPath = pathOf("output.fdc", FdcAvailable);
    RvaPath = pathOf("output.rva", RvaAvailable);
    EfcDailyPath = pathOf("outputEFCDaily.txt", EfcDailyAvailable);
    MsgPath = pathOf("output.msg", MsgAvailable);
    LsqPath = pathOf("output.lsq", LsqAvailable);
    PctPath = pathOf("output.pct", PctAvailable);
    ScoPath = pathOf("output.sco", ScoAvailable);
    BawPath = pathOf("output.baw", BawAvailable);
    AnnPath = pathOf("output.ann", AnnAvailable);
    // The two daily reports keep their paths but are not read.
    if (selection == KroReportSelection::WithoutDailyReports) {
        EfcDailyAvailable = false;
        FdcAvailable = false;
    }

    // Numbers are parsed with "." whatever the locale, so nothing to restore.
    const KroResultsLoadContext& context = context_;
    // Each report is read only where the run produces it: the regression file for one period,
    // percentiles when not parametric, box-and-whisker and RVA for two periods; the flags of
    // reports left unread keep their existence value.
    ReadGuarded(MsgAvailable, QStringLiteral("Error reading output.msg: "), prompter,
                [&] { ParseMessagesFile(ReadReportLines(MsgPath), context, Messages); });
    if (!context.TwoPeriod)
        ReadGuarded(LsqAvailable, QStringLiteral("Error reading output.lsq: "), prompter,
                    [&] { ParseRegressionFile(ReadReportLines(LsqPath), context, Lsq); });
    ReadGuarded(AnnAvailable, QStringLiteral("Error reading output.ann: "), prompter,
                [&] { ParseAnnualFile(ReadReportLines(AnnPath), context, Ann); });
    // The daily EFC parser takes the parsed annual record, so output.ann must load first, and the
    // daily file is skipped when it failed.
    if (AnnAvailable)
        ReadGuarded(EfcDailyAvailable, QStringLiteral("Error reading outputEFCDaily.txt: "), prompter,
                    [&] { ParseDailyEfcFile(MappedReportFile(EfcDailyPath).Bytes(), Ann, context, EfcDaily); });
    if (!context.Parametric)
        ReadGuarded(PctAvailable, QStringLiteral("Error reading output.pct: "), prompter,
                    [&] { ParsePercentileFile(ReadReportLines(PctPath), context, Pct); });
    if (context.TwoPeriod) {
        ReadGuarded(BawAvailable, QStringLiteral("Error reading output.baw: "), prompter,
                    [&] { ParseBoxAndWhiskerFile(ReadReportLines(BawPath), context, Baw); });
        ReadGuarded(RvaAvailable, QStringLiteral("Error reading output.rva: "), prompter,
                    [&] { ParseRvaFile(ReadReportLines(RvaPath), context, Rva); });
    }
    ReadGuarded(ScoAvailable, QStringLiteral("Error reading output.sco: "), prompter,
                [&] { ParseScorecardFile(ReadReportLines(ScoPath), context, Sco); });
    ReadGuarded(FdcAvailable, QStringLiteral("Error reading output.fdc: "), prompter,
                [&] { ParseFlowDurationFile(MappedReportFile(FdcPath).Bytes(), context, Fdc); });
    // LoadedAt is stamped last, after the run settings, and ReadTime converts it.
    ReadRunSettings();
    LoadedAt = QDateTime::currentDateTime();
}

void TKroAnalysisResults::ReadRunSettings() {
    const QDir folder(folder_);
    runSettings_.clear();
    if (!context_.Settings.isEmpty()) {
        // A heading row is a title with an empty value, the same shape ReadKeyValueFile gives
        // "[section]" lines.
        runSettings_.append({QStringLiteral("Analysis settings"), QString()});
        runSettings_ += context_.Settings;
    } else {
        const auto stored = ReadKeyValueFile(folder.filePath(QStringLiteral("analysis.ini")));
        if (!stored.isEmpty()) {
            runSettings_.append({QStringLiteral("Analysis settings (analysis.ini)"), QString()});
            runSettings_ += stored;
        }
    }
    const auto parameters = ReadKeyValueFile(folder.filePath(QStringLiteral("graph.par")));
    if (!parameters.isEmpty()) {
        runSettings_.append({QStringLiteral("Engine parameters (graph.par)"), QString()});
        runSettings_ += parameters;
    }
}
