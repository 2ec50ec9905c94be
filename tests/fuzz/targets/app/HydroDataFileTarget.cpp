// A data file and its ini as found in the hydro data folder: loading, the
// ranges and water-year tables of the record alone and shifted as the second
// file of a project, and a save under another name that must read back equal.
#include "../../FuzzTargets.h"
#include "AppScratch.h"

#include "core/KroErrors.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace kro::fuzz {

namespace {

TKroHydroDataFile* LoadWithRecords(const QString& name, TKroWorkingDirectory* working) {
    TKroHydroDataFile* file = TKroHydroDataFile::FindOrLoad(name, working);
    if (!file->TableIsOpen()) {
        file->OpenTable();
        file->Load();
    }
    return file;
}

bool SameRecords(const TKroHydroDataFile& a, const TKroHydroDataFile& b) {
    if (a.RecordCount() != b.RecordCount()) return false;
    for (int i = 0; i < a.RecordCount(); ++i) {
        const KroFlowRecord& x = a.Records()[static_cast<size_t>(i)];
        const KroFlowRecord& y = b.Records()[static_cast<size_t>(i)];
        if (x.FlowDate != y.FlowDate || std::memcmp(&x.FlowRate, &y.FlowRate, sizeof x.FlowRate) != 0) return false;
    }
    return true;
}

} // namespace

void HydroDataFile(std::string_view input) {
    if (input.empty()) return;
    const std::size_t iniLength = std::min<std::size_t>(static_cast<unsigned char>(input[0]) * 4u, input.size() - 1);
    ScratchWorkingDirectory scratch;
    scratch.Write(QStringLiteral("HydroData/Gauge.ini"), input.substr(1, iniLength));
    scratch.Write(QStringLiteral("HydroData/Gauge.krb"), input.substr(1 + iniLength));
    TKroHydroDataFile* file = nullptr;
    try {
        file = LoadWithRecords(QStringLiteral("Gauge.krb"), scratch.Working());
    } catch (const EKroBusinessRuleMessage&) {
        return; // refused with a message
    }
    try {
        ExerciseDataFile(*file);
        const std::unique_ptr<TKroHydroDataFile> merged(
            TKroHydroDataFile::MergeForTwoPeriods(*file, *file, TKroFlowUnits::Cfs));
        ExerciseDataFile(*merged);
    } catch (const EKroBusinessRuleMessage&) {}
    file->SetFileName(QStringLiteral("Copy.krb"));
    file->Save();
    TKroHydroDataFile copy(nullptr);
    copy.SetFileName(file->FilePath());
    copy.OpenTable();
    copy.Load();
    if (!SameRecords(*file, copy)) std::abort(); // a saved file must read back as it was
}

} // namespace kro::fuzz
