// The year-range controls as a user drags them: captions, hint, layout of the
// strips, the years a drag or a key chooses and the events raised afterwards.
#include "ui/projects/TKroDateRangePanel.h"
#include "ui/projects/TKroImpactPanel.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

// Presses at one place, moves and releases at another, as a drag of the mouse.
void Drag(QWidget& widget, int fromX, int toX) {
    const int y = widget.height() / 2;
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(fromX, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(toX, y), widget.mapToGlobal(QPointF(toX, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(toX, y));
}

} // namespace

TEST(TKroImpactPanel, CaptionsHintAndSplitterOfTheDefaults) {
    TKroImpactPanel panel;
    panel.resize(208, 24);
    EXPECT_EQ(panel.DataFirstYear(), 1900);
    EXPECT_EQ(panel.DataLastYear(), 2004);
    EXPECT_EQ(panel.ImpactYear(), 1950);
    EXPECT_EQ(panel.PreImpactCaption(), "1900-1949");
    EXPECT_EQ(panel.PostImpactCaption(), "1950-2004");
    EXPECT_EQ(panel.toolTip(), "1900-(1950)-2004");
    EXPECT_EQ(panel.PreImpactWidth(), 100);
}

TEST(TKroImpactPanel, ImpactYearAtAnEndLeavesTheSplitterButSetsTheTexts) {
    TKroImpactPanel panel;
    panel.resize(208, 24);
    panel.SetImpactYear(1900);
    EXPECT_EQ(panel.PreImpactWidth(), 100);
    EXPECT_EQ(panel.toolTip(), "1900-(1900)-2004");
    panel.SetImpactYear(2004);
    EXPECT_EQ(panel.PreImpactWidth(), 100);
    EXPECT_EQ(panel.PostImpactCaption(), "2004-2004");
}

TEST(TKroImpactPanel, DraggingTheSplitterMovesTheImpactYearThenReports) {
    TKroImpactPanel panel;
    panel.resize(208, 24);
    panel.show();
    QSignalSpy moved(&panel, &TKroImpactPanel::OnImpactSplitterMoved);
    int yearWhenReported = 0;
    QObject::connect(&panel, &TKroImpactPanel::OnImpactSplitterMoved, [&] { yearWhenReported = panel.ImpactYear(); });
    Drag(panel, 102, 140); // 140 of 208 pixels over 104 years: 1900 + 70
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(yearWhenReported, 1970);
    EXPECT_EQ(panel.toolTip(), "1900-(1970)-2004");
    EXPECT_EQ(panel.PreImpactWidth(), 140);

    // The keyboard moves it a year at a time.
    QTest::keyClick(&panel, Qt::Key_Left);
    EXPECT_EQ(panel.ImpactYear(), 1969);
    EXPECT_EQ(moved.count(), 2);
    // A press away from the splitter drags nothing.
    Drag(panel, 20, 60);
    EXPECT_EQ(panel.ImpactYear(), 1969);
    EXPECT_EQ(moved.count(), 2);
}

TEST(TKroDateRangePanel, StripsFollowTheUnusedYearsAndTheCaptionTheRange) {
    TKroDateRangePanel panel;
    panel.resize(250, 24);
    panel.SetYears(1950, 2000, 5, 10);
    EXPECT_EQ(panel.LeftStripWidth(), 26);
    EXPECT_EQ(panel.RightStripWidth(), 51);
    EXPECT_EQ(panel.Caption(), "1955-1990");
    EXPECT_EQ(panel.FirstChosenYear(), 1955);
    EXPECT_EQ(panel.LastChosenYear(), 1990);

    // The bar is laid out again when it is resized.
    panel.show();
    panel.resize(500, 24);
    EXPECT_EQ(panel.LeftStripWidth(), 51);
}

TEST(TKroDateRangePanel, NotLaidOutWithoutYears) {
    TKroDateRangePanel panel;
    panel.resize(250, 24);
    panel.SetYears(1950, 2000, 5, 10);
    panel.SetYears(1960, 1960, 0, 0);
    EXPECT_EQ(panel.LeftStripWidth(), 26);
    EXPECT_EQ(panel.RightStripWidth(), 51);
}

TEST(TKroDateRangePanel, DraggingEitherSplitterChangesItsYearsThenReports) {
    TKroDateRangePanel panel;
    panel.resize(250, 24);
    panel.SetYears(1950, 2000, 0, 0);
    panel.show();
    QSignalSpy first(&panel, &TKroDateRangePanel::OnFirstYearsSplitterMoved);
    QSignalSpy last(&panel, &TKroDateRangePanel::OnLastYearsSplitterMoved);
    Drag(panel, 2, 50); // 50 of 250 pixels over 50 years: 10 years left out
    EXPECT_EQ(panel.UnusedYearsAtStart(), 10);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(panel.Caption(), "1960-2000");

    const int lastSplitter = 250 - panel.RightStripWidth() - 3;
    Drag(panel, lastSplitter, 200); // a strip of 45 pixels: 9 years
    EXPECT_EQ(panel.UnusedYearsAtEnd(), 9);
    EXPECT_EQ(last.count(), 1);
    EXPECT_EQ(panel.Caption(), "1960-1991");

    // Keys: arrows move the first year, Shift+arrows the last.
    QTest::keyClick(&panel, Qt::Key_Right);
    QTest::keyClick(&panel, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(panel.Caption(), "1961-1990");
}

TEST(TKroDateRangePanel, ADragNeverLeavesAnEmptyRange) {
    TKroDateRangePanel panel;
    panel.resize(250, 24);
    panel.SetYears(1950, 2000, 0, 20);
    panel.DragFirstSplitterTo(249);
    EXPECT_LE(panel.FirstChosenYear(), panel.LastChosenYear());
}

TEST(TKroDateRangePanel, AFixedSplitterTakesNoDrag) {
    TKroDateRangePanel panel;
    panel.resize(250, 24);
    panel.SetYears(1950, 2000, 0, 0);
    panel.SetSplittersMovable(true, false);
    panel.show();
    QSignalSpy last(&panel, &TKroDateRangePanel::OnLastYearsSplitterMoved);
    Drag(panel, 250 - panel.RightStripWidth() - 3, 200);
    EXPECT_EQ(last.count(), 0);
    EXPECT_EQ(panel.UnusedYearsAtEnd(), 0);
}
