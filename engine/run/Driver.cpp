// The krocalc main sequence. Console output is limited to the missing-argument
// notice and the version ("krocalc --version", standard output) and input
// errors that prevent any report (standard error).
#include "run/Driver.h"

#include <iostream>
#include <sstream>
#include <thread>

#include "reports/ReportFields.h"
#include "run/EngineVersion.h"
#include "run/ParameterFile.h"
#include "run/RunAnalysis.h"

namespace kro {

namespace {

// With no text given, the file at parameterPath is read. Otherwise the text is copied into a
// stream, and the path only names the file in error texts.
ParameterFileResult ReadInputParameters(RunContext& context, const EngineInputs& inputs) {
    if (!inputs.parameterText) return ReadParameterFile(context, inputs.parameterPath);
    std::istringstream text{std::string(*inputs.parameterText)};
    return ReadParameters(context, text, inputs.parameterPath);
}

} // namespace

// Returns an ExitStatus. The version is printed only when "--version" is the sole argument.
// Otherwise the first argument is taken as the parameter file and any further arguments are
// ignored.
int RunKrocalc(int argumentCount, const char* const* arguments) {
    if (argumentCount <= 1) {
        std::cout << "No Arguments passed to Executable.  Program Stopped." << std::endl;
        return ExitNoArgument;
    }
    if (argumentCount == 2 && std::string_view(arguments[1]) == "--version") {
        std::cout << "krocalc " << EngineVersion << std::endl;
        return ExitNormal;
    }
    EngineInputs inputs;
    inputs.parameterPath = arguments[1];
    // hardware_concurrency returns 0 when the count is unknown, which also gives one thread.
    inputs.threads = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    const EngineRunResult result = RunEngine(inputs);
    if (!result.console.empty()) std::cerr << result.console << std::flush;
    return result.status;
}

EngineRunResult RunEngine(const EngineInputs& inputs) {
    EngineRunResult result;
    auto context = MakeRunContext();
    // Defaults come first so that keys the parameter file omits keep them. Both early returns
    // below end the run with no files written.
    LoadDefaults(*context);
    context->dailyFlowText = inputs.dailyFlowText;
    context->threads = inputs.threads;
    const ParameterFileResult parameters = ReadInputParameters(*context, inputs);
    if (parameters.status == ParameterFileResult::Status::InputError) {
        result.console = parameters.error + '\n';
        result.status = ExitParameterFileError;
        return result;
    }
    // This check must come before NormaliseSettings, because it checks the days as read.
    // Normalisation can add 366 to an end day.
    const std::string dayError = CheckDaySettings(context->settings, inputs.parameterPath);
    if (!dayError.empty()) {
        result.console = dayError + '\n';
        result.status = ExitParameterFileError;
        return result;
    }
    NormaliseSettings(context->settings);

    RunAnalysis(*context);

    // The messages file is written even when the run stopped. Its name is trimmed of the blank
    // padding the settings carry.
    const std::string messagesPath(TrimTrailingBlanks(context->settings.OutMSGFileName));
    const bool written = WriteMessagesFile(context->messages, messagesPath);
    if (!written) result.console = "Cannot write the messages file " + messagesPath + '\n';
    // A stopped run takes precedence over a failed write, but the cannot-write line still reaches
    // the console.
    if (context->stopped)
        result.status = ExitRunStopped;
    else
        result.status = written ? ExitNormal : ExitMessagesNotWritten;
    return result;
}

} // namespace kro
