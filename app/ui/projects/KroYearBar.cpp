// Size, mouse and enabling of the year bars; see KroYearBar.h.
#include "ui/projects/KroYearBar.h"

#include <QMouseEvent>

KroYearBar::KroYearBar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize KroYearBar::sizeHint() const { return {320, fontMetrics().height() + 12}; }
QSize KroYearBar::minimumSizeHint() const { return {120, fontMetrics().height() + 8}; }

void KroYearBar::resizeEvent(QResizeEvent*) { LayOut(); }

void KroYearBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) StartDrag(event->position().toPoint().x());
}

void KroYearBar::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if (!IsDragging()) {
        setCursor(OnSplitter(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    // The bar follows the mouse while it is dragged; the years are taken at the release.
    FollowDrag(x);
    update();
}

void KroYearBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IsDragging()) EndDrag();
}

bool KroYearBar::event(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    return QWidget::event(event);
}
