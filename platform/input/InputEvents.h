#pragma once
// Internal to the input library: one InputDriver call, as queued for the next frame start.

#include "platform/engine/Vector2.h"

namespace Platform::Detail {

struct PointerInput {
    enum class Kind { Press, Move, Release, Cancel };
    Kind kind;
    int pointerId;
    Vector2 position;  // unused for Cancel
};

}  // namespace Platform::Detail

namespace Platform::Detail {
// Forget the enabled raycasters and event systems (the input reset hook).
void ResetRaycasters() noexcept;
void ResetEventSystems() noexcept;
}  // namespace Platform::Detail
