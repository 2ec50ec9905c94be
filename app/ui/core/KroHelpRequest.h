// How a window asks for help without knowing the help window: windows carry
// their help context as a property, and a Help button or F1 hands it to the
// handler the main window installs.
#pragma once

#include <functional>

class QWidget;

using KroHelpHandler = std::function<void(QWidget* from, int helpContext)>;

// The main window installs the handler; without one, help requests do nothing.
void SetKroHelpHandler(KroHelpHandler handler);
void KroRequestHelp(QWidget* from, int helpContext);

// A window's help context (0: none, the contents answer).
void KroSetHelpContext(QWidget* widget, int helpContext);
// The context of the widget or of the nearest parent that has one; 0 when none.
int KroHelpContextOf(const QWidget* widget);
