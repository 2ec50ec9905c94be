// Batch templates: their file, the year table per data file, the years sheet
// and the application of a template to one data file.
#include "projects/TKroBatchAnalysis.h"

#include "core/KroErrors.h"

#include "core/KroFileFunctions.h"
#include "core/TKroIniFile.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroAnalysisIni.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// A default for ReadInteger that no real year takes, so a missing key can be told from a stored
// year and its cell left blank.
constexpr int kAbsentYear = 999999;

// The year-table keys shown after the lowest, middle and highest year, for single-period and for
// two-period templates.
const char* const kSingleColumns[] = {"BeginPre", "EndPre"};
const char* const kTwoPeriodColumns[] = {"BeginPreImpact", "EndPreImpact", "BeginPostImpact", "EndPostImpact"};

QString Key(const char* key) { return QString::fromLatin1(key); }

} // namespace

TKroBatchAnalysis::TKroBatchAnalysis(TKroWorkingDirectory* owner, const QString& batchName)
    : TKroCustomAnalysis(owner, batchName), BatchName(batchName) {}

TKroWorkingDirectory* TKroBatchAnalysis::WorkingDirectory() const {
    return dynamic_cast<TKroWorkingDirectory*>(Owner());
}

QString TKroBatchAnalysis::SettingsFileName() const { return ComposePath(Path(), BatchName + QStringLiteral(".bta")); }

QString TKroBatchAnalysis::YearTableFileName() const { return ComposePath(Path(), BatchName + QStringLiteral(".ytb")); }

void TKroBatchAnalysis::DeleteFolder() {
    // A template never saved has no files to remove.
    if (IsNew()) return;
    QFile::remove(SettingsFileName());
    QFile::remove(YearTableFileName());
}

void TKroBatchAnalysis::ReadOwnKeys(const TKroIniFile& ini) {
    SetNameQuietly(ini.ReadString(KroDetailsSection, QStringLiteral("AnalysisName"), AnalysisName()));
    const QString section = QStringLiteral("WaterYear");
    // Missing keys give water year 1994, a null start date and an offset of 0.
    waterYear_.Year = static_cast<std::uint16_t>(ini.ReadInteger(section, QStringLiteral("Year"), 1994));
    waterYear_.StartsOn = PackDate(ini.ReadDate(section, QStringLiteral("StartsOn"), KroNullDate));
    const int daysDiff = ini.ReadInteger(section, QStringLiteral("KroDaysDiff"), 0);
    // A damaged offset raises before it is stored, but the Year and StartsOn read above are
    // already kept.
    if (!IsWaterYearOffset(daysDiff))
        throw EKroBusinessRuleMessage(QStringLiteral("Batch template ") + ini.FileName() +
                                      QStringLiteral(" has a damaged water year: KroDaysDiff=") +
                                      QString::number(daysDiff) + QStringLiteral(" is outside -366 to 365"));
    waterYear_.KroDaysDiff = static_cast<std::int16_t>(daysDiff);
}

void TKroBatchAnalysis::WriteOwnKeys(TKroIniFile& ini) {
    ini.WriteString(KroDetailsSection, QStringLiteral("AnalysisName"), AnalysisName());
    const QString section = QStringLiteral("WaterYear");
    ini.WriteInteger(section, QStringLiteral("Year"), waterYear_.Year);
    ini.WriteDate(section, QStringLiteral("StartsOn"), UnpackDate(waterYear_.StartsOn));
    ini.WriteInteger(section, QStringLiteral("KroDaysDiff"), waterYear_.KroDaysDiff);
}

