#pragma once
// One row of a level's result table: from how many errors it applies, how good the run was and
// the experience it gives the player.

#include <cstdint>

#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

enum class MiniGameResultStatus { Excellent = 0, Good = 1, NotBad = 2 };
PLATFORM_ENUM(MiniGameResultStatus, "Parlorama", Excellent, Good, NotBad)

struct MiniGameResult {
    PLATFORM_STRUCT(MiniGameResult, "Parlorama", PLATFORM_FIELD(MinMistakesAmount), PLATFORM_FIELD(Status),
                    PLATFORM_FIELD(Experience))

    int MinMistakesAmount = 0;
    MiniGameResultStatus Status = MiniGameResultStatus::Excellent;
    std::int64_t Experience = 0;
};

}  // namespace Parlorama
