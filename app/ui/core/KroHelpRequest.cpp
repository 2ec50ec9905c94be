// Help requests from windows, answered by the installed handler.
#include "ui/core/KroHelpRequest.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* HelpContextProperty = "kroHelpContext";

// A function-local static, created on first use, so installing and requesting help work in any
// order.
KroHelpHandler& InstalledHandler() {
    static KroHelpHandler handler;
    return handler;
}
} // namespace

void SetKroHelpHandler(KroHelpHandler handler) { InstalledHandler() = std::move(handler); }

void KroRequestHelp(QWidget* from, int helpContext) {
    // With no handler installed, the request does nothing.
    if (InstalledHandler()) InstalledHandler()(from, helpContext);
}

void KroSetHelpContext(QWidget* widget, int helpContext) { widget->setProperty(HelpContextProperty, helpContext); }

int KroHelpContextOf(const QWidget* widget) {
    // Walks up the parent chain. A stored 0 counts as absent, so a button without a context inside
    // a dialog set to 5 yields 5.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant context = widget->property(HelpContextProperty);
        if (context.isValid() && context.toInt() != 0) return context.toInt();
    }
    return 0;
}
