// Points, labels and lookups of a graph.
#include "results/KroGraph.h"

#include "core/KroDateTime.h"
#include "results/KroNumberFormat.h"

#include <QLocale>
#include <algorithm>

void KroGraphSeries::AddPoint(double x, double y, const QString& label) {
    Points.push_back({x, y});
    // Labels stays empty until the first non-empty label. It is then padded with empty strings so
    // that it lines up with Points. For example, three unlabelled points followed by "x" leave
    // three empty labels, then "x" at index 3.
    if (!label.isEmpty() || !Labels.empty()) {
        Labels.resize(Points.size() - 1);
        Labels.push_back(label);
    }
}

void KroGraphSeries::AddGap(double x, const QString& label) { AddPoint(x, KroGraphGap, label); }

QString KroGraphSeries::Label(size_t i) const {
    // Dates take precedence over Labels and are written in the default locale's short date form.
    if (i < LabelDates.size()) {
        const QLocale locale;
        return locale.toString(KroQDateFromDays(LabelDates[i]), KroShortDateFormat(locale));
    }
    return i < Labels.size() ? Labels[i] : QString();
}

bool KroGraphSeries::HasData() const {
    // True when at least one point is not a gap; an empty series gives false.
    return std::any_of(Points.begin(), Points.end(), [](const KroGraphPoint& point) { return !point.IsGap(); });
}

const KroGraphSeries* KroGraph::FindSeries(const QString& name) const {
    const auto found =
        std::find_if(Series.begin(), Series.end(), [&](const KroGraphSeries& s) { return s.Name == name; });
    return found == Series.end() ? nullptr : &*found;
}

KroGraphSeries* KroGraph::FindSeries(const QString& name) {
    // Shares the const lookup, so both overloads find the same first series of that name.
    return const_cast<KroGraphSeries*>(static_cast<const KroGraph*>(this)->FindSeries(name));
}

const KroGraphAnnotation* KroGraph::FindAnnotation(const QString& name) const {
    const auto found = std::find_if(Annotations.begin(), Annotations.end(),
                                    [&](const KroGraphAnnotation& a) { return a.Name == name; });
    return found == Annotations.end() ? nullptr : &*found;
}

KroGraphSeries& KroGraph::AddSeries(const QString& name, const QString& title, KroSeriesStyle style) {
    KroGraphSeries& series = Series.emplace_back();
    series.Name = name;
    series.Title = title;
    series.Style = style;
    return series;
}

void KroGraph::RemoveSeries(const QString& name) {
    // Removes every series with that name, not only the first.
    std::erase_if(Series, [&](const KroGraphSeries& series) { return series.Name == name; });
}

QString GraphNumberText(double value) { return KroGeneralNumberText(value); }
