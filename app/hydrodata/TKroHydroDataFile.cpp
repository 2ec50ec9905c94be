// The data file's table, running extremes, binary and ini files, and lookup.
#include "hydrodata/TKroHydroDataFile.h"

#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "core/KroFileFunctions.h"
#include "core/KroPrompter.h"
#include "core/KroWriteLock.h"
#include "core/TKroIniFile.h"
#include "hydrodata/KroImportDates.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {
// Every key of the companion ini is read from and written to this one section.
const QString Section = QStringLiteral("HydroData");
// Flow extremes equal to this float form of the missing-value marker have not been set by any
// record. ResetExtremes, IniFlowExtreme and Load's flowsKnown test all compare against it.
constexpr float UnknownFlow = static_cast<float>(MissingFlowValue);
// A short record is a 2-byte little-endian date followed by an 8-byte double flow.
constexpr int ShortRecordBytes = 10;
// A long record is a 4-byte signed date followed by the same 8-byte flow.
constexpr int LongRecordBytes = 12;

// This is the comparator for std::lower_bound over records_. Every lookup and insertion depends on
// records_ staying in ascending FlowDate order.
bool LessByDate(const KroFlowRecord& record, std::int32_t date) { return record.FlowDate < date; }

// 4-byte dates are needed before 30 December 1899 or after 6 June 2079.
bool NeedsLongDates(double lowestDate, double highestDate) { return lowestDate < 0 || highestDate > 65535; }

// A record as it comes out of the binary file, before the range check and the sort that ReadBinary
// applies.
struct DecodedRecord {
    std::int32_t date;
    double flow;
};

// Walks the bytes in steps of width. The flow starts at width minus 8, so it sits at offset 2 in a
// 10-byte record and at offset 4 in a 12-byte one.
std::vector<DecodedRecord> DecodeRecords(const QByteArray& bytes, bool longDates) {
    const int width = longDates ? LongRecordBytes : ShortRecordBytes;
    const int dateBytes = width - 8;
    std::vector<DecodedRecord> decoded;
    // The reserve uses whole records only. For example, 25 bytes of short records give 2 records,
    // and the last 5 bytes are never read.
    decoded.reserve(static_cast<size_t>(bytes.size() / width));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    // A torn last record is dropped.
    for (qsizetype offset = 0; offset + width <= bytes.size(); offset += width) {
        // A short date is read unsigned and then widened, so it always lands in 0..65535 and is
        // never negative.
        const std::int32_t date = longDates ? qFromLittleEndian<qint32>(data + offset)
                                            : static_cast<std::int32_t>(qFromLittleEndian<quint16>(data + offset));
        decoded.push_back({date, qFromLittleEndian<double>(data + offset + dateBytes)});
    }
    return decoded;
}

// A flow extreme as the ini keeps it; one that no record could have set (a
// value beyond the missing-value marker, not a number) is unknown.
float IniFlowExtreme(const TKroIniFile& ini, const QString& key) {
    // An absent key yields the marker itself, which the range test then turns into UnknownFlow. A
    // NaN fails both comparisons and so also becomes unknown.
    const double value = ini.ReadFloat(Section, key, MissingFlowValue);
    return value > -MissingFlowValue && value < MissingFlowValue ? static_cast<float>(value) : UnknownFlow;
}

// ReadBinary uses this to test a guessed record width. Equal neighbouring dates fail the test,
// while an empty or one-record list passes.
bool StrictlyAscending(const std::vector<DecodedRecord>& records) {
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].date <= records[i - 1].date) return false;
    return true;
}
} // namespace

// The default OnChange marks the file modified after each post outside bulk posting, and once more
// at EndBulkPosting. Callers may replace it.
TKroHydroDataFile::TKroHydroDataFile(TKroObject* owner) : TKroObject(owner) {
    OnChange = [this] { SetModified(true); };
}

// Renaming sends a Name notice only when the name actually differs, and it does not mark the file
// modified.
void TKroHydroDataFile::SetFileName(const QString& name) {
    if (fileName_ == name) return;
    fileName_ = name;
    NotifyChange(KroChangeNotifier::Change::Name);
}

// Only the units setting changes here; the stored FlowRate values are left as they are. The change
// marks the file modified and sends a Settings notice.
void TKroHydroDataFile::SetFlowRateUnits(TKroFlowUnits units) {
    if (units == flowRateUnits_) return;
    flowRateUnits_ = units;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Settings);
}

