// Adding an analysis to a project from an edit buffer and applying an edited
// buffer to its analysis, each after the analysis form's checks: the project
// window, the wizard and kro make and change analyses through these.
#pragma once

class TEditAnalysis;
class TKroAnalysis;

// A new analysis named as the buffer, in the buffer's project: the form's
// checks first (EKroBusinessRuleMessage with the first problem), an empty
// title takes the name, then the analysis is made from the buffer, new and
// modified; the project's next save writes it.
TKroAnalysis& KroAddAnalysis(TEditAnalysis& buffer);

// Applies the edited buffer to its analysis after the same checks, when it
// differs: the results are discarded and the edit is stamped after the last
// run (a rerun is due even right after one). False when nothing changed.
bool KroApplyAnalysisEdit(TEditAnalysis& buffer);
