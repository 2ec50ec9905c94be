// The message box: buttons in their fixed order, the default and cancel
// buttons, the caption and icon by kind, and the prompter that shows it.
#include "core/KroMessageButtons.h"
#include "ui/core/KroDialogPrompter.h"
#include "ui/core/KroMessageDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Captions in the order Buttons() returns them, which is the order on screen that the cases
// compare against.
QStringList Captions(const KroMessageDialog& box) {
    QStringList captions;
    for (const QPushButton* button : box.Buttons()) captions << button->text();
    return captions;
}

// Empty when no button is the default, as the last case expects for Help and the All buttons.
QString DefaultCaption(const KroMessageDialog& box) {
    for (const QPushButton* button : box.Buttons())
        if (button->isDefault()) return button->text();
    return QString();
}
} // namespace

TEST(KroMessageDialogTest, ButtonsAppearInOrderWithTheirDefaultAndCancelButtons) {
    struct Case {
        KroButtons buttons;
        QStringList captions;
        QString defaultCaption;
        KroButton escape; // what Escape answers; KroNoButton: the box stays open
    };
    // The flags are ORed, so their order does not matter: the third case passes Cancel first yet
    // expects Yes, No, OK, Cancel, with OK as default. Escape answers Cancel or No where there is
    // one, OK when it is the only button, and nothing for Abort, Retry, Ignore or for the case
    // without a default.
    const Case cases[] = {
        {KroYes | KroNo, {"&Yes", "&No"}, "&Yes", KroNo},
        {KroOk | KroCancel, {"OK", "Cancel"}, "OK", KroCancel},
        {KroCancel | KroOk | KroYes | KroNo, {"&Yes", "&No", "OK", "Cancel"}, "OK", KroCancel},
        {KroAbort | KroRetry | KroIgnore, {"&Abort", "&Retry", "&Ignore"}, "&Retry", KroNoButton},
        {KroOk, {"OK"}, "OK", KroOk},
        {KroHelp | KroYesToAll | KroNoToAll | KroAll, {"&All", "N&o to All", "Yes to &All", "&Help"}, "", KroNoButton},
    };
    for (const Case& c : cases) {
        KroMessageDialog box(QStringLiteral("Text"), KroMessageKind::Warning, c.buttons, 0, QStringLiteral("Kro"));
        // Shown before the captions, widths and key presses are checked.
        box.show();
        EXPECT_EQ(Captions(box), c.captions);
        EXPECT_EQ(DefaultCaption(box), c.defaultCaption);
        // Every button as wide as the widest.
        for (const QPushButton* button : box.Buttons()) EXPECT_EQ(button->width(), box.Buttons().first()->width());
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_EQ(box.Pressed(), c.escape) << c.captions.join(QLatin1Char(',')).toStdString();
        // Escape closes the box just when it answers a button; with KroNoButton the box stays
        // visible.
        EXPECT_EQ(box.isVisible(), c.escape == KroNoButton);
    }
}

// Enter on Yes, No, Cancel answers the default Yes; the box closes after that, so a second box is
// made for the click on No.
TEST(KroMessageDialogTest, EnterPressesTheDefaultButtonAndAClickItsOwn) {
    KroMessageDialog box(QStringLiteral("Save?"), KroMessageKind::Confirmation, KroYes | KroNo | KroCancel, 0,
                         QStringLiteral("Kro"));
    box.show();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Pressed(), KroYes);
    KroMessageDialog again(QStringLiteral("Save?"), KroMessageKind::Confirmation, KroYes | KroNo | KroCancel, 0,
                           QStringLiteral("Kro"));
    again.show();
    QTest::mouseClick(again.ButtonFor(KroNo), Qt::LeftButton);
    EXPECT_EQ(again.Pressed(), KroNo);
}

TEST(KroMessageDialogTest, CaptionAndIconFollowTheKind) {
    struct Case {
        KroMessageKind kind;
        const char* caption;
        bool icon;
    };
    // Custom takes its caption from the last constructor argument, "Kro", and is the only kind
    // without the icon label.
    const Case cases[] = {
        {KroMessageKind::Warning, "Warning", true},
        {KroMessageKind::Error, "Error", true},
        {KroMessageKind::Information, "Information", true},
        {KroMessageKind::Confirmation, "Confirm", true},
        {KroMessageKind::Custom, "Kro", false},
    };
    for (const Case& c : cases) {
        KroMessageDialog box(QStringLiteral("Text"), c.kind, KroOk, 0, QStringLiteral("Kro"));
        EXPECT_EQ(box.windowTitle(), QLatin1String(c.caption));
        // The icon is found by its object name "messageIcon", so renaming that label breaks this
        // check.
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("messageIcon")) != nullptr, c.icon) << c.caption;
    }
}

TEST(KroMessageDialogTest, LongTextsWrapWithinTheScreen) {
    // 400 repeats of "word " make 2000 characters with no line breaks of their own.
    const QString text = QStringLiteral("word ").repeated(400);
    KroMessageDialog box(text, KroMessageKind::Information, KroOk, 0, QStringLiteral("Kro"));
    box.show();
    // The box keeps narrower than the screen's available width because the text label wraps.
    EXPECT_LT(box.width(), box.screen()->availableGeometry().width());
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("messageText"))->wordWrap());
}

TEST(KroDialogPrompterTest, AnswersWithTheButtonTheUserPressed) {
    KroDialogPrompter prompter;
    // The prompter shows the box modally and blocks, so the Escape is sent from a zero-delay timer
    // that runs inside the box's event loop; a failing ASSERT there leaves only the lambda.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(prompter.ShowKroMessage(QStringLiteral("Continue?"), KroMessageKind::Warning, KroOk | KroCancel),
              KroCancel);
    QStringList shown;
    // The progress text goes to the handler as it is, with nothing shown in a window.
    prompter.SetProgressHandler([&](const QString& text) { shown << text; });
    prompter.ShowKroProgress(QStringLiteral("Drawing Graph.  Please wait."));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Drawing Graph.  Please wait.")});
}
