// Where the results reader plugs into an analysis: an analysis owns at most
// one result object and asks a factory to read one from its folder.
#pragma once

#include "core/KroDateTime.h"

#include <functional>
#include <memory>

class TKroAnalysis;

// The result object of one analysis as the analysis sees it.
class KroAnalysisResultsBase {
public:
    virtual ~KroAnalysisResultsBase() = default;
    // When the report files were read; compared with the analysis's last run.
    virtual KroDateTime ReadTime() const = 0;
};

// Reads the report files of the analysis folder into a new result object.
// Raises an error when they cannot be read.
using KroResultsFactory = std::function<std::unique_ptr<KroAnalysisResultsBase>(TKroAnalysis&)>;
