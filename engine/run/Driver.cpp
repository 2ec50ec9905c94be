// The krocalc main sequence. Console output is limited to the missing-argument
// notice and the version ("krocalc --version", standard output) and input
// errors that prevent any report (standard error).
#include "run/Driver.h"

#include <iostream>
#include <string_view>

#include "reports/ReportFields.h"
#include "run/EngineVersion.h"
#include "run/ParameterFile.h"
#include "run/RunAnalysis.h"

namespace kro {

int RunKrocalc(int argumentCount, const char* const* arguments) {
    if (argumentCount <= 1) {
        std::cout << "No Arguments passed to Executable.  Program Stopped." << std::endl;
        return ExitNoArgument;
    }
    if (argumentCount == 2 && std::string_view(arguments[1]) == "--version") {
        std::cout << "krocalc " << EngineVersion << std::endl;
        return ExitNormal;
    }

    auto context = MakeRunContext();
    LoadDefaults(*context);
    const ParameterFileResult parameters = ReadParameterFile(*context, arguments[1]);
    if (parameters.status == ParameterFileResult::Status::InputError) {
        std::cerr << parameters.error << std::endl;
        return ExitParameterFileError;
    }
    const std::string dayError = CheckDaySettings(context->settings, arguments[1]);
    if (!dayError.empty()) {
        std::cerr << dayError << std::endl;
        return ExitParameterFileError;
    }
    NormaliseSettings(context->settings);

    RunAnalysis(*context);

    const std::string messagesPath(TrimTrailingBlanks(context->settings.OutMSGFileName));
    const bool written = WriteMessagesFile(context->messages, messagesPath);
    if (!written) std::cerr << "Cannot write the messages file " << messagesPath << std::endl;
    if (context->stopped) return ExitRunStopped;
    return written ? ExitNormal : ExitMessagesNotWritten;
}

} // namespace kro