// Setting true goes through SetModifiedAt, so the time is restamped even when the file is already
// modified. Setting false sends a notice only if the file was modified before.
void TKroHydroDataFile::SetModified(bool modified) {
    if (modified) {
        SetModifiedAt(KroNow());
        return;
    }
    if (!modified_) return;
    modified_ = false;
    NotifyChange(KroChangeNotifier::Change::Modified);
}

// The timestamp is written on every call, but the Modified notice goes out only on the change from
// unmodified to modified.
void TKroHydroDataFile::SetModifiedAt(KroDateTime when) {
    const bool changed = !modified_;
    modified_ = true;
    LastEditedDateTime = when;
    if (changed) NotifyChange(KroChangeNotifier::Change::Modified);
}

// The reserve adds to the records already present. postedInBulk_ is cleared here so that
// EndBulkPosting reports only the posts made after this call. The pair does not nest: an inner End
// call clears bulkPosting_ for the outer one.
void TKroHydroDataFile::BeginBulkPosting(std::size_t expectedRecords) {
    records_.reserve(records_.size() + expectedRecords);
    bulkPosting_ = true;
    postedInBulk_ = false;
}

// Gives one OnChange call and one Contents notice in place of one per record, and nothing at all
// when no post happened.
void TKroHydroDataFile::EndBulkPosting() {
    bulkPosting_ = false;
    if (postedInBulk_) {
        if (OnChange) OnChange();
        NotifyChange(KroChangeNotifier::Change::Contents);
    }
    postedInBulk_ = false;
}

QString TKroHydroDataFile::FilePath() const {
    const TKroDirectory* folder = OwnerDirectory(this);
    return folder ? ComposePath(folder->Path(), fileName_) : fileName_;
}

// The extension after the last dot is replaced. For example, "gauge.krb" has suffix "krb", keeps
// "gauge." and becomes "gauge.ini". A name with no dot, such as "gauge", becomes "gauge.ini".
QString TKroHydroDataFile::IniPath() const {
    const QString path = FilePath();
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? path + QStringLiteral(".ini")
                            : path.left(path.size() - suffix.size()) + QStringLiteral("ini");
}

// Drops the last four characters without checking what they are, so "gauge.krb" becomes "gauge".
QString TKroHydroDataFile::BaseName() const {
    return fileName_.isEmpty() ? QString() : fileName_.left(fileName_.size() - 4);
}

// shrink_to_fit returns the vector's memory. The extremes stay as they were, so a later Save of a
// closed table rewrites the ini with them unchanged.
void TKroHydroDataFile::CloseTable() {
    tableOpen_ = false;
    records_.clear();
    records_.shrink_to_fit();
}

// Works on a copy. The stable sorts keep date order among equal keys, which gives the secondary
// FlowDate order that the index promises. The primary index returns the copy as is, since records_
// is already in date order.
std::vector<KroFlowRecord> TKroHydroDataFile::RecordsInOrder(KroDatasetIndex index) const {
    std::vector<KroFlowRecord> ordered = records_;
    if (index == KroDatasetIndex::KroDatasetIndexJulian) {
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const KroFlowRecord& a, const KroFlowRecord& b) { return a.Julian < b.Julian; });
    } else if (index == KroDatasetIndex::KroDatasetIndexFlowRate) {
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const KroFlowRecord& a, const KroFlowRecord& b) { return a.FlowRate < b.FlowRate; });
    }
    return ordered;
}

// A binary search. The returned pointer is valid only until records_ next changes, because an
// insertion can reallocate the vector.
const KroFlowRecord* TKroHydroDataFile::FindRecord(std::int32_t date) const {
    const auto found = std::lower_bound(records_.begin(), records_.end(), date, LessByDate);
    return found != records_.end() && found->FlowDate == date ? &*found : nullptr;
}

// tableOpen_ is set even when the date is a duplicate. A duplicate returns false without updating
// extremes or sending a notice. A date earlier than the last record is inserted at its sorted
// place, which shifts every later record.
bool TKroHydroDataFile::AppendRecord(std::int32_t date, double flow) {
    tableOpen_ = true;
    const KroFlowRecord record{date, flow, static_cast<std::uint16_t>(julianDays_.Of(date))};
    if (records_.empty() || records_.back().FlowDate < date) {
        records_.push_back(record); // the usual case: records arrive in date order
    } else {
        const auto at = std::lower_bound(records_.begin(), records_.end(), date, LessByDate);
        if (at != records_.end() && at->FlowDate == date) return false;
        records_.insert(at, record);
    }
    RecordPosted(date, flow);
    return true;
}

