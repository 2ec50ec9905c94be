// A graph of an analysis as plain data: named series of points with gaps and
// labels, annotations, axis and chart titles. The graph window draws it; the
// series and annotation names are those its chart templates use.
#pragma once

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

enum class KroSeriesStyle { Line, Bar, ErrorBar, Volume };

// What the numbers on an axis are.
enum class KroAxisKind {
    Value,
    Year, // calendar years
    Position, // consecutive positions named by the points' labels (two-file years, months, parameters)
    Day, // one position per day slot, 366 a year, named by the points' dates
    Probability // exceedance probability
};

struct KroGraphPoint {
    double X = 0;
    double Y = 0; // NaN: a gap, the line breaks here
    bool IsGap() const { return std::isnan(Y); }
};

inline constexpr double KroGraphGap = std::numeric_limits<double>::quiet_NaN();

struct KroGraphSeries {
    QString Name; // the template's name, e.g. "srsPreImpactFlows"
    QString Title; // the legend's text
    KroSeriesStyle Style = KroSeriesStyle::Line;
    bool Active = true; // drawn
    bool InLegend = true;
    bool Dashed = false;
    int PenWidth = 1;
    // Value marks: the text shown at the line (empty: the value), whether they
    // show, and whether a click on the line shows or hides them.
    QString MarkText;
    bool MarksVisible = false;
    bool MarksToggleOnClick = false;

    std::vector<KroGraphPoint> Points;
    std::vector<double> ErrorHalfHeights; // error bars: one per point, centred on its Y
    std::vector<QString> Labels; // one per point, or none
    std::vector<std::int32_t> LabelDates; // daily graphs: the date of each point, days since 30 December 1899

    void AddPoint(double x, double y, const QString& label = {});
    void AddGap(double x, const QString& label = {});
    // The label of point i: its text, or its date in the short date form.
    QString Label(size_t i) const;
    bool HasData() const;
};

struct KroGraphAnnotation {
    QString Name; // e.g. "atHighHA"
    QString Text;
    double LeftPercent = 0; // position in percent of the chart's width and height
    double TopPercent = 0;
    bool Active = true;
};

struct KroGraphAxis {
    QString Title;
    KroAxisKind Kind = KroAxisKind::Value;
    bool Logarithmic = false;
    // A range the graph sets itself (otherwise the axis fits the data).
    bool FixedRange = false;
    double Minimum = 0;
    double Maximum = 0;
};

struct KroGraph {
    int Kind = 0; // 0 to 7
    QStringList Title; // the analysis's report title, then the graph's title
    KroGraphAxis LeftAxis;
    KroGraphAxis BottomAxis;
    std::deque<KroGraphSeries> Series; // adding a series keeps references to the others

    std::vector<KroGraphAnnotation> Annotations;

    const KroGraphSeries* FindSeries(const QString& name) const;
    KroGraphSeries* FindSeries(const QString& name);
    const KroGraphAnnotation* FindAnnotation(const QString& name) const;
    KroGraphSeries& AddSeries(const QString& name, const QString& title, KroSeriesStyle style = KroSeriesStyle::Line);
    void RemoveSeries(const QString& name);
};

// A number as graphs write it in annotations and marks (the general format).
QString GraphNumberText(double value);
