/*
 * Plays the bathroom mini-game on a shipped content bundle, with no screen and no real finger. The
 * fixture builds a fresh testbed for each test, StartGame turns the bundles into a running game,
 * and DragThrough feeds a tool the pointer events of one whole gesture. The first test checks how
 * the loaded assets are wired without starting a game, the second plays the care level to its
 * exit, and the last checks which level a first start gets. The care run depends on its order:
 * finishing one activity enables others, so its steps cannot be moved about freely.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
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
#include "app/minigames/items/bathroom/BathroomCream.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomShower.h"
#include "app/minigames/items/bathroom/BathroomSmallTools.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "app/minigames/items/bathroom/ToothCleaning.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/components/animations/AnimatorStateBehaviours.h"
#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetBundlesUtil.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/testing/Frames.h"

namespace Parlorama {
namespace {

// The layers of the app's physics settings the bathroom uses.
void AvatarLayer() {
    // The avatar blueprint refers to its collider's layer by the name "Avatar"; this table gives
    // that name the number 8.
    auto& settings = Platform::DataAsset::Create<Platform::PhysicsLayerSettings>();
    settings.layers = {{0, "Default"}, {8, "Avatar"}};
    Platform::PhysicsLayers::Apply(settings);
}

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

// Built from a path set at compile time, so the tests find the content whatever directory they are
// run from.
const std::filesystem::path Shipped = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "streaming-assets";
// Used in two ways: the first test loads the description from this path directly, and StartGame
// puts it into the game's header.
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

// Starts each test from an empty engine with both bundles shipped and the app up, but with no game
// running. A test that needs the game calls StartGame itself, after setting the counters that
// decide the level.
class BathroomSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        // The phrase provider, the bundles and the languages are put in place before Start, so the
        // app comes up with them already there.
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->ShipFolder("bathroom", Shipped / "bathroom.bundle");
        // The game's own bundle comes from disk, while this one is made from the blueprint text
        // above and needs no files.
        bed->Ship("bathroom-avatar", {{"Assets/Bundle/BathroomAvatar/Avatar.blueprint", AvatarBlueprint}});
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        AvatarLayer();
    }
    void TearDown() override {
        // Taken down in reverse: the running game, then the testbed that hosts it, then the engine
        // state under both.
        bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }

    // Waits for the general description, replaces its avatar, prepares the dirt picture and then
    // starts the game, giving it three frames before the controller is handed back. The checks
    // here are EXPECT and not ASSERT because gtest's fatal assertions need a function that returns
    // void; a failed wait is therefore recorded and the code goes on.
    BathroomController& StartGame() {
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", "Assets/Bundle/BathroomAvatar/Avatar.blueprint");
        auto& accessor = ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>();
        EXPECT_TRUE(Platform::Testing::RunFramesUntil([&] { return accessor.Loaded(); }, 300));
        GeneralDescription* general = accessor.GetGeneralDescription();
        EXPECT_NE(general, nullptr);
        // EXPECT_NE does not stop the function, so the pointer has to be tested again before it is
        // used.
        if (general != nullptr) general->AvatarDescription = avatar;
        // The replacement avatar lives in a bundle of its own, which is why the header names it
        // beside the game's bundle.
        auto header = MiniGameTestbed::Header("Bathroom", {"bathroom", "bathroom-avatar", "loc-general"});
        header->MiniGameDescription = MiniGameDescriptionReference("Bathroom", "", DescriptionPath);
        // Content hands a renderer a picture's texture, not its sprite: the dirt's sprite is set here.
        auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
        auto handler = assets.GetAssetBundleHandler("bathroom");
        handler->Start(nullptr);
        EXPECT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300));
        // Done on the loaded blueprint and before the game starts, so that the game meets the dirt
        // with its sprite already set.
        if (auto* dirt = assets.LoadAsset<Platform::SceneNode>("Assets/Bundle/Bathroom/Dirt.blueprint"))
            if (auto* picture = assets.LoadAsset<Platform::Sprite>("Assets/Bundle/Bathroom/Dirt.png"))
                dirt->GetComponentInChildren<Platform::SpriteRenderer>(true)->SetSprite(*picture);
        BathroomController& game = bed->StartGame<BathroomController>(std::string(BathroomController::LayerId), header, &MiniGameTestbed::AddProxy);
        bed->RunFrames(3);
        // A game without activities would show up in the tests as a bare size mismatch. Turning
        // the logged warnings and errors into failures puts the cause next to it.
        if (game.Activities().empty())
            for (const auto& e : bed->Log().entries())
                if (e.type != Platform::LogType::Log) ADD_FAILURE() << e.message;
        return game;
    }

    // Both world points go through ScreenOf, so position and delta are in screen units. Passing
    // the same point twice gives a zero delta, as the press and the release need.
    static Platform::PointerEventData At(Vector3 world, Vector3 previous, bool dragging) {
        Platform::PointerEventData e;
        e.position = MiniGameTestbed::ScreenOf(world);
        e.delta = e.position - MiniGameTestbed::ScreenOf(previous);
        e.dragging = dragging;
        return e;
    }
    // A press and drag through the points (one frame each), then the release; atPoint runs
    // after each step with the point's index.
    void DragThrough(BathroomFillerHierarchy& tool, const std::vector<Vector3>& points,
                     const std::function<void(std::size_t)>& atPoint = {}) {
        const Vector3 start = tool.FillerCenter->position();
        auto down = At(start, start, false);
        tool.Button->PointerDown.Invoke(down);
        auto begin = At(start, start, true);
        tool.Button->BeginDrag.Invoke(begin);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The start of each step is read back from the tool and not taken from the previous
            // point, so a small offset does not add up along the path. With the tool at (1, 2) and
            // the next point at (3, 2), the event carries the screen distance of two units to the
            // right. The depth stays the tool's own.
            const Vector3 now = tool.FillerCenter->position();
            auto e = At(Vector3(points[i].x, points[i].y, now.z), now, true);
            tool.Button->Drag.Invoke(e);
            bed->RunFrames(1);
            if (atPoint) atPoint(i);
        }
        // One event with zero delta serves both calls, so letting go asks for no further movement.
        // PointerUp comes before EndDrag.
        auto up = At(tool.FillerCenter->position(), tool.FillerCenter->position(), true);
        tool.Button->PointerUp.Invoke(up);
        tool.Button->EndDrag.Invoke(up);
        bed->RunSeconds(0.6f);  // back in place
    }

    std::unique_ptr<MiniGameTestbed> bed;
};

// No controllers exist in this test. What changes when an event is invoked by hand comes from the
// listeners set in the content, so a broken link between two activities shows here and not only in
// the long run.
TEST_F(BathroomSampleTest, TheSampleBundleHoldsBothLevelsTheChainedCareBlueprintAndItsPictures) {
    auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
    auto handler = assets.GetAssetBundleHandler("bathroom");
    handler->Start(nullptr);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300));
    const auto* description = assets.LoadAsset<BathroomDescription>(DescriptionPath);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->Levels.size(), 2u);
    // No start has been counted in this test, so the care level refuses and the other one accepts.
    // The care run sets the counter to 1 to get the opposite choice.
    EXPECT_FALSE(description->Levels[0]->CheckConditions());  // the care level after the first run
    EXPECT_TRUE(description->Levels[1]->CheckConditions());
    EXPECT_EQ(description->Levels[1]->StubItems.size(), 4u);
    ASSERT_EQ(description->Levels[1]->Activities.size(), 1u);
    EXPECT_EQ(description->Levels[1]->Activities[0]->Items.size(), 3u);

    auto* care = Corvane::UI::AssetBundlesUtil::LoadFromBundle(description->Levels[0]->Activities[0]->ActivityBlueprint);
    if (care == nullptr)
        for (const auto& e : bed->Log().entries()) ADD_FAILURE() << e.message;
    ASSERT_NE(care, nullptr);
    // The events below change flags such as Enabled, so they are invoked on an instance and not on
    // the loaded blueprint.
    Platform::SceneNode& instance = Platform::EngineObject::Instantiate(*care);
    auto* washing = instance.GetComponentInChildren<BathroomWashActivityHierarchy>(true);
    auto* tooth = instance.GetComponentInChildren<ToothCleaningActivityHierarchy>(true);
    auto* hair = instance.GetComponentInChildren<BathroomHairMakeActivityHierarchy>(true);
    auto* cream = instance.GetComponentInChildren<BathroomCreamActivityHierarchy>(true);
    auto* cut = instance.GetComponentInChildren<BathroomCutActivityHierarchy>(true);
    auto* spray = instance.GetComponentInChildren<BathroomSprayActivityHierarchy>(true);
    auto* swabs = instance.GetComponentInChildren<BathroomCottonSwabsActivityHierarchy>(true);
    auto* handkerchief = instance.GetComponentInChildren<HandkerchiefBathroomActivityHierarchy>(true);
    ASSERT_TRUE(washing && tooth && hair && cream && cut && spray && swabs && handkerchief);
    // Every field of the blueprint and its assets is known and of its kind.
    for (const auto& e : bed->Log().entries())
        if (e.message.find("Content:") != std::string::npos) ADD_FAILURE() << e.message;
    ASSERT_EQ(cream->Target->Zones.size(), 2u);
    // An ASSERT, because Zones[0] is indexed further down.
    ASSERT_EQ(spray->Zones.size(), 1u);
    EXPECT_EQ(swabs->Targets.size(), 2u);
    EXPECT_EQ(hair->Target->HairRoot->childCount(), 6);
    // Wet: the hair curls and the teeth may be brushed.
    EXPECT_FALSE(tooth->Enabled);
    // Getting wet must reach the hair and the teeth alone. The hair becomes wet here but is
    // enabled only when the washing is completed, and so are the cream, the cut and the spray.
    washing->OnWet.Invoke();
    EXPECT_TRUE(hair->IsWet);
    EXPECT_TRUE(tooth->Enabled);
    EXPECT_FALSE(hair->Enabled);
    for (const BathroomActivityHierarchy* later : std::initializer_list<const BathroomActivityHierarchy*>{cream, cut, spray, swabs, handkerchief})
        EXPECT_FALSE(later->Enabled);
    washing->Completed.Invoke();
    EXPECT_TRUE(hair->Enabled);
    EXPECT_TRUE(cream->Enabled);
    EXPECT_TRUE(cut->Enabled);
    EXPECT_TRUE(spray->Enabled);
    // The sprayed head offers the ears and the blot.
    EXPECT_FALSE(swabs->Enabled);
    spray->Zones[0].BecomeCompleted.Invoke();
    EXPECT_TRUE(swabs->Enabled);
    EXPECT_TRUE(handkerchief->Enabled);

    const auto* dirt = assets.LoadAsset<Platform::SceneNode>(description->EmotionDirty.Path());
    ASSERT_NE(dirt, nullptr);
    EXPECT_NE(dirt->GetComponentInChildren<Platform::SpriteRenderer>(true), nullptr);
    // Loaded as a texture here, while StartGame loads the same path as a sprite; the bundle has to
    // serve both.
    const auto* picture = assets.LoadAsset<Platform::Texture2D>("Assets/Bundle/Bathroom/Dirt.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 32);
}

// Plays the eight activities in an order their links allow: washing opens the teeth and then the
// hair, cream, cut and spray, and the spray opens the swabs and the handkerchief. An ASSERT guards
// a state the next step needs, since going on without it would only pile up failures that follow
// from the first.
TEST_F(BathroomSampleTest, AFullCareRunPlaysEveryActivityToTheEnd) {
    // One counted start satisfies the care level's condition. This run adds its own, hence the 2
    // expected at the end.
    bed->GameCounters().SetCounterValue("Bathroom", "Start", 1);
    BathroomController& game = StartGame();
    ASSERT_NE(game.Level(), nullptr);
    ASSERT_EQ(game.Level()->name(), "Care");
    ASSERT_NE(game.Avatar(), nullptr);
    // In the building table's order.
    ASSERT_EQ(game.Activities().size(), 8u);
    // A cast to a reference throws when the type is wrong, so a changed order ends the test here
    // and no activity is driven as another kind.
    auto& wash = dynamic_cast<BathroomWashController&>(*game.Activities()[0]);
    auto& tooth = dynamic_cast<ToothCleaningController&>(*game.Activities()[1]);
    auto& spraying = dynamic_cast<BathroomSprayActivityController&>(*game.Activities()[2]);
    auto& cutting = dynamic_cast<BathroomCutActivityController&>(*game.Activities()[3]);
    auto& hairMaking = dynamic_cast<BathroomHairMakeActivityController&>(*game.Activities()[4]);
    auto& wiping = dynamic_cast<HandkerchiefBathroomActivityController&>(*game.Activities()[5]);
    auto& swabbing = dynamic_cast<BathroomCottonSwabsActivityController&>(*game.Activities()[6]);
    auto& creaming = dynamic_cast<BathroomCreamActivityController&>(*game.Activities()[7]);
    Platform::SceneNode& location = game.Location()->sceneNode();
    auto& washing = *location.GetComponentInChildren<BathroomWashActivityHierarchy>(true);
    auto& toothHierarchy = *location.GetComponentInChildren<ToothCleaningActivityHierarchy>(true);
    auto& hair = *location.GetComponentInChildren<BathroomHairMakeActivityHierarchy>(true);
    auto& shower = *location.GetComponentInChildren<BathroomShowerHierarchy>(true);
    auto& cream = *location.GetComponentInChildren<BathroomCreamActivityHierarchy>(true);
    auto& cut = *location.GetComponentInChildren<BathroomCutActivityHierarchy>(true);
    auto& spray = *location.GetComponentInChildren<BathroomSprayActivityHierarchy>(true);
    auto& swabs = *location.GetComponentInChildren<BathroomCottonSwabsActivityHierarchy>(true);
    auto& handkerchief = *location.GetComponentInChildren<HandkerchiefBathroomActivityHierarchy>(true);

    // The head's mouth: a square of two units around the head node.
    const Vector3 h = game.Avatar()->Hierarchy()->HeadMeshRenderer->transform().position();
    Platform::Mesh& head = Platform::Mesh::Create("Head");
    head.SetVertices(std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    // The texture coordinates run from 0 to 1 across the square, so (u, v) lies at (-1 + 2u, -1 +
    // 2v) from the head's centre. The brush path further down uses the same mapping and has to
    // change with it.
    head.SetUVs(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    head.SetSubMeshCount(3);
    // The triangles go into the last of the three submeshes, index 2; the first two stay empty.
    head.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 2);
    game.Avatar()->Hierarchy()->HeadMeshRenderer->SetSharedMesh(head);

    // The opening stage is completed by hand, so the tools can be used without playing it.
    game.TakeStage()->InvokeComplete();
    EXPECT_EQ(wash.EnabledBlocksCount(), 195);

    // Foam over the body, two blocks a step.
    std::vector<Vector3> raster;
    // Rows 3, 5 up to 17 and columns 4, 6 up to 16: 8 rows of 7 points, 56 steps in one drag.
    for (int y = 3; y <= 18; y += 2)
        for (int x = 4; x <= 17; x += 2) raster.push_back(Vector3(wash.Blocks().PointOf(x, y)));
    DragThrough(*washing.FoamFiller, raster);
    ASSERT_EQ(wash.State, FillState::Foamed);

    // Both levers open; the head stands over the middle and rinses every column.
    for (auto* lamb : {shower.HotLamb.Get(), shower.ColdLamb.Get()}) {
        // A lever reacts to the release alone, so no press and no position are needed.
        Platform::PointerEventData e;
        lamb->Button->PointerUp.Invoke(e);
    }
    // The rinsing runs by itself over many frames; the wait ends as soon as the state is reached
    // and gives up after 1200.
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return wash.State == FillState::Wet; }, 1200));
    EXPECT_TRUE(hair.IsWet);
    EXPECT_TRUE(toothHierarchy.Enabled);

    // Dry with the towel: the water that fell beside the body counts as wet too.
    std::vector<Vector3> towel;
    // Six points are enough for the towel. Column 20 lies beyond the foam path, which ends at 16,
    // and takes in the water beside the body.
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
    // Each axis takes the values 0.05, 0.21, 0.37, 0.53, 0.69 and 0.85, as the next one, 1.01,
    // ends the loop. That is 36 points a pass and 108 in all, with x and y running from -0.9 to
    // 0.7 around the head.
    for (int pass = 0; pass < 3; ++pass)
        for (float v = 0.05f; v < 1.0f; v += 0.16f)
            for (float u = 0.05f; u < 1.0f; u += 0.16f) mouth.push_back(h + Vector3(-1.0f + 2.0f * u, -1.0f + 2.0f * v, 0.0f));
    DragThrough(*toothHierarchy.Toothbrush, mouth);
    ASSERT_TRUE(tooth.IsCompleted());
    bed->RunSeconds(2.0f);

    // Comb every lock straight.
    std::vector<Vector3> combing;
    // Each lock gets 21 points that alternate 0.05 to its right and left, so the comb strokes 0.1
    // back and forth over it. The places are read before the drag begins, and six locks make 126
    // steps.
    for (const auto& lock : hairMaking.Hair())
        for (int i = 0; i < 21; ++i) combing.push_back(lock.Transform->position() + Vector3(i % 2 == 0 ? 0.05f : -0.05f, 0, 0));
    EXPECT_EQ(hairMaking.Hair().size(), 6u);
    DragThrough(*hair.Comb, combing);
    EXPECT_TRUE(hairMaking.IsCompleted());
    // Other activities are still open, so no result may have been reported yet.
    EXPECT_TRUE(bed->Results().empty());

    // Cream on both cheeks, one blob a squeeze (the tube's animation stands still headless: its
    // action point is reached by hand).
    ASSERT_TRUE(cream.Enabled);
    std::vector<Vector3> cheeks;
    std::vector<int> squeezes;
    // The two lists grow together, so the index handed to the callback picks the squeeze count of
    // the cheek the tube has just reached.
    for (const auto& zone : cream.Target->Zones) {
        cheeks.push_back(zone->transform().position());
        squeezes.push_back(static_cast<int>(zone->CreamRoot->childCount()));
    }
    DragThrough(*cream.Cream, cheeks, [&](std::size_t i) {
        for (int k = 0; k < squeezes[i]; ++k) cream.Cream->ActionReactor->OnReact.Invoke();
    });
    EXPECT_TRUE(creaming.IsCompleted());
    EXPECT_EQ(creaming.CreamParts().size(), 3u);

    // One cut over the top of the head takes every lock in reach.
    ASSERT_TRUE(cut.Enabled);
    EXPECT_EQ(cutting.Hair().size(), 3u);
    DragThrough(*cut.Cutter, {cut.Target->transform().position()}, [&](std::size_t) { cut.Cutter->ActionReactor->OnReact.Invoke(); });
    EXPECT_TRUE(cutting.IsCompleted());

    // Spray resting over its zone; that zone done offers the ears and the blot.
    ASSERT_TRUE(spray.Enabled);
    EXPECT_FALSE(swabs.Enabled);
    EXPECT_FALSE(handkerchief.Enabled);
    // A zone is done once it has been sprayed for 2 s. The callback keeps the tool held over it
    // for 2.1 s, and the release follows after that.
    DragThrough(*spray.Spray, {spray.Zones[0].Collider->transform().position()}, [&](std::size_t) { bed->RunSeconds(2.1f); });
    EXPECT_TRUE(spraying.IsCompleted());
    ASSERT_TRUE(swabs.Enabled);
    ASSERT_TRUE(handkerchief.Enabled);

    // Four wipes over the blot, now on the avatar.
    ASSERT_EQ(handkerchief.BlotTransform->parent(), game.Avatar()->Root());
    DragThrough(*handkerchief.Handkerchief, {handkerchief.WipeZone->transform().position()}, [&](std::size_t) {
        // Each reaction is one wipe, so the full count is reached inside a single drag.
        for (int k = 0; k < handkerchief.WipeCount; ++k) handkerchief.Handkerchief->ActionReactor->OnReact.Invoke();
    });
    EXPECT_TRUE(wiping.IsCompleted());

    // The ears' swab animation (content gives it; here one of a second, watched halfway),
    // one ear a drag.
    for (const auto& ear : swabs.Targets) {
        auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
        controller.AddParameter("Activate", Platform::AnimatorParameterType::Trigger);
        auto& layer = controller.AddLayer("Base Layer");
        layer.AddState("Idle").AddTransition("Swab").AddCondition(Platform::AnimatorConditionMode::If, "Activate");
        // Half of a one-second clip: the ear reacts about 0.5 s after its swab animation begins.
        layer.AddState("Swab", &Platform::AnimationClip::Create("Swab", 1.0f))
            .AddBehaviour<Kestrel::Components::AnimatorStateReactorBehaviour>()
            .normalizedTime = 0.5f;
        // The controller is set while the ear is inactive, so the animator comes up with it when
        // the ear is activated again.
        ear->sceneNode().SetActive(false);
        ear->Animator->SetController(&controller);
        ear->sceneNode().SetActive(true);
    }
    for (const auto& ear : swabs.Targets) DragThrough(*swabs.CottonSwab, {ear->transform().position()});
    // An ear leaves this count when it is started, not when it has reacted, so the reactions still
    // get a second to arrive before completion is checked.
    EXPECT_EQ(swabbing.WaitingTargets(), 0u);
    bed->RunSeconds(1.0f);
    EXPECT_TRUE(swabbing.IsCompleted());

    EXPECT_EQ(bed->Results().size(), 1u);
    EXPECT_EQ(bed->Counter("Bathroom", "Start"), 2);
    // The exit follows the result after a pause, so the game has to run on before the exit is
    // counted.
    bed->RunSeconds(3.1f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

// With no start counted, the level holding just the washing is chosen.
TEST_F(BathroomSampleTest, TheFirstRunWashesOnly) {
    BathroomController& game = StartGame();
    ASSERT_NE(game.Level(), nullptr);
    EXPECT_EQ(game.Level()->name(), "FirstWash");
    ASSERT_EQ(game.Activities().size(), 1u);
    // The pointer form of the cast yields null for another type, which the check can report
    // without an exception.
    EXPECT_NE(dynamic_cast<BathroomWashController*>(game.Activities()[0].get()), nullptr);
}

}  // namespace
}  // namespace Parlorama
