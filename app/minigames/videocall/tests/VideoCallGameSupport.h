/*
 * Builds the app around a call and gives tests short ways to drive it and to look into it. SetUp
 * has to finish before StartGame, and StartGame before the helpers that read the game, since they
 * dereference the pointer it sets. Intro, Zoom and Talk cast the same current stage to different
 * final classes, so at most one of them is not null at a time. The waits are bounded by frame
 * counts, so a stage that never comes fails the test and does not hang it.
 */
#pragma once
// The video call on the mini-game testbed: the sample "videocall" bundle, a test avatar the
// general description is pointed at, an event system and a 2D raycaster on the main camera for the
// input driver's taps, and, on request, a zoom animation (built by code) whose end the interface
// reports.

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/videocall/VideoCallController.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/components/animations/AnimatorStateBehaviours.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics2DRaycaster.h"

namespace Parlorama::Testing {

inline constexpr const char* VideoCallDescriptionPath = "Assets/Bundle/VideoCall/VideoCall.asset";
// Used to ship the blueprint and again in the avatar's reference; the two must name the same path.
inline constexpr const char* VideoCallTestAvatarPath = "Assets/Bundle/VideoCallTest/Avatar.blueprint";

// The fields point at components by node name and type: Model is the child below, and the empty
// name stands for the root, which carries the pointer proxy itself.
inline const char* VideoCallTestAvatar = R"({"name": "Avatar",
  "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
      "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
      "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
      "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
    {"type": "Parlorama.PointerEventProxyComponent"}],
  "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}]}]})";

class VideoCallGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the engine before the testbed builds on it.
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        const auto shipped = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets";
        // Bundles, phrases, languages and refusals are all in place before Start, so the app meets
        // them from its first frame.
        bed->ShipFolder("videocall", shipped / "videocall.bundle");
        bed->Ship("videocall-test", {{VideoCallTestAvatarPath, VideoCallTestAvatar}});
        Kestrel::Service::ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        if (refuseSpeechProbes > 0) bed->App().Backend().RefuseSpeech(refuseSpeechProbes);
        bed->Start();
        // The description arrives some frames after the start. 300 frames are the limit; if it is
        // still null then, the assertion below ends SetUp.
        for (int frame = 0; frame < 300 && Accessor().GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = Accessor().GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", VideoCallTestAvatarPath);
        for (int level = 1; level <= 10; ++level) avatar.AvatarLevels.push_back(AvatarLevel{level, 1000000, {}});
        // Changes the loaded description itself, so it must come after the wait and before a game
        // starts.
        general->AvatarDescription = avatar;
        // The words' texts, which the child's answers are matched against.
        for (const char* name : {"English", "Russian", "Gizmotalk"})
            if (auto language = Kestrel::Engine::Localization::Localizator::FindLanguage(name)) {
                Kestrel::Engine::Localization::Localizator::LoadLanguage(*language);
                // The key is Word_ plus the word, so Word_Happy reads Happy in each of the three
                // languages that is found.
                for (const char* word : {"Happy", "Sad", "Angry", "Surprised", "Scared"})
                    language->AddString(std::string("Word_") + word, word);
            }
        Platform::SceneNode::Create("EventSystem").AddComponent<Platform::EventSystem>();
        Camera().Transform().sceneNode().AddComponent<Platform::Physics2DRaycaster>();
        // Taken before a zoom has moved the camera, as the place it must return to.
        startPosition = Camera().Transform().position();
    }
    // Runs also after a failed SetUp, which is why bed is checked before use.
    void TearDown() override {
        // A failure shows the warnings and errors that led to it.
        if (HasFailure() && bed)
            for (const auto& entry : bed->Log().entries())
                if (entry.type != Platform::LogType::Log) std::cout << "  log: " << entry.message << "\n";
        // The game ends while the testbed still exists, and the engine is reset last, after the
        // testbed has been destroyed.
        if (bed) bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }

    static GeneralDescriptionAccessor& Accessor() {
        return Kestrel::Service::ServiceContainer::GetService<GeneralDescriptionAccessor>(Kestrel::Service::ServiceContainer::DataLayerId);
    }
    static MainCamera& Camera() { return Kestrel::Service::ServiceContainer::GetService<MainCamera>("Permanent"); }
    // Lists the test bundle beside the game's own, because the avatar's blueprint is shipped
    // there.
    static Platform::Ref<MiniGameHeaderDescription> Header() {
        auto header = MiniGameTestbed::Header("VideoCall", {"videocall", "videocall-test"});
        header->MiniGameDescription = MiniGameDescriptionReference("VideoCall", "", VideoCallDescriptionPath);
        return header;
    }

    // Returns when the first stage runs, the game has exited or 300 frames have passed, so Stage()
    // may still be null and tests check it. A second call replaces the pointer to the earlier
    // game.
    VideoCallController& StartGame() {
        game = &bed->StartGame<VideoCallController>(std::string(VideoCallController::LayerId), Header(), &MiniGameTestbed::AddProxy);
        for (int frame = 0; frame < 300 && game->Stage() == nullptr && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
        return *game;
    }
    VideoCallUiHierarchy& Ui() const { return *game->Context()->LocationHierarchy->Ui; }
    IntroVideoCallStage* Intro() const { return dynamic_cast<IntroVideoCallStage*>(game->Stage()); }
    ZoomVideoCallStage* Zoom() const { return dynamic_cast<ZoomVideoCallStage*>(game->Stage()); }
    VideoCallConversationStage* Talk() const { return dynamic_cast<VideoCallConversationStage*>(game->Stage()); }
    std::string Conversation() const {
        ConversationController* c = Talk() != nullptr ? Talk()->Conversation() : nullptr;
        return c != nullptr && c->Description() != nullptr ? c->Description()->name() : std::string();
    }
    // The cast goes across from the step's own type to DataAsset, which has the name. No
    // conversation, no step or a step that is not an asset gives an empty text.
    std::string Step() const {
        ConversationController* c = Talk() != nullptr ? Talk()->Conversation() : nullptr;
        const auto* step = c != nullptr ? dynamic_cast<const Platform::DataAsset*>(c->CurrentStep()) : nullptr;
        return step != nullptr ? step->name() : std::string();
    }

    // Asks before each frame and once more after the last, so N frames mean up to N + 1 checks,
    // and a condition that already holds costs no frame. The seconds are cut down to whole frames.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / MiniGameTestbed::Frame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            bed->RunFrames(1);
        }
        return done();
    }
    // Log lines that are exactly the text.
    int Said(const std::string& text) const {
        int count = 0;
        for (const auto& entry : bed->Log().entries()) count += entry.message == text ? 1 : 0;
        return count;
    }
    // Reads the position at the moment of the call, so a moving emoji is aimed at where it is now.
    void TapAt(const Platform::Transform& t) { bed->Tap(MiniGameTestbed::ScreenOf(t.position())); }
    void TapCallButton() { TapAt(Ui().CallButton->transform()); }

    // The interface's animator gets a "Zoom" state of `seconds` whose end it reports.
    void AddZoomAnimation(float seconds) {
        auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
        controller.AddParameter("Zoom", Platform::AnimatorParameterType::Trigger);
        auto& layer = controller.AddLayer("Base");
        layer.AddState("Idle", &Platform::AnimationClip::Create("idle", 1.0f, true));
        auto& zoom = layer.AddState("Zoom", &Platform::AnimationClip::Create("zoom", seconds));
        // Idle was added first and so is states[0]; from it the trigger leads to Zoom.
        layer.states[0].AddTransition("Zoom").AddCondition(Platform::AnimatorConditionMode::If, "Zoom");
        // Reports at 99 percent of the clip, which is after 1.485 seconds for a clip of 1.5.
        zoom.AddBehaviour<Kestrel::Components::AnimatorStateReactorBehaviour>().normalizedTime = 0.99f;
        Ui().Animator->SetController(&controller);
        // Enabled again: the handler takes the new markers.
        Ui().ZoomFinished->SetEnabled(false);
        Ui().ZoomFinished->SetEnabled(true);
    }
    // Through the intro (activated by message, tapped) and the zoom, into the first conversation.
    void CallAndZoom() {
        // A fatal assertion leaves this helper but not the calling test, which goes on after the
        // call.
        ASSERT_NE(Intro(), nullptr);
        Intro()->HandleMessage("ActivateCallButton:0");
        TapCallButton();
        ASSERT_TRUE(RunUntil([&] { return Talk() != nullptr; }, 5.0f));
    }

    // Read in SetUp, so a derived fixture sets it in its constructor, which runs earlier. With 100
    // the tests play offline; with 1 speech comes back at a later probe.
    int refuseSpeechProbes = 0;
    std::unique_ptr<MiniGameTestbed> bed;
    VideoCallController* game = nullptr;
    Platform::Vector3 startPosition;
    // Keeps animator calls as lines such as "SetTrigger Zoom"; clear it before the action whose
    // calls are to be checked.
    Platform::AnimatorRecording animators;
};

}  // namespace Parlorama::Testing
