// The scratch folder of the engine harnesses, under the system's temporary folder.
#include "EngineScratch.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kro::fuzz {

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kro-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the fuzz scratch folder");
        return pattern;
    }();
    return folder;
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
