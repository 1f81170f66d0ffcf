// The frame work and reset of the speech folder.

#include "platform/engine/FrameHooks.h"
#include "platform/speech/Microphone.h"
#include "platform/speech/SpeechInternal.h"

namespace Platform {

// Repeated calls are harmless to the hook list: a static local is initialized only once, on the
// first call, so the hooks are not added twice.
void Detail::HookSpeech() {
    // The comma expression runs both registrations from left to right and yields true whatever
    // they return.
    static const bool hooked = (FrameHooks::Add(FramePhase::FrameStart,
                                                [] {
                                                    PumpMicrophone();
                                                    PumpSpeechClient();
                                                }),
                                FrameHooks::AddReset([] {
                                    ResetSpeechClient();
                                    Microphone::Reset();
                                }),
                                true);
    (void)hooked;
}

}  // namespace Platform
