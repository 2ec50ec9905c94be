// Keeps long batch work from piling up data files: the data files loaded into
// a working directory while a scope lives are freed when it ends.
#pragma once

#include <vector>

class TKroObject;
class TKroWorkingDirectory;

class KroDataFileScope {
public:
    explicit KroDataFileScope(TKroWorkingDirectory& working);
    // Frees the data files loaded since construction that no window shows.
    // Objects that still refer to them (projects) must be gone by then.
    ~KroDataFileScope();
    KroDataFileScope(const KroDataFileScope&) = delete;
    KroDataFileScope& operator=(const KroDataFileScope&) = delete;

private:
    TKroWorkingDirectory& working_;
    std::vector<const TKroObject*> before_;
};
