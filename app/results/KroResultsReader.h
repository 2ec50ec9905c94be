// Plugs the results reader into the analyses: the load context of an
// analysis, and the factory every analysis reads its results with.
#pragma once

#include "results/KroOutputDatastructure.h"

class KroPrompter;
class TKroAnalysis;

// What a load needs from the analysis and its project.
KroResultsLoadContext ResultsLoadContextOf(const TKroAnalysis& analysis);

// Makes every analysis read its report files into a TKroAnalysisResults;
// failures of single files are shown through prompter.
void RegisterResultsReader(KroPrompter* prompter);
