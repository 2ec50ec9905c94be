// The choices of the water-year definition question and their rules: which
// choice a start date selects, the "Ending on" text, and moving a definition
// to the 1994 example in which it is asked.
#pragma once

#include "core/KroDayCalendar.h"
#include "core/KroPrompter.h"

#include <QDate>
#include <QString>
#include <optional>

inline constexpr int WaterYearExampleYear = 1994;
inline constexpr int WaterYearUserDefinedChoice = 4;

// The question with its texts, choices and date limits, opened on a start date.
KroWaterYearQuestion WaterYearQuestion(const QDate& start);
// 0..3 when the date is one of the four fixed starts, else 4.
int WaterYearChoiceForStart(const QDate& start);
// "Ending on: " + the day before the same date twelve months later (short date).
QString WaterYearEndingText(const QDate& start);
// A definition in another example year moved to 1994.
TKroWaterYear MoveToExampleYear(const TKroWaterYear& waterYear);
// Asks for a definition through the prompter; nullopt when cancelled.
std::optional<TKroWaterYear> AskWaterYearDefinition(KroPrompter& prompter, const TKroWaterYear& current);
