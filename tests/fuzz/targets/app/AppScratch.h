// What the application harnesses share: a working directory in a private
// temporary folder under a root that answers every question with OK, input
// files written into it, and the computations a loaded data file feeds.
#pragma once

#include "core/KroDirectories.h"
#include "core/KroPrompter.h"

#include <QString>
#include <string_view>

class TKroHydroDataFile;

namespace kro::fuzz {

// Answers OK, the first choice, or the offered text; shows nothing.
class AgreeingPrompter : public KroPrompter {
public:
    KroButton ShowKroMessage(const QString&, KroMessageKind, KroButtons buttons, int) override;
    void ShowKroLines(const QString&, const QStringList&) override {}
    std::optional<QString> AskKroText(const QString&, const QString&, const QString& initial) override {
        return initial;
    }
    std::optional<int> ChooseKroOption(const QString&, const QString&, const QStringList&, int) override { return 0; }
};

// A fresh working directory per input: the folder is emptied, the object tree made anew.
class ScratchWorkingDirectory {
public:
    ScratchWorkingDirectory();
    ~ScratchWorkingDirectory();
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

    TKroWorkingDirectory* Working() const { return working_; }
    QString Path() const;
    // Writes bytes to a file below the working directory (folders made as needed).
    QString Write(const QString& relativePath, std::string_view content) const;

private:
    TKroObject* root_;
    TKroWorkingDirectory* working_;
};

// The folder all harnesses of one process write into, made on first use.
QString ScratchRoot();

// Describes the data file's ranges and writes its water-year table (when the
// record spans few enough years to keep an input fast), as the program does
// for every data file it shows or runs.
void ExerciseDataFile(const TKroHydroDataFile& file);

} // namespace kro::fuzz
