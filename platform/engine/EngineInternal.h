#pragma once
// Internal to the engine layer: resets of the services' own state, called by Engine::Reset.

namespace Platform::Detail {

void ResetRandom() noexcept;
void ResetClock() noexcept;
void ResetLog() noexcept;

}  // namespace Platform::Detail
