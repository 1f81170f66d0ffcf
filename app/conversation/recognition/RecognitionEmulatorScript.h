#pragma once
// What the recognition emulator answers when nobody taps ("Configs/RecognitionEmulatorScript",
// or a test's): one turn per recording in order, then Default for every later one. A turn waits
// DelaySeconds (unscaled) after StartRecording and then presses the emulator's buttons: an
// answer (Answer: its index among the expected answers, or its title; empty is the first), the
// wrong answer, or an answer followed by the network or service error button; Timeout presses
// nothing (the emulator's own time-out follows), Manual waits for a tap.

#include <string>
#include <vector>

#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

enum class RecognitionEmulatorAction { Answer, Wrong, NetworkError, ServiceError, Timeout, Manual };
PLATFORM_ENUM(RecognitionEmulatorAction, "Parlorama", Answer, Wrong, NetworkError, ServiceError, Timeout, Manual)

struct RecognitionEmulatorTurn {
    PLATFORM_STRUCT(RecognitionEmulatorTurn, "Parlorama", PLATFORM_FIELD(Action), PLATFORM_FIELD(Answer), PLATFORM_FIELD(DelaySeconds))

    RecognitionEmulatorAction Action = RecognitionEmulatorAction::Answer;
    std::string Answer;
    float DelaySeconds = 1.0f;
};

class RecognitionEmulatorScript
    : public Platform::DataAssetT<RecognitionEmulatorScript, Kestrel::Engine::ConfigAssetSingleton<RecognitionEmulatorScript>> {
    PLATFORM_CLASS(RecognitionEmulatorScript, "Parlorama", PLATFORM_FIELD(Turns), PLATFORM_FIELD(Default))

public:
    static constexpr std::string_view AssetFileName = "Configs/RecognitionEmulatorScript";

    std::vector<RecognitionEmulatorTurn> Turns;
    RecognitionEmulatorTurn Default;

    // The turn of the recording with that number (0 for the first).
    const RecognitionEmulatorTurn& TurnAt(std::size_t recording) const {
        return recording < Turns.size() ? Turns[recording] : Default;
    }
};

}  // namespace Parlorama
