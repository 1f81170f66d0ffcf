#pragma once
// The laundry and the market on the mini-game testbed with their sample bundles, and a test
// bundle holding an avatar, a saucer and a new-item effect that the general description is
// pointed at. A robot's hands act on the pointer proxies the games listen to.

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"

namespace Parlorama::Testing {

inline constexpr const char* TestAvatarBlueprintPath = "Assets/Bundle/ItemGameTest/Avatar.blueprint";
inline constexpr const char* TestSaucerBlueprintPath = "Assets/Bundle/ItemGameTest/Ufo.blueprint";
inline constexpr const char* TestNewItemFxPath = "Assets/Bundle/ItemGameTest/NewItemFx.blueprint";

class ItemGameTest : public ::testing::Test {
protected:
    // The sample bundle of the game and the test bundle; offline: the speech address refuses
    // every probe, so that speech counts as unavailable.
    void Prepare(const std::string& bundle, bool offline = false) {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->ShipFolder(bundle, std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets" / (bundle + ".bundle"));
        bed->Ship("item-game-test",
                  {{TestAvatarBlueprintPath, R"({"name": "Avatar",
                      "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
                        "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
                        "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
                        "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
                        {"type": "Parlorama.PointerEventProxyComponent"}],
                      "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}, {"type": "Platform.SortingGroup"}]}]})"},
                   {TestSaucerBlueprintPath, R"({"name": "Ufo", "components": [{"type": "Parlorama.UfoHierarchy", "fields": {
                        "FlyAudioSource": {"component": {"node": "", "type": "Platform.AudioSource"}}}}, {"type": "Platform.AudioSource"}]})"},
                   {TestNewItemFxPath, R"({"name": "NewItemFx", "components": [{"type": "Parlorama.NewItemFxHierarchy", "fields": {
                        "Background": {"component": {"node": "Background", "type": "Platform.SpriteRenderer"}},
                        "RootFx": {"node": "RootFx"}, "BoxFx": {"node": "BoxFx"}, "ItemFromBox": {"node": "ItemFromBox"},
                        "Title": {"component": {"node": "Title", "type": "Platform.RichTextLabel"}}}}],
                      "children": [{"name": "Background", "components": [{"type": "Platform.SpriteRenderer"}]}, {"name": "RootFx"},
                                   {"name": "BoxFx"}, {"name": "ItemFromBox"},
                                   {"name": "Title", "components": [{"type": "Platform.RichTextLabel"}]}]})"}});
        Kestrel::Service::ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        if (offline) bed->App().Backend().RefuseSpeech(1000000);
        bed->Start();
        // The content's layer names (content/Resources/Settings/PhysicsLayers).
        auto& layers = Platform::DataAsset::Create<Platform::PhysicsLayerSettings>();
        layers.layers = {{0, "Default"}, {8, "Avatar"}, {9, "MarketItems"}, {10, "MarketCollectItems"}, {11, "MarketBasket"}};
        layers.pairs = {{"MarketItems", "MarketCollectItems", false}};
        Platform::PhysicsLayers::Apply(layers);
        for (int frame = 0; frame < 600 && offline && bed->Availability().Available(); ++frame) bed->RunFrames(1);
        if (offline && bed->Availability().Available()) throw std::runtime_error("Speech is still available");
        for (int frame = 0; frame < 300 && Accessor().GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = Accessor().GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", TestAvatarBlueprintPath);
        // Results never raise the level.
        for (int level = 1; level <= 10; ++level) avatar.AvatarLevels.push_back(AvatarLevel{level, 1000000, {}});
        general->AvatarDescription = avatar;
        general->UfoSceneNode = Kestrel::Engine::SceneNodeReference("Ufo", "", TestSaucerBlueprintPath);
        general->NewItemFx = Kestrel::Engine::SceneNodeReference("NewItemFx", "", TestNewItemFxPath);
        // The words' names in the avatar's English, which the child's answers are matched to.
        if (auto english = LocalizatorQzr::Gizmotalk()) {
            english->GetString("");  // loaded first: a later load would not keep what is added
            for (const auto& word : general->Words)
                if (word) english->AddString(word->FirstNameTid(), word->EnglishName);
        }
    }
    void TearDown() override {
        // A failed run shows the end of its log.
        if (bed && HasFailure()) {
            const auto& entries = bed->Log().entries();
            for (std::size_t i = entries.size() > 80 ? entries.size() - 80 : 0; i < entries.size(); ++i)
                std::cout << "  | " << entries[i].message << "\n";
        }
        if (bed) bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }
    static GeneralDescriptionAccessor& Accessor() {
        return Kestrel::Service::ServiceContainer::GetService<GeneralDescriptionAccessor>(Kestrel::Service::ServiceContainer::DataLayerId);
    }
    void SetPlayerLevel(int level) {
        if (bed->Player().AvatarLevel() > level) bed->Player().Reset();
        for (int i = 0; i < 20 && bed->Player().AvatarLevel() < level; ++i) bed->Player().IncreaseAvatarLevel();
        if (bed->Player().AvatarLevel() != level) throw std::runtime_error("The player's level cannot be set");
    }
    // A word counted as known and answered `answers` times.
    void Known(const std::string& tid, int answers) {
        bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::TotalCount, 1);
        bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::TotalCorrectAnswers, answers);
    }
    // The game's header from the sample general bundle: the menu's entry, else the bundle's own
    // header asset (the sample menu does not list every game).
    Platform::Ref<MiniGameHeaderDescription> Header(const std::string& name) {
        Platform::Ref<MiniGameHeaderDescription> found;
        for (const auto& header : Accessor().GetGeneralDescription()->MiniGames)
            if (header && header->MiniGameName == name) found = header;
        if (!found) {
            auto& assets = Kestrel::Service::ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
            found = assets.LoadAsset<MiniGameHeaderDescription>("Assets/Bundle/General/MiniGames/" + name + "Header.asset");
        }
        if (!found) throw std::runtime_error("No header " + name);
        found->BundleNames.push_back("item-game-test");
        return found;
    }

    // A drag of a proxy's node from where it is to a world point: down, begin, one move, a few
    // frames for the physics to see it there, end, up.
    void DragTo(PointerEventProxyComponent& proxy, Platform::Transform& moved, Platform::Vector3 target) {
        Platform::PointerEventData e;
        e.position = MiniGameTestbed::ScreenOf(moved.position());
        proxy.PointerDown.Invoke(e);
        proxy.BeginDrag.Invoke(e);
        const Platform::Vector2 to = MiniGameTestbed::ScreenOf(Platform::Vector3(target.x, target.y, moved.position().z));
        e.delta = to - e.position;
        e.position = to;
        e.dragging = true;
        proxy.Drag.Invoke(e);
        bed->RunFrames(3);
        proxy.EndDrag.Invoke(e);
        proxy.PointerUp.Invoke(e);
    }

    std::unique_ptr<MiniGameTestbed> bed;
};

}  // namespace Parlorama::Testing
