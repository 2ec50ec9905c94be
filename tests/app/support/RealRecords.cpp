// Reading the old NWIS daily-value layout of the French Broad record.
#include "RealRecords.h"

#include "hydrodata/TKroHydroDataFile.h"

#include <QFile>

QString FrenchBroadRecordPath() {
    return QStringLiteral(KRO_TEST_DATA_DIR "/real/usgs-olddv-03451500-french-broad-1895-2000.txt");
}

int AppendFrenchBroadRecord(TKroHydroDataFile& file, QDate first, QDate last) {
    QFile record(FrenchBroadRecordPath());
    if (!record.open(QIODevice::ReadOnly)) return 0;
    file.OpenTable();
    int count = 0;
    // Rows: agency, site, date, value, code, separated by tabs.
    while (!record.atEnd()) {
        const QList<QByteArray> fields = record.readLine().split('\t');
        if (fields.size() < 4 || fields[0] != "USGS") continue;
        const QDate date = QDate::fromString(QString::fromLatin1(fields[2]), Qt::ISODate);
        bool isNumber = false;
        const double flow = fields[3].trimmed().toDouble(&isNumber);
        if (!date.isValid() || !isNumber || (first.isValid() && date < first) || (last.isValid() && date > last))
            continue;
        if (file.AppendRecord(KroDaysFromQDate(date), flow)) ++count;
    }
    return count;
}
