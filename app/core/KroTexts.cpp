// Small texts shared by the model and the windows.
#include "core/KroTexts.h"

#include <QStringList>

// Single letters T and F, not "true" or "false".
QString BoolText(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }

// Single quotes in the text itself are left as they are.
QString Quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

QString MonthName(const QString& text) {
    static const char* const Short[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char* const Long[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const QString key = text.left(3).toUpper();
    for (int month = 0; month < 12; ++month)
        if (key == QLatin1String(Short[month])) return QLatin1String(Long[month]);
    return QStringLiteral("???");
}

// Only the low seven bits of kind pick the name, so 0x81 gives the same file as 1,
// "DefaultAllEFCs.tee". Indices 8 to 127 give an empty string.
QString DefaultGraphFileName(int kind) {
    static const char* const Names[8] = {"DefaultMonthlyAverages.tee", "DefaultAllEFCs.tee",    "DefaultAllData.tee",
                                         "Default2PeriodVariance.tee", "Default2PeriodRVA.tee", "Default1Period.tee",
                                         "DefaultHydroAlt.tee",        "DefaultFDC26.tee"};
    const int index = kind & 0x7F;
    return index < 8 ? QLatin1String(Names[index]) : QString();
}

// Only 0 and 1 are known types; any other value gives an empty string.
QString AnalysisTypeText(int analysisType) {
    switch (analysisType) {
    case 0: return QStringLiteral("Single Period Analysis");
    case 1: return QStringLiteral("Two Period Analysis with Impact Year");
    default: return QString();
    }
}

// Only 0 and 1 are known; any other value gives an empty string.
QString StatisticsTypeText(int statisticsType) {
    switch (statisticsType) {
    case 0: return QStringLiteral("Parametric Statistics");
    case 1: return QStringLiteral("Non-Parametric Statistics");
    default: return QString();
    }
}

// These are identifiers without spaces, not captions; values outside 0 to 3 give an empty string.
QString ThresholdUnitName(int thresholdUnit) {
    switch (thresholdUnit) {
    case 0: return QStringLiteral("FlowRate");
    case 1: return QStringLiteral("PctDailyFlows");
    case 2: return QStringLiteral("PctAllLowFlows");
    case 3: return QStringLiteral("ReturnInterval");
    default: return QString();
    }
}
