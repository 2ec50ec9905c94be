// Frees the data files a piece of batch work loaded.
#include "projects/KroDataFileScope.h"

#include "core/KroDirectories.h"
#include "hydrodata/TKroHydroDataFile.h"

#include <algorithm>

namespace {

// Without a hydro data directory the list is empty, so such a scope records nothing on
// construction and frees nothing on destruction.
std::vector<TKroHydroDataFile*> LoadedDataFiles(const TKroWorkingDirectory& working) {
    if (!working.HydroDataDirectory()) return {};
    return working.HydroDataDirectory()->ChildrenOfClass<TKroHydroDataFile>();
}

} // namespace

KroDataFileScope::KroDataFileScope(TKroWorkingDirectory& working) : working_(working) {
    // Only the addresses are kept and compared; the files themselves are never read through
    // before_.
    for (const TKroHydroDataFile* file : LoadedDataFiles(working_)) before_.push_back(file);
}

KroDataFileScope::~KroDataFileScope() {
    for (TKroHydroDataFile* file : LoadedDataFiles(working_)) {
        // A file counts as loaded in this scope when its address was not among those present at
        // construction.
        const bool loadedHere = std::find(before_.begin(), before_.end(), file) == before_.end();
        if (loadedHere && file->Views().empty()) delete file;
    }
}
