// Names and helpers of the import vocabulary, and the duplicate-date guard of ImportedDays.
#include "hydrodata/KroImportTypes.h"

namespace {

// Day numbers (days since 30 December 1899) of 1 January 0001 and 31 December 9999.
constexpr qint32 FirstImportableDay = -693593;
constexpr qint32 LastImportableDay = 2958465;

} // namespace

QString ImportKindTitleName(TKroImportKind kind) {
    switch (kind) {
    case TKroImportKind::Usgs:
    case TKroImportKind::UsgsRdb: return QStringLiteral("USGS");
    case TKroImportKind::PreVersion7Dat: return QStringLiteral("Pre Kro-Version7");
    case TKroImportKind::Generic: return QStringLiteral("generic");
    case TKroImportKind::GenericBatch: return QStringLiteral("generic batch");
    case TKroImportKind::GenericTable: return QStringLiteral("generic table");
    default: return QString();
    }
}

bool IsBatchImportKind(TKroImportKind kind) {
    return kind == TKroImportKind::UsgsMultiGauge || kind == TKroImportKind::GenericBatch ||
        kind == TKroImportKind::UsgsRdbMultiGauge;
}

double MissingMarkerValue(TKroMissingValue choice) {
    switch (choice) {
    case TKroMissingValue::MinusOne: return -1.0;
    case TKroMissingValue::Value999999: return 999999.0;
    case TKroMissingValue::UseAllData: break;
    }
    return -999.0; // never matched: the missing test is skipped for "Use all data"
}

bool ImportedDays::Add(qint32 day, double flow) {
    if (day < FirstImportableDay || day > LastImportableDay) return false;
    if (seen_.empty()) seen_.assign((LastImportableDay - FirstImportableDay) / 64 + 1, 0);
    const auto bit = static_cast<std::uint32_t>(day - FirstImportableDay);
    std::uint64_t& word = seen_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (word & mask) return false;
    word |= mask;
    days_.push_back({day, flow});
    return true;
}

void ImportedDays::Clear() {
    days_.clear();
    seen_.clear();
}
