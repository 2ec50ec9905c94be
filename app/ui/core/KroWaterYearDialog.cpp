// The water-year dialog: choices and date picker follow each other.
#include "ui/core/KroWaterYearDialog.h"

#include "core/KroWaterYearDefinition.h"
#include "ui/core/KroHelpRequest.h"
#include "ui/core/KroWindowPlacement.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the prompt, one radio button per choice (its id is its index), the start picker with its
// ending label, and OK, Cancel and Help. SetStart runs last, after every connection is in place,
// to set the first state.
KroWaterYearDialog::KroWaterYearDialog(const KroWaterYearQuestion& question, int helpContext, QWidget* parent)
    : QDialog(parent),
      question_(question),
      startLabel_(new QLabel(question.startLabel, this)),
      startPicker_(new QDateEdit(this)),
      ending_(new QLabel(this)) {
    setWindowTitle(question.caption);
    KroSetHelpContext(this, helpContext);

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(question.prompt, this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    auto* group = new QButtonGroup(this);
    for (int i = 0; i < question.choices.size(); ++i) {
        auto* choice = new QRadioButton(question.choices[i], this);
        group->addButton(choice, i);
        choices_.append(choice);
        layout->addWidget(choice);
    }
    // idToggled fires for both the button losing its check and the one gaining it; only the
    // checked one acts.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) ShowChoice(id);
    });

    startPicker_->setCalendarPopup(true);
    // The locale's short date format, widened to four-digit years. "dd/MM/yy" becomes
    // "dd/MM/yyyy"; a format that already has "yyyy" stays as it is.
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    startPicker_->setDisplayFormat(format);
    startPicker_->setDateRange(question.minimum, question.maximum);
    startLabel_->setBuddy(startPicker_);
    auto* dates = new QFormLayout;
    dates->addRow(startLabel_, startPicker_);
    dates->addRow(ending_);
    layout->addLayout(dates);
    // Every date change refreshes the ending text. A change made by the user also checks the
    // matching choice. following_ stops the loop where checking a choice sets the date, which
    // would check a choice again.
    connect(startPicker_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        ShowEnding();
        if (following_) return;
        following_ = true;
        choices_[WaterYearChoiceForStart(date)]->setChecked(true);
        following_ = false;
    });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The context comes from KroHelpContextOf: this dialog's own, set above, or else its nearest
    // parent's.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { KroRequestHelp(this, KroHelpContextOf(this)); });
    layout->addWidget(buttons);

    SetStart(question.start);
    // Scaled after the layout is complete, so that the size being enlarged is the final one.
    KroScaleForScreen(this);
}

int KroWaterYearDialog::Choice() const {
    for (int i = 0; i < choices_.size(); ++i)
        if (choices_[i]->isChecked()) return i;
    // With no button checked, the answer is the user-defined choice.
    return WaterYearUserDefinedChoice;
}

void KroWaterYearDialog::SetChoice(int choice) {
    // An index out of range is ignored.
    if (choice >= 0 && choice < choices_.size()) choices_[choice]->setChecked(true);
}

QDate KroWaterYearDialog::Start() const { return startPicker_->date(); }

void KroWaterYearDialog::SetStart(const QDate& start) {
    // The date is read back from the picker, which keeps dates within its range. ShowChoice and
    // ShowEnding are called directly for the same reason as the existing comment: no signal may
    // fire.
    startPicker_->setDate(start);
    // The picker may already hold the date: the choice follows in any case.
    choices_[WaterYearChoiceForStart(startPicker_->date())]->setChecked(true);
    ShowChoice(Choice());
    ShowEnding();
}

QString KroWaterYearDialog::EndingText() const { return ending_->text(); }

bool KroWaterYearDialog::StartPickerShown() const { return !startPicker_->isHidden(); }

void KroWaterYearDialog::ShowChoice(int choice) {
    // The picker and its label show only for the user-defined choice. A fixed choice sets the
    // picker to its start, so the ending text follows.
    const bool userDefined = choice == WaterYearUserDefinedChoice;
    startLabel_->setVisible(userDefined);
    startPicker_->setVisible(userDefined);
    // Skipped while following_ is set, because the date itself caused this choice, and skipped for
    // a choice with no listed start.
    if (userDefined || following_ || choice >= question_.choiceStarts.size()) return;
    following_ = true;
    startPicker_->setDate(question_.choiceStarts[choice]);
    following_ = false;
}

void KroWaterYearDialog::ShowEnding() { ending_->setText(WaterYearEndingText(startPicker_->date())); }
