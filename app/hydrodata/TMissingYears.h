// Which days of a range of water years have no value: 366 bits per year,
// set for a day without a value.
#pragma once

#include <vector>

class TMissingYears {
public:
    // Every day starts missing. Raises EKroBusinessRuleMessage when startYear > endYear.
    TMissingYears(int startYear, int endYear);

    int StartYear() const { return startYear_; }
    int EndYear() const { return endYear_; }
    // Raise EKroBusinessRuleMessage for a year outside the range or a day outside 1..366.
    void SetMissing(int year, int day, bool missing);
    bool IsMissing(int year, int day) const;
    bool YearCompletelyMissing(int year) const;

private:
    int Index(int year, int day) const;

    int startYear_;
    int endYear_;
    std::vector<bool> missing_;
    std::vector<int> presentDays_; // days with a value, per year
};
