// Builds the message box at run time from the message rules.
#include "ui/core/KroMessageDialog.h"

#include "core/KroMessageButtons.h"
#include "ui/core/KroHelpRequest.h"
#include "ui/core/KroWindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int IconSize = 32;

// Custom maps to SP_CustomBase, which the constructor takes to mean that no icon is shown.
QStyle::StandardPixmap IconFor(KroMessageKind kind) {
    switch (kind) {
    case KroMessageKind::Warning: return QStyle::SP_MessageBoxWarning;
    case KroMessageKind::Error: return QStyle::SP_MessageBoxCritical;
    case KroMessageKind::Information: return QStyle::SP_MessageBoxInformation;
    case KroMessageKind::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case KroMessageKind::Custom: break;
    }
    return QStyle::SP_CustomBase;
}

// Long texts wrap at half the screen's width, as wide as a box should grow.
int WrapWidth(const QWidget* widget) {
    // Half the available screen width, but at least 300 pixels, and 600 when no screen is known. A
    // 1920-pixel screen gives 960; a 500-pixel one gives 300.
    const QScreen* screen = KroScreenOf(widget);
    return screen ? std::max(300, screen->availableGeometry().width() / 2) : 600;
}
} // namespace

KroMessageDialog::KroMessageDialog(const QString& text, KroMessageKind kind, KroButtons buttons, int helpContext,
                                   const QString& applicationTitle, QWidget* parent)
    : QDialog(parent), offered_(buttons), helpContext_(helpContext) {
    setWindowTitle(KroMessageCaption(kind, applicationTitle));
    KroSetHelpContext(this, helpContext);

    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("messageText"));
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The natural width is measured before any wrapping. Only texts wider than the wrap width are
    // wrapped, so short messages keep their own width.
    const int naturalWidth = message->sizeHint().width();
    if (naturalWidth > WrapWidth(parent)) {
        message->setWordWrap(true);
        message->setMinimumWidth(WrapWidth(parent));
    }

    auto* textRow = new QHBoxLayout;
    const QStyle::StandardPixmap icon = IconFor(kind);
    if (icon != QStyle::SP_CustomBase) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("messageIcon"));
        iconLabel->setPixmap(style()->standardIcon(icon).pixmap(IconSize, IconSize));
        iconLabel->setAlignment(Qt::AlignTop);
        textRow->addWidget(iconLabel);
        textRow->addSpacing(12);
    }
    // Stretch factor 1 gives the text any extra width rather than the icon.
    textRow->addWidget(message, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    const KroButton defaultButton = KroDefaultButton(buttons);
    int widest = 0;
    for (KroButton id : KroButtonsInOrder(buttons)) {
        auto* button = new QPushButton(KroButtonCaption(id), this);
        // With auto-default off, Enter triggers only the rule-chosen default button, not whichever
        // button has focus.
        button->setAutoDefault(false);
        button->setDefault(id == defaultButton);
        widest = std::max(widest, button->sizeHint().width());
        // Each button captures its own id, so a click reports that button.
        connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
        buttons_.append(button);
        buttonIds_.append(id);
        buttonRow->addWidget(button);
    }
    // Every button as wide as the widest caption needs.
    for (QPushButton* button : buttons_) button->setFixedWidth(widest);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    // A fixed-size constraint makes the box take its layout's size hint and keeps the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // When no default button is offered, focus is left as Qt sets it.
    if (QPushButton* focus = ButtonFor(defaultButton)) focus->setFocus();
}

QPushButton* KroMessageDialog::ButtonFor(KroButton button) const {
    const qsizetype index = buttonIds_.indexOf(button);
    // The index is shared by buttons_ and buttonIds_, since both are appended together in the
    // constructor.
    return index < 0 ? nullptr : buttons_[index];
}

void KroMessageDialog::Press(KroButton button) {
    if (button == KroHelp) {
        // Help opens the box's topic and leaves the box open.
        KroRequestHelp(this, helpContext_);
        return;
    }
    // pressed_ is set before done, so that Ask, which returns after exec, reports it. The cancel
    // button ends the box as Rejected and every other button as Accepted.
    pressed_ = button;
    done(button == KroCancelButton(offered_) ? QDialog::Rejected : QDialog::Accepted);
}

// Escape and the window's close box both arrive here.
void KroMessageDialog::reject() {
    const KroButton cancel = KroCancelButton(offered_);
    // A box without a cancel button cannot be escaped.
    if (cancel == KroNoButton) return;
    pressed_ = cancel;
    QDialog::reject();
}

KroButton KroMessageDialog::Ask() {
    // adjustSize first, so that the final frame size is the one centred.
    adjustSize();
    KroCentreOnScreen(this, KroScreenOf(parentWidget()));
    exec();
    return pressed_;
}
