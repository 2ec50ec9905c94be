// Where the results reader plugs into an analysis: an analysis owns at most
// one result object and has a factory it is given read one from its folder.
#pragma once

#include "core/KroDateTime.h"

#include <memory>

class TKroAnalysis;

// The result object of one analysis as the analysis sees it.
class KroAnalysisResultsBase {
public:
    virtual ~KroAnalysisResultsBase() = default;
    // When the report files were read; compared with the analysis's last run.
    virtual KroDateTime ReadTime() const = 0;
};

// Reads the report files of an analysis folder into a new result object; the
// front end's application object owns one and hands it to what reads results.
class KroResultsFactory {
public:
    virtual ~KroResultsFactory() = default;
    // Raises an error when the files cannot be read.
    virtual std::unique_ptr<KroAnalysisResultsBase> ReadResults(TKroAnalysis& analysis) const = 0;
};
