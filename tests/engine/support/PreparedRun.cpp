// Prepared and complete runs on a temporary run folder, for engine tests.
#include "support/PreparedRun.h"

#include <stdexcept>

#include "reports/ReportFields.h"
#include "run/ParameterFile.h"
#include "run/RunAnalysis.h"

namespace kro::test {

namespace {

// Writes input.dat, and input.par with the caller's keys merged over the run-folder file names. It
// then reads them into a fresh context with defaults loaded first, so keys left out keep their
// defaults. A parameter file that does not read throws with the reader's error text, and the
// settings are normalised afterwards.
std::unique_ptr<PreparedRun> ReadInputs(const std::vector<FlowYear>& years, const ParameterFile& keys) {
    auto run = std::make_unique<PreparedRun>();
    WriteDailyFlowFile(run->folder.Path() / "input.dat", years);
    const auto parameterPath = run->folder.Path() / "input.par";
    RunFolderParameters(run->folder.Path()).Merge(keys).Write(parameterPath);

    run->context = MakeRunContext();
    LoadDefaults(*run->context);
    const auto result = ReadParameterFile(*run->context, parameterPath.string());
    if (result.status != ParameterFileResult::Status::Read) throw std::runtime_error(result.error);
    NormaliseSettings(run->context->settings);
    return run;
}

} // namespace

std::unique_ptr<PreparedRun> PrepareRun(const std::vector<FlowYear>& years, const ParameterFile& keys) {
    auto run = ReadInputs(years, keys);
    // prepared holds whatever PrepareDailyRecord returns.
    run->prepared = PrepareDailyRecord(*run->context);
    return run;
}

std::unique_ptr<PreparedRun> CompleteRun(const std::vector<FlowYear>& years, const ParameterFile& keys) {
    auto run = ReadInputs(years, keys);
    RunAnalysis(*run->context);
    // The messages file is written whether or not the run stopped.
    run->prepared = !run->context->stopped;
    WriteMessagesFile(run->context->messages, run->folder.File("output.msg"));
    return run;
}

std::vector<std::string> MessageTexts(const MessageList& messages) {
    std::vector<std::string> texts;
    // Only the first Count entries are read.
    for (int i = 0; i < messages.Count; ++i)
        texts.emplace_back(TrimTrailingBlanks(messages.Entries[static_cast<std::size_t>(i)]));
    return texts;
}

} // namespace kro::test
