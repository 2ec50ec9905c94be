// The krocalc main sequence: argument check, settings, the run, the messages file.
#pragma once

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

} // namespace kro
