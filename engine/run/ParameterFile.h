// The run settings: their defaults, the parameter file that overrides them and
// the normalisation of season and window days that follows the reading.
#pragma once

#include <istream>
#include <string>

#include "run/RunContext.h"

namespace kro {

// Gives every setting its default and clears the message list.
void LoadDefaults(RunContext& context);

struct ParameterFileResult {
    enum class Status {
        Read, // keys present overwrite the defaults
        NotOpened, // message added; the run goes on with the defaults
        InputError, // malformed file or unknown key: the run must end without reports
    };
    Status status = Status::Read;
    std::string error; // for InputError: names the file, the line and the key
};

// Reads the group "&initial" ... "/" from the file at path.
ParameterFileResult ReadParameterFile(RunContext& context, const std::string& path);
// The same group read from text already at hand; path only names it in error texts.
ParameterFileResult ReadParameters(RunContext& context, std::istream& text, const std::string& path);

// Converts season days to water days and derives the analysis window length.
void NormaliseSettings(RunSettings& settings);

// Checks, before NormaliseSettings, that the day settings lie in a 366-day
// year; every stage indexes fixed tables by them. Returns the error text
// (naming the file and the key) or an empty text when they do.
std::string CheckDaySettings(const RunSettings& settings, const std::string& path);

} // namespace kro
