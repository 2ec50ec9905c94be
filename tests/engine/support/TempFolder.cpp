// Temporary folders and whole-file helpers for the engine tests.
#include "support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace kro::test {

// Tries up to 100 random names. create_directory returns false when the name already exists, so a
// clash just draws a new name; other filesystem errors throw from it.
TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("kro-test-" + std::to_string(generator()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are swallowed, so the destructor cannot throw.
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps CR LF as written, and a file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> ReadFilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    // Only regular files at the top level are read; subfolders are skipped, not walked.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadWholeFile(entry.path());
    return files;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view content) {
    // Truncates an existing file; binary mode writes line ends unchanged.
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

} // namespace kro::test
