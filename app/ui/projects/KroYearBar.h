// What both year-range controls share: a bar of water years one line high
// that takes the keyboard, greys its parts with itself, lays itself out again
// when resized, and whose splitters the mouse drags; the years are taken
// from where a splitter is released.
#pragma once

#include <QWidget>

class KroYearBar : public QWidget {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    explicit KroYearBar(QWidget* parent);

    // Places the strips or parts for the current years and width.
    virtual void LayOut() = 0;
    // Whether a splitter that may be dragged lies under x.
    virtual bool OnSplitter(int x) const = 0;
    // A press at x takes the splitter there, if any.
    virtual void StartDrag(int x) = 0;
    virtual bool IsDragging() const = 0;
    // The dragged splitter follows the mouse to x.
    virtual void FollowDrag(int x) = 0;
    // The release: the years where the splitter is, then the control's event.
    virtual void EndDrag() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};
