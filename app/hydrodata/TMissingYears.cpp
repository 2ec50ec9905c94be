// The missing-day map of a range of water years.
#include "hydrodata/TMissingYears.h"

#include "core/KroErrors.h"

// Each year gets a fixed block of 366 flags, leap year or not, so 2000 to 2002 holds 3 × 366 =
// 1098 flags, all missing, and a present count of zero for each year.
TMissingYears::TMissingYears(int startYear, int endYear) : startYear_(startYear), endYear_(endYear) {
    if (startYear > endYear) throw EKroBusinessRuleMessage(QStringLiteral("Start year cannot be after End year"));
    const auto years = static_cast<size_t>(endYear - startYear + 1);
    missing_.assign(years * 366, true);
    presentDays_.assign(years, 0);
}

int TMissingYears::Index(int year, int day) const {
    if (year < startYear_ || year > endYear_)
        throw EKroBusinessRuleMessage(QStringLiteral("Year: %1 is out of bounds").arg(year));
    if (day < 1 || day > 366) throw EKroBusinessRuleMessage(QStringLiteral("Day %1 is out of bounds").arg(day));
    // Day d of a year lies d - 1 places into that year's block: with start 2000, year 2001 day 60
    // gives 366 + 59 = 425.
    return (year - startYear_) * 366 + day - 1;
}

void TMissingYears::SetMissing(int year, int day, bool missing) {
    const auto index = static_cast<size_t>(Index(year, day));
    // Setting a day to the state it already has returns here, so repeated calls never count a day
    // twice and each year's count stays equal to its unset flags.
    if (missing_[index] == missing) return;
    missing_[index] = missing;
    presentDays_[static_cast<size_t>(year - startYear_)] += missing ? -1 : 1;
}

bool TMissingYears::IsMissing(int year, int day) const { return missing_[static_cast<size_t>(Index(year, day))]; }

bool TMissingYears::YearCompletelyMissing(int year) const {
    // Called only for its bounds check on the year; the index is dropped.
    Index(year, 1);
    return presentDays_[static_cast<size_t>(year - startYear_)] == 0;
}
