// The years sheet as edited outside the program and read back: the text
// parsed, checked against a batch template over one data file, and stored.
#include "../../FuzzTargets.h"
#include "AppScratch.h"

#include "core/KroErrors.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroBatchYears.h"
#include "projects/KroBatchYearsCheck.h"
#include "projects/KroYearsSheetCsv.h"
#include "projects/TKroBatchAnalysis.h"

#include <stdexcept>

namespace kro::fuzz {

void YearsSheet(std::string_view input) {
    const KroYearsSheet sheet =
        KroYearsSheetFromCsv(QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size())));
    KroYearsSheetToCsv(sheet);
    ScratchWorkingDirectory scratch;
    try {
        auto* gauge = new TKroHydroDataFile(scratch.Working()->HydroDataDirectory());
        gauge->SetFileName(QStringLiteral("Gauge.krb"));
        gauge->OpenTable();
        for (int day = KroEncodeDate(1980, 10, 1); day <= KroEncodeDate(1990, 9, 30); ++day)
            gauge->AppendRecord(day, 10.0 + day % 17);
        gauge->Save();
        TKroBatchAnalysis batch(scratch.Working(), QStringLiteral("B"));
        batch.Save();
        KroPrepareYearsSheet(batch);
        KroConfirmYearsTable(batch, sheet);
    } catch (const std::runtime_error&) {
        // a sheet the check refuses, naming its first failing row
    }
}

} // namespace kro::fuzz
