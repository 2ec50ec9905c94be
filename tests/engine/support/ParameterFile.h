// Builds parameter files for engine tests ("&initial", key=value lines, "/"),
// written as the application writes them, and runs krocalc on them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kro::test {

class ParameterFile {
public:
    // Values as the application writes them; setting a key again replaces it.
    ParameterFile& Set(std::string_view key, std::string_view rawValue);
    ParameterFile& Set(std::string_view key, const char* rawValue) { return Set(key, std::string_view(rawValue)); }
    ParameterFile& Set(std::string_view key, int value);
    ParameterFile& Set(std::string_view key, double value); // shortest form: 25, 12.5, 999999
    ParameterFile& Set(std::string_view key, bool value); // T or F
    ParameterFile& Quoted(std::string_view key, std::string_view text); // 'text'
    // Sets every key of other, in its order.
    ParameterFile& Merge(const ParameterFile& other);

    std::string Text() const;
    void Write(const std::filesystem::path& path) const;

private:
    std::vector<std::pair<std::string, std::string>> lines_;
};

// File names of a run in folder, as the application writes them: the daily
// flow file input.dat and every report as output.* in the folder.
ParameterFile RunFolderParameters(const std::filesystem::path& folder);

struct KrocalcRun {
    int ExitCode = -1;
    std::string Output; // standard output and standard error together
};

// Runs the built krocalc with folder as current directory.
KrocalcRun RunKrocalc(const std::filesystem::path& folder, const std::vector<std::string>& arguments);

} // namespace kro::test
