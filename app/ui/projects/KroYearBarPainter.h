// How both year-range controls draw their bar: strips of unused years in the
// highlight colour, parts with a caption, and splitters in the shadow colour;
// greyed when the control is disabled.
#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

class KroYearBarPainter {
public:
    static constexpr int HandleWidth = 5; // pixels of a splitter

    KroYearBarPainter(QPainter& painter, const QWidget& widget);
    // A strip of unused years.
    void Strip(const QRect& area);
    // A part of the bar with its years as caption.
    void Part(const QRect& area, const QString& caption);
    // A splitter whose left edge is at x; marked when the keyboard moves it.
    void Handle(int x, bool focused);

private:
    QPainter& painter_;
    const QWidget& widget_;
};
