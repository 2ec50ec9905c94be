// The program's message box: text, an icon by kind and buttons in the fixed
// order, with the default and cancel buttons chosen by the message rules.
#pragma once

#include "core/KroPrompter.h"

#include <QDialog>
#include <QList>

class QPushButton;

class KroMessageDialog : public QDialog {
    Q_OBJECT
public:
    // caption: the application title, used for custom boxes.
    KroMessageDialog(const QString& text, KroMessageKind kind, KroButtons buttons, int helpContext,
                     const QString& applicationTitle, QWidget* parent = nullptr);

    // The button that closed the box (the cancel button after Escape or the
    // window's close box; KroNoButton before it closed).
    KroButton Pressed() const { return pressed_; }
    // The buttons as shown, left to right.
    const QList<QPushButton*>& Buttons() const { return buttons_; }
    QPushButton* ButtonFor(KroButton button) const;

    // Shows the box modally, centred on the screen; returns the button pressed.
    KroButton Ask();

protected:
    void reject() override;

private:
    void Press(KroButton button);

    KroButtons offered_;
    int helpContext_;
    KroButton pressed_ = KroNoButton;
    QList<QPushButton*> buttons_;
    QList<KroButton> buttonIds_;
};
