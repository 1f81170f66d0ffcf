/*
 * Checks three components by running engine frames and reading what they left behind. The spectrum
 * tests feed a made-up spectrum and read the recorded animator calls, the sound cycle tests read
 * the audio log and the live sources, and the enabler tests read the task state of emitted
 * effects. Each fixture builds its nodes afresh in SetUp, and the tests then advance time by hand,
 * so the clip lengths and run times have to fit together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/components/effects/AudioSpectrumDataAnimatorBooleanSwitcher.h"
#include "foundation/components/effects/EnablerEffect.h"
#include "foundation/components/effects/SoundCycle.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/engine/StaticPool.h"
#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/tests/SoundTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Components::Testing {

using Platform::AudioLogEvent;
using Platform::AudioSource;
using Platform::SceneNode;
using Platform::Vector3;
using ::testing::ElementsAre;

// ---- Spectrum switch ----------------------------------------------------------------------------

class SpectrumSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        SceneNode& node = SceneNode::Create("speaker");
        source = &node.AddComponent<AudioSource>();
        // The 10 s clip outlasts the few 0.02 s frames of a test, so the source does not stop by
        // itself midway.
        source->SetClip(&Platform::AudioClip::Create("voice", 10.0f));
        animator = &node.AddComponent<Platform::Animator>();
        switcher = &node.AddComponent<AudioSpectrumDataAnimatorBooleanSwitcher>();
        switcher->SetAnimator(animator);
        switcher->SetParameterName("Talk");
        switcher->SetAudioSource(source);
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // Band 0 gets the value and the rest 0.5. A switch that read another band or an average would
    // see a high level even when the value is low, and the False cases would fail. The
    // expectations inside run whenever the spectrum is read.
    void LowestBand(float value) {
        source->SetSpectrumFunction([value](AudioSource::Spectrum out, int channel, Platform::SpectrumWindow window) {
            EXPECT_EQ(channel, 0);
            EXPECT_EQ(window, Platform::SpectrumWindow::Rectangular);
            std::fill(out.begin(), out.end(), 0.5f);
            out[0] = value;
        });
    }
    // Gives an empty text when nothing has been recorded, so a comparison fails cleanly instead of
    // reading back() of an empty list.
    std::string Last() const { return recording.calls().empty() ? "" : recording.calls().back().ToString(); }

    AudioSource* source = nullptr;
    Platform::Animator* animator = nullptr;
    AudioSpectrumDataAnimatorBooleanSwitcher* switcher = nullptr;
    Platform::AnimatorRecording recording;
};

TEST_F(SpectrumSwitchTest, APlayingSourceSetsTheBoolByItsLowestBand) {
    source->Play();
    // The values lie on both sides of the switching level: 0.001 already gives True and 0.00004
    // still gives False. True and False alternate at the start, so a value left over from the
    // frame before would be noticed.
    for (const auto& [band, expected] : {std::pair{0.001f, "SetBool Talk True"}, std::pair{0.00004f, "SetBool Talk False"},
                                         std::pair{0.0f, "SetBool Talk False"}, std::pair{1.0f, "SetBool Talk True"}}) {
        SCOPED_TRACE(band);
        LowestBand(band);
        Platform::Engine::RunFrame(0.02f);
        EXPECT_EQ(Last(), expected);
        EXPECT_TRUE(switcher->enabled());
    }
}

TEST_F(SpectrumSwitchTest, ASourceNotPlayingOrGoneSetsFalseAndDisablesTheSwitch) {
    // This level gives True for a playing source, so the False below can only come from the source
    // not playing.
    LowestBand(0.001f);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Last(), "SetBool Talk False");
    EXPECT_FALSE(switcher->enabled());
    recording.Clear();
    Platform::Engine::RunFrame(0.02f);
    EXPECT_TRUE(recording.calls().empty()) << "disabled: nothing more";

    source->Play();
    // The switch turned itself off above and starting the source does not turn it on again, so the
    // test has to enable it before the next frame.
    switcher->SetEnabled(true);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Last(), "SetBool Talk True");
    // The source is removed while playing and with a level that gives True, which leaves its
    // absence as the only cause of the False.
    Platform::EngineObject::DestroyImmediate(source);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(Last(), "SetBool Talk False");
    EXPECT_FALSE(switcher->enabled());
}

// ---- Sound cycle --------------------------------------------------------------------------------

class SoundCycleTest : public Sound::Testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        start = &ClipSound(Clip("start", 0.5f));
        cycleSound = &ClipSound(Clip("cycle", 1.0f), true);
        end = &ClipSound(Clip("end", 0.3f));
        node = &SceneNode::Create("engine");
        // The node is made inactive before the component is added, so OnEnable waits until a test
        // activates the node, by which time SetSounds has run.
        node->SetActive(false);
        cycle = &node->AddComponent<Farrow::Pouncefray::SoundCycle>();
        cycle->SetSounds(start, cycleSound, end);
    }

    // The clips started since the log began, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& entry : log->entries())
            if (entry.event == AudioLogEvent::Play) clips.push_back(entry.clip);
        return clips;
    }
    // Counts sources playing at this moment, while Played lists starts. A stopped clip stays in
    // Played but no longer counts here, so stopping can only be seen through this one.
    int Sounding(const char* clip) const {
        int count = 0;
        for (AudioSource* s : Platform::EngineObject::FindObjectsByType<AudioSource>())
            if (s->playing() && s->clip() != nullptr && s->clip()->name() == clip) ++count;
        return count;
    }
    // Gives the first active audio task of the main host, or null. It is unambiguous only while a
    // single sound is playing.
    static Sound::AudioTask* RunningTask() {
        for (const Vask::TaskRef& task : Vask::TaskHost::Main().Tasks())
            if (auto* audio = dynamic_cast<Sound::AudioTask*>(task.Get()); audio != nullptr && audio->State() == Vask::TaskState::Active)
                return audio;
        return nullptr;
    }

    Sound::AudioClipSound* start = nullptr;
    Sound::AudioClipSound* cycleSound = nullptr;
    Sound::AudioClipSound* end = nullptr;
    SceneNode* node = nullptr;
    Farrow::Pouncefray::SoundCycle* cycle = nullptr;
};

TEST_F(SoundCycleTest, TheCycleSoundFollowsTheStartSoundAndTheNodeUntilDestruction) {
    node->transform().SetPosition(Vector3(1, 0, 0));
    node->SetActive(true);
    EXPECT_THAT(Played(), ElementsAre("start"));
    // The start clip lasts 0.5 s, so after 0.6 s it has ended and the 1 s cycle clip is about 0.1
    // s in, still playing for the checks below.
    RunSeconds(0.6f);
    EXPECT_THAT(Played(), ElementsAre("start", "cycle"));
    ASSERT_TRUE(cycle->CycleAudioInfo().IsPlaying());
    EXPECT_EQ(cycle->CycleAudioInfo().Source->transform().position(), Vector3(1, 0, 0));

    node->transform().SetPosition(Vector3(4, 2, 0));
    // One frame is enough, because Update copies the node's position to the playing source.
    RunSeconds(kFrame);
    EXPECT_EQ(cycle->CycleAudioInfo().Source->transform().position(), Vector3(4, 2, 0));

    Platform::EngineObject::Destroy(node);
    RunSeconds(kFrame);
    EXPECT_THAT(Played(), ElementsAre("start", "cycle", "end"));
    EXPECT_EQ(Sounding("cycle"), 0);
}

TEST_F(SoundCycleTest, ACancelledStartSoundStartsNoCycle) {
    node->SetActive(true);
    ASSERT_NE(RunningTask(), nullptr);
    RunningTask()->Stop(true);
    // The uncut start clip would have ended after 0.5 s, so a run of 1 s passes the moment at
    // which the cycle sound would have begun.
    RunSeconds(1.0f);
    EXPECT_THAT(Played(), ElementsAre("start"));
    EXPECT_FALSE(cycle->CycleAudioInfo().IsPlaying());
}

TEST_F(SoundCycleTest, DestroyedDuringTheStartSoundNoCycleSoundEverStarts) {
    node->SetActive(true);
    Platform::EngineObject::Destroy(node);
    // Runs well past the 0.5 s at which the start clip ends. OnDestroy has removed the end handler
    // by then, so that end leads to nothing.
    RunSeconds(2.0f);
    EXPECT_THAT(Played(), ElementsAre("start", "end"));
    EXPECT_EQ(Sounding("cycle"), 0);
}

TEST_F(SoundCycleTest, EnablingAgainReplacesThePlayingCycleSound) {
    node->SetActive(true);
    RunSeconds(0.6f);
    // Disabling leaves the first cycle sound playing. It began at about 0.5 s and would last until
    // 1.5 s, while the second start clip ends at about 1.1 s. At the check, near 1.2 s, both would
    // be sounding if StartCycle did not stop the earlier one.
    node->SetActive(false);
    node->SetActive(true);
    RunSeconds(0.6f);
    EXPECT_THAT(Played(), ElementsAre("start", "cycle", "start", "cycle"));
    EXPECT_EQ(Sounding("cycle"), 1) << "the earlier one was stopped";

    Platform::EngineObject::Destroy(node);
    RunSeconds(kFrame);
    EXPECT_EQ(Sounding("cycle"), 0);
}

TEST_F(SoundCycleTest, WithoutAStartSoundOnlyTheEndSoundPlays) {
    // Without a start sound OnEnable returns before it adds a handler, so the cycle sound stays
    // silent although it is set. OnDestroy plays the end sound regardless of what came before.
    cycle->SetSounds(nullptr, cycleSound, end);
    node->SetActive(true);
    RunSeconds(1.0f);
    Platform::EngineObject::Destroy(node);
    RunSeconds(kFrame);
    EXPECT_THAT(Played(), ElementsAre("end"));
}

// ---- Enabler effect -----------------------------------------------------------------------------

class EnablerEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Pooling::StaticPool::Initialize();
        blueprint = &SceneNode::CreateTemplate("Glow").AddComponent<Orvo::EnablerEffect>();
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // The callback stores the emitted task, which is dereferenced as soon as Emit returns, so the
    // callback has to run within that call. The cast to a reference throws if the task is of
    // another type.
    Orvo::EnablerEffect& Emit() {
        Vask::ITask* started = nullptr;
        blueprint->Emit(Vector3(2, 0, 0), std::nullopt, {}, [&started](Vask::ITask& task) { started = &task; });
        return dynamic_cast<Orvo::EnablerEffect&>(*started);
    }

    Orvo::EnablerEffect* blueprint = nullptr;
};

TEST_F(EnablerEffectTest, RunsWhileItsWatchedNodeIsActive) {
    SceneNode& watched = SceneNode::Create("door");
    blueprint->WatchObject = watched;
    Orvo::EnablerEffect& effect = Emit();
    EXPECT_EQ(effect.transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(effect.Blueprint(), nullptr);
    // Several frames pass first to show that the effect does not end by itself while the watched
    // node is active.
    Platform::Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(effect.State(), Vask::TaskState::Active);
    watched.SetActive(false);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(effect.State(), Vask::TaskState::None);

    Orvo::EnablerEffect& again = Emit();  // the watched node is inactive already
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(again.State(), Vask::TaskState::None);

    watched.SetActive(true);
    Orvo::EnablerEffect& gone = Emit();
    // Destroyed at once rather than at a later point, so the node is already gone when the next
    // frame checks it.
    Platform::EngineObject::DestroyImmediate(&watched);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(gone.State(), Vask::TaskState::None) << "a destroyed node counts as inactive";
}

TEST_F(EnablerEffectTest, WithoutAWatchedNodeItWatchesItsOwn) {
    // SetUp made a new blueprint whose WatchObject was not set, so the node found in the effect
    // was filled in by the effect itself.
    Orvo::EnablerEffect& effect = Emit();
    EXPECT_EQ(effect.WatchObject.Get(), &effect.sceneNode());
    Platform::Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(effect.State(), Vask::TaskState::Active);
    effect.sceneNode().SetActive(false);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(effect.State(), Vask::TaskState::None);
}

}  // namespace Kestrel::Components::Testing