// Replacing a flow keeps the record's Julian day. The extremes can only widen to take in the new
// flow; an old extreme that no longer holds stays until RecomputeExtremes runs at Save.
void TKroHydroDataFile::PostRecord(std::int32_t date, double flow) {
    const auto at = std::lower_bound(records_.begin(), records_.end(), date, LessByDate);
    if (at != records_.end() && at->FlowDate == date) {
        at->FlowRate = flow;
        RecordPosted(date, flow);
        return;
    }
    // The date is known to be absent at this point, so AppendRecord, which searches again, inserts
    // it.
    AppendRecord(date, flow);
}

// A deletion notifies directly, not through OnChange or bulk posting, and it never narrows the
// extremes.
bool TKroHydroDataFile::DeleteRecord(std::int32_t date) {
    const auto at = std::lower_bound(records_.begin(), records_.end(), date, LessByDate);
    if (at == records_.end() || at->FlowDate != date) return false;
    records_.erase(at);
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Contents);
    return true;
}

// The extremes are reset even when the table was already empty. The modified mark and the notice
// come only when records were actually removed.
void TKroHydroDataFile::EmptyTable() {
    const bool hadRecords = !records_.empty();
    records_.clear();
    ResetExtremes();
    if (!hadRecords) return;
    SetModified(true);
    NotifyChange(KroChangeNotifier::Change::Contents);
}

// Every successful post widens the extremes. During bulk posting the notices are deferred to
// EndBulkPosting.
void TKroHydroDataFile::RecordPosted(std::int32_t date, double flow) {
    UpdateExtremes(date, flow);
    if (bulkPosting_) {
        postedInBulk_ = true;
        return;
    }
    if (OnChange) OnChange();
    NotifyChange(KroChangeNotifier::Change::Contents);
}

namespace {

// The extremes of a file's records, kept in locals while many records pass.
struct RecordExtremes {
    // A date of 0 stands for "not set yet", both in these fields and in the file's LowestDate and
    // HighestDate.
    KroDateTime lowestDate;
    KroDateTime highestDate;
    float lowestFlow;
    float highestFlow;

    // The first nonzero date seeds both ends, and later dates widen them. For example, starting
    // from 0, dates 40000 and then 39000 leave lowest 39000 and highest 40000. Flows at or beyond
    // the missing-value marker are skipped, so the marker never becomes an extreme.
    void Include(std::int32_t date, double flow) {
        if (lowestDate == 0) lowestDate = date;
        if (date != 0) lowestDate = std::min<double>(date, lowestDate);
        if (highestDate == 0) highestDate = date;
        highestDate = std::max<double>(date, highestDate);
        if (flow > -MissingFlowValue && flow < MissingFlowValue) {
            const auto value = static_cast<float>(flow);
            if (lowestFlow == UnknownFlow) lowestFlow = value;
            if (highestFlow == UnknownFlow) highestFlow = value;
            lowestFlow = std::min(value, lowestFlow);
            highestFlow = std::max(value, highestFlow);
        }
    }

    // Copies the four public extremes into locals and back, so a long loop works on plain fields.
    static RecordExtremes Of(const TKroHydroDataFile& file) {
        return {file.LowestDate, file.HighestDate, file.LowestFlowRate, file.HighestFlowRate};
    }
    void StoreIn(TKroHydroDataFile& file) const {
        file.LowestDate = lowestDate;
        file.HighestDate = highestDate;
        file.LowestFlowRate = lowestFlow;
        file.HighestFlowRate = highestFlow;
    }
};

} // namespace

void TKroHydroDataFile::UpdateExtremes(std::int32_t date, double flow) {
    RecordExtremes extremes = RecordExtremes::Of(*this);
    extremes.Include(date, flow);
    extremes.StoreIn(*this);
}

void TKroHydroDataFile::ResetExtremes() {
    LowestDate = 0;
    HighestDate = 0;
    LowestFlowRate = UnknownFlow;
    HighestFlowRate = UnknownFlow;
}

