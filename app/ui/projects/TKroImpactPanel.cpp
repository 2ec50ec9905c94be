// Drawing, dragging and keyboard use of the impact-year bar; the arithmetic
// is the model's (projects/KroYearRangeLayout.h).
#include "ui/projects/TKroImpactPanel.h"

#include "projects/KroYearRangeLayout.h"
#include "ui/projects/KroYearBarPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

TKroImpactPanel::TKroImpactPanel(QWidget* parent) : KroYearBar(parent) {
    // The pre-impact part keeps its width of creation until the first layout.
    setToolTip(KroImpactPanelCaptions(dataFirstYear_, dataLastYear_, impactYear_).Hint);
}

// Each setter passes the other two current values through SetYears, so each change lays the bar
// out once.
void TKroImpactPanel::SetDataFirstYear(int year) { SetYears(year, dataLastYear_, impactYear_); }
void TKroImpactPanel::SetDataLastYear(int year) { SetYears(dataFirstYear_, year, impactYear_); }
void TKroImpactPanel::SetImpactYear(int year) { SetYears(dataFirstYear_, dataLastYear_, year); }

void TKroImpactPanel::SetYears(int dataFirstYear, int dataLastYear, int impactYear) {
    dataFirstYear_ = dataFirstYear;
    dataLastYear_ = dataLastYear;
    impactYear_ = impactYear;
    LayOut();
}

QString TKroImpactPanel::PreImpactCaption() const {
    return KroImpactPanelCaptions(dataFirstYear_, dataLastYear_, impactYear_).PreImpact;
}

QString TKroImpactPanel::PostImpactCaption() const {
    return KroImpactPanelCaptions(dataFirstYear_, dataLastYear_, impactYear_).PostImpact;
}

void TKroImpactPanel::LayOut() {
    // When the model gives no width, preWidth_ keeps its previous value. The tooltip and
    // accessible name are still refreshed.
    if (const auto width = KroImpactPreWidth(dataFirstYear_, dataLastYear_, impactYear_, this->width()))
        preWidth_ = *width;
    const KroImpactCaptions captions = KroImpactPanelCaptions(dataFirstYear_, dataLastYear_, impactYear_);
    setToolTip(captions.Hint);
    setAccessibleName(captions.Hint);
    update();
}

int TKroImpactPanel::ImpactYearAt(int splitterLeft) const {
    const int year = KroImpactYearForSplitter(splitterLeft, width(), dataFirstYear_, dataLastYear_);
    // The lower bound is one year after the data's first year. std::max keeps the upper bound from
    // falling below it, so data of 1900-1901 yields 1901.
    return std::clamp(year, dataFirstYear_ + 1, std::max(dataFirstYear_ + 1, dataLastYear_ - 1));
}

void TKroImpactPanel::DragSplitterTo(int splitterLeft) {
    // The drag ends first, so paint uses the stored year. LayOut then moves the splitter onto the
    // snapped impact year.
    dragging_ = false;
    impactYear_ = ImpactYearAt(splitterLeft);
    LayOut();
    emit OnImpactSplitterMoved();
}

void TKroImpactPanel::MoveImpactYear(int year) {
    // At least three years are needed for a year strictly inside. With 1900-1902 only 1901 is
    // possible, and with fewer years the key is ignored.
    if (dataLastYear_ - dataFirstYear_ < 2) return;
    impactYear_ = std::clamp(year, dataFirstYear_ + 1, dataLastYear_ - 1);
    LayOut();
    emit OnImpactSplitterMoved();
}

bool TKroImpactPanel::OnSplitter(int x) const {
    // The splitter takes the mouse within 2 pixels either side of its handle.
    return x >= preWidth_ - 2 && x <= preWidth_ + KroYearBarPainter::HandleWidth + 2;
}

void TKroImpactPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    KroYearBarPainter bar(painter, *this);
    // During a drag, the captions show the year the splitter stands for now.
    const int year = dragging_ ? ImpactYearAt(preWidth_) : impactYear_;
    const KroImpactCaptions captions = KroImpactPanelCaptions(dataFirstYear_, dataLastYear_, year);
    const int postLeft = preWidth_ + KroYearBarPainter::HandleWidth;
    bar.Part(QRect(0, 0, preWidth_, height()), captions.PreImpact);
    bar.Part(QRect(postLeft, 0, width() - postLeft, height()), captions.PostImpact);
    bar.Handle(preWidth_, hasFocus());
}

void TKroImpactPanel::FollowDrag(int x) {
    // The pre-impact part keeps at least 1 pixel, and the bound leaves the post-impact part at
    // least 1 pixel right of the splitter.
    preWidth_ = std::clamp(x, 1, std::max(1, width() - KroYearBarPainter::HandleWidth - 1));
}

void TKroImpactPanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Each arrow moves the impact year by one, with no modifier.
    case Qt::Key_Left: MoveImpactYear(impactYear_ - 1); return;
    case Qt::Key_Right: MoveImpactYear(impactYear_ + 1); return;
    default: QWidget::keyPressEvent(event);
    }
}
