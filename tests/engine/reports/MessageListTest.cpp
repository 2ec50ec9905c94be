// The message list and the messages file written from it.
#include <gtest/gtest.h>

#include <string>

#include "reports/MessageList.h"
#include "support/TempFolder.h"

namespace {

// Cuts the text to the width or fills it out with blanks, the shape that every stored entry and
// every written line has.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The year is right-justified in five characters between the text and the suffix, so 1987 adds "
// 1987" and 42 adds "   42".
TEST(MessageList, EntriesAreCutOrPaddedToFiveHundredCharacters) {
    kro::MessageList messages;
    kro::AddMessage(messages, "short");
    kro::AddMessage(messages, std::string(600, 'x'));
    kro::AddMessageWithYear(messages, " A high pulse has been truncated by missing year ", 1987, "");
    kro::AddMessageWithYear(messages, "Year", 42, " end");
    ASSERT_EQ(messages.Count, 4);
    EXPECT_EQ(messages.Entries[0], Padded("short", 500));
    EXPECT_EQ(messages.Entries[1], std::string(500, 'x'));
    EXPECT_EQ(messages.Entries[2], Padded(" A high pulse has been truncated by missing year  1987", 500));
    EXPECT_EQ(messages.Entries[3], Padded("Year   42 end", 500));
    EXPECT_FALSE(messages.Overflowed);
}

// The header is the count in six characters followed by " Messages:" and a blank line; with no
// entries, one more empty line closes the file.
TEST(MessageList, FileWithoutMessagesHasHeaderAndTwoEmptyLines) {
    kro::test::TempFolder folder;
    kro::MessageList messages;
    ASSERT_TRUE(kro::WriteMessagesFile(messages, folder.File("output.msg")));
    EXPECT_EQ(kro::test::ReadWholeFile(folder.File("output.msg")), "     0 Messages:\r\n\r\n\r\n");
}

TEST(MessageList, FileWritesFirstTwoHundredCharactersOfEachEntryIncludingTrailingBlanks) {
    kro::test::TempFolder folder;
    kro::MessageList messages;
    kro::AddMessage(messages, "  The longest period");
    kro::AddMessage(messages, std::string(250, 'y'));
    ASSERT_TRUE(kro::WriteMessagesFile(messages, folder.File("output.msg")));
    // Only the first 200 characters of each 500-character entry are written, so the 250-character
    // entry is cut and the short one keeps its trailing blanks.
    const std::string expected =
        "     2 Messages:\r\n\r\n" + Padded("  The longest period", 200) + "\r\n" + std::string(200, 'y') + "\r\n";
    EXPECT_EQ(kro::test::ReadWholeFile(folder.File("output.msg")), expected);
}

TEST(MessageList, OverflowKeepsFourHundredNinetyNineAndEndsWithTheOverflowText) {
    kro::test::TempFolder folder;
    kro::MessageList messages;
    for (int i = 1; i <= 501; ++i) kro::AddMessage(messages, "message " + std::to_string(i));
    // The 501st message is not stored: the count stops at 500 and the flag records the overflow.
    EXPECT_EQ(messages.Count, 500);
    EXPECT_TRUE(messages.Overflowed);
    ASSERT_TRUE(kro::WriteMessagesFile(messages, folder.File("output.msg")));

    const std::string text = kro::test::ReadWholeFile(folder.File("output.msg"));
    EXPECT_EQ(text.substr(0, 20), "   500 Messages:\r\n\r\n");
    // Each written line is 200 characters plus CR LF, and the header "   500 Messages:" with its
    // blank line takes 20 characters.
    const std::size_t lineLength = 202;
    EXPECT_EQ(text.size(), 20 + 500 * lineLength);
    EXPECT_EQ(text.substr(20 + 498 * lineLength, lineLength), Padded("message 499", 200) + "\r\n");
    // The last line holds the overflow text instead of the 500th message, so only 499 messages
    // survive.
    EXPECT_EQ(text.substr(20 + 499 * lineLength), Padded("Maximum number of messages exceeded", 200) + "\r\n");
}

TEST(MessageList, ClearingStartsANewRunAndAnUnopenableFileIsReported) {
    kro::MessageList messages;
    for (int i = 0; i < 501; ++i) kro::AddMessage(messages, "m");
    kro::ClearMessages(messages);
    EXPECT_EQ(messages.Count, 0);
    EXPECT_FALSE(messages.Overflowed);

    kro::test::TempFolder folder;
    // A path inside a folder that does not exist makes the write return false.
    EXPECT_FALSE(kro::WriteMessagesFile(messages, folder.File("missing/output.msg")));
}

} // namespace
