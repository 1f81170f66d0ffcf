#pragma once
// The labyrinth on the mini-game testbed: the sample "labyrinth" bundle, and a test bundle with
// an avatar and a UFO that the general description is pointed at, so that the avatar's talk and
// answers can be read from the animator recording.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/labyrinth/LabyrinthController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Engine.h"

namespace Parlorama::Testing {

inline constexpr const char* LabyrinthDescriptionPath = "Assets/Bundle/Labyrinth/Labyrinth.asset";
inline constexpr const char* TestAvatarPath = "Assets/Bundle/LabyrinthTest/Avatar.blueprint";
inline constexpr const char* TestUfoPath = "Assets/Bundle/LabyrinthTest/Ufo.blueprint";
inline constexpr int LabyrinthMinimalLevel = 3;

inline const char* TestAvatarBlueprint = R"({"name": "Avatar",
  "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
      "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
      "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
      "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
    {"type": "Parlorama.PointerEventProxyComponent"}],
  "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}]}]})";

inline const char* TestUfoBlueprint = R"({"name": "Ufo",
  "components": [{"type": "Platform.Animator"}, {"type": "Platform.AudioSource"}]})";

class LabyrinthGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->ShipFolder("labyrinth", std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/labyrinth.bundle");
        bed->Ship("labyrinth-test", {{TestAvatarPath, TestAvatarBlueprint}, {TestUfoPath, TestUfoBlueprint}});
        Kestrel::Service::ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        // The interface languages and the avatar's English.
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        for (int frame = 0; frame < 300 && Accessor().GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = Accessor().GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", TestAvatarPath);
        // Ten levels, each far from the next: results never raise the level.
        for (int level = 1; level <= 10; ++level) avatar.AvatarLevels.push_back(AvatarLevel{level, 1000000, {}});
        general->AvatarDescription = avatar;
        general->UfoSceneNode = Kestrel::Engine::SceneNodeReference("Ufo", "", TestUfoPath);
        // The menu's entry of the game decides the phrase language; the tests' levels count from
        // the same minimal level whatever the sample menu says.
        for (const auto& entry : general->MiniGames)
            if (entry && entry->MiniGameName == LabyrinthController::GameName) entry->MinimalAvatarLevel = LabyrinthMinimalLevel;
    }
    void TearDown() override {
        game = nullptr;
        // The game goes first, as its app state would take it down, before the "Permanent" layer.
        if (bed) bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }

    static GeneralDescriptionAccessor& Accessor() {
        return Kestrel::Service::ServiceContainer::GetService<GeneralDescriptionAccessor>(Kestrel::Service::ServiceContainer::DataLayerId);
    }
    static Platform::Ref<MiniGameHeaderDescription> Header() {
        auto header = MiniGameTestbed::Header("Labyrinth", {"labyrinth", "labyrinth-test"});
        header->MinimalAvatarLevel = LabyrinthMinimalLevel;
        header->MiniGameDescription = MiniGameDescriptionReference("Labyrinth", "", LabyrinthDescriptionPath);
        return header;
    }
    void SetPlayerLevel(int level) {
        if (bed->Player().AvatarLevel() > level) bed->Player().Reset();
        for (int i = 0; i < 20 && bed->Player().AvatarLevel() < level; ++i) bed->Player().IncreaseAvatarLevel();
        ASSERT_EQ(bed->Player().AvatarLevel(), level);
    }
    // The game at the player's level, its bundles loaded.
    LabyrinthController& StartGame(int playerLevel = LabyrinthMinimalLevel, Platform::Ref<MiniGameHeaderDescription> header = Header()) {
        SetPlayerLevel(playerLevel);
        if (::testing::Test::HasFatalFailure()) throw std::runtime_error("The player's level cannot be set");
        game = &bed->StartGame<LabyrinthController>("LabyrinthLayer", std::move(header), &MiniGameTestbed::AddProxy);
        for (int frame = 0; frame < 300 && game->Description() == nullptr && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
        return *game;
    }

    // Per frame: the clips that began to play, then the changes of the avatar's talk flag (the
    // two logs cannot be ordered within one frame).
    std::vector<std::string> Timeline(float seconds) {
        std::vector<std::string> lines;
        const int frames = static_cast<int>(seconds / MiniGameTestbed::Frame);
        for (int i = 0; i < frames; ++i) {
            audio.Clear();
            animators.Clear();
            bed->RunFrames(1);
            for (const auto& e : audio.entries())
                if (e.event == Platform::AudioLogEvent::Play) lines.push_back(e.clip);
            for (const auto& line : animators.Lines())
                if (line.starts_with("SetBool Talk") && line.substr(8) != talk) lines.push_back(talk = line.substr(8));
        }
        return lines;
    }

    std::unique_ptr<MiniGameTestbed> bed;
    std::string talk = "Talk False";
    LabyrinthController* game = nullptr;
    Platform::AudioLog audio;
    Platform::AnimatorRecording animators;
};

}  // namespace Parlorama::Testing
