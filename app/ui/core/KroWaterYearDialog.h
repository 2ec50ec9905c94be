// The "Water Year Definition" dialog: four fixed starts of the water year and
// a start of the user's own, shown in the 1994 example with its end date.
#pragma once

#include "core/KroPrompter.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QDateEdit;
class QLabel;
class QRadioButton;

class KroWaterYearDialog : public QDialog {
    Q_OBJECT
public:
    explicit KroWaterYearDialog(const KroWaterYearQuestion& question, int helpContext = 0, QWidget* parent = nullptr);

    int Choice() const; // 0..4
    void SetChoice(int choice);
    QDate Start() const;
    void SetStart(const QDate& start);
    QString EndingText() const;
    bool StartPickerShown() const;

    const QList<QRadioButton*>& ChoiceButtons() const { return choices_; }
    QDateEdit* StartPicker() const { return startPicker_; }

private:
    void ShowChoice(int choice);
    void ShowEnding();

    KroWaterYearQuestion question_;
    QList<QRadioButton*> choices_;
    QLabel* startLabel_;
    QDateEdit* startPicker_;
    QLabel* ending_;
    bool following_ = false; // true while one control follows the other
};