void TKroBatchAnalysis::PrepareYears(const QStringList& dataFileNames) {
    TKroIniFile table(YearTableFileName());
    // Held for the whole loop, so all sections written below belong to one update of the table.
    KroIniUpdate update(table);
    TKroWorkingDirectory* working = WorkingDirectory();
    for (const QString& dataFileName : dataFileNames) {
        // A data file that already has a section is skipped, so years chosen earlier, in the sheet
        // or by hand, are kept.
        if (table.SectionExists(dataFileName)) continue;
        // The data file is loaded under the working directory's hydro data directory, or with no
        // owner when there is no working directory. It lives only for this pass of the loop.
        TKroHydroDataFile data(working ? static_cast<TKroObject*>(working->HydroDataDirectory()) : nullptr);
        data.SetFileName(dataFileName + QStringLiteral(".krb"));
        data.OpenTable();
        data.Load();
        QList<int> years;
        for (const QString& year : data.WaterYearsWithData(waterYear_)) years << year.toInt();
        const KroBatchYearChoice choice = KroChooseBatchYears(years);

        const auto write = [&](const QString& key, int value) { table.WriteInteger(dataFileName, key, value); };
        write(QStringLiteral("LowestYear"), choice.LowestYear);
        write(QStringLiteral("MiddleYear"), choice.MiddleYear);
        write(QStringLiteral("HighestYear"), choice.HighestYear);
        write(QStringLiteral("YearsPresent"), static_cast<int>(choice.YearsPresent.size()));
        // The years with data are stored as Year0 up to Year<count-1>, after their count.
        for (int i = 0; i < choice.YearsPresent.size(); ++i)
            write(QStringLiteral("Year") + QString::number(i), choice.YearsPresent[i]);
        // Default periods: the single period runs from the lowest to the highest year. Pre-impact
        // runs from the lowest year to PreImpactEndYear. The impact year and post-impact begin are
        // the middle year, and post-impact ends at the highest year.
        write(QStringLiteral("BeginPre"), choice.LowestYear);
        write(QStringLiteral("EndPre"), choice.HighestYear);
        write(QStringLiteral("BeginPreImpact"), choice.LowestYear);
        write(QStringLiteral("EndPreImpact"), choice.PreImpactEndYear);
        write(QStringLiteral("ImpactYear"), choice.MiddleYear);
        write(QStringLiteral("BeginPostImpact"), choice.MiddleYear);
        write(QStringLiteral("EndPostImpact"), choice.HighestYear);
    }
}

void TKroBatchAnalysis::SetWaterYear(const TKroWaterYear& waterYear) {
    // An equal water year changes nothing; a different one also sends a settings change notice.
    if (waterYear_ == waterYear) return;
    waterYear_ = waterYear;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Settings);
}

void TKroBatchAnalysis::ApplyToDataFile(const QString& dataFileName, const TKroIniFile& yearTable) {
    TKroWorkingDirectory* working = WorkingDirectory();
    TKroProjectDirectory* projects = working ? working->ProjectDirectory() : nullptr;
    TKroHydroDataFile* data = TKroHydroDataFile::FindOrLoad(dataFileName + QStringLiteral(".krb"), working);

    // An open project is used as it is; one made or loaded here is freed afterwards.
    auto* open = projects ? dynamic_cast<TKroProject*>(projects->FindOpenProject(dataFileName)) : nullptr;
    // Owns a project made here, so it is freed when the method returns or raises; an open project
    // is never owned.
    std::unique_ptr<TKroProject> made;
    TKroProject* project = open;
    if (!project) {
        made = std::make_unique<TKroProject>(projects, dataFileName);
        project = made.get();
        // A project whose name is taken on disk is loaded. With no project directory, or with a
        // free name, it starts new.
        if (projects && !projects->NameIsFree(dataFileName))
            project->Load();
        else
            project->IsNew = true;
    }
    project->SetHydroDataFile(data);
    project->SetWaterYear(waterYear_);
    // The flow rate units come from the data file, so FindOrLoad must have found or loaded it.
    project->SetFlowRate(data->FlowRateUnits());
    // The data file may have been imported again since the project last read
    // its years and flows: they are read afresh, and the project is rewritten.
    project->ClearYearCaches();
    project->RecomputeFlowRange();
    project->SetModified(true);
    project->SetLastEdited(KroNow());
    project->Save();

    TKroAnalysis* analysis = project->FindAnalysis(AnalysisName());
    // An analysis with the template's name is reused if the project has one; otherwise one is
    // created under the project as new.
    if (!analysis) {
        analysis = new TKroAnalysis(project, AnalysisName());
        analysis->SetIsNew(true);
    }
    analysis->SetModified(true);
    analysis->LastEdited = KroNowAfter(analysis->LastRun); // a rerun is due even right after a run
    const auto year = [&](const char* key) { return yearTable.ReadInteger(dataFileName, Key(key), 0); };
    // Starts from the analysis's own years, so the two-file years, which the year table lacks,
    // stay as they were. Missing table keys read as 0.
    KroAnalysisYears years = analysis->Years();
    years.SinglePeriodBeginYear = year("BeginPre");
    years.SinglePeriodEndYear = year("EndPre");
    years.TwoPeriodImpactYear = year("ImpactYear");
    years.TwoPeriodBeginYear1 = year("BeginPreImpact");
    years.TwoPeriodEndYear1 = year("EndPreImpact");
    years.TwoPeriodBeginYear2 = year("BeginPostImpact");
    years.TwoPeriodEndYear2 = year("EndPostImpact");
    analysis->SetYears(years);
    // The settings and both excluded-year lists are copied from the template, replacing the
    // analysis's own.
    analysis->SetSettings(Settings());
    analysis->SetPreExcludedYears(PreExcludedYears());
    analysis->SetPostExcludedYears(PostExcludedYears());
    analysis->Save();
}

