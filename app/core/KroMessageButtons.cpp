// Button order, default and cancel buttons and captions of the message boxes.
#include "core/KroMessageButtons.h"

namespace {
// Each of the eleven flag buttons appears here once. KroButtonsInOrder walks this array, so a set
// holding Cancel and Yes is shown as Yes, then Cancel.
constexpr KroButton ShownOrder[] = {KroYes,    KroNo,  KroOk,      KroCancel,   KroAbort, KroRetry,
                                    KroIgnore, KroAll, KroNoToAll, KroYesToAll, KroHelp};

// Returns the first button in the preference list whose bit is in the set, so the list's order
// settles which wins. KroNoButton when none of them is present.
KroButton FirstPresent(KroButtons buttons, std::initializer_list<KroButton> preference) {
    for (KroButton button : preference)
        if (buttons & button) return button;
    return KroNoButton;
}
} // namespace

std::vector<KroButton> KroButtonsInOrder(KroButtons buttons) {
    std::vector<KroButton> shown;
    for (KroButton button : ShownOrder)
        if (buttons & button) shown.push_back(button);
    return shown;
}

// For example, OK|Cancel defaults to OK, Yes|No|Cancel to Yes, and Abort|Retry|Ignore to Retry.
KroButton KroDefaultButton(KroButtons buttons) { return FirstPresent(buttons, {KroOk, KroYes, KroRetry}); }

// For example, Yes|No|Cancel cancels with Cancel, Yes|No with No, and a box with OK alone cancels
// with OK itself.
KroButton KroCancelButton(KroButtons buttons) { return FirstPresent(buttons, {KroCancel, KroNo, KroOk}); }

// The ampersand marks the caption's mnemonic letter; OK and Cancel carry none. KroNoButton, and
// any value that is not one of the listed flags (such as a combined set), gets an empty caption.
QString KroButtonCaption(KroButton button) {
    switch (button) {
    case KroYes: return QStringLiteral("&Yes");
    case KroNo: return QStringLiteral("&No");
    case KroOk: return QStringLiteral("OK");
    case KroCancel: return QStringLiteral("Cancel");
    case KroAbort: return QStringLiteral("&Abort");
    case KroRetry: return QStringLiteral("&Retry");
    case KroIgnore: return QStringLiteral("&Ignore");
    case KroAll: return QStringLiteral("&All");
    case KroNoToAll: return QStringLiteral("N&o to All");
    case KroYesToAll: return QStringLiteral("Yes to &All");
    case KroHelp: return QStringLiteral("&Help");
    case KroNoButton: break;
    }
    return QString();
}

// Custom, and any value outside the enum, falls through to the application title.
QString KroMessageCaption(KroMessageKind kind, const QString& applicationTitle) {
    switch (kind) {
    case KroMessageKind::Warning: return QStringLiteral("Warning");
    case KroMessageKind::Error: return QStringLiteral("Error");
    case KroMessageKind::Information: return QStringLiteral("Information");
    case KroMessageKind::Confirmation: return QStringLiteral("Confirm");
    case KroMessageKind::Custom: break;
    }
    return applicationTitle;
}
