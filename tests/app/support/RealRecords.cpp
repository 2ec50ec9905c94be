// Real records posted into data files.
#include "RealRecords.h"

#include "../results/EngineRunSupport.h"
#include "hydrodata/TKroHydroDataFile.h"

int AppendFrenchBroadRecord(TKroHydroDataFile& file, QDate first, QDate last) {
    // The static is read on the first call and reused by every later one.
    static const std::vector<results_test::DatedFlow> record = results_test::ReadFrenchBroadRecord();
    file.OpenTable();
    int count = 0;
    for (const results_test::DatedFlow& day : record) {
        // A default, invalid date leaves that end of the range open.
        if ((first.isValid() && day.Date < first) || (last.isValid() && day.Date > last)) continue;
        // Only appends that the file accepts are counted.
        if (file.AppendRecord(KroDaysFromQDate(day.Date), day.Flow)) ++count;
    }
    return count;
}
