// The engine run inside kro; see KroCliInProcessEngine.h.
#include "cli/KroCliInProcessEngine.h"

#include "run/Driver.h"
#include "run/EngineVersion.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <string_view>

namespace {

// Views the array's bytes in place. The view is valid only while the QByteArray in inputs lives,
// which covers the RunEngine call below.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

} // namespace

KroEngineOutcome KroRunEngineInProcess(const KroEngineInputs& inputs) {
    const QDir run(inputs.RunFolder);
    kro::EngineInputs engineInputs;
    // The engine program is given this path, and names it in its errors.
    engineInputs.parameterPath =
        QFile::encodeName(QDir::toNativeSeparators(run.filePath(QStringLiteral("input.par")))).toStdString();
    engineInputs.parameterText = View(inputs.Parameters);
    engineInputs.dailyFlowText = View(inputs.DailyFlows);

    KroEngineOutcome outcome;
    QString console;
    int status = kro::ExitNormal;
    // Any std::exception from the engine becomes console text and status -1, so this function
    // never raises. The scorecard check and the log below are still built.
    try {
        const kro::EngineRunResult result = kro::RunEngine(engineInputs);
        console = QString::fromLocal8Bit(result.console.data(), static_cast<qsizetype>(result.console.size()));
        status = result.status;
    } catch (const std::exception& error) {
        console =
            QStringLiteral("The computation failed: ") + QString::fromLocal8Bit(error.what()) + QStringLiteral("\r\n");
        status = -1;
    }
    // The scorecard is looked for in the run folder after the run, whether it succeeded or not,
    // and its presence feeds both the outcome and the log.
    outcome.ScorecardFound = QFileInfo::exists(run.filePath(QStringLiteral("output.sco")));
    outcome.Log = KroEngineRunLog(console, outcome.ScorecardFound, status);
    outcome.EngineVersion = QStringLiteral("krocalc ") + QLatin1String(kro::EngineVersion);
    return outcome;
}
