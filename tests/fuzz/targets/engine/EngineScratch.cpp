// The scratch folder of the engine harnesses, under the system's temporary folder.
#include "EngineScratch.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kro::fuzz {

namespace {

// Removes the folder when the process ends, so that replaying saved inputs
// in the test run leaves nothing behind.
struct OwnedFolder {
    std::string path;
    OwnedFolder() : path((std::filesystem::temp_directory_path() / "kro-fuzz-XXXXXX").string()) {
        if (!mkdtemp(path.data())) throw std::runtime_error("cannot make the fuzz scratch folder");
    }
    ~OwnedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& ScratchFolder() {
    static const OwnedFolder folder;
    return folder.path;
}

std::string WriteScratchFile(const char* name, std::string_view content) {
    const std::string path = ScratchFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    return path;
}

} // namespace kro::fuzz
