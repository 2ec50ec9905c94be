// The krocalc main sequence: argument check, settings, the run, the messages file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kro {

// Exit statuses of krocalc.
enum ExitStatus : int {
    ExitNormal = 0, // the run ended normally
    ExitNoArgument = 1, // no parameter file was named; no file written
    ExitParameterFileError = 2, // malformed parameter file or unknown key; no file written
    ExitRunStopped = 3, // a fatal input condition stopped the run; the reason is in the messages file
    ExitMessagesNotWritten = 4, // the run ended but its messages file could not be written
};

int RunKrocalc(int argumentCount, const char* const* arguments);

// The inputs of one run. A program that already holds the text of the
// parameter file or of the daily flow file hands it over, and the engine
// does not read that file again.
struct EngineInputs {
    std::string parameterPath; // the parameter file (read when no text is given; names it in error texts)
    std::optional<std::string_view> parameterText;
    std::optional<std::string_view> dailyFlowText; // instead of the file named in the parameters
    // Threads the run may use (the long reports and half of the significance
    // trials beside the rest): krocalc, one run on its own, takes two where
    // the machine has them; a caller that runs an engine per core keeps one.
    int threads = 1;
};

struct EngineRunResult {
    int status = ExitNormal;
    std::string console; // what krocalc would print on standard error, lines ended by '\n'
};

// One run from the parameter file to the messages file, as krocalc does it;
// report files are written where the parameters name them.
EngineRunResult RunEngine(const EngineInputs& inputs);

} // namespace kro
