// Runs a command of a window; an error it raises is shown through the
// prompter (a business rule with its final full stop) and the program goes on.
#pragma once

#include <functional>

class KroPrompter;

void KroGuarded(KroPrompter& prompter, const std::function<void()>& command);
