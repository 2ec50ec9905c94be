// Message box rules: button order, default and cancel buttons.
#include <gtest/gtest.h>

#include "core/KroMessageButtons.h"

TEST(KroMessageButtons, OrderDefaultAndCancelButtons) {
    // KroButtonsInOrder lists the buttons in display order, whatever order their flags were
    // combined in.
    EXPECT_EQ(KroButtonsInOrder(KroHelp | KroCancel | KroYes | KroNo),
              (std::vector<KroButton>{KroYes, KroNo, KroCancel, KroHelp}));
    struct Case {
        KroButtons buttons;
        KroButton defaultButton, cancelButton;
    };
    // Each case pairs a button set with its expected default and cancel buttons. Abort, Retry and
    // Ignore have no cancel button, and a lone OK serves as both.
    for (const Case& c : {Case{KroYes | KroNo | KroCancel, KroYes, KroCancel},
                          Case{KroOk | KroCancel, KroOk, KroCancel}, Case{KroYes | KroNo, KroYes, KroNo},
                          Case{KroOk, KroOk, KroOk}, Case{KroAbort | KroRetry | KroIgnore, KroRetry, KroNoButton}}) {
        EXPECT_EQ(KroDefaultButton(c.buttons), c.defaultButton) << c.buttons;
        EXPECT_EQ(KroCancelButton(c.buttons), c.cancelButton) << c.buttons;
    }
    EXPECT_EQ(KroMessageCaption(KroMessageKind::Custom, QStringLiteral("Kro")), QStringLiteral("Kro"));
}
