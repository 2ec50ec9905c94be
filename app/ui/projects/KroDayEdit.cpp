// Day edits of the analysis form; see KroDayEdit.h.
#include "ui/projects/KroDayEdit.h"

#include "core/KroDayCalendar.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

// Days are dates of a leap year, so that 29 February has a place.
constexpr int kDayYear = 1996;

} // namespace

KroDayEdit::KroDayEdit(QWidget* parent) : QWidget(parent), edit_(new QDateEdit(this)), julian_(new QLabel(this)) {
    edit_->setDateRange(QDate(kDayYear, 1, 1), QDate(kDayYear, 12, 31));
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const bool dayFirst = format.indexOf(QLatin1Char('d')) < format.indexOf(QLatin1Char('M'));
    edit_->setDisplayFormat(dayFirst ? QStringLiteral("dd/MM") : QStringLiteral("MM/dd"));
    edit_->setCalendarPopup(true);
    julian_->setMinimumWidth(julian_->fontMetrics().horizontalAdvance(QStringLiteral("Julian Day: 366")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    layout->addWidget(julian_);
    layout->addStretch();
    // A day chosen by the user is a day; until then the edit holds none.
    connect(edit_, &QDateEdit::dateChanged, this, [this] {
        hasDay_ = true;
        ShowJulian();
        emit DayChanged();
    });
    ShowJulian();
}

KroDateTime KroDayEdit::Day() const {
    const QDate date = edit_->date();
    return hasDay_ ? KroEncodeDate(kDayYear, date.month(), date.day()) : KroNullDate;
}

void KroDayEdit::SetDay(KroDateTime day) {
    const QDate date = day == KroNullDate ? QDate() : KroDateOf(day);
    hasDay_ = date.isValid();
    {
        const QSignalBlocker block(edit_);
        edit_->setDate(hasDay_ ? QDate(kDayYear, date.month(), date.day()) : QDate(kDayYear, 1, 1));
    }
    ShowJulian();
    emit DayChanged();
}

QString KroDayEdit::JulianText() const { return julian_->text(); }

void KroDayEdit::ShowJulian() {
    const QDate date = edit_->date();
    // No day: the edit's text is hidden, so that it does not look chosen.
    edit_->setStyleSheet(hasDay_ ? QString() : QStringLiteral("QDateEdit { color: transparent; }"));
    julian_->setText(
        !hasDay_ ? QString() : QStringLiteral("Julian Day: ") + QString::number(JulianDayOf(date.month(), date.day())));
}

QString KroDayEdit::DayOrderSuffix() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const int day = format.indexOf(QLatin1Char('d'));
    const int month = format.indexOf(QLatin1Char('M'));
    QChar separator = QLatin1Char('/');
    for (const QChar c : format)
        if (!c.isLetter()) {
            separator = c;
            break;
        }
    return day < month ? QStringLiteral("(dd") + separator + QStringLiteral("mm):")
                       : QStringLiteral("(mm") + separator + QStringLiteral("dd):");
}
