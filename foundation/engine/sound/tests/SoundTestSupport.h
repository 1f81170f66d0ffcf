/*
 * Prepares the engine around a test and gives it ways to build sounds, move time and read the
 * mixer. The engine is reset before and after, so no clip, source or setting passes from one test
 * to the next, and the log opens before the player is made and closes before the last reset.
 */
#pragma once
// A fresh engine with the sound player cloned from its template, an audio log, and helpers for
// clips, sound assets and frames.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/Sound.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"

namespace Kestrel::Sound::Testing {

class SoundTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Platform::Engine::Reset();
        log = std::make_unique<Platform::AudioLog>();
        player = &CreateSoundPlayer();
    }
    void TearDown() override {
        log.reset();
        Platform::Engine::Reset();
    }

    // Whole frames of kFrame, as many as fit in seconds (rounded).
    static void RunSeconds(float seconds) {
        // Rounding matters because a float quotient can fall just under a whole number: 0.3 s must
        // give 18 frames, not 17.
        Platform::Engine::RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }

    static Platform::AudioClip& Clip(const char* name, float length) { return Platform::AudioClip::Create(name, length); }

    static AudioClipSound& ClipSound(Platform::AudioClip& clip, bool isLooping = false, float volume = 1.0f,
                                     float delay = 0.0f) {
        AudioClipSound& sound = Platform::DataAsset::Create<AudioClipSound>();
        // The player names its music source after the sound, so clip "a" leads to "Music:a".
        sound.SetName(clip.name());
        sound.Data = Sound::SoundData{clip, volume, delay, isLooping};
        return sound;
    }

    static bool IsEmpty(const AudioInfo& info) { return info == AudioInfo(); }

    float Parameter(const char* name) const {
        // NaN equals nothing, so a value that was never filled in also fails the caller's
        // comparison.
        float value = NAN;
        EXPECT_TRUE(player->AudioMixer()->GetFloat(name, value)) << name;
        return value;
    }

    std::unique_ptr<Platform::AudioLog> log;
    SoundPlayer* player = nullptr;
};

}  // namespace Kestrel::Sound::Testing
