// One entry function per reader of outside input. Each takes any bytes and
// must neither crash nor run into undefined behaviour; refusals (exceptions
// with a message, error statuses) are normal outcomes. The fuzzers call them
// from FuzzMain.cpp, the regression test replays saved inputs through them.
#pragma once

#include <string_view>

namespace kro::fuzz {

// Engine side (links the engine only).
void EngineParameterFile(std::string_view input);
// A parameter group ("&initial" .. "/") followed by a daily flow file; without
// the group, the flow file alone with a one-period run.
void EngineRun(std::string_view input);

// Application side (links the model library).
void Import(std::string_view input);
// First byte: length of the companion ini in units of 4 bytes; the ini text
// follows, then the data file's bytes.
void HydroDataFile(std::string_view input);
void IniFile(std::string_view input);
// First byte: the report file (low four bits) and the analysis kind (high
// four bits); the report text follows.
void Reports(std::string_view input);
// First byte: which settings file (project, analysis, batch template, year
// table); the file text follows.
void Settings(std::string_view input);
void YearsSheet(std::string_view input);

} // namespace kro::fuzz
