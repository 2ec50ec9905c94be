// The restricted-editing notice; see TfrmRestrictedNotice.h.
#include "ui/projects/TfrmRestrictedNotice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Help context sent with HelpRequested when the Help button is pressed; EditSelectedAnalysis
// passes it to the main window's ShowHelp, with the notice as parent.
constexpr int kAnalysisYearsHelpContext = 17;
}

// Only OK accepts the dialog. Help emits HelpRequested and leaves the notice open, as
// QDialogButtonBox does not close on help.
TfrmRestrictedNotice::TfrmRestrictedNotice(QWidget* parent)
    : QDialog(parent), continue_(new QCheckBox(QStringLiteral("Continue to display this notice. "), this)) {
    setWindowTitle(QStringLiteral("Warning"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* text = new QLabel(NoticeText(), this);
    text->setWordWrap(true);
    // Starts ticked, so pressing OK keeps the notice on unless the user unticks it.
    continue_->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(continue_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { emit HelpRequested(kAnalysisYearsHelpContext); });
    // OK is the default button, so Enter accepts the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    setMinimumWidth(460);
}

QString TfrmRestrictedNotice::NoticeText() {
    return QStringLiteral(
        "Because you currently have graphs and/or tables open for this Analysis, you will not be able to switch "
        "between: \n\n\t* one period and two period analysis\n\t* parametric and non-parametric statistics\n\t* one "
        "season and two seasons for EFC parameters\n\nIn order to make such changes, you will need to first close "
        "all graphs and tables related to this Analysis.");
}

// Read after exec(); EditSelectedAnalysis stores it as the ShowRestricedAnalysisWindow setting.
bool TfrmRestrictedNotice::ContinueToDisplay() const { return continue_->isChecked(); }
