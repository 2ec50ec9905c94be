// Parameter files for engine tests and a runner for the krocalc program.
#include "support/ParameterFile.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "support/TempFolder.h"

namespace kro::test {

namespace {

// Wraps the text in single quotes for the shell. An embedded quote becomes '\'' (close, escaped
// quote, reopen), so a'b becomes 'a'\''b'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

// Linear search over lines_: a known key keeps its place and takes the new value, and a new key
// goes last, so Text keeps the order in which keys were first set.
ParameterFile& ParameterFile::Set(std::string_view key, std::string_view rawValue) {
    for (auto& line : lines_) {
        if (line.first == key) {
            line.second = rawValue;
            return *this;
        }
    }
    lines_.emplace_back(std::string(key), std::string(rawValue));
    return *this;
}

ParameterFile& ParameterFile::Set(std::string_view key, int value) { return Set(key, std::to_string(value)); }

ParameterFile& ParameterFile::Set(std::string_view key, double value) {
    std::array<char, 40> buffer{};
    // %.15g drops trailing zeros and the decimal point: 25.0 prints as 25 and 12.5 as 12.5.
    std::snprintf(buffer.data(), buffer.size(), "%.15g", value);
    return Set(key, std::string_view(buffer.data()));
}

ParameterFile& ParameterFile::Set(std::string_view key, bool value) { return Set(key, value ? "T" : "F"); }

ParameterFile& ParameterFile::Quoted(std::string_view key, std::string_view text) {
    return Set(key, "'" + std::string(text) + "'");
}

// Keys of other replace equal keys here in place; new keys are added at the end in other's order.
ParameterFile& ParameterFile::Merge(const ParameterFile& other) {
    for (const auto& [key, value] : other.lines_) Set(key, std::string_view(value));
    return *this;
}

std::string ParameterFile::Text() const {
    // The group header, one key=value line per key, then the closing slash, each line ending in CR
    // LF.
    std::string text = "&initial\r\n";
    for (const auto& [key, value] : lines_) text += key + "=" + value + "\r\n";
    return text + "/\r\n";
}

void ParameterFile::Write(const std::filesystem::path& path) const { WriteWholeFile(path, Text()); }

// Covers the flow file input.dat and every report under folder; keys merged in later can override
// them.
ParameterFile RunFolderParameters(const std::filesystem::path& folder) {
    ParameterFile file;
    const auto in = [&](const char* name) { return (folder / name).string(); };
    file.Set("FlowDataFileName", in("input.dat"))
        .Set("OutSCOFileName", in("output.sco"))
        .Set("OutPCTFileName", in("output.pct"))
        .Set("OutSUMFileName", in("output.ann"))
        .Set("OutRVAFileName", in("output.rva"))
        .Set("OutBAWFileName", in("output.baw"))
        .Set("OutLSQFileName", in("output.lsq"))
        .Set("OutMSGFileName", in("output.msg"))
        .Set("OutFDCFileName", in("output.fdc"));
    return file;
}

KrocalcRun RunKrocalc(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    // exec replaces the shell, so the exit status is krocalc's own. Every piece is quoted, so
    // folder names with blanks or quotes pass intact.
    std::string command = "cd " + ShellQuoted(folder.string()) + " && exec " + ShellQuoted(KROCALC_PATH);
    for (const auto& argument : arguments) command += " " + ShellQuoted(argument);
    // Standard error joins standard output in the pipe.
    command += " 2>&1";

    KrocalcRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // A failed popen leaves ExitCode at -1 and no output.
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.Output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    // A run ended by a signal reports -1, like a failed start.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kro::test
