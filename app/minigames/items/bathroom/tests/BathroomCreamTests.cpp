/*
 * Tests the cream activity by itself, on a scene built in code instead of loaded assets. A test
 * builds the hierarchy with Cream, puts the controller on it with Make, then plays the tube by
 * raising its pointer and animation events: Take, Squeeze, Release, in that order. Results are
 * read back as hidden blobs for each zone, as counts of successes and completions, and as lines in
 * the testbed's log. The fixture owns the controller, the hints and the avatar, and the controller
 * gets plain pointers to them, so it has to go first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomCream.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SpriteRenderer.h"

namespace Parlorama::CreamTests {

using Kestrel::Service::ServiceContainer;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

// The position is in world space and set after parenting, so a nested child repeats its parent's
// centre to sit on it. Left out, it puts the child at the world origin, not at its parent.
SceneNode& Child(SceneNode& parent, const std::string& name, Vector3 position = Vector3::zero) {
    SceneNode& node = SceneNode::Create(name);
    node.transform().SetParent(&parent.transform());
    node.transform().SetPosition(position);
    return node;
}

// A zone: a 2 x 2 box around its centre holding `blobs` active blobs.
struct ZoneSpec {
    // In world space. The box reaches one unit each way, so a zone centred on x = 5 covers 4 to 6
    // and does not hold a point at 0.
    Vector3 Center;
    int Blobs = 1;
};

// Holds one activity at a time, along with the parts it borrows and the counts its events raise.
class CreamTest : public ::testing::Test {
protected:
    static constexpr const char* UsePhrase = "Play Say_Use_Cream";

    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        // The activity cannot be made without this proxy in the layer, so it is added before the
        // layer is initialized.
        MiniGameTestbed::AddProxy(ServiceContainer::GetLayerSafe(BathroomController::LayerId));
        ServiceContainer::InitializeLayer(BathroomController::LayerId);
        description = &Platform::DataAsset::Create<BathroomDescription>();
        // The activity list stays empty, so no activity is reached through the hint controller; a
        // test that wants a hint calls PlayHint itself.
        hints = std::make_unique<BathroomHintController>(nullptr, activities, 5.0f);
        bed->RunFrames(1);
    }
    // The activity is disposed first because it was given plain pointers to the hints and the
    // avatar. One test disposes it itself and leaves the pointer set, so Dispose has to accept a
    // second call.
    void TearDown() override {
        if (activity) activity->Dispose();
        activity.reset();
        hints->Dispose();
        hints.reset();
        if (avatar) avatar->Dispose();
        avatar.reset();
        ServiceContainer::Dispose(BathroomController::LayerId);
        bed.reset();
        Platform::Engine::Reset();
    }

    // Builds the whole hierarchy the controller expects: the tube, its item description, and a
    // target with its zones. The zones keep the order given, which also decides which is filled
    // first when a squeeze cannot serve them all.
    BathroomCreamActivityHierarchy& Cream(const std::vector<ZoneSpec>& zones, int maxFill = 1, bool enabled = true) {
        SceneNode& node = SceneNode::Create("Cream");
        auto& h = node.AddComponent<BathroomCreamActivityHierarchy>();
        h.Enabled = enabled;
        h.MaxFillElements = maxFill;

        // The tube starts at x = -6, outside all the zones used here, so it touches none until it
        // is carried.
        SceneNode& tool = Child(node, "Tube", Vector3(-6, 0, 0));
        auto& filler = tool.AddComponent<BathroomFillerHierarchy>();
        filler.Button = tool.AddComponent<PointerEventProxyComponent>();
        filler.FillerCenter = tool.transform();
        SceneNode& mark = Child(tool, "Mark");
        // Starts hidden, so that seeing it active later shows that the tube was checked off.
        mark.SetActive(false);
        filler.AssignedCheckMark = mark;
        tool.AddComponent<Platform::SpriteRenderer>();
        filler.ActionReactor = tool.AddComponent<Kestrel::Components::AnimatorStateReactorHandler>();
        auto& word = Platform::DataAsset::Create<WordDescription>();
        word.NameTextIds = {"Word_Cream"};
        auto& item = Platform::DataAsset::Create<BathroomLevelItemDescription>();
        item.Word = word;
        item.TakeTid = "Say_Take_Cream";
        item.UseTid = "Say_Use_Cream";
        filler.ItemDescription = item;
        h.Cream = filler;

        SceneNode& target = Child(node, "Target");
        auto& t = target.AddComponent<BathroomCreamTargetHierarchy>();
        // Matters only when a test has made an avatar with a node of this name.
        t.AvatarBoneName = "Face";
        for (std::size_t i = 0; i < zones.size(); ++i) {
            SceneNode& zoneNode = Child(target, "Zone" + std::to_string(i), zones[i].Center);
            auto& zone = zoneNode.AddComponent<BathroomCreamZoneHierarchy>();
            auto& box = zoneNode.AddComponent<Platform::BoxCollider2D>();
            box.SetSize(Vector2(2, 2));
            zone.ZoneCollider2D = box;
            SceneNode& root = Child(zoneNode, "Root", zones[i].Center);
            zone.CreamRoot = root.transform();
            for (int b = 0; b < zones[i].Blobs; ++b) Blob(root);
            t.Zones.emplace_back(zone);
        }
        h.Target = t;
        return h;
    }
    // Adds one active blob at the root's world position. The mesh renderer is needed later too,
    // since Alpha reads the fading from its material.
    static BathroomHairComponent& Blob(SceneNode& root) {
        SceneNode& node = Child(root, "Blob", root.transform().position());
        node.AddComponent<Platform::MeshFilter>();
        node.AddComponent<Platform::MeshRenderer>();
        auto& blob = node.AddComponent<BathroomHairComponent>();
        blob._sprite = Platform::Sprite::Create(Platform::Rect(0, 0, 20, 20), Vector2(0.5f, 0.5f));
        return blob;
    }
    BathroomCreamActivityController& Make(BathroomCreamActivityHierarchy& h) {
        // The avatar is null unless the test created one earlier, so an avatar has to be made
        // before this call.
        activity = std::make_unique<BathroomCreamActivityController>(
            BathroomActivityBaseContext<BathroomCreamActivityHierarchy>{&h, avatar.get(), hints.get(), description});
        // Counts events instead of setting a flag, so a completion raised twice would be noticed.
        activity->Completed().Add([this] { ++completed; });
        h.Cream->OnSuccessAction.AddListener([this] { ++successes; });
        return *activity;
    }

    // Builds an event from world points: the position is where the pointer is now on screen, and
    // the delta is the screen distance from the previous point.
    static Platform::PointerEventData At(Vector3 world, Vector3 previous, bool dragging) {
        Platform::PointerEventData e;
        e.position = MiniGameTestbed::ScreenOf(world);
        e.delta = e.position - MiniGameTestbed::ScreenOf(previous);
        e.dragging = dragging;
        return e;
    }
    // Takes the tube and carries it to `to` in one step a frame.
    void Take(BathroomCreamActivityHierarchy& h, const std::vector<Vector3>& to) {
        BathroomFillerHierarchy& tool = *h.Cream;
        const Vector3 start = tool.FillerCenter->position();
        auto down = At(start, start, false);
        tool.Button->PointerDown.Invoke(down);
        // A zero delta, so that starting the drag does not move the tube by itself.
        auto begin = At(start, start, true);
        tool.Button->BeginDrag.Invoke(begin);
        for (const Vector3& point : to) {
            // Read again at each step because the previous drag has moved the tube; the delta must
            // start from where it is now.
            const Vector3 now = tool.FillerCenter->position();
            auto e = At(point, now, true);
            tool.Button->Drag.Invoke(e);
            bed->RunFrames(1);
        }
    }
    // The tube's animation reaching its action point.
    static void Squeeze(BathroomCreamActivityHierarchy& h, int times = 1) {
        for (int i = 0; i < times; ++i) h.Cream->ActionReactor->OnReact.Invoke();
    }
    // Lets go where the tube is, with no further movement. The pointer goes up before the drag
    // ends, and both events are needed to finish a carry.
    static void Release(BathroomCreamActivityHierarchy& h) {
        BathroomFillerHierarchy& tool = *h.Cream;
        auto up = At(tool.FillerCenter->position(), tool.FillerCenter->position(), true);
        tool.Button->PointerUp.Invoke(up);
        tool.Button->EndDrag.Invoke(up);
    }
    // The hidden blobs of each zone (0 once full).
    std::vector<std::size_t> Hidden(const BathroomCreamActivityHierarchy& h) const {
        // Follows the order of the target's zones. A full zone is no longer in the controller's
        // unfinished list, so it finds no match and keeps the count 0.
        std::vector<std::size_t> hidden;
        for (const auto& zone : h.Target->Zones) {
            std::size_t count = 0;
            for (const auto& [z, blobs] : activity->NotCompletedCreamParts())
                if (z.Get() == zone.Get()) count = blobs.size();
            hidden.push_back(count);
        }
        return hidden;
    }
    static int Shown(const BathroomCreamZoneHierarchy& zone) {
        int shown = 0;
        // Passing true brings in inactive blobs as well, so the visible ones are picked out by the
        // check below.
        for (const auto* blob : zone.CreamRoot->sceneNode().GetComponentsInChildren<BathroomHairComponent>(true))
            if (blob->sceneNode().activeInHierarchy()) ++shown;
        return shown;
    }
    static float Alpha(const BathroomHairComponent& blob) {
        return blob.sceneNode().GetComponent<Platform::MeshRenderer>()->sharedMaterial()->color().a;
    }

    std::unique_ptr<MiniGameTestbed> bed;
    BathroomDescription* description = nullptr;
    BathroomActivityList activities;
    std::unique_ptr<BathroomHintController> hints;
    std::shared_ptr<AvatarController> avatar;
    std::unique_ptr<BathroomCreamActivityController> activity;
    int completed = 0;
    int successes = 0;
};

TEST_F(CreamTest, EachSqueezeRevealsUpToMaxFillElementsBlobsOverTheUnfinishedZonesHoldingThePoint) {
    struct Case {
        const char* name;
        int maxFill;
        std::vector<ZoneSpec> zones;
        int squeezes;
        std::vector<std::size_t> hiddenAfter;
    };
    const Vector3 p(0, 0, 0);
    // The limit is a budget for the whole squeeze, spent zone by zone: with 2 and two zones of two
    // blobs, the first takes both and the second stays at 2. A limit of 0 means none. In the last
    // case the zones at 0 and 0.5 both hold x = 0 and show their 2 + 3 blobs in one squeeze, while
    // the zone at 5 spans 4 to 6 and keeps its 2.
    const std::vector<Case> cases = {
        {"one a squeeze, three of four", 1, {{p, 4}}, 3, {1}},
        {"one a squeeze, all four", 1, {{p, 4}}, 4, {0}},
        {"two over two overlapping zones", 2, {{p, 1}, {p + Vector3(0.5f, 0, 0), 1}}, 1, {0, 0}},
        {"one over two overlapping zones: the first", 1, {{p, 1}, {p + Vector3(0.5f, 0, 0), 1}}, 1, {0, 1}},
        {"two over zones of two: the first only", 2, {{p, 2}, {p, 2}}, 1, {0, 2}},
        {"no limit: every zone holding the point", 0, {{p, 2}, {p + Vector3(0.5f, 0, 0), 3}, {Vector3(5, 0, 0), 2}}, 1, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counts start over for each.
        completed = successes = 0;
        auto& h = Cream(c.zones, c.maxFill);
        Make(h);
        Take(h, {p});
        Squeeze(h, c.squeezes);
        EXPECT_EQ(Hidden(h), c.hiddenAfter);
        for (std::size_t i = 0; i < c.zones.size(); ++i)
            EXPECT_EQ(Shown(*h.Target->Zones[i]), c.zones[i].Blobs - static_cast<int>(c.hiddenAfter[i])) << "zone " << i;
        // A success is counted for each squeeze, however many blobs it reveals.
        EXPECT_EQ(successes, c.squeezes);
        EXPECT_EQ(completed, 0);
        Release(h);
        // Even with all zones full, completion waits for the release; with a blob still hidden,
        // the release completes nothing.
        const bool full = std::ranges::all_of(c.hiddenAfter, [](std::size_t n) { return n == 0; });
        EXPECT_EQ(completed, full ? 1 : 0);
        bed->RunSeconds(0.6f);
        activity->Dispose();
        // The controller goes before the hierarchy it points to is destroyed below.
        activity.reset();
        SceneNode& root = h.sceneNode();
        // Destroyed at once, so the next case does not share the scene with this one's zones.
        Platform::EngineObject::DestroyImmediate(root);
    }
}

TEST_F(CreamTest, AFullZoneStillCountsAsUsedButASqueezeThereRevealsNothing) {
    // Set before Make, so it already holds when the activity is built.
    description->HintAfterTakeDelaySec = 2.0f;
    auto& h = Cream({{Vector3(0, 0, 0), 1}, {Vector3(5, 0, 0), 1}});
    Make(h);
    Take(h, {Vector3(0, 0, 0)});
    Squeeze(h);
    Release(h);
    bed->RunSeconds(0.6f);
    ASSERT_EQ(Hidden(h), (std::vector<std::size_t>{0, 1}));

    // Over the full zone: used, so no after-take phrase however long it stays.
    const int usedLines = bed->Lines("Used = True");
    Take(h, {Vector3(0.2f, 0, 0)});
    EXPECT_EQ(bed->Lines("Used = True"), usedLines + 1);
    Squeeze(h);
    // Still the one success from the first carry.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Hidden(h), (std::vector<std::size_t>{0, 1}));
    // Longer than the two-second delay, so the phrase would have been heard by now if it were
    // coming.
    bed->RunSeconds(2.5f);
    EXPECT_EQ(bed->Lines(UsePhrase), 0);
    Release(h);
    bed->RunSeconds(0.6f);
    EXPECT_EQ(completed, 0);

    // Beside every zone: the use phrase once the delay has passed, and nothing to squeeze.
    Take(h, {Vector3(2.5f, 3, 0)});
    EXPECT_EQ(bed->Lines("Used = False"), 1);
    Squeeze(h);
    EXPECT_EQ(successes, 1);
    // 1.9 seconds stop just short of the two-second delay, and 0.2 more make 2.1.
    bed->RunSeconds(1.9f);
    EXPECT_EQ(bed->Lines(UsePhrase), 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(bed->Lines(UsePhrase), 1);
    Release(h);
}

TEST_F(CreamTest, TheLastBlobStartsTheFadingAtOnceAndThatDragsEndCompletes) {
    auto& h = Cream({{Vector3(0, 0, 0), 2}});
    h.DisappearanceDuration = 2.0f;
    Make(h);
    Take(h, {Vector3(0, 0, 0)});
    Squeeze(h);
    EXPECT_FALSE(activity->Fading());
    Squeeze(h);
    EXPECT_TRUE(activity->Fading());
    EXPECT_EQ(completed, 0);
    // Halfway through the two-second fade, so the alpha must lie strictly between 0 and 1.
    bed->RunSeconds(1.0f);
    const BathroomHairComponent& blob = *activity->CreamParts().front();
    EXPECT_GT(Alpha(blob), 0.0f);
    EXPECT_LT(Alpha(blob), 1.0f);
    EXPECT_EQ(completed, 0);  // still holding the tube

    // Completion hangs on the release and not on the fade, which still has about a second to run
    // here.
    Release(h);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(activity->CreamTool()->Checked());
    EXPECT_FALSE(activity->CreamTool()->Draggable);
    EXPECT_FALSE(activity->HasHint());
    // Brings the fade to 2.1 seconds in all, so it also has to go on after the activity is
    // complete.
    bed->RunSeconds(1.1f);
    for (const auto& b : activity->CreamParts()) {
        // Faded blobs stay active and are merely transparent; they are not switched off.
        EXPECT_TRUE(b->sceneNode().activeInHierarchy());
        EXPECT_FLOAT_EQ(Alpha(*b), 0.0f);
    }
    EXPECT_FALSE(activity->Fading());
    EXPECT_TRUE(h.Cream->AssignedCheckMark->activeSelf());
}

TEST_F(CreamTest, TheTubeIsDraggableExactlyWhileTheActivityIsEnabledAndStaysPutOnceChecked) {
    // Built disabled, so the first checks see the tube before the activity has ever been enabled.
    auto& h = Cream({{Vector3(0, 0, 0), 1}}, 1, false);
    Make(h);
    BathroomFillerController& tube = *activity->CreamTool();
    EXPECT_FALSE(tube.Draggable);
    // A disabled activity turns the hint down and reports it by returning false.
    EXPECT_FALSE(activity->PlayHint());
    h.SetEnabled(true);
    EXPECT_TRUE(tube.Draggable);
    h.SetEnabled(false);
    EXPECT_FALSE(tube.Draggable);
    h.SetEnabled(true);

    EXPECT_TRUE(activity->PlayHint());
    EXPECT_EQ(bed->Lines("Play Say_Take_Cream"), 1);
    Take(h, {Vector3(0, 0, 0)});
    Squeeze(h);
    Release(h);
    ASSERT_EQ(completed, 1);
    // Switching the activity off and on again must not bring a finished tube back to life.
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_FALSE(tube.Draggable);
}

TEST_F(CreamTest, AZoneWithoutAnActiveBlobCountsAsFullFromTheStart) {
    // The second zone gets no blob here; an inactive one is added below, before Make, so that the
    // controller meets it while collecting.
    auto& h = Cream({{Vector3(0, 0, 0), 1}, {Vector3(5, 0, 0), 0}});
    BathroomHairComponent& off = Blob(h.Target->Zones[1]->CreamRoot->sceneNode());
    off.sceneNode().SetActive(false);
    const int warnings = bed->App().Lines(Platform::LogType::Warning);
    Make(h);
    EXPECT_EQ(bed->App().Lines(Platform::LogType::Warning), warnings + 1);
    EXPECT_EQ(bed->Lines("Zone1 has no blob"), 1);
    // Only the first zone is left to fill; the one without an active blob never enters the list.
    EXPECT_EQ(activity->NotCompletedCreamParts().size(), 1u);
    EXPECT_EQ(activity->CreamParts().size(), 1u);  // the inactive one is not taken

    // The empty zone still takes the tube.
    Take(h, {Vector3(5, 0, 0)});
    Squeeze(h);
    // The tube counts as used over this zone, but with no blob to reveal the squeeze is no
    // success.
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(bed->Lines("Used = True"), 1);
    Release(h);
    bed->RunSeconds(0.6f);
    // The blob at the first zone is still hidden, so the release does not complete the activity.
    EXPECT_EQ(completed, 0);

    Take(h, {Vector3(0, 0, 0)});
    Squeeze(h);
    Release(h);
    EXPECT_EQ(completed, 1);
    // The activity leaves a blob that was inactive from the start as it found it.
    EXPECT_FALSE(off.sceneNode().activeSelf());
}

TEST_F(CreamTest, TheTargetFollowsTheAvatarBoneAfterEveryFrame) {
    auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
    controller.AddParameter("Talk", Platform::AnimatorParameterType::Bool);
    controller.AddLayer("Base Layer").AddState("Idle");
    SceneNode& root = SceneNode::Create("Avatar");
    AvatarHierarchy& ah = root.AddComponent<AvatarHierarchy>();
    SceneNode& model = Child(root, "Model");
    Platform::Animator& animator = Child(model, "Body").AddComponent<Platform::Animator>();
    animator.SetController(&controller);
    ah.Animators = {animator};
    ah.EmotionAnimator = animator;
    ah.ModelRoot = model.transform();
    ah.PointerEvent = Child(root, "Touch").AddComponent<PointerEventProxyComponent>();
    ah.PartsCustomizations = Platform::DataAsset::Create<AvatarPartCategory>();
    // Named after the target's AvatarBoneName, which is how the target finds it.
    SceneNode& face = Child(model, "Face", Vector3(1, 2, 0));
    // Made before Make, which passes the avatar on to the activity.
    avatar = std::make_shared<AvatarController>(root, false);

    auto& h = Cream({{Vector3(0, 0, 0), 1}});
    Make(h);
    // No frame has run since Make, so the target is placed on the bone as soon as the controller
    // is built.
    EXPECT_TRUE(h.Target->transform().position() == Vector3(1, 2, 0));
    face.transform().SetPosition(Vector3(-3, 1, 0));
    bed->RunFrames(1);
    EXPECT_TRUE(h.Target->transform().position() == Vector3(-3, 1, 0));
    // From here on the bone moves alone: the target must stay where the last followed frame left
    // it.
    activity->Dispose();
    face.transform().SetPosition(Vector3(4, 4, 0));
    bed->RunFrames(1);
    EXPECT_TRUE(h.Target->transform().position() == Vector3(-3, 1, 0));
}

TEST_F(CreamTest, WithoutTheLayersEngineEventProxyTheActivityCannotBeMade) {
    auto& h = Cream({{Vector3(0, 0, 0), 1}});
    // Removes the layer that SetUp filled, and the event proxy with it.
    ServiceContainer::Dispose(BathroomController::LayerId);
    // The constructor throws before the result is assigned, so the activity pointer stays null and
    // TearDown skips it.
    EXPECT_ANY_THROW(Make(h));
}

}  // namespace Parlorama::CreamTests
