// Choices and rules of the water-year definition question.
#include "core/KroWaterYearDefinition.h"

#include <QLocale>
#include <algorithm>

namespace {
// The four fixed starts, in the same order as the first four choices, so a choice's index is also
// its position in this list.
QList<QDate> FixedStarts() { return {QDate(1994, 1, 1), QDate(1994, 4, 1), QDate(1993, 7, 1), QDate(1993, 10, 1)}; }
} // namespace

KroWaterYearQuestion WaterYearQuestion(const QDate& start) {
    KroWaterYearQuestion question;
    question.caption = QStringLiteral("Water Year Definition");
    question.prompt = QStringLiteral("Please define the Water Year you wish to use (using 1994 as an example):");
    question.choices = {
        QStringLiteral("Water Year 1994 = Jan 1st, 1994 - Dec 31st, 1994"),
        QStringLiteral("Water Year 1994 = Apr 1st, 1994 - Mar 31st, 1995"),
        QStringLiteral("Water Year 1994 = Jul 1st, 1993 - Jun 30th, 1994"),
        QStringLiteral("Water Year 1994 = Oct 1st, 1993 - Sep 30th, 1994"),
        QStringLiteral("Water Year 1994 = User defined.  Use this option to start a water year on a date other "
                       "than four choices above."),
    };
    question.choiceStarts = FixedStarts();
    question.minimum = QDate(1993, 1, 1);
    question.maximum = QDate(1994, 12, 31);
    // An invalid start opens the question on October 1st, 1993. A valid start outside the limits
    // is pulled in, so March 1st, 1995 becomes December 31st, 1994.
    question.start = start.isValid() ? std::clamp(start, question.minimum, question.maximum) : QDate(1993, 10, 1);
    question.startLabel = QStringLiteral("Starting on:");
    return question;
}

int WaterYearChoiceForStart(const QDate& start) {
    // indexOf needs an exact date match. July 1st, 1993 gives 2, while July 2nd, 1993 gives -1 and
    // so selects the user-defined choice.
    const int index = static_cast<int>(FixedStarts().indexOf(start));
    return index < 0 ? WaterYearUserDefinedChoice : index;
}

QString WaterYearEndingText(const QDate& start) {
    // For a start of October 1st, 1993, twelve months later is October 1st, 1994, so the text ends
    // on September 30th, 1994.
    return QStringLiteral("Ending on: ") +
        QLocale::system().toString(start.addMonths(12).addDays(-1), QLocale::ShortFormat);
}

TKroWaterYear MoveToExampleYear(const TKroWaterYear& waterYear) {
    if (waterYear.Year == WaterYearExampleYear) return waterYear;
    // Shifts the start by the same number of years as the definition's year. Year 2000 starting in
    // 1999 gives 1994 - 2000 + 1999 = 1993, and the packed day part is kept unchanged.
    const int startYear = WaterYearExampleYear - waterYear.Year + PackedYear(waterYear.StartsOn);
    return MakeWaterYear(WaterYearExampleYear, MakePacked(startYear, PackedDay(waterYear.StartsOn)));
}

std::optional<TKroWaterYear> AskWaterYearDefinition(KroPrompter& prompter, const TKroWaterYear& current) {
    const TKroWaterYear example = MoveToExampleYear(current);
    const KroDateTime start = UnpackDate(example.StartsOn);
    // A null packed start opens the question on its default start.
    const KroWaterYearQuestion question = WaterYearQuestion(start == KroNullDate ? QDate() : KroDateOf(start));
    const std::optional<QDate> chosen = prompter.AskKroWaterYearStart(question);
    if (!chosen || !chosen->isValid()) return std::nullopt;
    // The answer is clamped again here because the prompter's date is not bound by the question's
    // limits; the result always carries the example year.
    const QDate clamped = std::clamp(*chosen, question.minimum, question.maximum);
    return MakeWaterYear(WaterYearExampleYear, PackDate(KroDaysFromQDate(clamped)));
}
