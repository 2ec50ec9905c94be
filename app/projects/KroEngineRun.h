// Starting the engine program in a private run folder and waiting for it,
// and the folder chores around a run (make, clean, copy, delete).
#pragma once

#include <QString>

// File name of the engine program: "krocalc" plus the platform's executable suffix.
QString KroEngineProgramName();
// The engine program in this program's own folder.
QString KroDefaultEnginePath();

// What happened to one start of the engine.
struct KroEngineOutcome {
    bool TimedOut = false; // still running after the last poll (it was then ended)
    bool ScorecardFound = false;
    QString Log; // the text of "error.log"
};

// Starts the engine and waits for it. One object serves every run; the
// engine's path and the polling can be changed (tests poll quickly).
class KroEngineStarter {
public:
    KroEngineStarter();

    QString EnginePath; // the program copied into the run folder
    int PollIntervalMs = 500; // wait between two looks at the scorecard
    int PollCount = 91; // looks before the run counts as timed out

    // What the engine program says of itself ("krocalc 7.0.0"); empty when it says nothing.
    QString EngineVersion() const;

    // Copies the engine into runFolder; raises EKroBusinessRuleMessage when it cannot.
    void CopyEngineInto(const QString& runFolder) const;
    // Runs the copy in runFolder on runFolder/input.par and waits: at most
    // PollCount x PollIntervalMs, less when the engine ends sooner. A run still
    // going at the end is stopped, because its folder is about to be deleted.
    KroEngineOutcome Start(const QString& runFolder) const;
};

// Makes "<temporary folder>/Kro7TMP/T<random 0..9999998>", drawing again while
// the name is taken. Raises EKroBusinessRuleMessage when it cannot be created.
QString KroMakeRunFolder();

// Empties an analysis folder before a run's outputs are copied in. Kept:
// "analysis.ini", "graph.par", "AnalysisResults.xls", "AnalysisResults.xlsx"
// and saved graphs (".tee").
// Files that cannot be deleted (still open elsewhere) are left as they are.
void KroCleanAnalysisFolder(const QString& folder);

// Copies every file of `from`, with its subfolders, into `to`; a file that
// exists there already is kept. Failures are skipped.
void KroCopyFolderWithoutReplacing(const QString& from, const QString& to);

// The same for a folder that is deleted afterwards: files are moved where the
// file system allows it (no second copy of large outputs), else copied.
void KroMoveFolderWithoutReplacing(const QString& from, const QString& to);
