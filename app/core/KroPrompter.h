// How model code talks to the user without knowing about windows: it shows
// messages and asks questions through this interface. The desktop program
// answers with dialogs, the command line and the tests answer from a script.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class KroMessageKind { Warning, Error, Information, Confirmation, Custom };

// Every question the model puts to the user, so that a front end that answers
// without a person (the command line, a script, a test) answers by identity
// and never by matching the wording, which may change or be translated.
enum class KroQuestion {
    None, // a message that asks nothing: a note, a warning, an error
    CloseApplication, // Yes / No
    SaveNewProjectFirst, // Yes / No / Cancel, before a new project's window closes
    CloseRelatedWindows, // Yes / No, before a project closes with its graphs and tables
    DeleteProject, // Yes / No
    DeleteAnalysis, // OK / Cancel
    DeleteHydroDataFile, // Yes / No
    DeleteBatch, // Yes / No
    ProjectName, // text: the name a new project is saved under
    ImportFileName, // text: the file to import
    ImportDatFirstDate, // text: the first date of an older release's table
    ImportReplaceData, // OK / Cancel, when the data file already holds records
    ImportBatchMode, // OK / Cancel, when the file holds several gauges
    ImportSavedCount, // a note (OK): how many data files a batch import saved
    ImportMissingValue, // choice: the value that marks a missing day
    ImportFlowUnits, // choice: the units of the flows
    WaterYearStart, // date: the first day of the water year
};

// A stable name of each question ("delete-project"), for scripts and messages.
QString KroQuestionName(KroQuestion question);

// Buttons as a set of flags; a call returns the one pressed.
enum KroButton : unsigned {
    KroNoButton = 0,
    KroYes = 1u << 0,
    KroNo = 1u << 1,
    KroOk = 1u << 2,
    KroCancel = 1u << 3,
    KroAbort = 1u << 4,
    KroRetry = 1u << 5,
    KroIgnore = 1u << 6,
    KroAll = 1u << 7,
    KroNoToAll = 1u << 8,
    KroYesToAll = 1u << 9,
    KroHelp = 1u << 10,
};
using KroButtons = unsigned;

// The water-year definition question (KroQuestion::WaterYearStart): fixed choices with their start dates,
// a last choice for a start date of the user's own within the limits.
struct KroWaterYearQuestion {
    QString caption;
    QString prompt;
    QStringList choices; // the last choice is "user defined"
    QList<QDate> choiceStarts; // start dates of the fixed choices
    QDate start; // the current start date
    QDate minimum;
    QDate maximum;
    QString startLabel; // caption of the date box
};

class KroPrompter {
public:
    virtual ~KroPrompter() = default;

    // A message box: the question it asks (None for a plain message), its
    // text, kind, the buttons offered and a help context; returns the button pressed.
    virtual KroButton AskKroQuestion(KroQuestion question, const QString& text, KroMessageKind kind, KroButtons buttons,
                                     int helpContext = 0) = 0;

    // A message that asks nothing (an error, a warning, information).
    KroButton ShowKroMessage(const QString& text, KroMessageKind kind, KroButtons buttons, int helpContext = 0) {
        return AskKroQuestion(KroQuestion::None, text, kind, buttons, helpContext);
    }

    // A note with an OK button.
    virtual void ShowKroNote(const QString& text) { ShowKroMessage(text, KroMessageKind::Custom, KroOk); }

    // A long list of lines (for example an import report) under a title.
    virtual void ShowKroLines(const QString& title, const QStringList& lines) = 0;

    // Asks for a line of text (a name); nullopt when the user cancels.
    virtual std::optional<QString> AskKroText(KroQuestion question, const QString& caption, const QString& prompt,
                                              const QString& initial) = 0;

    // Lets the user pick one of several choices; nullopt when cancelled.
    virtual std::optional<int> ChooseKroOption(KroQuestion question, const QString& caption, const QString& prompt,
                                               const QStringList& choices, int initial) = 0;

    // Asks for the first day of the water year (KroQuestion::WaterYearStart);
    // nullopt when cancelled. Offers the fixed choices only unless a window overrides it.
    virtual std::optional<QDate> AskKroWaterYearStart(const KroWaterYearQuestion& question) {
        int initial = static_cast<int>(question.choiceStarts.indexOf(question.start));
        const QStringList fixed = question.choices.mid(0, question.choiceStarts.size());
        const std::optional<int> chosen =
            ChooseKroOption(KroQuestion::WaterYearStart, question.caption, question.prompt, fixed, initial);
        if (!chosen || *chosen < 0 || *chosen >= question.choiceStarts.size()) return std::nullopt;
        return question.choiceStarts[*chosen];
    }

    // Progress of long work (a status-bar text); empty text clears it.
    virtual void ShowKroProgress(const QString& text) { (void)text; }
};
