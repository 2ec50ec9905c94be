// Placing a period's bar in its row; see KroPeriodBarHolder.h.
#include "ui/projects/KroPeriodBarHolder.h"

KroPeriodBarHolder::KroPeriodBarHolder(QWidget* bar, std::function<KroBarSpan(int width)> span, QWidget* parent)
    : QWidget(parent), bar_(bar), span_(std::move(span)) {
    // Reparenting makes the holder own the bar and puts the bar's geometry in the holder's
    // coordinates.
    bar_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus given to the row goes on to the bar.
    setFocusProxy(bar_);
}

void KroPeriodBarHolder::PlaceBar() {
    // span_ turns the row width into a left edge and a width; the bar always takes the row's full
    // height.
    const KroBarSpan span = span_(width());
    bar_->setGeometry(span.Left, 0, span.Width, height());
}

QSize KroPeriodBarHolder::sizeHint() const { return bar_->sizeHint(); }
QSize KroPeriodBarHolder::minimumSizeHint() const { return bar_->minimumSizeHint(); }

// Resizes place the bar again; when the years change, callers must call PlaceBar themselves.
void KroPeriodBarHolder::resizeEvent(QResizeEvent*) { PlaceBar(); }
