// The flow-duration year lists of the analysis form: every year of a period
// that has data, ticked unless the analysis leaves it out, the count shown
// beside the list, and the excluded-year string rebuilt from the unticked.
#pragma once

#include <QList>
#include <QString>
#include <functional>

struct KroFdcYear {
    int Year = 0;
    bool Ticked = true;
    bool operator==(const KroFdcYear&) const = default;
};

// The years begin..end for which hasData answers true, each ticked unless it
// is in the comma-separated excluded list.
QList<KroFdcYear> KroFdcYearList(int begin, int end, const std::function<bool(int)>& hasData,
                                 const QString& excludedYears);
// "12 of 14 selected", with " (all)" when every year is ticked.
QString KroFdcCountText(const QList<KroFdcYear>& years);
// The unticked years in list order joined by "," without blanks.
QString KroExcludedYearsText(const QList<KroFdcYear>& years);
