// Where dialogs and windows appear and how large they are: centred on a
// screen, a third of the way down the main window's screen, or scaled for
// screens that are not at 96 pixels per inch.
#pragma once

class QScreen;
class QWidget;

// The screen that shows most of the widget, or the primary screen.
QScreen* KroScreenOf(const QWidget* widget);
// Centres the window on the screen (the primary screen when none is given).
void KroCentreOnScreen(QWidget* window, QScreen* screen = nullptr);
// Horizontally centred and a third of the way down the screen that shows
// the anchor window (usually the main window).
void KroPlaceThirdDown(QWidget* window, const QWidget* anchor);
// Enlarges a window laid out for 96 pixels per inch on a denser screen that
// Qt does not scale itself; never beyond the screen's available area.
void KroScaleForScreen(QWidget* window);
