// The year keys against the years of the daily flow file: defaults for keys
// left at 0, warnings for keys reset to the impact year, errors for keys
// outside the data.
#include "run/DailyFlowFile.h"

namespace kro {

// Needs count of at least 1, since labels[0] and labels[count - 1] are read, and labels in
// ascending order. The keys in the settings are changed in place. A key left at 0 takes its
// default from the labels. A false return means a fatal error whose reason is in the message list.
bool CheckYearRange(RunContext& context, const int* labels, int count) {
    RunSettings& s = context.settings;
    MessageList& messages = context.messages;
    const int firstLabel = labels[0];
    const int lastLabel = labels[count - 1];
    const auto outside = [&](int year) { return year < firstLabel || year > lastLabel; };

    if (s.PreImpactBeginYear == 0) {
        s.PreImpactBeginYear = firstLabel;
    } else if (outside(s.PreImpactBeginYear)) {
        AddMessage(messages, "ERROR: PreImpactBeginYear year is not in the data range.");
        return false;
    }

    // In a one-period run the post-impact end is copied from the pre-impact end. The checks below
    // therefore apply to PreImpactEndYear, and a 0 there becomes the last label.
    if (!s.TwoPeriodAnalysisFlag) s.PostImpactEndYear = s.PreImpactEndYear;

    if (s.PostImpactEndYear == 0) {
        s.PostImpactEndYear = lastLabel;
    } else if (outside(s.PostImpactEndYear)) {
        AddMessage(messages, "ERROR: PostImpactEndYear year is not in the data range.");
        return false;
    } else if (s.PostImpactEndYear < s.PreImpactBeginYear) {
        AddMessage(messages, "ERROR: PostImpactEndYear year is earlier than PreImpactBeginYear.");
        return false;
    }

    // A one-period run has no impact year to check.
    if (!s.TwoPeriodAnalysisFlag) return true;

    // Impact position: the first year from the second on that is not before the impact year.
    int impactIndex = -1;
    // The search starts at position 1, so labels[impactIndex - 1] always exists. For example, with
    // labels 1990, 1991, 1993 and impact year 1992, the index is 2, the impact label is 1993 and
    // the year before impact is 1991. An impact year at or before the first label leaves the index
    // at -1.
    if (s.ImpactYear > firstLabel) {
        for (int k = 1; k < count && impactIndex < 0; ++k)
            if (labels[k] >= s.ImpactYear) impactIndex = k;
    }

    if (s.ImpactYear == lastLabel) {
        AddMessage(messages, " WARNING: You have set the impact year to the last year of data.");
        AddMessage(messages, " The pre-impact period will include the entire data range.");
        s.PreImpactEndYear = lastLabel;
        s.PostImpactBeginYear = lastLabel;
        s.PostImpactEndYear = lastLabel;
    }

    if (impactIndex >= 0) {
        const int impactLabel = labels[impactIndex];
        const int yearBeforeImpact = labels[impactIndex - 1];
        if (s.PreImpactEndYear == 0) {
            s.PreImpactEndYear = yearBeforeImpact;
        } else if (s.PreImpactEndYear == s.ImpactYear) {
            s.PreImpactEndYear = impactLabel;
        } else if (s.PreImpactEndYear <= s.PreImpactBeginYear || s.PreImpactEndYear > s.ImpactYear) {
            s.PreImpactEndYear = yearBeforeImpact;
            AddMessage(messages,
                       "ERROR: PreImpactEndYear year out of range. It will be reset to the year before impact");
        }

        if (s.PostImpactBeginYear == 0) {
            s.PostImpactBeginYear = impactLabel;
        } else if (s.PostImpactEndYear < s.PostImpactBeginYear || s.PostImpactBeginYear < s.ImpactYear) {
            s.PostImpactBeginYear = impactLabel;
            AddMessage(messages,
                       "ERROR: PostImpactBeginYear year is out of range. It will be reset to the impact year.");
        }
    } else if (outside(s.ImpactYear)) {
        AddMessage(messages, "ERROR: The impact year is not in the data range.");
        return false;
    }
    return true;
}

} // namespace kro
