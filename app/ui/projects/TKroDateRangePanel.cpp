// Drawing, dragging and keyboard use of the year-range bar; the arithmetic
// is the model's (projects/KroYearRangeLayout.h).
#include "ui/projects/TKroDateRangePanel.h"

#include "projects/KroYearRangeLayout.h"
#include "ui/projects/KroYearBarPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

TKroDateRangePanel::TKroDateRangePanel(QWidget* parent) : KroYearBar(parent) {
    setToolTip(
        tr("Drag the left and right edges to leave years out at either end "
           "(keyboard: arrow keys for the first year, Shift+arrow keys for the last)."));
}

// Each single setter passes the other three current values through SetYears, so every change lays
// the bar out exactly once.
void TKroDateRangePanel::SetYearStart(int year) { SetYears(year, yearEnd_, unusedYearsAtStart_, unusedYearsAtEnd_); }
void TKroDateRangePanel::SetYearEnd(int year) { SetYears(yearStart_, year, unusedYearsAtStart_, unusedYearsAtEnd_); }
void TKroDateRangePanel::SetUnusedYearsAtStart(int years) { SetYears(yearStart_, yearEnd_, years, unusedYearsAtEnd_); }
void TKroDateRangePanel::SetUnusedYearsAtEnd(int years) { SetYears(yearStart_, yearEnd_, unusedYearsAtStart_, years); }

void TKroDateRangePanel::SetYears(int yearStart, int yearEnd, int unusedYearsAtStart, int unusedYearsAtEnd) {
    yearStart_ = yearStart;
    yearEnd_ = yearEnd;
    unusedYearsAtStart_ = unusedYearsAtStart;
    unusedYearsAtEnd_ = unusedYearsAtEnd;
    LayOut();
}

QString TKroDateRangePanel::Caption() const {
    return KroDateRangeCaption(yearStart_, yearEnd_, unusedYearsAtStart_, unusedYearsAtEnd_);
}

void TKroDateRangePanel::LayOut() {
    // When the model returns no layout, the previous strip widths stay. The left strip is clamped
    // as if the right were 1 pixel wide, then the right strip is clamped against the left's final
    // width, so both always keep at least 1 pixel.
    if (const auto layout = KroLayOutDateRange(yearStart_, yearEnd_, unusedYearsAtStart_, unusedYearsAtEnd_, width())) {
        leftStrip_ = std::clamp(layout->LeftStripWidth, 1, std::max(1, WidestStrip(1)));
        rightStrip_ = std::clamp(layout->RightStripWidth, 1, std::max(1, WidestStrip(leftStrip_)));
    }
    // The accessible name and repaint follow even when the layout was not replaced.
    setAccessibleName(Caption());
    update();
}

int TKroDateRangePanel::WidestStrip(int otherStrip) const {
    // The width less the other strip, both splitters and one pixel, so the middle part keeps at
    // least a pixel. For example, width 400 and other strip 50 give 400-50-10-1 = 339.
    return width() - otherStrip - 2 * KroYearBarPainter::HandleWidth - 1;
}

int TKroDateRangePanel::UnusedYearsFor(int stripWidth, int otherUnusedYears) const {
    const int years = KroUnusedYearsForStrip(stripWidth, width(), yearStart_, yearEnd_);
    // The model's year count is clamped to 0 and to the span less the other end's unused years.
    // For example, with 1900-2000 and 10 unused at the end, at most 90 fit, which leaves 1990 as
    // both first and last chosen year. The std::max keeps the bound non-negative when the other
    // end already exceeds the span.
    return std::clamp(years, 0, std::max(0, yearEnd_ - yearStart_ - otherUnusedYears));
}

void TKroDateRangePanel::DragFirstSplitterTo(int stripWidth) { FinishDrag(Splitter::First, stripWidth); }
void TKroDateRangePanel::DragLastSplitterTo(int stripWidth) { FinishDrag(Splitter::Last, stripWidth); }

void TKroDateRangePanel::FinishDrag(Splitter splitter, int stripWidth) {
    // The drag ends before LayOut, so paint shows the stored caption again. The strip is then
    // converted to years and laid out anew, which snaps it to a whole year before the signal goes
    // out. Any value other than First takes the last-splitter branch.
    dragging_ = Splitter::None;
    if (splitter == Splitter::First) {
        unusedYearsAtStart_ = UnusedYearsFor(stripWidth, unusedYearsAtEnd_);
        LayOut();
        emit OnFirstYearsSplitterMoved();
    } else {
        unusedYearsAtEnd_ = UnusedYearsFor(stripWidth, unusedYearsAtStart_);
        LayOut();
        emit OnLastYearsSplitterMoved();
    }
}

void TKroDateRangePanel::SetSplittersMovable(bool first, bool last) {
    firstMovable_ = first;
    lastMovable_ = last;
    update();
}

