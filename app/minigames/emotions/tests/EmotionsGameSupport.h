#pragma once
// The emotions game on the mini-game testbed: the sample "emotions" bundle, a test bundle with an
// avatar that the general description is pointed at (its cross-fades read from the animator
// recording), an event system and a 2D raycaster on the main camera so that the input driver's
// taps reach the pictures.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/emotions/EmotionsController.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics2DRaycaster.h"

namespace Parlorama::Testing {

inline constexpr const char* EmotionsDescriptionPath = "Assets/Bundle/Emotions/Emotions.asset";
inline constexpr const char* EmotionsTestAvatarPath = "Assets/Bundle/EmotionsTest/Avatar.blueprint";

inline const char* EmotionsTestAvatar = R"({"name": "Avatar",
  "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
      "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
      "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
      "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
    {"type": "Parlorama.PointerEventProxyComponent"}],
  "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}]}]})";

// Ships the general sample, the emotions sample and the test avatar; with the player at a level.
class EmotionsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        const auto shipped = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets";
        bed->ShipFolder("emotions", shipped / "emotions.bundle");
        bed->Ship("emotions-test", {{EmotionsTestAvatarPath, EmotionsTestAvatar}});
        Kestrel::Service::ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        if (refuseSpeechProbes > 0) bed->App().Backend().RefuseSpeech(refuseSpeechProbes);
        bed->Start();
        for (int frame = 0; frame < 300 && Accessor().GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = Accessor().GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", EmotionsTestAvatarPath);
        for (int level = 1; level <= 10; ++level) avatar.AvatarLevels.push_back(AvatarLevel{level, 1000000, {}});
        general->AvatarDescription = avatar;
        // The words' texts, which the child's answers are matched against.
        for (const char* name : {"English", "Russian", "Gizmotalk"})
            if (auto language = Kestrel::Engine::Localization::Localizator::FindLanguage(name)) {
                Kestrel::Engine::Localization::Localizator::LoadLanguage(*language);
                for (const char* word : {"Happy", "Sad", "Angry", "Surprised", "Scared"})
                    language->AddString(std::string("Word_") + word, word);
            }
        // Taps of the input driver reach the scene's 2D colliders through the main camera.
        Platform::SceneNode::Create("EventSystem").AddComponent<Platform::EventSystem>();
        Kestrel::Service::ServiceContainer::GetService<MainCamera>("Permanent").Transform().sceneNode().AddComponent<Platform::Physics2DRaycaster>();
    }
    void TearDown() override {
        // A failure shows the warnings and errors that led to it.
        if (HasFailure() && bed)
            for (const auto& entry : bed->Log().entries())
                if (entry.type != Platform::LogType::Log) std::cout << "  log: " << entry.message << "\n";
        if (bed) bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }

    static GeneralDescriptionAccessor& Accessor() {
        return Kestrel::Service::ServiceContainer::GetService<GeneralDescriptionAccessor>(Kestrel::Service::ServiceContainer::DataLayerId);
    }
    static Platform::Ref<MiniGameHeaderDescription> Header(std::vector<std::string> bundles = {"emotions", "emotions-test"}) {
        auto header = MiniGameTestbed::Header("Emotions", std::move(bundles));
        header->MiniGameDescription = MiniGameDescriptionReference("Emotions", "", EmotionsDescriptionPath);
        return header;
    }
    void SetPlayerLevel(int level) {
        if (bed->Player().AvatarLevel() > level) bed->Player().Reset();
        for (int i = 0; i < 20 && bed->Player().AvatarLevel() < level; ++i) bed->Player().IncreaseAvatarLevel();
    }
    void Know(const std::string& tid) { bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::TotalCorrectAnswers, 3); }
    void KnowAll() {
        for (const char* tid : {"Word_Happy", "Word_Sad", "Word_Angry", "Word_Surprised", "Word_Scared"}) Know(tid);
    }

    EmotionsController& StartGame(int playerLevel = 3) {
        SetPlayerLevel(playerLevel);
        game = &bed->StartGame<EmotionsController>(std::string(EmotionsController::LayerId), Header(), &MiniGameTestbed::AddProxy);
        for (int frame = 0; frame < 300 && game->Stage() == nullptr && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
        return *game;
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / MiniGameTestbed::Frame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            bed->RunFrames(1);
        }
        return done();
    }

    ChooseEmotionStage* Choose() const { return dynamic_cast<ChooseEmotionStage*>(game->Stage()); }
    SayEmotionStage* Say() const { return dynamic_cast<SayEmotionStage*>(game->Stage()); }
    std::string Conversation() const {
        ConversationController* c = game->Stage() != nullptr ? game->Stage()->CurrentConversation() : nullptr;
        return c != nullptr && c->Description() != nullptr ? c->Description()->name() : std::string();
    }
    // Ends the stage's current conversation as if it ran its course.
    void Finish(bool success = true) {
        ConversationController* c = game->Stage() != nullptr ? game->Stage()->CurrentConversation() : nullptr;
        ASSERT_NE(c, nullptr);
        c->Complete(success);
        bed->RunFrames(1);
    }
    // Ends the stage's conversations, one by one, until another stage (or none) runs.
    void FinishStage(bool success = true) {
        EmotionStageBase* stage = game->Stage();
        for (int i = 0; i < 10 && stage != nullptr && game->Stage() == stage && !Conversation().empty(); ++i) Finish(success);
    }
    // Clicks the debug menu's button whose title begins with the text.
    void Click(const std::string& prefix) {
        for (const auto& button : bed->DebugMenu().FindGroup("MainGroup")->Buttons)
            if (button->Title().starts_with(prefix)) {
                button->HandleButtonClick();
                return;
            }
        ADD_FAILURE() << "no button " << prefix;
    }
    // Runs until the pictures of the current choose stage can be tapped.
    void WaitForPictures() {
        ASSERT_TRUE(RunUntil([&] { return Choose() != nullptr && Conversation().empty() && !Choose()->Items().empty() &&
                                          Choose()->Items().back()->Hierarchy()->sceneNode().activeSelf(); }, 30.0f));
        bed->RunSeconds(1.0f);
    }
    EmotionLocationItemController* Picture(bool right) const {
        for (const auto& item : Choose()->Items())
            if ((item->Description() == Choose()->CorrectItem()) == right) return item.get();
        return nullptr;
    }
    // The child's finger on the picture, through the input driver.
    void Tap(EmotionLocationItemController& picture) {
        bed->Tap(MiniGameTestbed::ScreenOf(picture.Hierarchy()->transform().position()));
    }
    // The names of the states the avatar cross-faded to.
    std::vector<std::string> CrossFades() const {
        std::vector<std::string> names;
        for (const auto& call : animators.calls())
            if (call.kind == Platform::AnimatorCallKind::CrossFadeTo) names.push_back(call.name);
        return names;
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : animators.Lines())
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    int refuseSpeechProbes = 0;
    std::unique_ptr<MiniGameTestbed> bed;
    EmotionsController* game = nullptr;
    Platform::AnimatorRecording animators;
};

}  // namespace Parlorama::Testing