// Starts from reset extremes and folds in every record. modified_ and LastEditedDateTime are then
// put back, so a recompute at save time leaves the edit stamp as it was.
void TKroHydroDataFile::RecomputeExtremes() {
    const bool modified = modified_;
    const KroDateTime lastEdited = LastEditedDateTime;
    ResetExtremes();
    RecordExtremes extremes = RecordExtremes::Of(*this);
    for (const KroFlowRecord& record : records_) extremes.Include(record.FlowDate, record.FlowRate);
    extremes.StoreIn(*this);
    modified_ = modified;
    LastEditedDateTime = lastEdited;
}

// Missing keys fall back to defaults: unit ordinal 0, dates 0 and unknown flows. Without a stored
// edit time, the binary file's timestamp is used, and it is written back only into an ini that
// already exists, so no ini is created here.
void TKroHydroDataFile::ReadIni() {
    const TKroIniFile ini(IniPath());
    flowRateUnits_ = FlowUnitsFromOrdinal(ini.ReadInteger(Section, QStringLiteral("FlowRateUnits"), 0));
    LowestDate = ini.ReadDate(Section, QStringLiteral("LowestDate"), 0);
    HighestDate = ini.ReadDate(Section, QStringLiteral("HighestDate"), 0);
    LowestFlowRate = IniFlowExtreme(ini, QStringLiteral("LowestFlowRate"));
    HighestFlowRate = IniFlowExtreme(ini, QStringLiteral("HighestFlowRate"));
    if (ini.ValueExists(Section, QStringLiteral("LastEditedDateTime"))) {
        LastEditedDateTime = ini.ReadDateTime(Section, QStringLiteral("LastEditedDateTime"), 0);
    } else {
        LastEditedDateTime = FileDateTime(FilePath());
        if (LastEditedDateTime != KroNullDate && KroFileExists(IniPath())) {
            TKroIniFile writable(IniPath());
            writable.WriteDateTime(Section, QStringLiteral("LastEditedDateTime"), LastEditedDateTime);
        }
    }
}

void TKroHydroDataFile::WriteIni() {
    TKroIniFile ini(IniPath());
    KroIniUpdate update(ini);
    ini.WriteInteger(Section, QStringLiteral("FlowRateUnits"), static_cast<int>(flowRateUnits_));
    ini.WriteDate(Section, QStringLiteral("LowestDate"), LowestDate);
    ini.WriteDate(Section, QStringLiteral("HighestDate"), HighestDate);
    ini.WriteDateTime(Section, QStringLiteral("LastEditedDateTime"), LastEditedDateTime);
    ini.WriteSingle(Section, QStringLiteral("LowestFlowRate"), LowestFlowRate);
    ini.WriteSingle(Section, QStringLiteral("HighestFlowRate"), HighestFlowRate);
}

