#pragma once
// Internal to the speech folder: the wiring of its frame work and of its reset.

namespace Platform::Detail {

// Registers (once) the FrameStart work of the folder, the microphone first and then the speech
// client reading what it wrote, and the reset hook returning all of it to a fresh engine's state.
void HookSpeech();

void PumpMicrophone();
void PumpSpeechClient();
void ResetSpeechClient();

}  // namespace Platform::Detail
