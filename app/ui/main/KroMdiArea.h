// The main window's client area: child windows over the background picture,
// and the arrangements of the "&Window" menu that Qt does not offer itself.
#pragma once

#include <QList>
#include <QMdiArea>
#include <QPixmap>
#include <QRect>

class KroMdiArea : public QMdiArea {
    Q_OBJECT
public:
    explicit KroMdiArea(QWidget* parent = nullptr);

    // "Tile &Horizontally": one above the other; "Tile &Vertically": side by side.
    void TileHorizontally();
    void TileVertically();
    void MinimizeAll();
    void RestoreAll(); // every child window to its normal state
    void ArrangeIcons(); // minimized windows in a row along the bottom
    // "&Next" and "&Previous" in the order the windows were opened; a
    // minimized window that becomes active is shown again.
    void ActivateNext() { ActivateNeighbour(1); }
    void ActivatePrevious() { ActivateNeighbour(-1); }

    // count rectangles that share area in strips of the given direction.
    static QList<QRect> TileRects(const QRect& area, int count, Qt::Orientation strips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Tile(Qt::Orientation strips);
    void ActivateNeighbour(int step);
    QList<QMdiSubWindow*> WindowsShownNormally() const;

    QPixmap picture_;
};
