// Making and editing batch templates from an edit buffer: the name rules of a
// new template, its file name, and the year table that a new water year voids.
#pragma once

#include "core/KroDayCalendar.h"
#include "projects/KroAnalysisChecks.h"

class KroPrompter;
class TBatchEditAnalysis;
class TKroBatchAnalysis;
class TKroWorkingDirectory;

// The name of a new template: empty, none of its characters kept in the file
// name, characters other than a-z, A-Z, 0-9, blank and "-" (the name becomes
// the analysis folder of every data file's project), or a template of the
// working directory already named so in any letter case.
KroAnalysisProblem KroNewBatchNameProblem(const TKroWorkingDirectory& working, const QString& name);

// A new template from the buffer with the given water year (the program's
// default): its files are named after SafeName() and it is saved. Raises
// EKroBusinessRuleMessage with the name's problem (KroNewBatchNameProblem);
// the buffer is then left as it was.
TKroBatchAnalysis* KroCreateBatchAnalysis(TKroWorkingDirectory& working, TBatchEditAnalysis& buffer,
                                          const TKroWaterYear& waterYear);

// Applies the edited buffer and water year to the attached template and saves
// it. When the water year now starts on another day the year table file is
// deleted, since its years were counted in the old water years; returns true then.
bool KroApplyBatchEdit(TBatchEditAnalysis& buffer, const TKroWaterYear& waterYear);

// Asks "Are you sure you want to delete the batch analysis named <name> ?"
// (Yes/No); on Yes deletes the template's settings and year table files and
// frees the template. False when the user said no.
bool KroConfirmAndDeleteBatch(KroPrompter* prompter, TKroBatchAnalysis* batch);
