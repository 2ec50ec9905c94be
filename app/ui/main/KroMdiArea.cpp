// Background painting and window arrangements of the client area.
#include "ui/main/KroMdiArea.h"

#include "ui/main/KroMainResources.h"

#include <QMdiSubWindow>
#include <QPainter>

namespace {
// The picture's tile: 175 by 200 pixels starting 100 pixels from its top.
constexpr QRect BackgroundTile(0, 100, 175, 200);
} // namespace

KroMdiArea::KroMdiArea(QWidget* parent) : QMdiArea(parent) {
    // The resources must be registered before the picture is looked up. If the picture is missing,
    // it is null, and the default background stays with nothing painted over it.
    KroLoadMainResources();
    picture_ = QPixmap(QStringLiteral(":/kro/KroBackground.png"));
    // The 175 by 200 cut of the picture repeats as the brush across the area.
    if (!picture_.isNull()) setBackground(QBrush(picture_.copy(BackgroundTile)));
    setAcceptDrops(false); // drops are the main window's
}

void KroMdiArea::paintEvent(QPaintEvent* event) {
    // The whole picture is then drawn at the top-left, over the tiled background.
    QMdiArea::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(viewport());
    painter.drawPixmap(0, 0, picture_);
}

// Integer division spreads the remainder. Example: a length of 100 in 3 strips gives 0–33, 33–66
// and 66–100, that is 33, 33 and 34 pixels.
QList<QRect> KroMdiArea::TileRects(const QRect& area, int count, Qt::Orientation strips) {
    QList<QRect> rects;
    if (count <= 0) return rects;
    const bool stacked = strips == Qt::Horizontal; // horizontal strips stack downwards
    const int length = stacked ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        const int from = length * i / count;
        const int to = length * (i + 1) / count;
        rects.append(stacked ? QRect(area.left(), area.top() + from, area.width(), to - from)
                             : QRect(area.left() + from, area.top(), to - from, area.height()));
    }
    return rects;
}

// In stacking order; hidden and minimized windows are left out.
QList<QMdiSubWindow*> KroMdiArea::WindowsShownNormally() const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : subWindowList(QMdiArea::StackingOrder))
        if (window->isVisible() && !window->isMinimized()) windows.append(window);
    return windows;
}

void KroMdiArea::Tile(Qt::Orientation strips) {
    const QList<QMdiSubWindow*> windows = WindowsShownNormally();
    const QList<QRect> rects = TileRects(viewport()->rect(), static_cast<int>(windows.size()), strips);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // A maximized window is first shown normally so that it takes its strip.
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

void KroMdiArea::TileHorizontally() { Tile(Qt::Horizontal); }

void KroMdiArea::TileVertically() { Tile(Qt::Vertical); }

void KroMdiArea::MinimizeAll() {
    for (QMdiSubWindow* window : subWindowList()) window->showMinimized();
}

void KroMdiArea::RestoreAll() {
    for (QMdiSubWindow* window : subWindowList()) window->showNormal();
}

// Minimized windows are placed in a row along the bottom, from the left, in creation order. The
// row does not wrap when it is wider than the area.
void KroMdiArea::ArrangeIcons() {
    int left = 0;
    const int bottom = viewport()->height();
    for (QMdiSubWindow* window : subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        window->move(left, bottom - size.height());
        left += size.width();
    }
}

void KroMdiArea::ActivateNeighbour(int step) {
    const QList<QMdiSubWindow*> windows = subWindowList(QMdiArea::CreationOrder);
    if (windows.size() < 2) return;
    const qsizetype current = windows.indexOf(activeSubWindow());
    const qsizetype count = windows.size();
    // Wraps both ways. With 3 windows, the first active and a step of -1: (0 - 1 + 3) % 3 = 2, the
    // last. With no active window, counting starts from the first.
    QMdiSubWindow* next = windows[((current < 0 ? 0 : current) + step + count) % count];
    if (next->isMinimized()) next->showNormal();
    setActiveSubWindow(next);
}
