// A bar of water years on which the user chooses a range by dragging two
// splitters: the strips left of the first and right of the second stand for
// the unused years at either end, the part between them shows the range.
#pragma once

#include "ui/projects/KroYearBar.h"

class TKroDateRangePanel : public KroYearBar {
    Q_OBJECT
public:
    explicit TKroDateRangePanel(QWidget* parent = nullptr);

    int YearStart() const { return yearStart_; }
    int YearEnd() const { return yearEnd_; }
    int UnusedYearsAtStart() const { return unusedYearsAtStart_; }
    int UnusedYearsAtEnd() const { return unusedYearsAtEnd_; }
    // Setting any of them lays the bar out again.
    void SetYearStart(int year);
    void SetYearEnd(int year);
    void SetUnusedYearsAtStart(int years);
    void SetUnusedYearsAtEnd(int years);
    // All four at once, laid out once.
    void SetYears(int yearStart, int yearEnd, int unusedYearsAtStart, int unusedYearsAtEnd);

    // The chosen range.
    int FirstChosenYear() const { return yearStart_ + unusedYearsAtStart_; }
    int LastChosenYear() const { return yearEnd_ - unusedYearsAtEnd_; }
    // The middle part's caption: "1955-1990".
    QString Caption() const;

    // Pixel widths of the strips (for tests and the screenshots).
    int LeftStripWidth() const { return leftStrip_; }
    int RightStripWidth() const { return rightStrip_; }
    // A splitter that cannot be moved (a period's end fixed by the impact year)
    // is not drawn, nor its strip, and takes no drag or key.
    void SetSplittersMovable(bool first, bool last);

    // Drags a splitter as the mouse would, from the press to the release.
    void DragFirstSplitterTo(int stripWidth);
    void DragLastSplitterTo(int stripWidth);

signals:
    // After a drag has updated UnusedYearsAtStart or UnusedYearsAtEnd.
    void OnFirstYearsSplitterMoved();
    void OnLastYearsSplitterMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void LayOut() override;
    bool OnSplitter(int x) const override;
    void StartDrag(int x) override;
    bool IsDragging() const override;
    void FollowDrag(int x) override;
    void EndDrag() override;

private:
    enum class Splitter { None, First, Last };

    void FinishDrag(Splitter splitter, int stripWidth);
    Splitter SplitterAt(int x) const;
    // The widest a strip may become while the other keeps its width.
    int WidestStrip(int otherStrip) const;
    // The unused years a strip of that width stands for, leaving a range of at least one year.
    int UnusedYearsFor(int stripWidth, int otherUnusedYears) const;
    void MoveByYears(Splitter splitter, int years);

    int yearStart_ = 1900;
    int yearEnd_ = 2000;
    int unusedYearsAtStart_ = 0;
    int unusedYearsAtEnd_ = 0;
    int leftStrip_ = 50;
    int rightStrip_ = 50;
    Splitter dragging_ = Splitter::None;
    bool firstMovable_ = true;
    bool lastMovable_ = true;
    bool keyMovesLast_ = false; // which splitter the arrow keys moved last (drawn marked)
};
