// Graph and axis titles of the annual parameters.
#include "results/KroGraphTitles.h"

namespace {

// EFC parameters fill two season blocks of 22, from 45 to 88, for 89 parameters in all.
constexpr int EfcFirst = 45;
constexpr int EfcSeasonSize = 22;

const char* const ExtremeTitles[] = {"1-Day Minimum",  "3-Day Minimum", "7-Day Minimum", "30-Day Minimum",
                                     "90-Day Minimum", "1-Day Maximum", "3-Day Maximum", "7-Day Maximum",
                                     "30-Day Maximum", "90-Day Maximum"};
const char* const OtherTitles[] = {"Zero Days",
                                   "Base Flow Index",
                                   "Date of Minimum Flow",
                                   "Date of Maximum Flow",
                                   "Low Pulse Count",
                                   "Low Pulse Duration",
                                   "High Pulse Count",
                                   "High Pulse Duration",
                                   "Rise Rate",
                                   "Fall Rate",
                                   "Reversals"};
const char* const EventTitles[] = {"Extreme Low Flows", "High Flow Pulses", "Small Floods", "Large Floods"};
const char* const MetricTitles[] = {" (Peak)",      " (Duration)",  " (Timing)",
                                    " (Frequency)", " (Rise Rate)", " (Fall Rate)"};

enum class Metric { Peak, Duration, Timing, Frequency, RiseRate, FallRate };

// Event type (0 extreme low flows .. 3 large floods) and metric of a position
// in a season block: extreme low flows have four metrics, the others six.
void EventAndMetric(int position, int& event, Metric& metric) {
    // Positions 0 to 3 are extreme low flows, Peak to Frequency. Positions 4 to 21 are three
    // events of six metrics each. For example, position 9 gives event 1 with FallRate, and
    // position 10 gives event 2 (Small Floods) with Peak.
    if (position < 4) {
        event = 0;
        metric = static_cast<Metric>(position);
    } else {
        event = 1 + (position - 4) / 6;
        metric = static_cast<Metric>((position - 4) % 6);
    }
}

QString MonthHeading(const QStringList& headings, int month) {
    // Heading 0 is the year heading, so month m is at m + 1. A missing heading gives an empty
    // string.
    return month + 1 < headings.size() ? headings[month + 1] : QString();
}

} // namespace

QString GraphFlowUnits(bool metricUnits) { return metricUnits ? QStringLiteral("cms") : QStringLiteral("cfs"); }

// Parameters 0 to 11 are monthly flows, 12 to 21 extremes, 22 to 32 other indices, 33 to 44
// monthly low flows, and 45 to 88 EFC metrics with the season prefix. Anything else gives an empty
// title.
QString AnnualGraphTitle(int parameter, const QStringList& monthHeadings, const QString& seasonPrefix) {
    if (parameter < 0) return {};
    if (parameter < 12) return QStringLiteral("Monthly Flows for ") + MonthHeading(monthHeadings, parameter);
    if (parameter < 22) return QLatin1String(ExtremeTitles[parameter - 12]);
    if (parameter < 33) return QLatin1String(OtherTitles[parameter - 22]);
    if (parameter < EfcFirst)
        return QStringLiteral("Monthly Low Flows for ") + MonthHeading(monthHeadings, parameter - 33);
    if (parameter >= EfcFirst + 2 * EfcSeasonSize) return {};
    int event = 0;
    Metric metric = Metric::Peak;
    // For example, parameter 70 gives position (70 - 45) % 22 = 3, so "Extreme Low Flows
    // (Frequency)" follows the season prefix.
    EventAndMetric((parameter - EfcFirst) % EfcSeasonSize, event, metric);
    return seasonPrefix + QLatin1String(EventTitles[event]) + QLatin1String(MetricTitles[static_cast<int>(metric)]);
}

QString AnnualLeftAxisTitle(int parameter, bool metricUnits) {
    const QString units = GraphFlowUnits(metricUnits);
    const QString flowRate = QStringLiteral("Flow Rate (") + units + u')';
    const QString rate = QStringLiteral("Rate (") + units + QStringLiteral("/day)");
    if (parameter < 0 || parameter >= EfcFirst + 2 * EfcSeasonSize) return QStringLiteral("unknown?");
    switch (parameter) {
    case 22: // zero-flow days
    case 26: // low pulse count
    case 28: // high pulse count
    case 32: return QStringLiteral("Count"); // reversals
    case 23: return QStringLiteral("Base Flow Index (7-day min flow/annual mean flow)");
    case 24:
    case 25: return QStringLiteral("Julian Day (1-366)");
    case 27:
    case 29: return QStringLiteral("Days");
    case 30:
    case 31: return rate;
    default: break;
    }
    // Monthly flows, extremes and monthly low flows, parameters 0 to 21 and 33 to 44, are flow
    // rates.
    if (parameter < EfcFirst) return flowRate;
    int event = 0;
    Metric metric = Metric::Peak;
    EventAndMetric((parameter - EfcFirst) % EfcSeasonSize, event, metric);
    switch (metric) {
    case Metric::Duration: return QStringLiteral("Days");
    case Metric::Timing: return QStringLiteral("Julian Day (1-366)");
    case Metric::Frequency: return QStringLiteral("Frequency");
    case Metric::RiseRate:
    case Metric::FallRate: return rate;
    // An EFC peak, like the monthly flows, is measured as a flow rate.
    case Metric::Peak: break;
    }
    return flowRate;
}
