// The command line answers the model's questions by their identity: the same
// wording under another identity is not answered, and notes only print.
#include "cli/KroCliPrompter.h"

#include <gtest/gtest.h>

// Stores one answer for each kind of question (a button, a text and a choice), each under one
// question identity, then asks each kind again. Only the stored identity gets its answer back. Any
// other identity throws EKroCliUnanswered, even with the same caption, wording and choices. A
// button answer that is not among the buttons offered also throws. A plain message is not a
// question: it returns its button and only writes to the error stream handed to the prompter.
TEST(KroCliPrompter, AnswersEachQuestionByIdentityAndRefusesTheOthers) {
    QString written;
    QTextStream err(&written);
    KroCliPrompter prompter(err);
    prompter.SetButtonAnswer(KroQuestion::DeleteBatch, KroYes);
    prompter.SetTextAnswer(KroQuestion::ProjectName, QStringLiteral("Neuse"));
    prompter.SetChoiceAnswer(KroQuestion::ImportFlowUnits, 1);
    const QString wording = QStringLiteral("Are you sure?");
    const QString caption = QStringLiteral("Import Data");

    EXPECT_EQ(prompter.AskKroQuestion(KroQuestion::DeleteBatch, wording, KroMessageKind::Confirmation, KroYes | KroNo),
              KroYes);
    // The kind, wording and buttons match the answered question; only the identity differs, and no
    // answer is stored for DeleteProject.
    EXPECT_THROW(
        prompter.AskKroQuestion(KroQuestion::DeleteProject, wording, KroMessageKind::Confirmation, KroYes | KroNo),
        EKroCliUnanswered);
    // An answer that is not among the buttons offered answers nothing.
    EXPECT_THROW(
        prompter.AskKroQuestion(KroQuestion::DeleteBatch, wording, KroMessageKind::Confirmation, KroOk | KroCancel),
        EKroCliUnanswered);
    EXPECT_EQ(prompter.AskKroText(KroQuestion::ProjectName, caption, wording, QString()), QStringLiteral("Neuse"));
    EXPECT_THROW(prompter.AskKroText(KroQuestion::ImportFileName, caption, wording, QString()), EKroCliUnanswered);
    // Two questions under one caption are told apart.
    const QStringList choices{QStringLiteral("cfs"), QStringLiteral("cms")};
    EXPECT_EQ(prompter.ChooseKroOption(KroQuestion::ImportFlowUnits, caption, wording, choices, -1), 1);
    EXPECT_THROW(prompter.ChooseKroOption(KroQuestion::ImportMissingValue, caption, wording, choices, -1),
                 EKroCliUnanswered);

    // No answer is stored for a message; it still returns the offered Ok and writes its text with
    // a kro: warning: prefix.
    EXPECT_EQ(prompter.ShowKroMessage(QStringLiteral("Saved."), KroMessageKind::Warning, KroOk), KroOk);
    EXPECT_TRUE(written.contains(QStringLiteral("kro: warning: Saved.")));
}

// Walks every value from None to WaterYearStart, which assumes these are consecutive with
// WaterYearStart last; after duplicates are dropped the count must still cover them all, and none
// may come back as unknown.
TEST(KroCliPrompter, EveryQuestionHasItsOwnName) {
    QStringList names;
    for (int i = static_cast<int>(KroQuestion::None); i <= static_cast<int>(KroQuestion::WaterYearStart); ++i)
        names << KroQuestionName(static_cast<KroQuestion>(i));
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<int>(KroQuestion::WaterYearStart) + 1);
    EXPECT_FALSE(names.contains(QStringLiteral("unknown")));
}
