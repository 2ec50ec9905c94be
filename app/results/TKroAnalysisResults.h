// The results of one analysis run: every report file the engine left in the
// analysis folder, read once into records that tables and graphs share.
#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "projects/KroAnalysisResultsSeam.h"
#include "results/KroOutputDatastructure.h"

class TKroAnalysis;
class KroPrompter;
class KroBook;

// Which report files a load reads: all of them, or all but the two long
// daily ones (daily EFCs and flow duration curves), which a lean book
// leaves out; their flags then stay false as if the files were missing.
enum class KroReportSelection { All, WithoutDailyReports };

class TKroAnalysisResults : public KroAnalysisResultsBase {
public:
    // Loads the selected report files of analysisFolder at once. A file that
    // fails is shown through prompter (when given) with its prefix, its flag
    // is cleared and the load goes on; construction itself never fails.
    TKroAnalysisResults(const QString& analysisFolder, const KroResultsLoadContext& context,
                        KroPrompter* prompter = nullptr, TKroAnalysis* analysis = nullptr,
                        KroReportSelection selection = KroReportSelection::All);
    ~TKroAnalysisResults() override;

    TKroAnalysisResults(const TKroAnalysisResults&) = delete;
    TKroAnalysisResults& operator=(const TKroAnalysisResults&) = delete;

    // When the report files were read (LoadedAt).
    KroDateTime ReadTime() const override;

    // Fills book with one sheet per report file (and the settings sheet).
    void WriteSpreadsheet(KroBook& book) const;

    const KroResultsLoadContext& Context() const { return context_; }
    const QString& AnalysisFolder() const { return folder_; }
    // The texts shown for failed files, in load order.
    const QStringList& LoadErrors() const { return loadErrors_; }
    // The analysis's stored settings and the engine parameters of its run,
    // as (name, value) rows; a row with an empty value heads a section.
    const QList<QPair<QString, QString>>& RunSettings() const { return runSettings_; }

    TKroAnalysis* Analysis = nullptr;

    QString FdcPath;
    QString RvaPath;
    QString EfcDailyPath;
    QString MsgPath;
    QString LsqPath;
    QString PctPath;
    QString ScoPath;
    QString BawPath;
    QString AnnPath;

    QDateTime LoadedAt;

    TsRVA Rva;
    TsEFC EfcDaily;
    QStringList Messages;
    TsLSQ Lsq;
    TsPCT Pct;
    TsSCO Sco;
    TsBAW Baw;
    TsANN Ann;
    TsFDC Fdc;

    bool RvaAvailable = false;
    bool EfcDailyAvailable = false;
    bool MsgAvailable = false;
    bool LsqAvailable = false;
    bool PctAvailable = false;
    bool ScoAvailable = false;
    bool BawAvailable = false;
    bool AnnAvailable = false;
    bool FdcAvailable = false;

private:
    void Load(KroPrompter* prompter, KroReportSelection selection);
    template <typename Reader>
    void ReadGuarded(bool& available, const QString& prefix, KroPrompter* prompter, Reader reader);
    void ReadRunSettings();

    QString folder_;
    KroResultsLoadContext context_;
    QStringList loadErrors_;
    QList<QPair<QString, QString>> runSettings_;
};
