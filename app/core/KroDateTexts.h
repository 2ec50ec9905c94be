// Dates and date-times as the windows show them: the user's short format,
// with four-digit years, since records span centuries.
#pragma once

#include "core/KroDateTime.h"

#include <QDate>
#include <QString>

// The user's short date format with the century kept ("M/d/yyyy" in the US).
QString KroShortDateFormat();
QString KroShortDateText(const QDate& date);
// Short date and time; empty for the zero and the null date-time ("never").
QString KroShortDateTimeText(KroDateTime value);
