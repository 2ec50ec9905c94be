// A row that holds a year bar over a part of its width (a period's share of
// the whole record), placed again whenever the row is resized or the years
// that decide the part change.
#pragma once

#include "projects/KroYearRangeLayout.h"

#include <QWidget>
#include <functional>

class KroPeriodBarHolder : public QWidget {
    Q_OBJECT
public:
    // span: the bar's place for a row of the given width.
    KroPeriodBarHolder(QWidget* bar, std::function<KroBarSpan(int width)> span, QWidget* parent);

    void PlaceBar();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* bar_;
    std::function<KroBarSpan(int width)> span_;
};