void TKroBatchAnalysis::FillYearsSheet(KroYearsSheet& sheet) const {
    const char* const header[] = {"HDF Name",      "Lowest Year", "Middle Year",   "HighestYear",
                                  "Per1BeginYear", "Per1EndYear", "Per2BeginYear", "Per2EndYear"};
    // The header row is written even with no working directory or data directory, leaving a sheet
    // with only a header.
    for (int column = 0; column < 8; ++column) sheet.SetCell(0, column, Key(header[column]));
    const TKroWorkingDirectory* working = WorkingDirectory();
    if (!working || !working->HydroDataDirectory()) return;
    const TKroIniFile table(YearTableFileName());
    const bool single = Settings().AnalysisType == KroSinglePeriodAnalysis;
    int row = KroYearsSheetFirstDataRow;
    for (const QString& name : working->HydroDataDirectory()->DataFileNames()) {
        sheet.SetCell(row, 0, name);
        QStringList keys = {QStringLiteral("LowestYear"), QStringLiteral("MiddleYear"), QStringLiteral("HighestYear")};
        if (single)
            for (const char* key : kSingleColumns) keys << Key(key);
        else
            for (const char* key : kTwoPeriodColumns) keys << Key(key);
        // Column i+1 holds key i, so a single-period template fills columns 1 to 5 and a
        // two-period one columns 1 to 7. A key missing from the table leaves its cell untouched.
        for (int i = 0; i < keys.size(); ++i) {
            const int value = table.ReadInteger(name, keys[i], kAbsentYear);
            if (value != kAbsentYear) sheet.SetCell(row, i + 1, QString::number(value));
        }
        ++row;
    }
}

void TKroBatchAnalysis::ReadYearsSheet(const KroYearsSheet& sheet) {
    TKroIniFile table(YearTableFileName());
    KroIniUpdate update(table);
    const bool single = Settings().AnalysisType == KroSinglePeriodAnalysis;
    // Rows are read from the first data row until the first row whose name cell is blank; rows
    // after such a gap are not read.
    for (int row = KroYearsSheetFirstDataRow; !sheet.Cell(row, 0).trimmed().isEmpty(); ++row) {
        const QString section = sheet.Cell(row, 0).trimmed();
        const auto copy = [&](const char* key, int column) {
            bool ok = false;
            const int value = sheet.Cell(row, column).trimmed().toInt(&ok);
            // A cell that is not a whole number leaves the table's value as it was.
            if (ok) table.WriteInteger(section, Key(key), value);
        };
        if (single) {
            copy("BeginPre", 4);
            copy("EndPre", 5);
        } else {
            copy("BeginPreImpact", 4);
            copy("EndPreImpact", 5);
            // Column 6 feeds both the impact year and the post-impact begin year, so the two
            // always come back equal.
            copy("ImpactYear", 6);
            copy("BeginPostImpact", 6);
            copy("EndPostImpact", 7);
        }
    }
}

QString TKroBatchAnalysis::SafeName() const { return KroBatchSafeName(AnalysisName()); }

QString KroBatchSafeName(const QString& analysisName) {
    QString kept;
    // Only ASCII letters and digits pass, so accented letters are dropped. For example, " My batch
    // #2 " keeps " My batch 2 ", trims to "My batch 2" and becomes "My_batch_2"; inner double
    // blanks become "__".
    for (const QChar c : analysisName) {
        const QChar upper = c.toUpper();
        const bool letter = upper >= QLatin1Char('A') && upper <= QLatin1Char('Z');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (letter || digit || c == QLatin1Char(' ')) kept += c;
    }
    return kept.trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QList<TKroBatchAnalysis*> KroLoadBatchTemplates(TKroWorkingDirectory* workingDirectory) {
    QList<TKroBatchAnalysis*> templates;
    if (!workingDirectory) return templates;
    for (const QString& file :
         QDir(workingDirectory->Path()).entryList({QStringLiteral("*.bta")}, QDir::Files, QDir::Name)) {
        // The base name is the file name without its four-character ".bta".
        auto* batch = new TKroBatchAnalysis(workingDirectory, file.left(file.size() - 4));
        batch->Load();
        // Cleared after Load, so a freshly listed template does not count as edited.
        batch->SetModified(false);
        templates << batch;
    }
    return templates;
}
