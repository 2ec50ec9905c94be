// A private folder for the files one fuzzing process writes, made once and
// reused by every input.
#pragma once

#include <string>
#include <string_view>

namespace kro::fuzz {

// The folder (ends without a separator); made on first use.
const std::string& ScratchFolder();

// Writes content to the named file in the scratch folder; returns its path.
std::string WriteScratchFile(const char* name, std::string_view content);

} // namespace kro::fuzz
