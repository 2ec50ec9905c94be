// The results reader of the analyses: the load context of an analysis, and
// the factory a front end's application object owns to read results with.
#pragma once

#include "projects/KroAnalysisResultsSeam.h"
#include "results/KroOutputDatastructure.h"

class KroPrompter;
class TKroAnalysis;

// What a load needs from the analysis and its project.
KroResultsLoadContext ResultsLoadContextOf(const TKroAnalysis& analysis);

// Reads an analysis's report files into a TKroAnalysisResults; failures of
// single files are shown through the prompter (none: not shown).
class KroResultsReader : public KroResultsFactory {
public:
    explicit KroResultsReader(KroPrompter* prompter) : prompter_(prompter) {}
    std::unique_ptr<KroAnalysisResultsBase> ReadResults(TKroAnalysis& analysis) const override;

private:
    KroPrompter* prompter_;
};
