// Drawing of the year bars; see KroYearBarPainter.h.
#include "ui/projects/KroYearBarPainter.h"

#include <QPainter>
#include <QWidget>

namespace {
// An enabled widget draws in the Active colour group and a disabled one in the Disabled group, so
// every part of the bar greys along with the control.
QPalette::ColorGroup GroupOf(const QWidget& widget) {
    return widget.isEnabled() ? QPalette::Active : QPalette::Disabled;
}
} // namespace

KroYearBarPainter::KroYearBarPainter(QPainter& painter, const QWidget& widget) : painter_(painter), widget_(widget) {}

void KroYearBarPainter::Strip(const QRect& area) {
    // A strip of zero or negative width draws nothing, so a strip that has shrunk away leaves no
    // mark.
    if (area.width() <= 0) return;
    const QPalette& palette = widget_.palette();
    // An enabled strip uses the Highlight colour and a disabled one uses Mid. The disabled strip
    // does not use Highlight from the Disabled group.
    painter_.fillRect(area,
                      widget_.isEnabled() ? palette.color(QPalette::Active, QPalette::Highlight)
                                          : palette.color(QPalette::Disabled, QPalette::Mid));
}

void KroYearBarPainter::Part(const QRect& area, const QString& caption) {
    if (area.width() <= 0) return;
    const QPalette& palette = widget_.palette();
    const QPalette::ColorGroup group = GroupOf(widget_);
    painter_.fillRect(area, palette.color(group, QPalette::Button));
    painter_.setPen(palette.color(group, QPalette::Mid));
    // Shrinking the rectangle by one pixel on the right and bottom keeps the one-pixel border
    // inside the area.
    painter_.drawRect(area.adjusted(0, 0, -1, -1));
    painter_.setPen(palette.color(group, QPalette::ButtonText));
    // The caption is cut off on the right to fit the part, less 4 pixels of margin, so it never
    // runs over the border.
    const QString shown = widget_.fontMetrics().elidedText(caption, Qt::ElideRight, area.width() - 4);
    painter_.drawText(area, Qt::AlignCenter, shown);
}

void KroYearBarPainter::Handle(int x, bool focused) {
    const QPalette& palette = widget_.palette();
    // The splitter spans the full height, HandleWidth pixels wide from x rightwards.
    const QRect handle(x, 0, HandleWidth, widget_.height());
    painter_.fillRect(handle, palette.color(GroupOf(widget_), QPalette::Shadow));
    if (focused) {
        painter_.setPen(palette.color(QPalette::Active, QPalette::Highlight));
        painter_.drawRect(handle.adjusted(0, 0, -1, -1));
    }
}
