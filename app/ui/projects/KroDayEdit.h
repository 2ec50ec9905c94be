// A day of the year (month and day) with its Julian day beside it, or no day
// at all (shown empty), as the analysis form's limit and season days are.
#pragma once

#include "core/KroDateTime.h"

#include <QWidget>

class QDateEdit;
class QLabel;

class KroDayEdit : public QWidget {
    Q_OBJECT
public:
    explicit KroDayEdit(QWidget* parent = nullptr);

    // A day as the analysis keeps it (a date of 1996), or KroNullDate for none.
    KroDateTime Day() const;
    void SetDay(KroDateTime day);
    void Clear() { SetDay(KroNullDate); }
    QDateEdit* DateEdit() const { return edit_; }
    QString JulianText() const;

    // The day separator and order of the user's short date format: "(mm/dd):".
    static QString DayOrderSuffix();

signals:
    void DayChanged();

private:
    void ShowJulian();

    QDateEdit* edit_;
    bool hasDay_ = false;
    QLabel* julian_;
};
