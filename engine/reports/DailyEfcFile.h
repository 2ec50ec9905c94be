// The daily EFC file: every day slot of the analysed years with its flow,
// EFC code and interpolation flag, written right after the EFC pass.
#pragma once

#include <string>

namespace kro {

struct RunContext;

// The file's path: the directory and base name of the annual summaries file
// followed by "EFCDaily.txt" (".../output.ann" gives ".../outputEFCDaily.txt").
std::string DailyEfcFilePath(const std::string& annualSummariesPath);

void WriteDailyEfcFile(RunContext& run);

} // namespace kro
