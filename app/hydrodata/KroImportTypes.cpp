// Names and helpers of the import vocabulary, and the duplicate-date guard of ImportedDays.
#include "hydrodata/KroImportTypes.h"

#include "core/KroDateTime.h"

QString ImportKindTitleName(TKroImportKind kind) {
    // Both single-gauge USGS kinds give "USGS". NotRecognised and the two USGS multi-gauge kinds
    // fall to default and give an empty string.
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
    // Days outside the record range are refused before seen_ is used, so MarkSeen's bit index
    // always lies inside the bitmap.
    if (!KroIsRecordDay(day)) return false;
    // While the days strictly ascend, a day later than the last one cannot be a repeat, so no
    // bitmap is needed.
    if (seen_.empty() && (days_.empty() || day > days_.back().day)) {
        days_.push_back({day, flow});
        return true;
    }
    if (seen_.empty()) {
        // The first day that is not later than the last one builds the bitmap. It holds one bit
        // per record day, rounded up to whole 64-bit words, and marks every day held so far. From
        // then on every Add goes through MarkSeen.
        seen_.assign((KroLastRecordDay - KroFirstRecordDay) / 64 + 1, 0);
        for (const ImportedDay& earlier : days_) MarkSeen(earlier.day);
    }
    if (!MarkSeen(day)) return false;
    days_.push_back({day, flow});
    return true;
}

bool ImportedDays::MarkSeen(qint32 day) {
    // For example, day KroFirstRecordDay + 130 is bit 130: word 2, mask bit 2.
    const auto bit = static_cast<std::uint32_t>(day - KroFirstRecordDay);
    std::uint64_t& word = seen_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (word & mask) return false;
    word |= mask;
    return true;
}

void ImportedDays::Clear() {
    // With seen_ empty again, Add goes back to the ascending fast path.
    days_.clear();
    seen_.clear();
}
