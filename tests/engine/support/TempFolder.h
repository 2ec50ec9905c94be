// A fresh temporary folder for one test, removed with everything in it when
// the test ends, and small helpers to read and write whole files.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kro::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of a file inside the folder, as a string.
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, std::string_view content);
// Every file of a folder (not its subfolders) by name, with its bytes.
std::map<std::string, std::string> ReadFilesIn(const std::filesystem::path& folder);

} // namespace kro::test
