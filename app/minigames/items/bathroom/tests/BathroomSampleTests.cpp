#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomShower.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "app/minigames/items/bathroom/ToothCleaning.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetBundlesUtil.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/testing/Frames.h"

namespace Parlorama {
namespace {

// The layers of the app's physics settings the bathroom uses.
void AvatarLayer() {
    auto& settings = Platform::DataAsset::Create<Platform::PhysicsLayerSettings>();
    settings.layers = {{0, "Default"}, {8, "Avatar"}};
    Platform::PhysicsLayers::Apply(settings);
}

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

const std::filesystem::path Shipped = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "streaming-assets";
constexpr const char* DescriptionPath = "Assets/Bundle/Bathroom/Bathroom.asset";

// The general content has no avatar yet: the run brings one of its own, with a body on the
// layer "Avatar" and a head mesh node.
constexpr const char* AvatarBlueprint = R"({"name": "Avatar", "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
    "Animators": [{"component": {"node": "Model/Body", "type": "Platform.Animator"}}],
    "EmotionAnimator": {"component": {"node": "Model/Body"}}, "ModelRoot": {"node": "Model"},
    "HeadMeshRenderer": {"component": {"node": "Model/HeadMesh"}}, "PointerEvent": {"component": {"node": "Touch"}}}}],
  "children": [
    {"name": "Model", "children": [{"name": "Body", "components": [{"type": "Platform.Animator"}]},
                                   {"name": "HeadMesh", "transform": {"position": {"y": 0.5}},
                                    "components": [{"type": "Platform.SkinnedMeshRenderer"}]}]},
    {"name": "Touch", "components": [{"type": "Parlorama.PointerEventProxyComponent"}]},
    {"name": "BodyCollider", "layer": "Avatar", "components": [{"type": "Platform.BoxCollider2D", "fields": {"size": {"x": 4, "y": 6}}}]}]})";

class BathroomSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->ShipFolder("bathroom", Shipped / "bathroom.bundle");
        bed->Ship("bathroom-avatar", {{"Assets/Bundle/BathroomAvatar/Avatar.blueprint", AvatarBlueprint}});
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        AvatarLayer();
    }
    void TearDown() override {
        bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }

    BathroomController& StartGame() {
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", "Assets/Bundle/BathroomAvatar/Avatar.blueprint");
        auto& accessor = ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>();
        EXPECT_TRUE(Platform::Testing::RunFramesUntil([&] { return accessor.Loaded(); }, 300));
        GeneralDescription* general = accessor.GetGeneralDescription();
        EXPECT_NE(general, nullptr);
        if (general != nullptr) general->AvatarDescription = avatar;
        auto header = MiniGameTestbed::Header("Bathroom", {"bathroom", "bathroom-avatar", "loc-general"});
        header->MiniGameDescription = MiniGameDescriptionReference("Bathroom", "", DescriptionPath);
        // Content hands a renderer a picture's texture, not its sprite: the dirt's sprite is set here.
        auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
        auto handler = assets.GetAssetBundleHandler("bathroom");
        handler->Start(nullptr);
        EXPECT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300));
        if (auto* dirt = assets.LoadAsset<Platform::SceneNode>("Assets/Bundle/Bathroom/Dirt.blueprint"))
            if (auto* picture = assets.LoadAsset<Platform::Sprite>("Assets/Bundle/Bathroom/Dirt.png"))
                dirt->GetComponentInChildren<Platform::SpriteRenderer>(true)->SetSprite(*picture);
        BathroomController& game = bed->StartGame<BathroomController>(std::string(BathroomController::LayerId), header, &MiniGameTestbed::AddProxy);
        bed->RunFrames(3);
        if (game.Activities().empty())
            for (const auto& e : bed->Log().entries())
                if (e.type != Platform::LogType::Log) ADD_FAILURE() << e.message;
        return game;
    }

    static Platform::PointerEventData At(Vector3 world, Vector3 previous, bool dragging) {
        Platform::PointerEventData e;
        e.position = MiniGameTestbed::ScreenOf(world);
        e.delta = e.position - MiniGameTestbed::ScreenOf(previous);
        e.dragging = dragging;
        return e;
    }
    // A press and drag through the points (one frame each), then the release.
    void DragThrough(BathroomFillerHierarchy& tool, const std::vector<Vector3>& points) {
        const Vector3 start = tool.FillerCenter->position();
        auto down = At(start, start, false);
        tool.Button->PointerDown.Invoke(down);
        auto begin = At(start, start, true);
        tool.Button->BeginDrag.Invoke(begin);
        for (const Vector3& target : points) {
            const Vector3 now = tool.FillerCenter->position();
            auto e = At(Vector3(target.x, target.y, now.z), now, true);
            tool.Button->Drag.Invoke(e);
            bed->RunFrames(1);
        }
        auto up = At(tool.FillerCenter->position(), tool.FillerCenter->position(), true);
        tool.Button->PointerUp.Invoke(up);
        tool.Button->EndDrag.Invoke(up);
        bed->RunSeconds(0.6f);  // back in place
    }

    std::unique_ptr<MiniGameTestbed> bed;
};

