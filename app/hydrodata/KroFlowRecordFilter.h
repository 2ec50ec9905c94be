// The filter typed into the data editor's grid: conditions on the record's
// fields joined by "and", such as "FlowRate >= 1000 and FlowDate < 1950-01-01".
#pragma once

#include "hydrodata/TKroHydroDataFile.h"

#include <QString>
#include <vector>

class KroFlowRecordFilter {
public:
    // No condition: every record passes.
    KroFlowRecordFilter() = default;

    // Reads a filter text. Fields: FlowDate (or Date), FlowRate (or Flow),
    // Julian, in any letter case; operators =, <>, !=, <, <=, >, >=; dates as
    // yyyy-MM-dd or M/d/yyyy, quoted or not; numbers with a decimal point.
    // An empty text gives the filter that passes everything. Raises
    // EKroBusinessRuleMessage naming the part it cannot read.
    static KroFlowRecordFilter Parse(const QString& text);

    bool IsEmpty() const { return conditions_.empty(); }
    bool Passes(const KroFlowRecord& record) const;

private:
    enum class Field { FlowDate, FlowRate, Julian };
    enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    struct Condition {
        Field field;
        Comparison comparison;
        double value; // whole days since 30 December 1899 for FlowDate
    };

    static Condition ParseCondition(const QString& text);
    std::vector<Condition> conditions_;
};
