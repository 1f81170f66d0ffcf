#pragma once
// Internal to the engine layer: resets of the services' own state, called by Engine::Reset.

namespace Platform::Detail {

void ResetRandom() noexcept;
void ResetClock() noexcept;
void ResetLog() noexcept;
// Posted main-thread work: run at the start of each frame, dropped by Engine::Reset.
void RunMainThreadWork();
void ResetMainThreadWork() noexcept;

}  // namespace Platform::Detail
