// Values shared by the data files, the engine's input files and the readers
// of its reports: the missing-value marker, and the shift that puts the
// post-impact file of a two-file project after the pre-impact file.
#pragma once

// A day without a measurement, and a statistic that cannot be computed.
inline constexpr double MissingFlowValue = 999999.0;
// A day slot that a year does not have (29 February of a non-leap year).
inline constexpr double KroNoDayValue = -999999.0;

// The post-impact file of a two-file project is merged 400 years after the
// pre-impact file, so that both form one date line for the engine; its years
// are shifted back when the reports are read.
inline constexpr int KroSecondRecordYearOffset = 400;
inline constexpr int KroSecondRecordDayShift = 146097; // days in 400 Gregorian years
