// One named daily record of a gauge: the in-memory table of (date, flow)
// records with its running extremes, the binary ".krb" file and its companion
// ".ini", and the views the rest of the program needs (years with data,
// recorded and missing ranges, the water-year table handed to the engine,
// CSV export, the merged series of two-file projects).
#pragma once

#include "core/KroDateTime.h"
#include "core/KroDayCalendar.h"
#include "core/TKroObject.h"
#include "hydrodata/KroFlowConstants.h"
#include "hydrodata/KroFlowUnits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TKroHydroDataDirectory;
class TKroWorkingDirectory;

struct KroFlowRecord {
    std::int32_t FlowDate; // whole days since 30 December 1899
    double FlowRate;
    std::uint16_t Julian; // Julian day of FlowDate
};

// The orders in which the records can be walked.
enum class KroDatasetIndex {
    KroDatasetIndexPrimary, // FlowDate
    KroDatasetIndexJulian, // Julian, FlowDate
    KroDatasetIndexFlowRate, // FlowRate, FlowDate
};

// [year index][0..366]: element 0 is the water year, 1..366 its days.
using TFlowArray = std::vector<std::array<float, 367>>;

class TKroHydroDataFile : public TKroObject {
public:
    // owner: the hydro data directory of a working directory (or none).
    explicit TKroHydroDataFile(TKroObject* owner);

    // Reads the companion ini and, when the table is open or the ini lacks the
    // flow extremes, the records. Raises EKroBusinessRuleMessage when the
    // records are needed and the binary file is missing.
    void Load() override;
    // Writes the binary file (when the table is open) and the companion ini.
    void Save() override;
    // Registers with the file, its hydro data directory, the working directory
    // and the working directory's project directory.
    void AttachView(KroView* view) override;
    void DetachView(KroView* view) override;

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name);
    TKroFlowUnits FlowRateUnits() const { return flowRateUnits_; }
    void SetFlowRateUnits(TKroFlowUnits units);
    bool Modified() const { return modified_; }
    // Setting true also stamps LastEditedDateTime with the current date-time.
    void SetModified(bool modified);
    // Marks the file modified at a time read once for many files (a batch import).
    void SetModifiedAt(KroDateTime when);

    QString FilePath() const; // hydro data directory + FileName
    QString IniPath() const; // FilePath with the extension ".ini"
    QString BaseName() const; // FileName without its ".krb"

    // The in-memory table. A closed table holds no records.
    bool TableIsOpen() const { return tableOpen_; }
    void OpenTable() { tableOpen_ = true; }
    void CloseTable();
    int RecordCount() const { return static_cast<int>(records_.size()); }
    // The records in date order.
    const std::vector<KroFlowRecord>& Records() const { return records_; }
    // The records in the order of an index.
    std::vector<KroFlowRecord> RecordsInOrder(KroDatasetIndex index) const;
    KroDatasetIndex ActiveIndex() const { return activeIndex_; }
    void SetActiveIndex(KroDatasetIndex index) { activeIndex_ = index; }
    const KroFlowRecord* FindRecord(std::int32_t date) const;

    // Posts a new record; false (nothing changed) when the date is present.
    bool AppendRecord(std::int32_t date, double flow);
    // Posts a record, replacing the flow of a date already present.
    void PostRecord(std::int32_t date, double flow);
    // Deletes the record of a date; extremes stay until the next save.
    bool DeleteRecord(std::int32_t date);
    // Deletes every record and resets the extremes.
    void EmptyTable();

    // Between these, posts give no change notice each; the end gives one when any record
    // was posted. For imports, which post thousands of records at once.
    void BeginBulkPosting(std::size_t expectedRecords);
    void EndBulkPosting();

    // Called after every post; by default marks the file modified.
    std::function<void()> OnChange;

    bool IsNew = false; // never saved under a name of the user's choosing
    KroDateTime LowestDate = 0;
    KroDateTime HighestDate = 0;
    KroDateTime LastEditedDateTime = 0;
    float LowestFlowRate = static_cast<float>(MissingFlowValue);
    float HighestFlowRate = static_cast<float>(MissingFlowValue);

    // Dates and flows extremes from the records (keeps Modified and LastEditedDateTime).
    void RecomputeExtremes();
    // Deletes the binary file and the companion ini of a file that was saved.
    void DeleteFiles();

    // Water years (ascending, as decimal text) holding at least one record.
    QStringList WaterYearsWithData(const TKroWaterYear& waterYear) const;
    QStringList MissingRanges() const;
    QStringList RecordedRanges() const;
    // Comma-separated text: "Date,Flow", then one line per record in the active order.
    void ExportCsv(const QString& path) const;

    // The water-year table (the engine's daily flow file) as text, and written
    // to a file. Raises "No data in input file" when no year holds data.
    QByteArray WaterYearTableText(const TKroWaterYear& waterYear, TKroFlowUnits units) const;
    void WriteWaterYearTable(const QString& path, const TKroWaterYear& waterYear, TKroFlowUnits units) const;
    TFlowArray ReadWaterYearTable(const TKroWaterYear& waterYear, TKroFlowUnits units) const;

    // The loaded file of that name in the working directory, or a new one
    // loaded from disk. Raises "No Hydro Data File to find" for an empty name.
    static TKroHydroDataFile* FindOrLoad(const QString& name, TKroWorkingDirectory* workingDirectory);
    // The loaded file of that name (without regard to case) in a hydro data directory, or none.
    static TKroHydroDataFile* FindLoaded(const TKroHydroDataDirectory& folder, const QString& fileName);
    // A new unsaved file "temp" beside pre: every record of pre, then every
    // record of post with its date moved on by 400 years, in the given units.
    static TKroHydroDataFile* MergeForTwoPeriods(const TKroHydroDataFile& pre, const TKroHydroDataFile& post,
                                                 TKroFlowUnits units);

private:
    void UpdateExtremes(std::int32_t date, double flow);
    void ResetExtremes();
    void RecordPosted(std::int32_t date, double flow);
    void ReadIni();
    void WriteIni();
    void ReadBinary(bool dateWidthKnown);
    void WriteBinary() const;

    QString fileName_;
    TKroFlowUnits flowRateUnits_ = TKroFlowUnits::Cfs;
    bool modified_ = false;
    bool tableOpen_ = false;
    bool bulkPosting_ = false; // reading or merging: OnChange is not called per record
    bool postedInBulk_ = false;
    KroDatasetIndex activeIndex_ = KroDatasetIndex::KroDatasetIndexPrimary;
    std::vector<KroFlowRecord> records_;
    KroJulianDays julianDays_; // the Julian days of appended records
};

// Length of the day range from first to last (inclusive) as "1 year 1 day",
// "2 days", "1 year".
QString RangeLengthText(std::int32_t firstDate, std::int32_t lastDate);
