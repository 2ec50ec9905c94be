// Reading dates of import files: which separator and field order a file uses,
// and the date of one text as whole days since 30 December 1899.
#pragma once

#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// Whole days since 30 December 1899 of a Gregorian date; the date must be valid.
qint32 ImportDayNumber(int year, int month, int day);

// True for a real Gregorian date of the years 1 to 9999.
bool IsImportableDate(int year, int month, int day);

// The calendar date of a day number (inverse of ImportDayNumber).
void ImportCalendarDate(qint32 dayNumber, int& year, int& month, int& day);

// "yyyy-mm-dd" of a day number.
std::string ImportIsoDate(qint32 dayNumber);

// The message for a date (as the user wrote it, or as "yyyy-mm-dd") that no
// data file may hold.
QString OutsideRecordRangeText(const QString& date);

// The separator of the first sample: "/" before "-" before "."; none when it has none.
TKroDateSeparator DetectDateSeparator(const std::vector<std::string>& samples);

// The field order that fits up to 100 samples: a number above 31 is the year, a number
// above 12 next to it the day; dates whose days never exceed 12 are read month first.
TKroDateOrder DetectDateOrder(const std::vector<std::string>& samples, TKroDateSeparator separator);

// Why a date text could not be read.
enum class ImportDateError {
    None,
    TooShort,
    MissingFirstSeparator,
    MissingSecondSeparator,
    NotANumber,
    Impossible,
    OutsideRecordRange, // a calendar date, but not one a data file may hold
};

// Reads a date without raising; `day` is set only when the result is None.
ImportDateError ReadImportDate(std::string_view text, TKroDateOrder order, TKroDateSeparator separator, qint32& day);

// The user's message for a date error.
QString ImportDateErrorText(ImportDateError error, std::string_view text);

// The date of a text as whole days since 30 December 1899; a text shorter than three
// characters gives 0. Raises EKroBusinessRuleMessage ("Date format error 1", ...) otherwise.
double ParseDate(const QString& text, TKroDateOrder order, TKroDateSeparator separator);
