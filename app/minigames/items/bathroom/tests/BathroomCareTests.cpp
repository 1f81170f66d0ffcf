/*
 * Checks the bathroom activities by sending pointer events or fill positions to real controllers
 * and then running the testbed's frames. BathroomCareTest sets up the engine, the services and a
 * shipped bundle, and has helpers that build tools and an avatar. The other fixtures derive from
 * it and add a shower, washing zones, a tooth cleaner or hair. Each derived fixture that owns
 * controllers frees them before the base TearDown, because they point to the hints, avatar and
 * scene nodes that the base removes. Timed behaviour is tested on both sides of its limit, so many
 * waits stop just before or just after a known moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomShower.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "app/minigames/items/bathroom/ToothCleaning.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/imaging/Png.h"
#include "platform/testing/Frames.h"
#include "platform/runtime/TypeRegistry.h"
#include "foundation/engine/localization/Localizator.h"
#include "app/shell/ui/MainCamera.h"

namespace Parlorama {
namespace {

// The layers of the app's physics settings the bathroom uses.
void AvatarLayer() {
    auto& settings = Platform::DataAsset::Create<Platform::PhysicsLayerSettings>();
    // Avatar() finds this layer by name to place the body box, so the two spellings must agree.
    settings.layers = {{0, "Default"}, {8, "Avatar"}};
    Platform::PhysicsLayers::Apply(settings);
}

using Kestrel::Service::ServiceContainer;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

// Length of one testbed frame. It is added to some waits so that a movement due to end exactly
// then has had its last step.
constexpr float Frame = MiniGameTestbed::Frame;

// The node is parented before it is placed, so taking a new parent cannot shift a position already
// set.
SceneNode& Child(SceneNode& parent, const std::string& name, Vector3 position = Vector3::zero) {
    SceneNode& node = SceneNode::Create(name);
    node.transform().SetParent(&parent.transform());
    node.transform().SetPosition(position);
    return node;
}

// An activity that always has a hint, so that ScheduleHint waits.
class HintfulHierarchy final : public Platform::ComponentT<HintfulHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(HintfulHierarchy, "Parlorama.CareTests", PLATFORM_BASE(BathroomActivityHierarchy))
};
class HintfulActivity final : public BathroomActivityBase<BathroomActivityHierarchy> {
public:
    // Just the hierarchy is supplied; the other three context pointers are null, so the overrides
    // here must not lean on them.
    explicit HintfulActivity(BathroomActivityHierarchy& h) : BathroomActivityBase({&h, nullptr, nullptr, nullptr}) {}
    std::string TypeName() const override { return "Hintful"; }
    void Finish() { Complete(); }

protected:
    void OnDispose() override {}
    // Playing the hint does nothing, so the tests observe the schedule through HintPending and not
    // through a sound.
    void OnPlayHint() override {}
};

// PNG bytes of a w x h picture, each pixel white with the alpha the function gives.
std::string Picture(int w, int h, const std::function<float(int, int)>& alpha) {
    Platform::Texture2D& t = Platform::Texture2D::Create(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) t.SetPixelAt(x, y, Platform::Color(1, 1, 1, alpha(x, y)));
    // The bytes are copied out into the string before the texture is destroyed, so the result does
    // not depend on the texture.
    std::string png = Platform::EncodePng(t);
    Platform::EngineObject::DestroyImmediate(t);
    return png;
}

// The picture's sprite is set by the test once the bundle is loaded.
std::string DirtTemplate(const std::string&) {
    return R"({"name": "Dirt", "children": [{"name": "Picture", "components": [{"type": "Platform.SpriteRenderer", "fields": {}}]}]})";
}

// Base fixture for all tests here. SetUp leaves hints with a null avatar and no avatar in the
// scene; a test that needs one calls Avatar(), and a test that needs bundle assets calls
// LoadCareBundle().
class BathroomCareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test in the same process left behind before the new testbed
        // is built on the engine.
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        // The bundle is shipped before Start. Its three pictures cover three cases: 1024 opaque
        // pixels that need several touches, 1000 faint pixels of alpha 0.3 that vanish at one
        // touch, and a picture with no dirt at all.
        bed->Ship("care-test", {{"Assets/Bundle/CareTest/Dirt32.png", Picture(32, 32, [](int, int) { return 1.0f; })},
                                {"Assets/Bundle/CareTest/Strip.png", Picture(1000, 1, [](int, int) { return 0.3f; })},
                                {"Assets/Bundle/CareTest/Clean.png", Picture(4, 4, [](int, int) { return 0.0f; })},
                                {"Assets/Bundle/CareTest/Dirt32.blueprint", DirtTemplate("Dirt32.png")},
                                {"Assets/Bundle/CareTest/Strip.blueprint", DirtTemplate("Strip.png")},
                                {"Assets/Bundle/CareTest/Clean.blueprint", DirtTemplate("Clean.png")}});
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        AvatarLayer();
        // The module registry can still hold this module from an earlier test, so it is registered
        // just when it is not found.
        if (Platform::FindModule("Parlorama.CareTests") == nullptr)
            Platform::RegisterModule("Parlorama.CareTests", {&Platform::TypeOf<HintfulHierarchy>()});
        MiniGameTestbed::AddProxy(ServiceContainer::GetLayerSafe(BathroomController::LayerId));
        ServiceContainer::InitializeLayer(BathroomController::LayerId);
        description = &Platform::DataAsset::Create<BathroomDescription>();
        hintNode = &SceneNode::Create("hints");
        hintful = std::make_shared<HintfulActivity>(hintNode->AddComponent<HintfulHierarchy>());
        hintNode->GetComponent<HintfulHierarchy>()->SetEnabled(true);
        // The list is filled before the hint controller receives it, so the activity is there
        // whether the controller copies the list or refers to it.
        activities.push_back(hintful);
        hints = std::make_unique<BathroomHintController>(nullptr, activities, 5.0f);
        bed->RunFrames(1);
    }
    void TearDown() override {
        // The hint controller goes first, while the activities, services and engine it may use
        // still exist. The testbed and the engine go last.
        hints->Dispose();
        hints.reset();
        if (avatar) avatar->Dispose();
        avatar.reset();
        ServiceContainer::Dispose(BathroomController::LayerId);
        bed.reset();
        Platform::Engine::Reset();
    }

    // Starts both bundle loads and runs frames until each is ready, for at most 300 frames per
    // bundle.
    void LoadCareBundle() {
        auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
        for (const char* name : {"care-test", "loc-general"}) {
            auto handler = assets.GetAssetBundleHandler(name);
            handler->Start(nullptr);
            // ASSERT leaves just this helper. After a failure the calling test goes on, so callers
            // still check the assets they load.
            ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return handler->IsReady(); }, 300)) << name;
        }
    }

    // The text id is what the log shows when the word is spoken: a tool named Sponge logs Play
    // Word_Sponge.
    WordDescription& Word(const std::string& tid) {
        auto& word = Platform::DataAsset::Create<WordDescription>();
        word.NameTextIds = {tid};
        return word;
    }
    // Derives all text ids from one name. Item("Comb") gives Word_Comb, Say_Take_Comb and
    // Say_Use_Comb, which lets a test count log lines per tool.
    BathroomLevelItemDescription& Item(const std::string& name) {
        auto& item = Platform::DataAsset::Create<BathroomLevelItemDescription>();
        item.Word = Word("Word_" + name);
        item.TakeTid = "Say_Take_" + name;
        item.UseTid = "Say_Use_" + name;
        return item;
    }
    template <class H = BathroomFillerHierarchy>
    H& Tool(const std::string& name, Vector3 at) {
        SceneNode& node = SceneNode::Create(name);
        node.transform().SetPosition(at);
        H& h = node.AddComponent<H>();
        h.Button = node.AddComponent<PointerEventProxyComponent>();
        // The tool's centre is its own node, so pointer positions, fill positions and the node's
        // position coincide in these tests.
        h.FillerCenter = node.transform();
        SceneNode& mark = Child(node, name + "Mark");
        // The mark starts hidden; a later activeSelf of true can then come just from the
        // controller.
        mark.SetActive(false);
        h.AssignedCheckMark = mark;
        node.AddComponent<Platform::SpriteRenderer>();
        h.ItemDescription = Item(name);
        return h;
    }

    // The pointer on a tool, in world units.
    static Platform::PointerEventData At(Vector3 world, Vector3 previous, bool dragging) {
        Platform::PointerEventData e;
        e.position = MiniGameTestbed::ScreenOf(world);
        // Both ends are converted before subtracting, so the delta is in screen units like the
        // position. Passing the same point twice gives a zero delta.
        e.delta = e.position - MiniGameTestbed::ScreenOf(previous);
        e.dragging = dragging;
        return e;
    }
    // Sends the press alone. Without a Release after it, the tool stays grown and held.
    static void Press(BathroomFillerHierarchy& tool) {
        auto e = At(tool.transform().position(), tool.transform().position(), false);
        tool.Button->PointerDown.Invoke(e);
    }
    static void Release(BathroomFillerHierarchy& tool, bool dragged) {
        auto e = At(tool.transform().position(), tool.transform().position(), dragged);
        tool.Button->PointerUp.Invoke(e);
        // After a drag, PointerUp comes before EndDrag. A tap sends PointerUp alone, and that
        // difference is what makes a tool say its name.
        if (dragged) tool.Button->EndDrag.Invoke(e);
    }
    // A press, a drag by `by` in `steps` moves and the release, one frame per move.
    void DragBy(BathroomFillerHierarchy& tool, Vector3 by, int steps = 10, bool release = true) {
        Press(tool);
        // The pointer follows its own path from here and does not read the tool again, so it keeps
        // moving even when the tool refuses to follow.
        Vector3 at = tool.FillerCenter->position();
        auto begin = At(at, at, true);
        tool.Button->BeginDrag.Invoke(begin);
        for (int i = 1; i <= steps; ++i) {
            // Equal steps: 3 units in 10 steps move 0.3 per frame, and the pointer ends at the
            // start plus the full offset.
            const Vector3 next = at + by * (1.0f / static_cast<float>(steps));
            auto e = At(next, at, true);
            tool.Button->Drag.Invoke(e);
            at = next;
            bed->RunFrames(1);
        }
        // With release false the drag stays open, so a test can look at the tool while it is still
        // held.
        if (release) Release(tool, true);
    }

    // The avatar: one animator with the parameters the bathroom writes, a touch area, a body box
    // on the layer "Avatar" (x -10 to 10, y -10 to 4.5) and a head whose sub-mesh 2 is the square
    // (0, 0) to (2, 2) with texture coordinates 0 to 1.
    AvatarController& Avatar() {
        // The controller needs the parameters the bathroom code writes. Talk is also read back by
        // Talking().
        auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
        controller.AddParameter("Talk", Platform::AnimatorParameterType::Bool);
        controller.AddParameter("DirtyTooth", Platform::AnimatorParameterType::Bool);
        controller.AddParameter("UnderWaterVariant", Platform::AnimatorParameterType::Int);
        controller.AddLayer("Base Layer").AddState("Idle");
        SceneNode& root = SceneNode::Create("Avatar");
        AvatarHierarchy& h = root.AddComponent<AvatarHierarchy>();
        SceneNode& model = Child(root, "Model");
        Platform::Animator& animator = Child(model, "Body").AddComponent<Platform::Animator>();
        animator.SetController(&controller);
        // Talking() reads the first entry of this list, so the animator must be in it.
        h.Animators = {animator};
        h.EmotionAnimator = animator;
        h.ModelRoot = model.transform();
        h.PointerEvent = Child(root, "Touch").AddComponent<PointerEventProxyComponent>();
        h.PartsCustomizations = Platform::DataAsset::Create<AvatarPartCategory>();
        SceneNode& body = Child(root, "BodyCollider", Vector3(0.0f, -2.75f, 0.0f));
        body.SetLayer(Platform::PhysicsLayers::Find("Avatar"));
        // Height 14.5 around y -2.75 spans -10 to 4.5. Wash rows stand one unit apart from y -10,
        // so row 14 at y 4 is inside and row 15 at y 5 is outside.
        body.AddComponent<Platform::BoxCollider2D>().SetSize(Vector2(20.0f, 14.5f));
        SceneNode& head = Child(model, "Head");
        Platform::Mesh& mesh = Platform::Mesh::Create("HeadTemplate");
        // The fifth vertex lies away from the teeth and is used just by sub-mesh 0, so reading the
        // wrong sub-mesh would miss the square.
        mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {9, 9, 0}});
        mesh.SetUVs(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
        // The count comes first, because triangles can be given to sub-mesh 2 just once it exists.
        mesh.SetSubMeshCount(3);
        mesh.SetTriangles(std::vector<int>{4, 4, 4}, 0);
        // Two triangles cover the square. World (1, 1) is its middle, and (3, 3) is off it.
        mesh.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 2);
        auto& skin = head.AddComponent<Platform::SkinnedMeshRenderer>();
        skin.SetSharedMesh(mesh);
        h.HeadMeshRenderer = skin;
        avatar = std::make_shared<AvatarController>(root, false);
        return *avatar;
    }
    // Needs an earlier call to Avatar(); the pointer is null until then.
    bool Talking() const {
        return avatar->Hierarchy()->Animators[0]->GetBool("Talk");
    }

    std::unique_ptr<MiniGameTestbed> bed;
    BathroomDescription* description = nullptr;
    SceneNode* hintNode = nullptr;
    std::shared_ptr<HintfulActivity> hintful;
    BathroomActivityList activities;
    std::unique_ptr<BathroomHintController> hints;
    std::shared_ptr<AvatarController> avatar;
};

// ---- Hints ---------------------------------------------------------------------------------------

TEST_F(BathroomCareTest, APhraseInTheAvatarsEnglishTalksFromItsDelayToTheClipsEnd) {
    LoadCareBundle();
    Avatar();
    // The fixture's own hint controller has no avatar, so this test makes one that can move the
    // mouth.
    BathroomHintController talker(avatar.get(), activities, 5.0f);
    auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
    const auto* clip = assets.LoadAsset<Platform::AudioClip>("Assets/Bundle/Localizations/Gizmotalk/Word_Soap_Gizmotalk.mp3");
    ASSERT_NE(clip, nullptr);
    // The check below reads the mouth about 0.05 s into the clip, so a clip shorter than this
    // would make the result meaningless.
    ASSERT_GT(clip->length(), 0.2f);
    talker.Play("Word_Soap", LocalizatorQzr::Gizmotalk(), 0.5f);
    // The delay is 0.5 s. The first look at 0.45 s comes before the phrase, the second at 0.55 s
    // comes during it.
    bed->RunSeconds(0.45f);
    EXPECT_FALSE(Talking());
    bed->RunSeconds(0.1f);
    EXPECT_TRUE(Talking());
    // When the mouth stays shut, the log lines about clips and playing, and all warnings and
    // errors, are added to the failure to show where the phrase stopped.
    if (!Talking())
        for (const auto& e : bed->Log().entries())
            if (e.message.find("Clip") != std::string::npos || e.message.find("Play") != std::string::npos || e.type != Platform::LogType::Log)
                ADD_FAILURE() << e.message;
    // From 0.55 s, waiting the clip's length plus 0.1 s ends about 0.15 s past its last sample.
    bed->RunSeconds(clip->length() + 0.1f);
    EXPECT_FALSE(Talking());

    // Cut off by the next phrase; the interface language leaves the mouth alone.
    talker.Play("Word_Soap", LocalizatorQzr::Gizmotalk(), 0.0f);
    bed->RunFrames(2);
    EXPECT_TRUE(Talking());
    // The second phrase starts while the first is still talking. It must stop the mouth, since
    // talking belongs to phrases in the avatar's language.
    talker.Play("Say_General_Right", Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
    bed->RunFrames(2);
    EXPECT_FALSE(Talking());
    // Disposed here, while the avatar it refers to is alive; TearDown knows nothing of this local
    // controller.
    talker.Dispose();
}

// ---- Tools ---------------------------------------------------------------------------------------

TEST_F(BathroomCareTest, ATapOnADraggableToolGrowsItStopsTheHintAndSaysItsName) {
    auto& sponge = Tool("Sponge", Vector3(1, 1, 0));
    BathroomFillerController tool(sponge, hints.get());
    // A hint has to be pending first, or the check that the press cancels it would pass without
    // showing anything.
    hints->ScheduleHint();
    Press(sponge);
    EXPECT_FLOAT_EQ(sponge.transform().localScale().x, 1.3f);
    EXPECT_FALSE(hints->HintPending());
    Release(sponge, false);
    EXPECT_FLOAT_EQ(sponge.transform().localScale().x, 1.0f);
    // Letting go schedules the hint again, so a player who taps and then waits is still helped.
    EXPECT_TRUE(hints->HintPending());
    EXPECT_EQ(bed->Lines("Play Word_Sponge"), 1);

    // Not draggable: no name, and a drag moves nothing.
    tool.Draggable = false;
    int refused = 0;
    tool.TryDragNotDraggable.Add([&refused] { ++refused; });
    Press(sponge);
    Release(sponge, false);
    // The count stays at 1 from the earlier tap: a tool that cannot be dragged does not speak.
    EXPECT_EQ(bed->Lines("Play Word_Sponge"), 1);
    DragBy(sponge, Vector3(2, 0, 0));
    // The drag makes ten moves but the refusal is reported once, so listeners can answer each
    // attempt and not each frame.
    EXPECT_EQ(refused, 1);
    EXPECT_FLOAT_EQ(sponge.transform().position().x, 1.0f);
}

// The flight home takes a second per unit of distance, with a ceiling of half a second: 0.2 units
// take 0.2 s, and 3 units take 0.5 s instead of 3.
TEST_F(BathroomCareTest, AToolFliesBackInHalfASecondAtMostAndShowsItsCheckMarkOnceBack) {
    struct Case {
        float distance, flight;
    };
    for (const Case c : {Case{3.0f, 0.5f}, Case{0.2f, 0.2f}}) {
        SCOPED_TRACE(c.distance);
        auto& towel = Tool("Towel", Vector3(0, 0, 0));
        BathroomFillerController tool(towel, nullptr);
        int fills = 0;
        // Checks the tool in the middle of the drag, as an activity does when its work is done
        // while the tool is still held.
        tool.Fill.Add([&fills, &tool](BathroomFillerController::FillArgs& args) {
            ++fills;
            args.Used = true;
            tool.SetChecked(true);
        });
        DragBy(towel, Vector3(c.distance, 0, 0));
        // One Fill for each of the ten moves; checking the tool at the first one does not end the
        // drag under way.
        EXPECT_EQ(fills, 10);
        EXPECT_NEAR(towel.transform().position().x, c.distance, 1e-3f);
        EXPECT_FALSE(towel.AssignedCheckMark->activeSelf());
        // Stops 0.05 s before landing, so the tool must still be off its place and its mark still
        // hidden.
        bed->RunSeconds(c.flight - 0.05f);
        EXPECT_GT(towel.transform().position().x, 1e-3f);
        // A press during the flight is ignored whole.
        int presses = 0;
        tool.PointerDown.Add([&presses] { ++presses; });
        // Two steps run two frames inside the remaining flight. If the press were accepted, the
        // tool would leave its way home along y.
        DragBy(towel, Vector3(0, 5, 0), 2);
        EXPECT_EQ(presses, 0);
        EXPECT_NEAR(towel.transform().position().y, 0.0f, 1e-3f);
        // Together with the two frames this passes the end of the flight, after which the position
        // is exact and the mark may show.
        bed->RunSeconds(0.1f);
        EXPECT_FLOAT_EQ(towel.transform().position().x, 0.0f);
        EXPECT_TRUE(towel.AssignedCheckMark->activeSelf());
        // A checked tool can no longer be dragged; SetChecked has that effect without the test
        // touching Draggable.
        EXPECT_FALSE(tool.Draggable);
        Platform::EngineObject::DestroyImmediate(towel.sceneNode());
    }
}

// A bounce changes both scale and position, so both must return to their start values when the
// count runs out, or repeated hints would make the tool drift.
TEST_F(BathroomCareTest, TwoBouncesEndAtScaleOneInPlace) {
    auto& comb = Tool("Comb", Vector3(2, 3, 0));
    BathroomFillerController tool(comb, nullptr);
    tool.Highlight(2);
    bed->RunSeconds(0.2f);
    EXPECT_GT(comb.transform().position().y, 3.0f);
    // 0.2 + 2.2 = 2.4 s in all, long enough for both bounces to finish.
    bed->RunSeconds(2.2f);
    EXPECT_FLOAT_EQ(comb.transform().localScale().y, 1.0f);
    EXPECT_NEAR(comb.transform().position().y, 3.0f, 1e-5f);

    BathroomDryerController dryer(comb, nullptr, description);
    // With no washing assigned, the question about all is true and the question about any is
    // false, as for an empty set. A caller that tests for all must allow for this.
    EXPECT_TRUE(dryer.IsAllWashControllerInState(FillState::Dirty));
    EXPECT_FALSE(dryer.IsAnyWashControllerInState(FillState::Dirty));
}

// ---- Shower --------------------------------------------------------------------------------------

class BathroomShowerTest : public BathroomCareTest {
protected:
    void SetUp() override {
        BathroomCareTest::SetUp();
        SceneNode& node = SceneNode::Create("Shower");
        shower = &node.AddComponent<BathroomShowerHierarchy>();
        // Stands off the end of the track on purpose: the controller moves the head to x 3.5 when
        // it is built.
        SceneNode& root = Child(node, "Head", Vector3(1, 6, 0));
        shower->ShowerRoot = root.transform();
        shower->Slider = root.AddComponent<PointerEventProxyComponent>();
        auto& drops = root.AddComponent<Platform::ParticleSystem>();
        // The full rate. The controller scales it by the water volume, so half volume gives 20
        // drops a second.
        drops.SetEmissionRate(40.0f);
        drops.SetShapeRadius(1.0f);
        shower->DropsParticleSystem = drops;
        shower->SteamParticleSystem = Child(root, "Steam").AddComponent<Platform::ParticleSystem>();
        shower->SnowflakesParticleSystem = Child(root, "Snow").AddComponent<Platform::ParticleSystem>();
        shower->WaterSound = Child(root, "Water").AddComponent<Platform::AudioSource>();
        shower->SteamSound = Child(root, "SteamSound").AddComponent<Platform::AudioSource>();
        shower->HintArrows = Child(node, "Arrows");
        shower->HintArrows->SetActive(false);
        shower->AssignedCheckMark = Child(node, "Mark");
        shower->AssignedCheckMark->SetActive(false);
        shower->EnabledShowerCollider = Child(node, "Collider");
        // Builds the two levers alike. The loop goes over pointers to the fields so that each new
        // hierarchy can be stored in the shower.
        for (auto* lamb : {&shower->HotLamb, &shower->ColdLamb}) {
            SceneNode& l = Child(node, "Lamb");
            auto& h = l.AddComponent<BathroomMixerLambHierarchy>();
            h.Transform = Child(l, "Handle").transform();
            h.Button = l.AddComponent<PointerEventProxyComponent>();
            *lamb = h;
        }
        shower->ShowerItem = Item("Shower");
        // Built last, once the parts it reads from the hierarchy are in place.
        controller = std::make_unique<BathroomShowerController>(*shower, nullptr, hints.get());
    }
    void TearDown() override {
        // The shower controller keeps a pointer to the hints, so it has to go before the base
        // fixture frees them.
        controller.reset();
        BathroomCareTest::TearDown();
    }
    // A tap on a lever is just a PointerUp whose event is not marked as a drag.
    void Tap(BathroomMixerLambHierarchy& lamb) {
        Platform::PointerEventData e;
        lamb.Button->PointerUp.Invoke(e);
    }
    BathroomShowerHierarchy* shower = nullptr;
    std::unique_ptr<BathroomShowerController> controller;
};

// Volume is the mean of the levers: hot 0 and cold 0.5 give 0.25. Temperature depends on the
// levers too: cold fully open alone is Cold, half open it is still Normal, and both open mix to
// Normal.
TEST_F(BathroomShowerTest, TheLeversSetVolumeTemperatureDropsAndSounds) {
    struct Case {
        float hot, cold, volume;
        WaterState state;
        float rate;
        bool steam;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.5f, WaterState::Hot, 20.0f, true},
        {1.0f, 1.0f, 1.0f, WaterState::Normal, 40.0f, false},
        {0.0f, 0.5f, 0.25f, WaterState::Normal, 10.0f, false},
        {0.0f, 1.0f, 0.5f, WaterState::Cold, 20.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hot << ", " << c.cold);
        // The levers are set one after the other, so the shower passes through a state in between;
        // the checks wait until both are set.
        controller->HotLamb().SetValue(c.hot);
        controller->ColdLamb().SetValue(c.cold);
        EXPECT_FLOAT_EQ(controller->FlowState().Volume, c.volume);
        EXPECT_EQ(controller->State(), c.state);
        EXPECT_FLOAT_EQ(shower->DropsParticleSystem->emissionRate(), c.rate);
        EXPECT_EQ(shower->SteamParticleSystem->isPlaying(), c.steam);
        // The sound starts at half loudness and rises with the flow: volume 0.25 plays at 0.625,
        // full volume at 1.
        EXPECT_FLOAT_EQ(shower->WaterSound->volume(), 0.5f + 0.5f * c.volume);
        EXPECT_EQ(shower->SnowflakesParticleSystem->isPlaying(), c.state == WaterState::Cold);
        EXPECT_TRUE(controller->Enabled());
    }
    // Closing both levers must end the sound and switch off the collider at once, with no frame
    // run in between.
    controller->HotLamb().SetValue(0.0f);
    controller->ColdLamb().SetValue(0.0f);
    EXPECT_EQ(controller->State(), WaterState::None);
    EXPECT_FALSE(shower->WaterSound->playing());
    EXPECT_FALSE(shower->EnabledShowerCollider->activeSelf());
}

// AllowEnable separates a lever that falls shut again from one that stays open. StopAndCheck then
// closes the water for good and locks the levers.
TEST_F(BathroomShowerTest, BeforeWashingAllowsWaterATapOpensAndShutsByItselfAndAfterStopTapsAreIgnored) {
    int flows = 0;
    controller->Flow.Add([&flows](const BathroomShowerFlowState&) { ++flows; });
    // The highest opening is recorded through Changed, because the lever is already on its way
    // back when the test looks.
    float peak = 0.0f;
    controller->HotLamb().Changed.Add([&peak](BathroomMixerLambController& l) { peak = std::max(peak, l.EnabledVolume()); });
    Tap(*shower->HotLamb);
    // The lever is still opening at 0.4 s. By 0.9 s it has been fully open and is not yet shut,
    // and just after 1.0 s it is closed again.
    bed->RunSeconds(0.4f);
    EXPECT_LT(peak, 1.0f);
    bed->RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_GT(controller->HotLamb().EnabledVolume(), 0.0f);
    bed->RunSeconds(0.1f + Frame);
    EXPECT_FLOAT_EQ(controller->HotLamb().EnabledVolume(), 0.0f);
    // Water that is not allowed gives no Flow, so a washing cannot be rinsed before its time.
    EXPECT_EQ(flows, 0);

    controller->AllowEnable = true;
    Tap(*shower->ColdLamb);
    bed->RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(controller->ColdLamb().EnabledVolume(), 1.0f);
    // Flow is raised over and over while the water runs, not just when a lever changes.
    EXPECT_GT(flows, 60);
    EXPECT_FALSE(shower->HintArrows->activeSelf());
    // This ends 3.7 s after the tap. The arrows wait 3 s from the last change, so the lever must
    // have come to rest by 0.7 s.
    bed->RunSeconds(2.2f);
    EXPECT_TRUE(shower->HintArrows->activeSelf());  // 3 s after the last change

    controller->StopAndCheck();
    EXPECT_TRUE(shower->AssignedCheckMark->activeSelf());
    EXPECT_FALSE(shower->HintArrows->activeSelf());
    // Closing takes half a second; the extra frame lets the last step arrive.
    bed->RunSeconds(0.5f + Frame);
    EXPECT_FLOAT_EQ(controller->ColdLamb().EnabledVolume(), 0.0f);
    EXPECT_FALSE(controller->Enabled());
    Tap(*shower->ColdLamb);
    bed->RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(controller->ColdLamb().EnabledVolume(), 0.0f);
    // Counted after the water has closed, so the frames that follow must add nothing.
    const int stoppedAt = flows;
    bed->RunFrames(5);
    EXPECT_EQ(flows, stoppedAt);
}

// The track runs from x -1.5 to 3.5, and a drag past either end is held there.
TEST_F(BathroomShowerTest, TheHeadStaysOnItsTrackAndWaterOffHidesTheArrowsAtOnce) {
    EXPECT_FLOAT_EQ(shower->ShowerRoot->position().x, 3.5f);  // the track's right end
    for (float by : {4.0f, -20.0f}) {
        // Only the difference between the two points matters to the slider: 4 pushes against the
        // right end where the head already is, -20 goes far past the left end.
        auto e = At(Vector3(by, 6, 0), Vector3::zero + Vector3(0, 6, 0), true);
        shower->Slider->Drag.Invoke(e);
    }
    EXPECT_FLOAT_EQ(shower->ShowerRoot->position().x, -1.5f);
    controller->HotLamb().SetValue(1.0f);
    // Just past the 3 s wait, so the arrows are visible and hiding them can be tested.
    bed->RunSeconds(3.1f);
    EXPECT_TRUE(shower->HintArrows->activeSelf());
    controller->HotLamb().SetValue(0.0f);
    EXPECT_FALSE(shower->HintArrows->activeSelf());
}

// ---- Washing -------------------------------------------------------------------------------------

// The zone is 20 x 20 units around the origin, so block (x, y) stands at (x - 10, y - 10); the
// avatar's body covers rows 0 to 14.
class BathroomWashTest : public BathroomShowerTest {
protected:
    BathroomWashActivityHierarchy& Washing(const std::string& name, bool withDryer) {
        SceneNode& node = SceneNode::Create(name);
        auto& h = node.AddComponent<BathroomWashActivityHierarchy>();
        h.Zone = node.AddComponent<Platform::BoxCollider2D>();
        // The zone is held as a more general collider, so the cast is needed to reach SetSize.
        static_cast<Platform::BoxCollider2D&>(*h.Zone).SetSize(Vector2(20, 20));
        h.FoamFiller = Tool(name + "Foam", Vector3(12, 0, 0));
        // Without a dryer of its own, the activity depends on one made for an earlier activity.
        if (withDryer) h.Dryer = Tool(name + "Towel", Vector3(14, 0, 0));
        h.FoamParticleSystem = Child(node, "Foam").AddComponent<Platform::ParticleSystem>();
        h.DropsParticleSystem = Child(node, "Drops").AddComponent<Platform::ParticleSystem>();
        h.SetEnabled(true);
        return h;
    }
    BathroomWashController& Make(BathroomWashActivityHierarchy& h) {
        // The first hierarchy passed in must have a dryer, as it is dereferenced here. Later calls
        // share the dryer made by the first.
        if (!dryer) dryer = std::make_shared<BathroomDryerController>(*h.Dryer, hints.get(), description);
        washes.push_back(std::make_unique<BathroomWashController>(h, hints.get(), avatar.get(), dryer, controller.get(), description));
        return *washes.back();
    }
    // Changes up to count blocks, row by row from the bottom left, and stops quietly when no more
    // match. It writes states directly and raises nothing, so the test calls TryActivateParticles
    // to make the washing look at them.
    static void SetAll(BathroomWashController& w, FillState from, FillState to, int count) {
        for (int y = 0; y < FillBlocks::Rows && count > 0; ++y)
            for (int x = 0; x < FillBlocks::Columns && count > 0; ++x)
                if (FillBlock& b = w.Blocks().At(x, y); b.State == from) {
                    b.State = to;
                    --count;
                }
    }
    void TearDown() override {
        // The washings hold the dryer and a raw pointer to the shower controller, so they go
        // before both.
        washes.clear();
        dryer.reset();
        BathroomShowerTest::TearDown();
    }
    std::shared_ptr<BathroomDryerController> dryer;
    std::vector<std::unique_ptr<BathroomWashController>> washes;
};

TEST_F(BathroomWashTest, BlocksOffTheAvatarAreDisabledAndFoamAtTheCornerFoamsOneBlock) {
    Avatar();
    BathroomWashController& wash = Make(Washing("Wash", true));
    // 20 columns by 15 rows of body. The five rows above it are disabled and do not count towards
    // any share.
    EXPECT_EQ(wash.EnabledBlocksCount(), 300);
    EXPECT_EQ(wash.Blocks().At(0, 14).State, FillState::Dirty);
    EXPECT_EQ(wash.Blocks().At(0, 15).State, FillState::Disabled);
    BathroomFillerController::FillArgs args;
    args.Position = wash.Blocks().PointOf(0, 0);
    args.Color = Platform::Color32(200, 100, 50, 255);
    wash.Foam(args);
    EXPECT_TRUE(args.Used);
    // Foam covers a block and its three neighbours to the left and below. At (0, 0) those three
    // lie outside the grid and are skipped.
    EXPECT_EQ(wash.Blocks().Count(FillState::Foamed), 1);
    EXPECT_EQ(wash.Blocks().At(0, 0).State, FillState::Foamed);
    // Half a block right of (2, 3) goes to the even neighbour, (2, 3): it and the three below-left.
    args.Position = wash.Blocks().PointOf(2, 3) + Vector2(0.5f, 0.0f);
    wash.Foam(args);
    // One block from the corner plus (1, 2), (2, 2), (1, 3) and (2, 3) makes five.
    EXPECT_EQ(wash.Blocks().Count(FillState::Foamed), 5);
    EXPECT_EQ(wash.Blocks().At(1, 2).State, FillState::Foamed);
    EXPECT_EQ(wash.Blocks().At(3, 3).State, FillState::Dirty);
}

TEST_F(BathroomWashTest, FoamingPastTheShareFoamsTheRestAndWaterRinsesSixBlocksAColumnFromTheTop) {
    Avatar();
    BathroomWashController& wash = Make(Washing("Wash", true));
    // 240 of 300 blocks are 0.8, and the share must be exceeded; the next block, 241, tips it
    // over.
    SetAll(wash, FillState::Dirty, FillState::Foamed, 240);  // exactly 0.8
    wash.TryActivateParticles();
    EXPECT_EQ(wash.State, FillState::Dirty);
    SetAll(wash, FillState::Dirty, FillState::Foamed, 1);
    wash.TryActivateParticles();
    EXPECT_EQ(wash.State, FillState::Foamed);
    // Passing the share foams the last 59 blocks too, so nobody has to hunt for single dirty
    // spots.
    EXPECT_EQ(wash.Blocks().Count(FillState::Foamed), 300);
    EXPECT_TRUE(wash.FoamFiller().Checked());
    EXPECT_TRUE(controller->AllowEnable);  // the only washing activity is foamed

    // Too little water rinses nothing.
    bed->RunFrames(1);
    BathroomShowerFlowState flow{Vector3(-7, 0, 0), 0.0f, 0.005f};
    // Position x -7 is column 3. The volume of 0.005 is below what rinses, so the foam keeps its
    // full alpha.
    wash.DoFlow(flow);
    EXPECT_EQ(wash.Blocks().At(3, 19).Color.a, 1.0f);
    flow.Volume = 1.0f;
    wash.DoFlow(flow);
    const float c = 25.0f * Platform::Time::deltaTime();
    float d = c;
    // The top block loses 25 x deltaTime and each one below it half as much, so row 14 loses a
    // thirty-second of that. Disabled rows lose alpha too, and the six rows are counted from the
    // top of the grid and not from the body.
    for (int y = 19; y >= 14; --y, d *= 0.5f) EXPECT_FLOAT_EQ(wash.Blocks().At(3, y).Color.a, 1.0f - d) << y;
    EXPECT_EQ(wash.Blocks().At(3, 13).Color.a, 1.0f);
    // Water stays in its own column; the neighbour is untouched.
    EXPECT_EQ(wash.Blocks().At(2, 19).Color.a, 1.0f);
}

TEST_F(BathroomWashTest, WaterOnADirtyBodyAsksForFoamAndTheBodyIsDryBelowTheWetShare) {
    Avatar();
    BathroomWashController& wash = Make(Washing("Wash", true));
    BathroomShowerFlowState flow{Vector3(0, 0, 0), 1.0f, 0.005f};
    wash.DoFlow(flow);
    // Clearly more than a trickle of 0.005. On a body that has no foam yet, water makes the foam
    // tool bounce to show what comes first.
    flow.Volume = 0.01f;
    wash.DoFlow(flow);
    bed->RunSeconds(0.1f);
    EXPECT_NE(wash.FoamFiller().Hierarchy()->transform().localScale().x, 1.0f);  // bouncing

    // The state is set by hand to skip foaming and rinsing; the blocks are brought in line on the
    // next line.
    wash.State = FillState::Wet;
    SetAll(wash, FillState::Dirty, FillState::Wet, 240);
    wash.TryActivateParticles();
    EXPECT_EQ(wash.State, FillState::Wet);
    // With 240 of 300 blocks wet the share is exactly 0.8 and the body still counts as wet. One
    // fewer, 239, falls below it.
    SetAll(wash, FillState::Wet, FillState::Dirty, 1);
    int completed = 0;
    wash.Completed().Add([&completed] { ++completed; });
    wash.TryActivateParticles();
    EXPECT_EQ(wash.State, FillState::Dry);
    EXPECT_EQ(completed, 1);
    // A second look at an unchanged dry body must not raise Completed again.
    wash.TryActivateParticles();
    EXPECT_EQ(completed, 1);
    // Sent back and dried again: still one Completed.
    wash.State = FillState::Wet;
    wash.TryActivateParticles();
    EXPECT_EQ(wash.State, FillState::Dry);
    EXPECT_EQ(completed, 1);
}

TEST_F(BathroomWashTest, TwoActivitiesShareTheShowerAndTheLastToDryCompletes) {
    Avatar();
    BathroomWashController& first = Make(Washing("A", true));
    // Has no dryer of its own, so it takes the one made for the first washing.
    BathroomWashController& second = Make(Washing("B", false));
    EXPECT_EQ(dryer->Assigned().size(), 2u);
    int completed = 0;
    // One counter serves both activities, so it shows how many completions there are in total.
    for (auto* w : {&first, &second}) w->Completed().Add([&completed] { ++completed; });

    SetAll(first, FillState::Dirty, FillState::Foamed, 300);
    first.TryActivateParticles();
    // One foamed body is not enough. Water would reach the other while it is still dirty, so the
    // shower waits for both.
    EXPECT_FALSE(controller->AllowEnable);
    SetAll(second, FillState::Dirty, FillState::Foamed, 300);
    second.TryActivateParticles();
    EXPECT_TRUE(controller->AllowEnable);

    // Rinsed: below a tenth of foam, every body block is wet.
    for (auto* w : {&first, &second}) {
        // 271 blocks turned wet leave 29 foamed, just under a tenth of 300; 30 would be the tenth
        // itself.
        SetAll(*w, FillState::Foamed, FillState::Wet, 271);
        w->TryActivateParticles();
        EXPECT_EQ(w->State, FillState::Wet);
    }
    // The shower stops and the dryer becomes draggable once both bodies are rinsed.
    EXPECT_TRUE(controller->Stopped());
    EXPECT_TRUE(dryer->Draggable);

    // Foam put on again under the dryer dries: the shower cannot rinse it any more.
    for (int x = 15; x < 20; ++x) first.Blocks().At(x, 14).State = FillState::Foamed;
    BathroomFillerController::FillArgs args;
    // The point lies in the disabled rows above the body, yet the dryer reaches down to row 14.
    args.Position = first.Blocks().PointOf(19, 19);
    first.DryAt(args);
    EXPECT_TRUE(args.Used);
    EXPECT_EQ(first.State, FillState::Wet);
    EXPECT_EQ(first.Blocks().Count(FillState::Foamed), 0);
    // Ten blocks are dry, more than the five that had foam, so wet blocks within reach dry along
    // with them.
    EXPECT_EQ(first.Blocks().Count(FillState::Dry), 10);
    // Foam put on again does not take the foam tool's mark away.
    EXPECT_TRUE(first.FoamFiller().Checked());

    SetAll(first, FillState::Wet, FillState::Dry, 300);
    first.TryActivateParticles();
    EXPECT_EQ(first.State, FillState::Dry);
    // The first body is dry but waits: completion belongs to the group and comes when the second
    // one is dry as well.
    EXPECT_EQ(completed, 0);
    SetAll(second, FillState::Wet, FillState::Dry, 300);
    second.TryActivateParticles();
    EXPECT_EQ(completed, 1);
    // Completed is raised once for the pair, yet both activities report themselves complete.
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_TRUE(dryer->Checked());
}

// Builds two blueprints through the registry with one Shared object between them, which is how
// washings in separate blueprints come to use a single shower and dryer.
TEST_F(BathroomWashTest, EachBlueprintsWashingGetsAnActivitySharingTheFirstDryerWhichIsDisposedOnce) {
    Avatar();
    RegisterBathroomActivities();
    BathroomActivityBuild build;
    build.Avatar = avatar.get();
    build.HintController = hints.get();
    build.Description = description;
    build.Shared = std::make_shared<BathroomActivityShared>();
    // An empty owner with a raw pointer gives a shared_ptr that deletes nothing. The fixture's
    // unique_ptr stays the owner, and an ordinary shared_ptr here would free the controller twice.
    build.Shared->Shower = std::shared_ptr<Platform::IDisposable>(std::shared_ptr<void>(), controller.get());  // not owned

    struct Case {
        const char* name;
        DirtyParts parts;
        const char* dirtied;
    };
    const Case cases[] = {{"A", DirtyParts::Head, "SetDirtyBody True 0.000 Head"}, {"B", DirtyParts::Body, "SetDirtyBody True 0.000 Body"}};
    std::vector<BathroomWashActivityHierarchy*> hierarchies;
    BathroomActivityList made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode& blueprint = SceneNode::Create(c.name);
        BathroomWashActivityHierarchy& wash = Washing(std::string(c.name) + "Wash", true);
        wash.DirtyParts = c.parts;
        // Build looks for hierarchies under the node it is given, so the washing must hang below
        // the blueprint first.
        wash.transform().SetParent(&blueprint.transform());
        // Hierarchies on a switched-off node make nothing.
        SceneNode& off = Child(blueprint, "Off");
        off.AddComponent<BathroomWashActivityHierarchy>();
        off.AddComponent<ToothCleaningActivityHierarchy>();
        off.AddComponent<BathroomHairMakeActivityHierarchy>();
        off.SetActive(false);
        hierarchies.push_back(&wash);

        // This local list hides the fixture's member of the same name, which goes on feeding the
        // hint controller.
        BathroomActivityList activities = BathroomActivityRegistry::Build(blueprint, build);
        ASSERT_EQ(activities.size(), 1u);
        EXPECT_EQ(bed->Lines(c.dirtied), 1);  // dirty at once, before any frame
        // Keeps the activity alive after the local list is gone, since both are examined after the
        // loop.
        made.push_back(activities.front());
    }

    auto* first = dynamic_cast<BathroomWashController*>(made[0].get());
    auto* second = dynamic_cast<BathroomWashController*>(made[1].get());
    ASSERT_TRUE(first != nullptr && second != nullptr);
    auto shared = std::dynamic_pointer_cast<BathroomDryerController>(build.Shared->Dryer);
    ASSERT_NE(shared, nullptr);
    // Both blueprints have a towel, but the first one built supplies the shared dryer and the
    // second one's towel is left unused.
    EXPECT_EQ(shared->Hierarchy(), hierarchies[0]->Dryer.Get());
    EXPECT_EQ(shared->Assigned(), (std::vector<BathroomWashController*>{first, second}));

    // Each washing disposes the shared dryer: the first stops its bounce, the second leaves it be.
    const Platform::Transform& towel = hierarchies[0]->Dryer->transform();
    // A count of -1 bounces until it is stopped, which makes a Dispose visible as a scale back at
    // 1.
    shared->Highlight(-1);
    bed->RunSeconds(0.15f);
    first->Dispose();
    EXPECT_FLOAT_EQ(towel.localScale().x, 1.0f);
    shared->Highlight(-1);
    bed->RunSeconds(0.15f);
    second->Dispose();
    // The towel is still bouncing, so the second Dispose did not act on the dryer again. Disposal
    // has to be repeatable because every washing that shares the dryer calls it.
    EXPECT_NE(towel.localScale().x, 1.0f);
}

// ---- Tooth cleaning ------------------------------------------------------------------------------

class ToothTest : public BathroomCareTest {
protected:
    ToothCleaningController& Make(const std::string& dirt) {
        LoadCareBundle();
        Avatar();
        description->EmotionDirty = Kestrel::Engine::SceneNodeReference("Dirt", "", "Assets/Bundle/CareTest/" + dirt + ".blueprint");
        // Content hands a renderer a picture's texture, not its sprite: the sprite is set here.
        auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
        // The sprite goes onto the loaded template before the controller is built, because the
        // controller takes its dirt picture from that template.
        auto* dirtTemplate = assets.LoadAsset<SceneNode>(description->EmotionDirty.Path());
        auto* picture = assets.LoadAsset<Platform::Sprite>("Assets/Bundle/CareTest/" + dirt + ".png");
        if (dirtTemplate != nullptr && picture != nullptr) dirtTemplate->GetComponentInChildren<Platform::SpriteRenderer>(true)->SetSprite(*picture);
        SceneNode& node = SceneNode::Create("Tooth");
        auto& h = node.AddComponent<ToothCleaningActivityHierarchy>();
        h.Toothpaste = Tool("Paste", Vector3(-1, -3, 0));
        h.Toothbrush = Tool<BathroomToothbrushHierarchy>("Brush", Vector3(-2, -3, 0));
        h.Toothbrush->ToothPaste = Child(node, "PasteOnBrush");
        h.SetEnabled(true);
        tooth = std::make_unique<ToothCleaningController>(h, *avatar, hints.get(), description);
        // A missing dirt texture would otherwise show up later as a puzzling count, so warnings
        // and errors from the log are reported here.
        if (tooth->DirtyTexture() == nullptr && dirt != "None")
            for (const auto& e : bed->Log().entries())
                if (e.type != Platform::LogType::Log) ADD_FAILURE() << e.message;
        return *tooth;
    }
    void TearDown() override {
        // The tooth controller refers to the avatar and the hints, so it is freed before the base
        // fixture removes them.
        tooth.reset();
        BathroomCareTest::TearDown();
    }
    // The texture coordinate whose stamp centre is pixel (x, y) of a w x h picture.
    static Vector2 UvOf(int x, int y, int w, int h) {
        // Inverts the mirrored lookup in Stamp. For x 11 of 32 this gives 21.5 / 32; multiplied by
        // 32 and cut to 21, it leads back to 32 - 21 = 11. The half keeps rounding errors from
        // landing on the next pixel.
        return {(static_cast<float>(w - x) + 0.5f) / static_cast<float>(w), (static_cast<float>(h - y) + 0.5f) / static_cast<float>(h)};
    }
    std::unique_ptr<ToothCleaningController> tooth;
};

TEST_F(ToothTest, StampsFadeDirtInThreeTouchesAndSkipTheInnerSquareOfTheLastStamp) {
    ToothCleaningController& t = Make("Dirt32");
    ASSERT_NE(t.DirtyTexture(), nullptr);
    EXPECT_EQ(t.DirtyPixelStartCount(), 1024);
    auto alpha = [&t](int x, int y) { return Platform::Color(t.DirtyTexture()->PixelAt(x, y)).a; };
    // Pixel (16, 5) at distance 5 from each of three stamps.
    t.Stamp(UvOf(11, 5, 32, 32));
    EXPECT_NEAR(alpha(16, 5), 0.7f, 0.01f);
    t.Stamp(UvOf(21, 5, 32, 32));
    EXPECT_NEAR(alpha(16, 5), 0.4f, 0.01f);
    t.Stamp(UvOf(11, 5, 32, 32));
    // 0.4 - 0.3 would leave 0.1, but a remainder that faint is cleared to exactly 0 and the pixel
    // counts as clean.
    EXPECT_EQ(alpha(16, 5), 0.0f);
    // The square spans y 0 to 10, so 11 pixels of the column are gone. The other columns were
    // touched at most twice and still count as dirty.
    EXPECT_EQ(t.DirtyPixelCurrentCount(), 1024 - 11);  // the column x 16 of the square
    // Again at the same centre: only the ring at distance 5 changes.
    t.Stamp(UvOf(20, 21, 32, 32));
    const std::vector<Platform::Color32> before = t.DirtyTexture()->Pixels();
    t.Stamp(UvOf(20, 21, 32, 32));
    const std::vector<Platform::Color32> after = t.DirtyTexture()->Pixels();
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].a != after[i].a) {
            ++changed;
            const int x = static_cast<int>(i) % 32, y = static_cast<int>(i) / 32;
            EXPECT_EQ(std::max(std::abs(x - 20), std::abs(y - 21)), 5);
        }
    // The 11 x 11 square less the untouched 9 x 9 inside it: 121 - 81 = 40.
    EXPECT_EQ(changed, 40);
    // UV (0, 0) centres at (W, H): only the corner inside the picture changes.
    t.Stamp(Vector2(0, 0));
    EXPECT_NEAR(alpha(31, 31), 0.7f, 0.01f);
    EXPECT_NEAR(alpha(27, 27), 0.7f, 0.01f);
    // One pixel beyond the reach of 5 from 32, so it keeps its full alpha.
    EXPECT_EQ(alpha(26, 31), 1.0f);
}

TEST_F(ToothTest, ThousandDirtyPixelsCompleteOnlyBelowTwoHundredLeft) {
    ToothCleaningController& t = Make("Strip");
    ASSERT_EQ(t.DirtyPixelStartCount(), 1000);
    int completed = 0;
    t.Completed().Add([&completed] { ++completed; });
    // Faint dirt vanishes at the first touch: each stamp 11 pixels apart takes 11.
    int centre = 10;
    // 72 stamps of 11 pixels clear 792, leaving 208. The last of them is at 791 and covers up to
    // 796.
    for (int i = 0; i < 72; ++i, centre += 11) t.Stamp(UvOf(centre, 1, 1000, 1));
    EXPECT_EQ(t.DirtyPixelCurrentCount(), 208);
    // The loop has already moved one step past its last stamp, so this goes back to 791.
    centre -= 11;
    // At 799 the stamp covers 794 to 804, of which 797 to 804 are new. That leaves exactly 200, a
    // fifth of the start, which is not yet below the limit.
    t.Stamp(UvOf(centre + 8, 1, 1000, 1));  // 8 new pixels
    EXPECT_EQ(t.DirtyPixelCurrentCount(), 200);
    EXPECT_EQ(completed, 0);
    // At 810 it covers 805 to 815, all new, so 189 remain and the activity completes.
    t.Stamp(UvOf(centre + 19, 1, 1000, 1));
    EXPECT_LT(t.DirtyPixelCurrentCount(), 200);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(t.HasHint());
    // More dirt goes after completion, but Completed is not raised a second time.
    t.Stamp(UvOf(centre + 40, 1, 1000, 1));
    EXPECT_EQ(completed, 1);
}

TEST_F(ToothTest, ADirtPictureWithoutDirtCompletesAtTheFirstStampOnTheTeeth) {
    ToothCleaningController& t = Make("Clean");
    EXPECT_EQ(t.DirtyPixelStartCount(), 0);
    // Having nothing to clean does not complete the activity by itself; the player still has to
    // touch the teeth once.
    EXPECT_FALSE(t.IsCompleted());
    // The teeth span 0 to 2 on both axes. A miss returns false and stamps nothing, so it cannot
    // complete the activity either.
    EXPECT_FALSE(t.CleanAt(Vector2(3, 3)));  // off the teeth
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_TRUE(t.CleanAt(Vector2(1, 1)));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(ToothTest, PasteNearTheBrushThenBrushingZoomsTheCameraAndFinishesTwoSecondsAfterTheDrag) {
    ToothCleaningController& t = Make("Clean");
    auto& camera = ServiceContainer::GetService<MainCamera>("Permanent");
    // Kept for the last check, that Dispose puts the camera back exactly where it was.
    const Vector3 cameraStart = camera.Transform().position();
    BathroomFillerController::FillArgs far;
    // 1.5 across is past the reach of 1.4. Used stays false and the brush stays locked.
    far.Position = t.Toothbrush().Center() + Vector2(1.5f, 0.0f);
    t.PutPaste(far);
    EXPECT_FALSE(far.Used);
    EXPECT_FALSE(t.PasteOnToothbrush());
    BathroomFillerController::FillArgs near;
    // Near both limits, 1.4 across and 0.5 up, but inside them.
    near.Position = t.Toothbrush().Center() + Vector2(1.3f, 0.4f);
    t.PutPaste(near);
    EXPECT_TRUE(near.Used);
    EXPECT_TRUE(t.PasteOnToothbrush());
    EXPECT_TRUE(t.Toothbrush().Draggable);
    EXPECT_TRUE(t.Toothpaste().Checked());

    int finished = 0;
    t.ZoomAfterCompleteFinished.Add([&finished] { ++finished; });
    int completed = 0;
    t.Completed().Add([&completed] { ++completed; });
    auto& brush = *t.Toothbrush().Hierarchy();
    // Starts a real drag through the brush's button, so that the controller follows the brush. The
    // positions themselves are passed to Brush directly.
    Press(brush);
    auto begin = At(brush.transform().position(), brush.transform().position(), true);
    brush.Button->BeginDrag.Invoke(begin);
    // Onto the teeth at (1, 1), then on to x 2.6: the full close-up.
    BathroomFillerController::FillArgs onTeeth;
    onTeeth.Position = Vector2(1.0f, 1.0f);
    t.Brush(onTeeth);
    EXPECT_TRUE(onTeeth.Used);
    EXPECT_TRUE(t.IsCompleted());
    BathroomFillerController::FillArgs atEnd;
    // x 2.6 is where the close-up is complete, so the zoom runs its whole way.
    atEnd.Position = Vector2(2.6f, 1.0f);
    t.Brush(atEnd);
    // The full zoom takes 2 s; the extra 0.1 s makes sure that it has ended.
    bed->RunSeconds(2.1f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 2.0f);
    EXPECT_NEAR(camera.Transform().position().x, 3.64f, 1e-4f);
    EXPECT_NEAR(camera.Transform().position().y, -0.1f, 1e-4f);
    Release(brush, true);
    // The two waits, 1.9 s and 0.2 s, enclose the 2 s delay counted from the release and not from
    // the completion.
    bed->RunSeconds(1.9f);
    EXPECT_EQ(finished, 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    // The view is back at its normal size by the time the finish is raised, so a listener does not
    // start from a close-up.
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 5.0f);
    // Another drag over the teeth after the completion raises neither event again.
    t.Brush(onTeeth);
    t.EndBrushDrag();
    bed->RunSeconds(2.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(completed, 1);
    t.Dispose();
    // Compared exactly, so the saved position is restored and not approached.
    EXPECT_TRUE(camera.Transform().position() == cameraStart);
}

// ---- Hair ----------------------------------------------------------------------------------------

class HairTest : public BathroomCareTest {
protected:
    BathroomHairComponent& Lock(SceneNode& parent, Vector3 at, float zDegrees, float yScale) {
        SceneNode& node = Child(parent, "Lock", at);
        node.AddComponent<Platform::MeshFilter>();
        node.AddComponent<Platform::MeshRenderer>();
        auto& hair = node.AddComponent<BathroomHairComponent>();
        // The pivot is at the middle of the lower edge, so a lock turns and stretches from that
        // end.
        hair._sprite = Platform::Sprite::Create(Platform::Rect(0, 0, 100, 200), Vector2(0.5f, 0.0f));
        hair._curve = Platform::AnimationCurve{{0.0f, 1.0f}, {1.0f, 1.0f}};
        node.transform().SetLocalEulerAngles(Vector3(0, 0, zDegrees));
        node.transform().SetLocalScale(Vector3(1, yScale, 1));
        return hair;
    }
    BathroomHairMakeActivityHierarchy& Hair(bool enabled, bool wet) {
        SceneNode& node = SceneNode::Create("HairMaking");
        auto& h = node.AddComponent<BathroomHairMakeActivityHierarchy>();
        h.Comb = Tool("Comb", Vector3(-5, 0, 0));
        SceneNode& target = Child(node, "Target");
        auto& t = target.AddComponent<BathroomHairMakeTargetHierarchy>();
        t.HairRoot = Child(target, "Root").transform();
        t.CutZoneCollider2D = target.AddComponent<Platform::BoxCollider2D>();
        // Two units wide around the origin, so the hair area reaches from -1 to 1 on both axes.
        static_cast<Platform::BoxCollider2D&>(*t.CutZoneCollider2D).SetSize(Vector2(2, 2));
        h.Target = t;
        h.Enabled = enabled;
        h.IsWet = wet;
        return h;
    }
    // Locks must be under the hair root before this call, since the activity gathers them when it
    // is built.
    std::unique_ptr<BathroomHairMakeActivityController> Make(BathroomHairMakeActivityHierarchy& h) {
        return std::make_unique<BathroomHairMakeActivityController>(
            BathroomActivityBaseContext<BathroomHairMakeActivityHierarchy>{&h, nullptr, hints.get(), description});
    }
};

// With no amplitude the strip equals its base vertices, which gives the later parts a flat shape
// to measure the wave against.
TEST_F(HairTest, TheStripIsAGridOfBothSidedCellsBentByItsWave) {
    SceneNode& root = SceneNode::Create("r");
    BathroomHairComponent& hair = Lock(root, Vector3::zero, 0, 1);
    hair._amplitude = 0.0f;
    hair.Refresh();
    ASSERT_NE(hair.GeneratedMesh(), nullptr);
    EXPECT_EQ(hair.GeneratedMesh()->vertexCount(), 147);
    // 147 vertices are 21 rows of 7, giving 20 x 6 = 120 cells. Two triangles per cell and two
    // sides make 480, with 3 indices each.
    EXPECT_EQ(hair.GeneratedMesh()->GetTriangles(0).size(), 480u * 3u);
    EXPECT_EQ(hair.GeneratedMesh()->vertices(), hair.BaseVertices());  // no amplitude: still, flat
    EXPECT_EQ(root.GetComponentInChildren<Platform::MeshRenderer>()->sharedMaterial()->name().empty(), true);

    // The wave's sideways offset along the left edge: half periods tripled by a full curl.
    auto crossings = [&hair](float curved) {
        hair.SetCurved(curved);
        hair.Refresh();
        const auto& v = hair.GeneratedMesh()->vertices();
        const auto& base = hair.BaseVertices();
        int changes = 0;
        for (int r = 1; r <= BathroomHairComponent::Rows; ++r) {
            // Each row has 7 vertices, so index r * 7 is the left edge of row r. Subtracting the
            // base leaves the sideways shift of the wave alone.
            const float a = v[static_cast<std::size_t>((r - 1) * 7)].x - base[static_cast<std::size_t>((r - 1) * 7)].x;
            const float b = v[static_cast<std::size_t>(r * 7)].x - base[static_cast<std::size_t>(r * 7)].x;
            // A change of sign between two rows is one crossing of the middle line, so the count
            // tells how many half waves fit on the strip.
            if ((a < 0) != (b < 0)) ++changes;
        }
        return changes;
    };
    hair._amplitude = 1.0f;
    hair._time = 0.5f;
    hair._periods = 2.0f;
    EXPECT_EQ(crossings(0.0f), 2);
    // A curl of 2 is the full curl, and 2 crossings become 6.
    EXPECT_EQ(crossings(2.0f), 6);
    // No angle: no depth.
    for (const Vector3& v : hair.GeneratedMesh()->vertices()) EXPECT_EQ(v.z, 0.0f);
    hair._angleDegrees = 30.0f;
    hair.Refresh();
    // The wave is sideways while the angle is 0; an angle turns part of it towards z.
    EXPECT_GT(hair.GeneratedMesh()->vertices()[0].z, 0.0f);
}

TEST_F(HairTest, WetHairCurlsLocksUprightAndEquallyShortAndCombingStraightensThem) {
    auto& h = Hair(false, false);
    // The three locks differ in angle and length so that the test can see each one being turned
    // and all being brought to the same scale.
    Lock(h.Target->HairRoot->sceneNode(), Vector3(0.0f, 0.0f, 0), 20, 1);
    Lock(h.Target->HairRoot->sceneNode(), Vector3(0.3f, 0.0f, 0), 50, 2);
    Lock(h.Target->HairRoot->sceneNode(), Vector3(-0.3f, 0.0f, 0), 310, 4);
    auto activity = Make(h);
    ASSERT_EQ(activity->Hair().size(), 3u);
    // A dry, disabled activity starts with straight hair and a comb that cannot be moved.
    EXPECT_EQ(activity->Hair()[0].Curved, 0.0f);
    EXPECT_FALSE(activity->CombTool().Draggable);
    h.SetEnabled(true);
    EXPECT_TRUE(activity->CombTool().Draggable);
    h.SetWet();
    // The curling runs over time, so the angles, scales and curl are read once it has ended.
    bed->RunSeconds(0.6f);
    const float curled[] = {0.0f, 20.0f, -20.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& lock = activity->Hair()[i];
        EXPECT_EQ(lock.Curved, 2.0f);
        float z = lock.Transform->localEulerAngles().z;
        // Euler angles read back from 0 to 360, so a lock at -20 comes as 340 and has to be
        // brought down before comparing.
        if (z > 180.0f) z -= 360.0f;
        // Starting at 20, 50 and -50 (310), the locks end at 0, 20 and -20: each comes 30 degrees
        // nearer to upright but does not swing past it.
        EXPECT_NEAR(z, curled[i], 1e-3f) << i;
        // Lengths of 1, 2 and 4 all become 2.
        EXPECT_FLOAT_EQ(lock.Transform->localScale().y, 2.0f) << i;
    }

    // Squared distance 0.49 combs, 0.5041 does not, but the hair area still takes the step.
    BathroomFillerController::FillArgs reach;
    reach.Position = Vector2(0.0f, 0.7f);
    activity->CombAt(reach);
    EXPECT_TRUE(reach.Used);
    // One step takes 0.1 from the full curl of 2. The reach is measured from the lock's root, and
    // just the first lock is near enough.
    EXPECT_FLOAT_EQ(activity->Hair()[0].Curved, 1.9f);
    BathroomFillerController::FillArgs out;
    out.Position = Vector2(0.0f, -0.71f);
    activity->CombAt(out);
    // 0.71 is too far from the lock but inside the hair area, so the comb counts as used although
    // nothing straightens.
    EXPECT_TRUE(out.Used);  // in the hair area
    EXPECT_FLOAT_EQ(activity->Hair()[0].Curved, 1.9f);
    activity->Dispose();
}

TEST_F(HairTest, ACurledLockLeavesAfterTwentyStepsAndTheDragThatCombedTheLastCompletes) {
    auto& h = Hair(true, false);
    Lock(h.Target->HairRoot->sceneNode(), Vector3(0, 0, 0), 0, 1);
    auto activity = Make(h);
    // Enabled when built, so the hair is fully curled at once with no frame run.
    ASSERT_EQ(activity->Hair()[0].Curved, 2.0f);
    int completed = 0;
    activity->Completed().Add([&completed] { ++completed; });
    // 19 steps of 0.1 bring the curl from 2 to 0.1, so the lock is still in the list.
    for (int i = 1; i <= 19; ++i) {
        BathroomFillerController::FillArgs step;
        step.Position = Vector2(0.1f, 0.0f);
        activity->CombAt(step);
    }
    EXPECT_EQ(activity->Hair().size(), 1u);
    BathroomFillerController::FillArgs last;
    last.Position = Vector2(0.1f, 0.0f);
    // The twentieth step uses up the curl, and the lock leaves the list. An empty list is what
    // marks the combing as done.
    activity->CombAt(last);
    EXPECT_TRUE(activity->Hair().empty());
    EXPECT_EQ(completed, 0);  // only at the end of the drag
    // The comb moves from x -5 to -4.9, nowhere near the hair. It is the end of the drag that
    // makes the activity notice the empty list.
    DragBy(*activity->CombTool().Hierarchy(), Vector3(0.1f, 0, 0), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(activity->CombTool().Checked());
    EXPECT_FALSE(activity->CombTool().Draggable);
    // Enabling normally frees the comb, so switching off and on shows that the check mark takes
    // priority.
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_FALSE(activity->CombTool().Draggable);  // a checked comb stays put
    activity->Dispose();
}

TEST_F(HairTest, AHairRootWithoutLocksCompletesAtTheFirstCombDragsEnd) {
    // No lock is added, so the list is empty from the start; building the activity must not
    // complete it by itself.
    auto& h = Hair(true, true);
    auto activity = Make(h);
    int completed = 0;
    activity->Completed().Add([&completed] { ++completed; });
    // The end of any comb drag triggers the check, so hair without locks cannot leave the player
    // stuck.
    DragBy(*activity->CombTool().Hierarchy(), Vector3(0.5f, 0, 0), 2);
    EXPECT_EQ(completed, 1);
    activity->Dispose();
}

}  // namespace
}  // namespace Parlorama