TEST_F(BathroomSampleTest, TheSampleBundleHoldsBothLevelsTheChainedCareBlueprintAndItsPictures) {
    auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
    auto handler = assets.GetAssetBundleHandler("bathroom");
    handler->Start(nullptr);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300));
    const auto* description = assets.LoadAsset<BathroomDescription>(DescriptionPath);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->Levels.size(), 2u);
    EXPECT_FALSE(description->Levels[0]->CheckConditions());  // the care level after the first run
    EXPECT_TRUE(description->Levels[1]->CheckConditions());
    EXPECT_EQ(description->Levels[1]->StubItems.size(), 4u);
    ASSERT_EQ(description->Levels[1]->Activities.size(), 1u);
    EXPECT_EQ(description->Levels[1]->Activities[0]->Items.size(), 3u);

    auto* care = Corvane::UI::AssetBundlesUtil::LoadFromBundle(description->Levels[0]->Activities[0]->ActivityBlueprint);
    if (care == nullptr)
        for (const auto& e : bed->Log().entries()) ADD_FAILURE() << e.message;
    ASSERT_NE(care, nullptr);
    Platform::SceneNode& instance = Platform::EngineObject::Instantiate(*care);
    auto* washing = instance.GetComponentInChildren<BathroomWashActivityHierarchy>(true);
    auto* tooth = instance.GetComponentInChildren<ToothCleaningActivityHierarchy>(true);
    auto* hair = instance.GetComponentInChildren<BathroomHairMakeActivityHierarchy>(true);
    ASSERT_TRUE(washing && tooth && hair);
    EXPECT_EQ(hair->Target->HairRoot->childCount(), 6);
    // Wet: the hair curls and the teeth may be brushed.
    EXPECT_FALSE(tooth->Enabled);
    washing->OnWet.Invoke();
    EXPECT_TRUE(hair->IsWet);
    EXPECT_TRUE(tooth->Enabled);
    EXPECT_FALSE(hair->Enabled);
    washing->Completed.Invoke();
    EXPECT_TRUE(hair->Enabled);

    const auto* dirt = assets.LoadAsset<Platform::SceneNode>(description->EmotionDirty.Path());
    ASSERT_NE(dirt, nullptr);
    EXPECT_NE(dirt->GetComponentInChildren<Platform::SpriteRenderer>(true), nullptr);
    const auto* picture = assets.LoadAsset<Platform::Texture2D>("Assets/Bundle/Bathroom/Dirt.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 32);
}

