// The message list and the messages file written from it at the end of a run.
#include "reports/MessageList.h"

#include "reports/ReportFields.h"

namespace kro {

namespace {

// The file shows only the first 200 characters of each stored entry.
constexpr int WrittenMessageWidth = 200; // characters of each entry in the file
constexpr std::string_view OverflowText = "Maximum number of messages exceeded";

// Cuts the text to MessageWidth and blank-pads it, so every stored entry is exactly MessageWidth
// characters long.
void StoreEntry(std::string& entry, std::string_view text) {
    entry.assign(text.substr(0, MessageWidth));
    entry.resize(MessageWidth, ' ');
}

} // namespace

void ClearMessages(MessageList& messages) {
    messages.Count = 0;
    messages.Overflowed = false;
}

void AddMessage(MessageList& messages, std::string_view text) {
    // Once the list is full, later messages are dropped and only the flag records that any were
    // lost.
    if (messages.Count >= MaxMessages) {
        messages.Overflowed = true;
        return;
    }
    StoreEntry(messages.Entries[static_cast<std::size_t>(messages.Count)], text);
    ++messages.Count;
}

void AddMessageWithYear(MessageList& messages, std::string_view prefix, int year, std::string_view suffix) {
    std::string text(prefix);
    // The year is right-justified in five columns, so 1987 becomes " 1987".
    text.append(FormatI(year, 5));
    text.append(suffix);
    AddMessage(messages, text);
}

bool WriteMessagesFile(const MessageList& messages, const std::string& path) {
    ReportFile file;
    if (!file.Open(path)) return false;

    ReportLine header;
    // One blank, then the count in five columns: three messages give "     3 Messages:".
    header.X(1).I(messages.Count, 5).A(" Messages:");
    file.WriteLine(header);
    file.WriteEmptyLine();
    if (messages.Count == 0) file.WriteEmptyLine();

    std::string overflowEntry;
    if (messages.Overflowed) StoreEntry(overflowEntry, OverflowText);
    for (int i = 0; i < messages.Count; ++i) {
        // AddMessage sets the flag only when Count has reached MaxMessages, so on overflow the
        // notice takes the place of the last stored message.
        const bool replaced = messages.Overflowed && i == MaxMessages - 1;
        const std::string_view entry = replaced ? overflowEntry : messages.Entries[static_cast<std::size_t>(i)];
        file.WriteLine(entry.substr(0, WrittenMessageWidth));
    }
    file.Close();
    return true;
}

} // namespace kro
