// The daily EFC file: every day slot of the analysed years with its flow,
// EFC code and interpolation flag, written right after the EFC pass.
#pragma once

#include <string>

namespace kro {

struct RunContext;

// The file's path: the directory and base name of the annual summaries file
// followed by "EFCDaily.txt" (".../output.ann" gives ".../outputEFCDaily.txt").
std::string DailyEfcFilePath(const std::string& annualSummariesPath);

class ReportFile;

// Opens the file for writing; when it cannot be opened, says so in the run's
// messages and answers false.
bool OpenDailyEfcFile(RunContext& run, ReportFile& file);
// Writes the file's lines. It reads only the record, the EFC day codes and the
// settings, which later steps leave as they are, so it may run beside them.
void WriteDailyEfcLines(const RunContext& run, ReportFile& file);
void WriteDailyEfcFile(RunContext& run);

} // namespace kro
