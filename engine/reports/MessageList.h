// The run's message list: warnings and errors collected while the engine
// runs and written once, at the end of the run, to the messages file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "run/Capacities.h"

namespace kro {

struct MessageList {
    std::array<std::string, MaxMessages> Entries; // each exactly MessageWidth characters
    int Count = 0;
    bool Overflowed = false;
};

void ClearMessages(MessageList& messages);

// Appends text (cut or blank-padded to 500 characters); sets the overflow
// flag instead when 500 entries are held.
void AddMessage(MessageList& messages, std::string_view text);

// prefix, the year as I5, then suffix, as one entry.
void AddMessageWithYear(MessageList& messages, std::string_view prefix, int year, std::string_view suffix);

// Writes the messages file; returns false when it cannot be opened.
bool WriteMessagesFile(const MessageList& messages, const std::string& path);

} // namespace kro
