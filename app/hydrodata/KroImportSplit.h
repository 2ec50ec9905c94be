// Splits files that hold several gauges into one temporary text file per gauge
// ("<gauge>.krt" in the hydro data folder), each read afterwards as a USGS file.
#pragma once

#include "hydrodata/KroImportReport.h"
#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <QStringList>

// The temporary gauge files of one import. They are removed when this object goes,
// whether the import ended well, failed or was cancelled.
class ImportGaugeFiles {
public:
    explicit ImportGaugeFiles(const QString& folder) : folder_(folder) {}
    ~ImportGaugeFiles();
    ImportGaugeFiles(ImportGaugeFiles&& other) noexcept;
    ImportGaugeFiles& operator=(ImportGaugeFiles&&) = delete;
    ImportGaugeFiles(const ImportGaugeFiles&) = delete;
    ImportGaugeFiles& operator=(const ImportGaugeFiles&) = delete;

    // Gauge numbers in the order they first appear in the file.
    const QStringList& Gauges() const { return gauges_; }
    QString PathOf(const QString& gauge) const;

    void Append(const QString& gauge) { gauges_.append(gauge); }

private:
    QString folder_;
    QStringList gauges_;
};

// The older USGS layout: lines beginning with "USGS" go to the file of the gauge in their
// second field. A gauge number other than letters, digits, "-" and "_" stops the split
// with EImportException naming the line.
ImportGaugeFiles SplitUsgs(const QString& path, const QString& hydroDirectory);

// The RDB layout: as SplitUsgs; each gauge file starts with the column-name and format
// lines that preceded the gauge's first data line.
ImportGaugeFiles SplitUsgsRdb(const QString& path, const QString& hydroDirectory);

// A generic batch file ("BATCH" line, then gauge, date, flow): each line is tested with the
// rules of the generic import; good lines are written as older USGS lines, the others go
// into `report`.
ImportGaugeFiles SplitGenericBatch(const QString& path, TKroMissingValue missing, const QString& hydroDirectory,
                                   ImportReport& report);