// With dateWidthKnown, the width follows from the ini's date extremes. Otherwise it is guessed
// from the file's size and date order.
void TKroHydroDataFile::ReadBinary(bool dateWidthKnown) {
    QFile file(FilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        throw EKroBusinessRuleMessage(QStringLiteral("Hydro Data File not found on disk in ") + FilePath());
    const QByteArray bytes = file.readAll();
    std::vector<DecodedRecord> decoded;
    if (dateWidthKnown) {
        decoded = DecodeRecords(bytes, NeedsLongDates(LowestDate, HighestDate));
    } else {
        // Without the ini's dates the width is found from the file: its
        // records are in strictly ascending date order.
        decoded = DecodeRecords(bytes, false);
        // A 120-byte file divides evenly by both 10 and 12. The short reading is tried first, and
        // the long one is kept only when the short one is not ascending and the long one is.
        // Failing both, the short reading stays and the range check below judges it.
        const bool shortFits = bytes.size() % ShortRecordBytes == 0 && StrictlyAscending(decoded);
        const bool longFits = bytes.size() % LongRecordBytes == 0;
        if (!shortFits && longFits) {
            std::vector<DecodedRecord> longRecords = DecodeRecords(bytes, true);
            if (StrictlyAscending(longRecords)) decoded = std::move(longRecords);
        }
    }
    // The range check runs before records_ is touched, so a failure leaves the previous records
    // and extremes in place.
    for (const DecodedRecord& record : decoded) {
        if (!KroIsRecordDay(record.date))
            throw EKroBusinessRuleMessage(QStringLiteral("Hydro Data File ") + FilePath() +
                                          QStringLiteral(" cannot be read: ") +
                                          OutsideRecordRangeText(QStringLiteral("its record dated ") +
                                                                 QString::fromStdString(ImportIsoDate(record.date))));
    }
    // A file written by another tool may hold its records in any order: sorted
    // once here (the first of equal dates kept), each record is appended at the end.
    const auto earlier = [](const DecodedRecord& a, const DecodedRecord& b) { return a.date < b.date; };
    // Files of this program are in order already; a sort would still merge them through a buffer.
    if (!std::is_sorted(decoded.begin(), decoded.end(), earlier))
        std::stable_sort(decoded.begin(), decoded.end(), earlier);
    // The table is rebuilt from reset extremes. After the sort, AppendRecord keeps the first of
    // any equal dates and drops the rest.
    records_.clear();
    records_.reserve(decoded.size());
    ResetExtremes();
    tableOpen_ = true;
    // Reading is not editing: no change notice per record.
    bulkPosting_ = true;
    // bulkPosting_ is set directly, without BeginBulkPosting, so postedInBulk_ is never read back
    // and no OnChange call marks the file modified.
    for (const DecodedRecord& record : decoded) AppendRecord(record.date, record.flow);
    bulkPosting_ = false;
}

// When the ini already holds both flow extremes, the records are read only if the table is open,
// which is a reload; otherwise they wait. Without those extremes the binary file is read to
// compute them, and the ini is rewritten.
void TKroHydroDataFile::Load() {
    ReadIni();
    const KroDateTime lastEdited = LastEditedDateTime;
    const bool flowsKnown = LowestFlowRate != UnknownFlow && HighestFlowRate != UnknownFlow;
    // A second ini object checks whether the date keys are present, because ReadIni's default of 0
    // cannot tell an absent date from a stored 0.
    const TKroIniFile ini(IniPath());
    const bool datesKnown = ini.ValueExists(Section, QStringLiteral("LowestDate")) &&
        ini.ValueExists(Section, QStringLiteral("HighestDate"));
    try {
        if (flowsKnown) {
            if (tableOpen_) ReadBinary(datesKnown);
        } else {
            ReadBinary(datesKnown);
            // The edit time from ReadIni is put back before WriteIni so the rewritten ini keeps
            // it.
            LastEditedDateTime = lastEdited;
            WriteIni();
        }
    } catch (...) {
        // An open table without records would pass for a loaded empty record
        // later; closed, the next caller loads again and hears of the failure.
        if (records_.empty()) CloseTable();
        throw;
    }
    LastEditedDateTime = lastEdited;
    // A fresh load is never modified, whichever branch ran.
    modified_ = false;
    NotifyChange(KroChangeNotifier::Change::Contents);
}

// The record width follows from the current date extremes; Save recomputes them from the records
// first. For example, dates within 0..65535 give 10-byte records with a quint16 date.
void TKroHydroDataFile::WriteBinary() const {
    const bool longDates = NeedsLongDates(LowestDate, HighestDate);
    const int width = longDates ? LongRecordBytes : ShortRecordBytes;
    // Every byte is written by the loop, so the buffer starts uninitialized.
    QByteArray bytes(static_cast<qsizetype>(records_.size()) * width, Qt::Uninitialized);
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    for (const KroFlowRecord& record : records_) {
        if (longDates) {
            qToLittleEndian<qint32>(record.FlowDate, data);
        } else {
            qToLittleEndian<quint16>(static_cast<quint16>(record.FlowDate), data);
        }
        qToLittleEndian<double>(record.FlowRate, data + width - 8);
        data += width;
    }
    // Any EKroBusinessRuleMessage from the write is replaced by the message about another process
    // holding the file open.
    try {
        WriteWholeFile(FilePath(), bytes);
    } catch (const EKroBusinessRuleMessage&) {
        throw EKroBusinessRuleMessage(QStringLiteral("Another Process has the file ") + FilePath() +
                                      QStringLiteral(" open.  Cannot write to this file"));
    }
}

// The steps run in order: name check, disk-space warning, lock, then records and ini. A closed
// table rewrites only the ini, keeping the extremes it was read with.
void TKroHydroDataFile::Save() {
    if (fileName_.isEmpty()) throw EKroBusinessRuleMessage(QStringLiteral("The Hydro Data File has no name"));
    WarnLowDiskSpace(Prompter(), FilePath(), KroMinimumFreeDiskBytes);
    // One lock for the records and their ini.
    const KroWriteLock lock(FilePath());
    // Without its records the table cannot say what the extremes are: those
    // read from the ini stay.
    if (tableOpen_) {
        RecomputeExtremes();
        WriteBinary();
    }
    WriteIni();
    // Once saved, the file owns its disk files, and DeleteFiles will remove them.
    IsNew = false;
    modified_ = false;
    NotifyChange(KroChangeNotifier::Change::Modified);
}

void TKroHydroDataFile::DeleteFiles() {
    // A file never saved owns nothing on disk; a file of that name is another's.
    if (fileName_.isEmpty() || IsNew) return;
    // Both removals are attempted, and their results are not checked.
    QFile::remove(FilePath());
    QFile::remove(IniPath());
}

// A file whose owner is not a hydro data directory registers the view with itself alone.
// DetachView walks the same chain.
void TKroHydroDataFile::AttachView(KroView* view) {
    AddView(view);
    if (auto* folder = dynamic_cast<TKroHydroDataDirectory*>(Owner())) {
        folder->AddView(view);
        if (auto* working = dynamic_cast<TKroWorkingDirectory*>(folder->Owner())) {
            working->AddView(view);
            if (working->ProjectDirectory()) working->ProjectDirectory()->AddView(view);
        }
    }
}

void TKroHydroDataFile::DetachView(KroView* view) {
    RemoveView(view);
    if (auto* folder = dynamic_cast<TKroHydroDataDirectory*>(Owner())) {
        folder->RemoveView(view);
        if (auto* working = dynamic_cast<TKroWorkingDirectory*>(folder->Owner())) {
            working->RemoveView(view);
            if (working->ProjectDirectory()) working->ProjectDirectory()->RemoveView(view);
        }
    }
}

// Names are compared without regard to case, and the first matching child is returned.
TKroHydroDataFile* TKroHydroDataFile::FindLoaded(const TKroHydroDataDirectory& folder, const QString& fileName) {
    for (TKroObject* child : folder.Children())
        if (auto* file = dynamic_cast<TKroHydroDataFile*>(child);
            file && file->FileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return file;
    return nullptr;
}

// Without a working directory, a loaded file is never reused and a new unowned file is loaded
// instead.
TKroHydroDataFile* TKroHydroDataFile::FindOrLoad(const QString& name, TKroWorkingDirectory* workingDirectory) {
    if (name.isEmpty()) throw EKroBusinessRuleMessage(QStringLiteral("No Hydro Data File to find"));
    TKroHydroDataDirectory* folder = workingDirectory ? workingDirectory->HydroDataDirectory() : nullptr;
    if (folder) {
        if (TKroHydroDataFile* loaded = FindLoaded(*folder, name)) return loaded;
    }
    auto* file = new TKroHydroDataFile(folder);
    try {
        // Working directories move between file systems that do and do not
        // tell letter cases apart.
        file->SetFileName(folder ? FileNameIgnoringCase(folder->Path(), name) : name);
        file->Load();
    } catch (...) {
        // A file whose name setting or load throws is deleted before the exception moves on, so no
        // half-loaded file is returned.
        delete file;
        throw;
    }
    return file;
}

TKroHydroDataFile* TKroHydroDataFile::MergeForTwoPeriods(const TKroHydroDataFile& pre, const TKroHydroDataFile& post,
                                                         TKroFlowUnits units) {
    // IsNew keeps DeleteFiles from removing any disk file named "temp". Units are assigned
    // directly, without a Settings notice.
    auto* merged = new TKroHydroDataFile(pre.Owner());
    merged->SetFileName(QStringLiteral("temp"));
    merged->IsNew = true;
    merged->flowRateUnits_ = units;
    merged->OpenTable();
    merged->records_.reserve(pre.records_.size() + post.records_.size());
    // bulkPosting_ is set directly, so no OnChange call fires per record; SetModified at the end
    // marks the result once.
    merged->bulkPosting_ = true;
    for (const KroFlowRecord& record : pre.records_)
        merged->AppendRecord(record.FlowDate, ConvertFlow(pre.flowRateUnits_, units, record.FlowRate));
    for (const KroFlowRecord& record : post.records_)
        merged->AppendRecord(record.FlowDate + KroSecondRecordDayShift,
                             ConvertFlow(post.flowRateUnits_, units, record.FlowRate));
    merged->bulkPosting_ = false;
    merged->SetModified(true);
    return merged;
}
