// The help window: F1 opens the page of the window in front, the contents
// without a context; search lists the pages; back and forward walk the pages.
#include "MainWindowFixture.h"

#include "ui/core/KroHelpRequest.h"
#include "ui/main/KroHelpWindow.h"

#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// The first visible top-level help window, or null when none is showing.
KroHelpWindow* ShownHelpWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<KroHelpWindow*>(widget); help && help->isVisible()) return help;
    return nullptr;
}
} // namespace

// The main window has no help context of its own, so F1 there opens the English contents page.
TEST_F(MainWindowTest, F1OpensTheContentsWithoutAHelpContext) {
    Open();
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    KroHelpWindow* help = ShownHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentPage().toString(), KroHelpContentsPage(KroHelpLanguage::English));
    help->close();
}

TEST_F(MainWindowTest, F1InADialogOpensItsPageInTheChosenLanguage) {
    // The language code is written to the settings file before Open, and with it the page opened
    // below is expected in Spanish.
    TKroIniFile(SettingsFile()).WriteInteger(QStringLiteral("KroApp"), QStringLiteral("LanuageCode"), 3082);
    Open();
    QDialog dialog(window.get());
    KroSetHelpContext(&dialog, KroHelpContextWaterYear);
    QUrl shown;
    // exec() blocks, so F1 is sent from a zero-delay timer inside the dialog's loop; rejecting the
    // dialog ends exec() even when no help window appeared.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&dialog, Qt::Key_F1);
        if (KroHelpWindow* help = ShownHelpWindow()) {
            shown = help->CurrentPage();
            help->close();
        }
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(shown.toString(), KroHelpPageForContext(KroHelpContextWaterYear, KroHelpLanguage::Spanish));
}

// A search is done first, then the English water-year page is opened after the contents page, so
// backward returns to the contents and forward to the water-year page.
TEST(KroHelpWindowTest, SearchListsPagesAndBackAndForwardWalkThem) {
    KroHelpWindow help;
    help.ShowContext(KroHelpContextContents, KroHelpLanguage::English);
    help.Search(QStringLiteral("water year"));
    ASSERT_FALSE(help.SearchResultTitles().isEmpty());
    const QUrl contents = help.CurrentPage();
    help.ShowContext(KroHelpContextWaterYear, KroHelpLanguage::English);
    EXPECT_NE(help.CurrentPage(), contents);
    help.Browser()->backward();
    EXPECT_EQ(help.CurrentPage(), contents);
    help.Browser()->forward();
    EXPECT_EQ(help.CurrentPage().toString(), KroHelpPageForContext(KroHelpContextWaterYear, KroHelpLanguage::English));
    // A word found on no page leaves the result list empty.
    help.Search(QStringLiteral("zzzzunknownword"));
    EXPECT_TRUE(help.SearchResultTitles().isEmpty());
}