TKroDateRangePanel::Splitter TKroDateRangePanel::SplitterAt(int x) const {
    // The first splitter's left edge sits right after the left strip, and the last splitter's left
    // edge sits HandleWidth before the right strip.
    const int first = leftStrip_;
    const int last = width() - rightStrip_ - KroYearBarPainter::HandleWidth;
    // A hit counts within 2 pixels either side of the handle.
    const auto near = [x](int handle) { return x >= handle - 2 && x <= handle + KroYearBarPainter::HandleWidth + 2; };
    // The first splitter is tested first, so it wins where the two hit areas overlap. A fixed
    // splitter is never hit.
    if (firstMovable_ && near(first)) return Splitter::First;
    if (lastMovable_ && near(last)) return Splitter::Last;
    return Splitter::None;
}

void TKroDateRangePanel::MoveByYears(Splitter splitter, int years) {
    const int range = yearEnd_ - yearStart_;
    // A span of zero or fewer years leaves nothing to move.
    if (range <= 0) return;
    if (splitter == Splitter::First) {
        // Like a drag, the key keeps each end's unused years between 0 and the span less the other
        // end's, then relays out and sends the same signal.
        unusedYearsAtStart_ = std::clamp(unusedYearsAtStart_ + years, 0, range - unusedYearsAtEnd_);
        LayOut();
        emit OnFirstYearsSplitterMoved();
    } else {
        unusedYearsAtEnd_ = std::clamp(unusedYearsAtEnd_ + years, 0, range - unusedYearsAtStart_);
        LayOut();
        emit OnLastYearsSplitterMoved();
    }
}

void TKroDateRangePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    KroYearBarPainter bar(painter, *this);
    // A fixed end (a period's end at the impact year) leaves no years out:
    // the range reaches the bar's edge there.
    if (firstMovable_) bar.Strip(QRect(0, 0, leftStrip_, height()));
    if (lastMovable_) bar.Strip(QRect(width() - rightStrip_, 0, rightStrip_, height()));
    // With the first splitter fixed, the middle part starts at x 0. With the last fixed, it
    // reaches the full width.
    const int middleLeft = firstMovable_ ? leftStrip_ + KroYearBarPainter::HandleWidth : 0;
    const int middleRight = lastMovable_ ? width() - rightStrip_ - KroYearBarPainter::HandleWidth : width();
    QString caption = Caption();
    // While a splitter is dragged, the caption shows the years the strip's current width stands
    // for, not the stored ones, so it follows the mouse.
    if (dragging_ == Splitter::First)
        caption =
            KroDateRangeCaption(yearStart_, yearEnd_, UnusedYearsFor(leftStrip_, unusedYearsAtEnd_), unusedYearsAtEnd_);
    if (dragging_ == Splitter::Last)
        caption = KroDateRangeCaption(yearStart_, yearEnd_, unusedYearsAtStart_,
                                      UnusedYearsFor(rightStrip_, unusedYearsAtStart_));
    bar.Part(QRect(middleLeft, 0, middleRight - middleLeft, height()), caption);
    // The first handle is marked as focused unless the last is being dragged or the arrow keys
    // last moved the last splitter.
    if (firstMovable_) bar.Handle(leftStrip_, hasFocus() && dragging_ != Splitter::Last && !keyMovesLast_);
    if (lastMovable_) bar.Handle(middleRight, hasFocus() && (dragging_ == Splitter::Last || keyMovesLast_));
}

bool TKroDateRangePanel::OnSplitter(int x) const { return SplitterAt(x) != Splitter::None; }

void TKroDateRangePanel::StartDrag(int x) { dragging_ = SplitterAt(x); }

bool TKroDateRangePanel::IsDragging() const { return dragging_ != Splitter::None; }

void TKroDateRangePanel::FollowDrag(int x) {
    if (dragging_ == Splitter::First)
        leftStrip_ = std::clamp(x, 1, std::max(1, WidestStrip(rightStrip_)));
    else
        rightStrip_ = std::clamp(width() - x - KroYearBarPainter::HandleWidth, 1, std::max(1, WidestStrip(leftStrip_)));
}

// The dragged splitter's current strip width is turned into years by FinishDrag.
void TKroDateRangePanel::EndDrag() { FinishDrag(dragging_, dragging_ == Splitter::First ? leftStrip_ : rightStrip_); }

void TKroDateRangePanel::keyPressEvent(QKeyEvent* event) {
    // Shift picks the last splitter only when it is movable. If the first is fixed, the last is
    // picked with or without Shift. For example, with Shift held, the last fixed and the first
    // movable, the first moves.
    const bool last = (event->modifiers().testFlag(Qt::ShiftModifier) && lastMovable_) || !firstMovable_;
    const Splitter splitter = last ? Splitter::Last : Splitter::First;
    // When both splitters are fixed, the key goes to QWidget.
    if ((last && !lastMovable_) || (!last && !firstMovable_)) return QWidget::keyPressEvent(event);
    keyMovesLast_ = last;
    // The first splitter moves with the arrow's direction; the last one too
    // (moving it left leaves more years out at the end).
    switch (event->key()) {
    // For the last splitter, Left adds an unused year at the end and Right removes one.
    case Qt::Key_Left: MoveByYears(splitter, last ? 1 : -1); return;
    case Qt::Key_Right: MoveByYears(splitter, last ? -1 : 1); return;
    default: QWidget::keyPressEvent(event);
    }
}