TEST_F(BathroomSampleTest, AFullCareRunWashesBrushesAndCombsToTheEnd) {
    bed->GameCounters().SetCounterValue("Bathroom", "Start", 1);
    BathroomController& game = StartGame();
    ASSERT_NE(game.Level(), nullptr);
    ASSERT_EQ(game.Level()->name(), "Care");
    ASSERT_NE(game.Avatar(), nullptr);
    ASSERT_EQ(game.Activities().size(), 3u);
    auto& wash = dynamic_cast<BathroomWashController&>(*game.Activities()[0]);
    auto& tooth = dynamic_cast<ToothCleaningController&>(*game.Activities()[1]);
    auto& hairMaking = dynamic_cast<BathroomHairMakeActivityController&>(*game.Activities()[2]);
    Platform::SceneNode& location = game.Location()->sceneNode();
    auto& washing = *location.GetComponentInChildren<BathroomWashActivityHierarchy>(true);
    auto& toothHierarchy = *location.GetComponentInChildren<ToothCleaningActivityHierarchy>(true);
    auto& hair = *location.GetComponentInChildren<BathroomHairMakeActivityHierarchy>(true);
    auto& shower = *location.GetComponentInChildren<BathroomShowerHierarchy>(true);

    // The head's mouth: a square of two units around the head node.
    const Vector3 h = game.Avatar()->Hierarchy()->HeadMeshRenderer->transform().position();
    Platform::Mesh& head = Platform::Mesh::Create("Head");
    head.SetVertices(std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    head.SetUVs(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    head.SetSubMeshCount(3);
    head.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 2);
    game.Avatar()->Hierarchy()->HeadMeshRenderer->SetSharedMesh(head);

    game.TakeStage()->InvokeComplete();
    EXPECT_EQ(wash.EnabledBlocksCount(), 195);

    // Foam over the body, two blocks a step.
    std::vector<Vector3> raster;
    for (int y = 3; y <= 18; y += 2)
        for (int x = 4; x <= 17; x += 2) raster.push_back(Vector3(wash.Blocks().PointOf(x, y)));
    DragThrough(*washing.FoamFiller, raster);
    ASSERT_EQ(wash.State, FillState::Foamed);

    // Both levers open; the head stands over the middle and rinses every column.
    for (auto* lamb : {shower.HotLamb.Get(), shower.ColdLamb.Get()}) {
        Platform::PointerEventData e;
        lamb->Button->PointerUp.Invoke(e);
    }
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return wash.State == FillState::Wet; }, 1200));
    EXPECT_TRUE(hair.IsWet);
    EXPECT_TRUE(toothHierarchy.Enabled);

    // Dry with the towel: the water that fell beside the body counts as wet too.
    std::vector<Vector3> towel;
    for (int y : {6, 18})
        for (int x : {4, 12, 20}) towel.push_back(Vector3(wash.Blocks().PointOf(x, y)));
    DragThrough(*washing.Dryer, towel);
    ASSERT_TRUE(wash.IsCompleted());
    EXPECT_TRUE(hair.Enabled);

    // Paste on the brush, then the brush over the mouth.
    const Vector3 brushPlace = toothHierarchy.Toothbrush->FillerCenter->position();
    DragThrough(*toothHierarchy.Toothpaste, {brushPlace + Vector3(1.0f, 0.0f, 0.0f)});
    ASSERT_TRUE(tooth.PasteOnToothbrush());
    std::vector<Vector3> mouth;
    for (int pass = 0; pass < 3; ++pass)
        for (float v = 0.05f; v < 1.0f; v += 0.16f)
            for (float u = 0.05f; u < 1.0f; u += 0.16f) mouth.push_back(h + Vector3(-1.0f + 2.0f * u, -1.0f + 2.0f * v, 0.0f));
    DragThrough(*toothHierarchy.Toothbrush, mouth);
    ASSERT_TRUE(tooth.IsCompleted());
    bed->RunSeconds(2.0f);

    // Comb every lock straight.
    std::vector<Vector3> combing;
    for (const auto& lock : hairMaking.Hair())
        for (int i = 0; i < 21; ++i) combing.push_back(lock.Transform->position() + Vector3(i % 2 == 0 ? 0.05f : -0.05f, 0, 0));
    EXPECT_EQ(hairMaking.Hair().size(), 6u);
    DragThrough(*hair.Comb, combing);
    EXPECT_TRUE(hairMaking.IsCompleted());

    EXPECT_EQ(bed->Results().size(), 1u);
    EXPECT_EQ(bed->Counter("Bathroom", "Start"), 2);
    bed->RunSeconds(3.1f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

TEST_F(BathroomSampleTest, TheFirstRunWashesOnly) {
    BathroomController& game = StartGame();
    ASSERT_NE(game.Level(), nullptr);
    EXPECT_EQ(game.Level()->name(), "FirstWash");
    ASSERT_EQ(game.Activities().size(), 1u);
    EXPECT_NE(dynamic_cast<BathroomWashController*>(game.Activities()[0].get()), nullptr);
}

}  // namespace
}  // namespace Parlorama
