// A bar of the data's water years split at the impact year by one splitter:
// the pre-impact years at its left, the post-impact years at its right.
#pragma once

#include "ui/projects/KroYearBar.h"

class TKroImpactPanel : public KroYearBar {
    Q_OBJECT
public:
    explicit TKroImpactPanel(QWidget* parent = nullptr);

    int DataFirstYear() const { return dataFirstYear_; }
    int DataLastYear() const { return dataLastYear_; }
    int ImpactYear() const { return impactYear_; }
    // Setting any of them lays the bar out again.
    void SetDataFirstYear(int year);
    void SetDataLastYear(int year);
    void SetImpactYear(int year);
    void SetYears(int dataFirstYear, int dataLastYear, int impactYear);

    // Captions of the two parts and the hint ("1900-(1950)-2004").
    QString PreImpactCaption() const;
    QString PostImpactCaption() const;
    // Width of the pre-impact part in pixels (the splitter's left edge).
    int PreImpactWidth() const { return preWidth_; }
    // Drags the splitter as the mouse would, from the press to the release.
    void DragSplitterTo(int splitterLeft);

signals:
    // After a drag has updated ImpactYear.
    void OnImpactSplitterMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void LayOut() override;
    bool OnSplitter(int x) const override;
    void StartDrag(int x) override { dragging_ = OnSplitter(x); }
    bool IsDragging() const override { return dragging_; }
    void FollowDrag(int x) override;
    void EndDrag() override { DragSplitterTo(preWidth_); }

private:
    // The impact year a splitter at that place stands for, kept strictly
    // inside the data's years so that both periods keep a year.
    int ImpactYearAt(int splitterLeft) const;
    void MoveImpactYear(int year);

    int dataFirstYear_ = 1900;
    int dataLastYear_ = 2004;
    int impactYear_ = 1950;
    int preWidth_ = 100;
    bool dragging_ = false;
};
