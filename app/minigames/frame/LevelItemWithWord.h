#pragma once
// The base of every level item bound to a vocabulary word (the emotions, bathroom, laundry and
// market items): the word whose first name text id keys it everywhere.

#include "app/minigames/frame/WordDescription.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

class LevelItemWithWord : public Platform::DataAsset {
    PLATFORM_CLASS(LevelItemWithWord, "Parlorama", PLATFORM_FIELD(Word), PLATFORM_FIELD(ForceEnabled), PLATFORM_ABSTRACT)

public:
    Platform::Ref<WordDescription> Word;
    // Edited per item; no rule of the selection reads it.
    bool ForceEnabled = false;

protected:
    LevelItemWithWord() = default;
    LevelItemWithWord(const LevelItemWithWord&) = default;
};

}  // namespace Parlorama
