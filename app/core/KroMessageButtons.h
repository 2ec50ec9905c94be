// Rules of the message boxes that every front end follows: the order of the
// buttons, which one is the default and which one cancels, and the captions.
#pragma once

#include "core/KroPrompter.h"

#include <QString>
#include <vector>

// The buttons of a set in the order they are shown: Yes, No, OK, Cancel,
// Abort, Retry, Ignore, All, No to All, Yes to All, Help.
std::vector<KroButton> KroButtonsInOrder(KroButtons buttons);
// OK when present, else Yes when present, else Retry (KroNoButton when none).
KroButton KroDefaultButton(KroButtons buttons);
// Cancel when present, else No when present, else OK (KroNoButton when none).
KroButton KroCancelButton(KroButtons buttons);
QString KroButtonCaption(KroButton button);
// The kind's standard word, or the application title for a custom box.
QString KroMessageCaption(KroMessageKind kind, const QString& applicationTitle);
