// The root of a model tree in window tests: model code asks it for the prompter.
#pragma once

#include "core/TKroObject.h"

class ScriptedRoot : public TKroObject {
public:
    explicit ScriptedRoot(KroPrompter* prompter) : TKroObject(nullptr), prompter_(prompter) {}

protected:
    KroPrompter* OwnPrompter() const override { return prompter_; }

private:
    KroPrompter* prompter_;
};
