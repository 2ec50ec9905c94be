// A batch template: analysis settings stored as "<name>.bta" in the working
// directory, with a year table "<name>.ytb" holding one section per data file,
// applied to many data files in batch mode.
#pragma once

#include "core/KroDayCalendar.h"
#include "projects/KroBatchYears.h"
#include "projects/TKroCustomAnalysis.h"

#include <QList>

class TKroBatchAnalysis : public TKroCustomAnalysis {
public:
    // owner: the working directory; batchName: the file's base name.
    TKroBatchAnalysis(TKroWorkingDirectory* owner, const QString& batchName);

    // The template's folder is the working directory itself.
    QString GetName() const override { return QString(); }
    QString SettingsFileName() const override; // working directory + BatchName + ".bta"
    QString YearTableFileName() const; // the same with ".ytb"

    // Removes the template's two files (never the working directory).
    void DeleteFolder() override;

    QString BatchName;
    // The water year of the projects it makes; a change marks the template modified.
    const TKroWaterYear& WaterYear() const { return waterYear_; }
    void SetWaterYear(const TKroWaterYear& waterYear);

    // Writes the year table's section for each data file D (a base name)
    // that has none yet: lowest, middle and highest year and default periods.
    // The table is read and written once for all of them.
    void PrepareYears(const QStringList& dataFileNames);
    void PrepareYears(const QString& dataFileName) { PrepareYears(QStringList{dataFileName}); }
    // Makes or updates the project named D with this template's analysis
    // over data file D and the years of D's section of yearTable (this
    // template's year table, read once for many files), and saves both.
    void ApplyToDataFile(const QString& dataFileName, const TKroIniFile& yearTable);
    // The years sheet: a header row, then from the third row one row per data file.
    void FillYearsSheet(KroYearsSheet& sheet) const;
    // Reads the chosen years of every row back into the year table.
    void ReadYearsSheet(const KroYearsSheet& sheet);
    // The name with only letters, digits and blanks kept, trimmed, blanks as "_".
    QString SafeName() const;

protected:
    void ReadOwnKeys(const TKroIniFile& ini) override;
    void WriteOwnKeys(TKroIniFile& ini) override;

private:
    TKroWorkingDirectory* WorkingDirectory() const;

    TKroWaterYear waterYear_ = StandardWaterYear();
};

// The file name of a template named so: letters, digits and blanks kept,
// trimmed, blanks as "_".
QString KroBatchSafeName(const QString& analysisName);

// The templates of a working directory: one per ".bta" file, loaded, as
// children of the working directory.
QList<TKroBatchAnalysis*> KroLoadBatchTemplates(TKroWorkingDirectory* workingDirectory);
