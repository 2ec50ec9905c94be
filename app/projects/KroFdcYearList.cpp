// Flow-duration year lists; see KroFdcYearList.h.
#include "projects/KroFdcYearList.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

QList<KroFdcYear> KroFdcYearList(int begin, int end, const std::function<bool(int)>& hasData,
                                 const QString& excludedYears) {
    // Items are trimmed and any that do not parse as an integer are dropped. For example, " 1990,
    // ,x,1992" excludes 1990 and 1992.
    QSet<int> excluded;
    for (const QString& item : excludedYears.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int year = item.trimmed().toInt(&ok);
        if (ok) excluded.insert(year);
    }
    QList<KroFdcYear> years;
    // begin greater than end gives an empty list. Years without data are left out even when they
    // are listed as excluded.
    for (int year = begin; year <= end; ++year)
        if (hasData(year)) years.append({year, !excluded.contains(year)});
    return years;
}

QString KroFdcCountText(const QList<KroFdcYear>& years) {
    // An empty list gives "0 of 0 selected (all)".
    const auto ticked = std::count_if(years.begin(), years.end(), [](const KroFdcYear& y) { return y.Ticked; });
    QString text =
        QString::number(ticked) + QStringLiteral(" of ") + QString::number(years.size()) + QStringLiteral(" selected");
    if (ticked == years.size()) text += QStringLiteral(" (all)");
    return text;
}

// Excluded years that are not in the list, such as years without data, are not carried into the
// new string.
QString KroExcludedYearsText(const QList<KroFdcYear>& years) {
    QStringList unticked;
    for (const KroFdcYear& year : years)
        if (!year.Ticked) unticked << QString::number(year.Year);
    return unticked.join(QLatin1Char(','));
}
