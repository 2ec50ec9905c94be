// Placement and scaling of windows on their screen.
#include "ui/core/KroWindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
// The pixel density that window sizes are laid out for.
constexpr double DesignDotsPerInch = 96.0;

QRect FrameOf(const QWidget* window) {
    // Before the first show the frame is not known: the widget's own size.
    const QRect frame = window->frameGeometry();
    // An invalid frame before the first show is replaced by the position and size, without window
    // decorations.
    return frame.isValid() ? frame : QRect(window->pos(), window->size());
}
} // namespace

QScreen* KroScreenOf(const QWidget* widget) {
    if (widget) {
        if (QScreen* screen = widget->screen()) return screen;
    }
    // The primary screen serves a null widget or one with no screen; even this can be null when no
    // screen exists.
    return QGuiApplication::primaryScreen();
}

void KroCentreOnScreen(QWidget* window, QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = FrameOf(window);
    frame.moveCenter(area.center());
    // Only the position changes; a frame larger than the area ends up partly off screen.
    window->move(frame.topLeft());
}

void KroPlaceThirdDown(QWidget* window, const QWidget* anchor) {
    QScreen* screen = KroScreenOf(anchor);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = FrameOf(window);
    const int left = area.left() + (area.width() - frame.width()) / 2;
    // The top is one third of the spare height, never above the area. An area 1080 high with a
    // frame 360 high puts the top 240 pixels down.
    const int top = area.top() + std::max(0, (area.height() - frame.height()) / 3);
    window->move(left, top);
}

void KroScaleForScreen(QWidget* window) {
    QScreen* screen = KroScreenOf(window);
    if (!screen) return;
    // Qt scales by the device pixel ratio already; only the rest is ours.
    const double ratio = screen->logicalDotsPerInch() / DesignDotsPerInch;
    // No scaling within 1% of 96 dpi, or when Qt already scales by the device pixel ratio.
    if (std::abs(ratio - 1.0) < 0.01 || screen->devicePixelRatio() > 1.0) return;
    const QRect area = screen->availableGeometry();
    // At 120 dpi the ratio is 1.25, so 400 by 300 becomes 501 by 376 (rounded plus one pixel),
    // capped at the available area.
    const int width = std::min(area.width(), static_cast<int>(std::lround(window->width() * ratio)) + 1);
    const int height = std::min(area.height(), static_cast<int>(std::lround(window->height() * ratio)) + 1);
    window->resize(width, height);
}
