/*
 * Tests the four small-tool activities, cut, cotton swabs, spray and handkerchief, on hierarchies
 * built in code instead of loaded content. A test builds one hierarchy, passes it to Make for its
 * controller, and then plays the finger with Take, MoveTo, Act and Release. Clippers and
 * handkerchief work when Act fires their reaction, the spray works by the time spent over a zone,
 * and the ears answer through animators of their own. The fixture holds one activity at a time, so
 * a test that loops over cases disposes it before the next; the last test builds all four through
 * the registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/minigames/items/bathroom/BathroomSmallTools.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/components/animations/AnimatorStateBehaviours.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace SmallToolsTesting {
namespace {

using Kestrel::Service::ServiceContainer;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

// Seconds to run after a release so that the tool is back in its place. A new drag starts from
// wherever the tool is, so the next Take should come after this.
constexpr float FlyBack = 0.6f;

// The position is set after the parent, so it is a world position and not an offset. A child
// placed at (-4, 0) under a swab at (-5, 0) lies one unit to its right.
SceneNode& Under(SceneNode& parent, const std::string& name, Vector3 position = Vector3::zero) {
    SceneNode& node = SceneNode::Create(name);
    node.transform().SetParent(&parent.transform());
    node.transform().SetPosition(position);
    return node;
}

Platform::CircleCollider2D& Circle(SceneNode& node, float radius) {
    auto& circle = node.AddComponent<Platform::CircleCollider2D>();
    circle.SetRadius(radius);
    return circle;
}

// Brings up the bathroom's service layer without a running game, so that an activity can be made
// alone. The helpers below build the scene, and the tests read the outcome from the hierarchy, the
// controller, the log and the completion counter.
class SmallToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->Start();
        // The proxy has to be in the layer before the layer is initialized on the next line.
        MiniGameTestbed::AddProxy(ServiceContainer::GetLayerSafe(BathroomController::LayerId));
        ServiceContainer::InitializeLayer(BathroomController::LayerId);
        description = &Platform::DataAsset::Create<BathroomDescription>();
        // The hint controller gets the fixture's own activity list, which stays empty in these
        // tests; hints are asked for by calling PlayHint on an activity.
        hints = std::make_unique<BathroomHintController>(nullptr, activities, 5.0f);
        bed->RunFrames(1);
    }
    void TearDown() override {
        // The activity was given pointers to the hint controller and the avatar, so it is disposed
        // before both. The tests may already have dropped the activity or the avatar, hence the
        // null checks.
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

    // ---- Tools and the finger ----

    BathroomLevelItemDescription& Item(const std::string& name) {
        auto& word = Platform::DataAsset::Create<WordDescription>();
        word.NameTextIds = {"Word_" + name};
        auto& item = Platform::DataAsset::Create<BathroomLevelItemDescription>();
        item.Word = word;
        // The phrase ids are derived from the tool's name, so a test can count one tool's phrases
        // in the log: "Clippers" gives Say_Take_Clippers and Say_Use_Clippers.
        item.TakeTid = "Say_Take_" + name;
        item.UseTid = "Say_Use_" + name;
        return item;
    }
    // A tool at (-5, 0) whose action the test fires (Act).
    template <class H = BathroomFillerHierarchy>
    H& Tool(const std::string& name) {
        SceneNode& node = SceneNode::Create(name);
        node.transform().SetPosition(Vector3(-5, 0, 0));
        H& h = node.AddComponent<H>();
        h.Button = node.AddComponent<PointerEventProxyComponent>();
        // The working point is the tool's own node, so moving the tool and moving its working
        // point are the same thing here.
        h.FillerCenter = node.transform();
        SceneNode& mark = Under(node, name + "Mark");
        // Hidden at first, so that a visible mark can only come from the controller.
        mark.SetActive(false);
        h.AssignedCheckMark = mark;
        h.ItemDescription = Item(name);
        h.ActionReactor = node.AddComponent<Kestrel::Components::AnimatorStateReactorHandler>();
        return h;
    }
    // Stands in for the tool's animation, which has no animator here: the action happens at the
    // moment the test chooses, at the tool's present place.
    static void Act(BathroomFillerHierarchy& tool) { tool.ActionReactor->OnReact.Invoke(); }

    // World points are turned into screen points first; delta is the difference of the two on the
    // screen, and zero when both are the same.
    static Platform::PointerEventData At(Vector3 world, Vector3 previous, bool dragging) {
        Platform::PointerEventData e;
        e.position = MiniGameTestbed::ScreenOf(world);
        e.delta = e.position - MiniGameTestbed::ScreenOf(previous);
        e.dragging = dragging;
        return e;
    }
    // Press and begin a drag; the finger then moves with MoveTo and lets go with Release.
    static void Take(BathroomFillerHierarchy& tool) {
        // Press and drag start are sent in the same frame and without movement, so taking a tool
        // changes neither its place nor the time.
        auto e = At(tool.FillerCenter->position(), tool.FillerCenter->position(), false);
        tool.Button->PointerDown.Invoke(e);
        auto begin = At(tool.FillerCenter->position(), tool.FillerCenter->position(), true);
        tool.Button->BeginDrag.Invoke(begin);
    }
    // The working point to `to` in `steps` moves, one frame each.
    void MoveTo(BathroomFillerHierarchy& tool, Vector3 to, int steps = 10) {
        // The path is worked out once, from the tool's present place: from (-5, 0) to (0, 0) in 10
        // steps, each event moves it by 0.5. The number of steps matters to the tests, because
        // what lies on the path is met on the way, while a single step jumps over it. It must be
        // above zero, as the distance is divided by it.
        Vector3 at = tool.FillerCenter->position();
        const Vector3 step = (to - at) * (1.0f / static_cast<float>(steps));
        for (int i = 1; i <= steps; ++i) {
            const Vector3 next = at + step;
            auto e = At(next, at, true);
            tool.Button->Drag.Invoke(e);
            at = next;
            bed->RunFrames(1);
        }
    }
    // Runs no frames, so a check straight after it sees what the release itself caused, before the
    // tool flies back.
    static void Release(BathroomFillerHierarchy& tool) {
        auto e = At(tool.FillerCenter->position(), tool.FillerCenter->position(), true);
        tool.Button->PointerUp.Invoke(e);
        tool.Button->EndDrag.Invoke(e);
    }
    // A whole drag to a point, then the flight back.
    void DragTo(BathroomFillerHierarchy& tool, Vector3 to, int actions = 0) {
        Take(tool);
        MoveTo(tool, to);
        // The actions fire at the destination while the tool is still held; a completion that
        // waits for the end of the drag comes with the release after them.
        for (int i = 0; i < actions; ++i) Act(tool);
        Release(tool);
        bed->RunSeconds(FlyBack);
    }

    // An avatar whose model holds the bones "Ear" and "LeftEar" at (0, 0) and "RightEar" at (3, 0).
    AvatarController& Avatar() {
        auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
        controller.AddParameter("Talk", Platform::AnimatorParameterType::Bool);
        controller.AddLayer("Base Layer").AddState("Idle");
        SceneNode& root = SceneNode::Create("Avatar");
        AvatarHierarchy& h = root.AddComponent<AvatarHierarchy>();
        SceneNode& model = Under(root, "Model");
        Platform::Animator& animator = Under(model, "Body").AddComponent<Platform::Animator>();
        animator.SetController(&controller);
        h.Animators = {animator};
        h.EmotionAnimator = animator;
        h.ModelRoot = model.transform();
        h.PointerEvent = Under(root, "Touch").AddComponent<PointerEventProxyComponent>();
        h.PartsCustomizations = Platform::DataAsset::Create<AvatarPartCategory>();
        // The activities look their bones up by name: the cut target asks for "Ear", the swab
        // targets for "LeftEar" and "RightEar".
        Under(model, "Ear");
        Under(model, "LeftEar");
        Under(model, "RightEar", Vector3(3, 0, 0));
        avatar = std::make_shared<AvatarController>(root, false);
        return *avatar;
    }

    // Creates a controller of type C over the hierarchy and counts its completions in the fixture.
    // An avatar that already exists is used again, so a test that needs a fresh one has to reset
    // it first. The hierarchy is filled before this call, since the tests expect the controller to
    // know its locks and targets right away.
    template <class C, class H>
    C& Make(H& hierarchy, bool withAvatar = true) {
        AvatarController* a = withAvatar ? (avatar ? avatar.get() : &Avatar()) : nullptr;
        auto made = std::make_shared<C>(BathroomActivityBaseContext<H>{&hierarchy, a, hints.get(), description});
        C& ref = *made;
        // The fixture's pointer keeps the controller alive, so the returned reference is good
        // until the activity is reset or another one is made. Replacing it does not dispose the
        // old one.
        activity = made;
        ref.Completed().Add([this] { ++completed; });
        return ref;
    }

    // ---- The four hierarchies ----

    // Clippers and a hair area of 2 x 2 around (0, 0); locks are added with Lock.
    BathroomCutActivityHierarchy& Cut() {
        SceneNode& node = SceneNode::Create("Cut");
        auto& h = node.AddComponent<BathroomCutActivityHierarchy>();
        h.Cutter = Tool("Clippers");
        SceneNode& target = SceneNode::Create("CutTarget");
        auto& t = target.AddComponent<BathroomCutterTargetHierarchy>();
        t.AvatarBoneName = "Ear";
        // The locks hang under this root, apart from the hair area's collider on the target node.
        t.CutRoot = Under(target, "Root").transform();
        auto& zone = target.AddComponent<Platform::PolygonCollider2D>();
        const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        zone.SetPoints(square);
        t.CutZoneCollider2D = zone;
        h.Target = t;
        return h;
    }
    // Locks have to be added before Make, whose controller then lists them in Hair().
    static BathroomHairComponent& Lock(BathroomCutActivityHierarchy& h, Vector3 at) {
        return Under(h.Target->CutRoot->sceneNode(), "Lock", at).AddComponent<BathroomHairComponent>();
    }

    // An ear at x with a 2 s swab animation whose end marker fires 1 s after "Activate".
    BathroomCottonSwabsTargetHierarchy& Ear(const std::string& name, float x) {
        auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
        controller.AddParameter("Activate", Platform::AnimatorParameterType::Trigger);
        auto& layer = controller.AddLayer("Base Layer");
        layer.AddState("Idle").AddTransition("Swab").AddCondition(Platform::AnimatorConditionMode::If, "Activate");
        auto& swab = layer.AddState("Swab", &Platform::AnimationClip::Create(name + "Swab", 2.0f));
        swab.AddBehaviour<Kestrel::Components::AnimatorStateReactorBehaviour>().normalizedTime = 0.5f;
        SceneNode& node = SceneNode::Create(name);
        // The node stays inactive until the collider, the animator with its controller and the
        // reactor are all attached, so that they come up together when it is activated.
        node.SetActive(false);
        node.transform().SetPosition(Vector3(x, 0, 0));
        auto& t = node.AddComponent<BathroomCottonSwabsTargetHierarchy>();
        t.AvatarBoneName = name;
        t.Zone = Circle(node, 0.3f);
        t.Animator = node.AddComponent<Platform::Animator>();
        t.Animator->SetController(&controller);
        t.ActionReactor = node.AddComponent<Kestrel::Components::AnimatorStateReactorHandler>();
        node.SetActive(true);
        return t;
    }
    // A swab with its other end 1 to the right (1.3 while pressed); ears at 0 and 3.
    BathroomCottonSwabsActivityHierarchy& Swabs() {
        SceneNode& node = SceneNode::Create("Swabs");
        auto& h = node.AddComponent<BathroomCottonSwabsActivityHierarchy>();
        auto& swab = Tool<BathroomMultiFillerHierarchy>("Swab");
        swab.SecondaryFillerCenters = {Under(swab.sceneNode(), "OtherEnd", Vector3(-4, 0, 0)).transform()};
        h.CottonSwab = swab;
        // The order is relied on by the tests: index 0 is the left ear at 0, index 1 the right one
        // at 3.
        h.Targets = {Ear("LeftEar", 0.0f), Ear("RightEar", 3.0f)};
        return h;
    }
    // Stays true after the ear has reacted, because no transition leads out of the swab state; it
    // tells that an ear was started, not that it is still waiting.
    static bool Swabbing(const BathroomCottonSwabsTargetHierarchy& ear) {
        return ear.Animator->CurrentState(0).MatchesName("Swab");
    }

    // Zones of radius 0.5 at (0, 0) and (3, 0).
    BathroomSprayActivityHierarchy& Spray() {
        SceneNode& node = SceneNode::Create("Spray");
        auto& h = node.AddComponent<BathroomSprayActivityHierarchy>();
        h.Spray = Tool("Spray");
        for (float x : {0.0f, 3.0f}) {
            SceneNode& zone = SceneNode::Create("Zone");
            zone.transform().SetPosition(Vector3(x, 0, 0));
            BathroomSprayActivityZone z;
            z.Collider = Circle(zone, 0.5f);
            auto& effect = zone.AddComponent<Platform::ParticleSystem>();
            // The effect is kept from starting by itself, so one that plays later was started by
            // the completed zone.
            effect.SetPlayOnAwake(false);
            effect.Stop();
            z.EffectParticleSystem = effect;
            h.Zones.push_back(z);
        }
        return h;
    }

    // A blot of colour (1, 0.5, 0.25) to wipe within 0.5 of (0, 0).
    HandkerchiefBathroomActivityHierarchy& Handkerchief(int wipeCount) {
        SceneNode& node = SceneNode::Create("Handkerchief");
        auto& h = node.AddComponent<HandkerchiefBathroomActivityHierarchy>();
        h.WipeCount = wipeCount;
        h.Handkerchief = Tool("Handkerchief");
        SceneNode& blot = SceneNode::Create("Blot");
        // Placed away from the origin, so that the move onto the avatar can be seen in its
        // position.
        blot.transform().SetPosition(Vector3(7, 7, 0));
        h.BlotTransform = blot.transform();
        h.BlotSpriteRenderer = blot.AddComponent<Platform::SpriteRenderer>();
        // Three different colour values show whether a wipe changes anything besides the alpha.
        h.BlotSpriteRenderer->SetColor(Platform::Color(1.0f, 0.5f, 0.25f, 1.0f));
        h.WipeZone = Circle(Under(node, "WipeZone"), 0.5f);
        return h;
    }

    std::unique_ptr<MiniGameTestbed> bed;
    BathroomDescription* description = nullptr;
    // Exists for the hint controller's constructor; the activities made here are not added to it.
    BathroomActivityList activities;
    std::unique_ptr<BathroomHintController> hints;
    std::shared_ptr<AvatarController> avatar;
    // The one activity under test. Cases in a loop dispose and reset it before the next is made.
    std::shared_ptr<IBathroomActivityController> activity;
    // Counts completions of whatever Make has created. Make does not reset it, so looping tests
    // set it to 0 where they compare exact numbers.
    int completed = 0;
};

// ---- Shared behaviour ----------------------------------------------------------------------------

TEST_F(SmallToolsTest, EachToolIsDraggableExactlyWhileItsActivityIsEnabled) {
    // The base types are enough for the shared check, so activities of four different kinds can go
    // through one loop.
    struct Made {
        BathroomActivityHierarchy* hierarchy;
        BathroomFillerController* tool;
    };
    struct Case {
        const char* name;
        std::function<Made()> make;
    };
    // Each entry holds a function and not a finished activity, so a scene is built only when its
    // turn comes and the one before it has been disposed.
    const Case cases[] = {
        {"cut", [this] { auto& h = Cut(); return Made{&h, Make<BathroomCutActivityController>(h).Cutter()}; }},
        {"swabs", [this] { auto& h = Swabs(); return Made{&h, Make<BathroomCottonSwabsActivityController>(h).CottonSwab()}; }},
        {"spray", [this] { auto& h = Spray(); return Made{&h, Make<BathroomSprayActivityController>(h).Spray()}; }},
        {"handkerchief",
         [this] {
             auto& h = Handkerchief(4);
             return Made{&h, Make<HandkerchiefBathroomActivityController>(h).Handkerchief()};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [hierarchy, tool] = c.make();
        ASSERT_NE(tool, nullptr);
        // The hierarchies are built disabled: until SetEnabled(true) the tool cannot be dragged
        // and there is no hint to give.
        EXPECT_FALSE(tool->Draggable);
        EXPECT_FALSE(activity->HasHint());
        hierarchy->SetEnabled(true);
        EXPECT_TRUE(tool->Draggable);
        // The hint asks for the tool and bounces it.
        const int asked = bed->Lines(std::string("Play Say_Take_"));
        EXPECT_TRUE(activity->PlayHint());
        // Compared with the count taken just before, because the log keeps the lines of earlier
        // cases: the first case goes from 0 to 1, the second from 1 to 2.
        EXPECT_EQ(bed->Lines("Play Say_Take_"), asked + 1);
        hierarchy->SetEnabled(false);
        EXPECT_FALSE(tool->Draggable);
        activity->Dispose();
        activity.reset();
    }
}

// The spray is not among these cases; its rule has a restart of the count and is tested separately
// below.
TEST_F(SmallToolsTest, CarryingAToolUnusedForTheDelayAsksOnceToUseItAndAUsedStepCancelsThat) {
    struct Case {
        const char* name;
        std::function<BathroomFillerHierarchy&()> make;
    };
    const Case cases[] = {
        {"cut",
         [this]() -> BathroomFillerHierarchy& {
             auto& h = Cut();
             // The field is set directly because no controller listens yet; once one exists, the
             // tests switch with SetEnabled.
             h.Enabled = true;
             Make<BathroomCutActivityController>(h);
             return *h.Cutter;
         }},
        {"swabs",
         [this]() -> BathroomFillerHierarchy& {
             auto& h = Swabs();
             h.Enabled = true;
             Make<BathroomCottonSwabsActivityController>(h);
             return *h.CottonSwab;
         }},
        {"handkerchief",
         [this]() -> BathroomFillerHierarchy& {
             auto& h = Handkerchief(4);
             h.Enabled = true;
             Make<HandkerchiefBathroomActivityController>(h);
             return *h.Handkerchief;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BathroomFillerHierarchy& tool = c.make();
        // The tool's node carries the same name its phrase ids were made from, so the expected
        // line can be put together for each case.
        const std::string phrase = "Play Say_Use_" + tool.sceneNode().name();
        Take(tool);
        // Straight up from the tool's place, well away from the working areas around (0, 0) and
        // (3, 0).
        MoveTo(tool, Vector3(-5, 3, 0));
        bed->RunSeconds(1.7f);
        EXPECT_EQ(bed->Lines(phrase), 0);
        // Nothing was said at 1.7 s after the move and the phrase is there at 1.9 s, so the delay
        // ends in between. The 3 s after that show that it is not repeated in the same drag.
        bed->RunSeconds(0.2f);
        EXPECT_EQ(bed->Lines(phrase), 1);
        bed->RunSeconds(3.0f);
        EXPECT_EQ(bed->Lines(phrase), 1);
        Release(tool);
        bed->RunSeconds(FlyBack);
        // Into the working area at once: no phrase.
        Take(tool);
        // Two steps bring the tool into the working area long before the delay is over. No action
        // is fired here, so reaching the area is enough to keep the phrase from playing.
        MoveTo(tool, Vector3::zero, 2);
        bed->RunSeconds(3.0f);
        Release(tool);
        bed->RunSeconds(FlyBack);
        EXPECT_EQ(bed->Lines(phrase), 1);
        activity->Dispose();
        activity.reset();
    }
}

// ---- Cut -----------------------------------------------------------------------------------------

TEST_F(SmallToolsTest, ClippersCutLocksBelowTheSquaredDistanceAndTheDragThatCutTheLastCompletes) {
    auto& h = Cut();
    h.Enabled = true;
    // The limit is held against the squared distance, so 0.7 reaches about 0.84 units from the
    // clippers: the lock at 0.8 falls and the one at 0.9 stays.
    h.Distance = 0.7f;
    BathroomHairComponent& near = Lock(h, Vector3(0.8f, 0, 0));  // squared 0.64
    BathroomHairComponent& far = Lock(h, Vector3(0.9f, 0, 0));   // squared 0.81
    auto& cut = Make<BathroomCutActivityController>(h);
    ASSERT_EQ(cut.Hair().size(), 2u);
    BathroomFillerHierarchy& clippers = *h.Cutter;
    int successes = 0;
    clippers.OnSuccessAction.AddListener([&successes] { ++successes; });

    Take(clippers);
    MoveTo(clippers, Vector3::zero);
    Act(clippers);
    EXPECT_FALSE(near.sceneNode().activeSelf());
    EXPECT_TRUE(far.sceneNode().activeSelf());
    EXPECT_EQ(successes, 1);
    Release(clippers);
    bed->RunSeconds(FlyBack);
    // One lock is left, so the end of this drag completes nothing.
    EXPECT_EQ(completed, 0);

    // Beside the hair area and every lock, the action cuts nothing.
    Take(clippers);
    // The hair area begins at x = -1 and the remaining lock is 3.9 units away, so the action
    // neither cuts nor counts as a success.
    MoveTo(clippers, Vector3(-3, 0, 0));
    Act(clippers);
    EXPECT_EQ(successes, 1);
    MoveTo(clippers, Vector3(0.9f, 0, 0));
    Act(clippers);
    EXPECT_FALSE(far.sceneNode().activeSelf());
    EXPECT_TRUE(cut.Hair().empty());
    EXPECT_EQ(completed, 0);  // at the end of the drag, not at the action
    Release(clippers);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(cut.Cutter()->Checked());
    EXPECT_FALSE(cut.Cutter()->Draggable);
    // Switching the activity off and on must not give a finished tool back. The other tools are
    // held to the same rule at the end of their tests.
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_FALSE(cut.Cutter()->Draggable);
    EXPECT_FALSE(cut.HasHint());
}

TEST_F(SmallToolsTest, MaxCutElementsLimitsTheLocksOneActionCutsInListOrder) {
    struct Case {
        int max;
        std::vector<std::size_t> leftAfterFirstAction;  // indices of locks still there
    };
    // A maximum of 0 means no limit, so all three locks go at once. With 1 the first lock is cut
    // and indices 1 and 2 remain; with 2 just index 2 remains. The locks all lie 0.2 from the
    // clippers, so the list order decides and not the distance.
    const Case cases[] = {{0, {}}, {1, {1, 2}}, {2, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        auto& h = Cut();
        h.Enabled = true;
        h.MaxCutElements = c.max;
        std::vector<BathroomHairComponent*> locks{&Lock(h, Vector3(0.2f, 0, 0)), &Lock(h, Vector3(-0.2f, 0, 0)),
                                                  &Lock(h, Vector3(0, 0.2f, 0))};
        auto& cut = Make<BathroomCutActivityController>(h);
        Take(*h.Cutter);
        MoveTo(*h.Cutter, Vector3::zero);
        Act(*h.Cutter);
        std::vector<std::size_t> left;
        for (std::size_t i = 0; i < locks.size(); ++i)
            if (locks[i]->sceneNode().activeSelf()) left.push_back(i);
        EXPECT_EQ(left, c.leftAfterFirstAction);
        // The controller's own list has to shrink with the locks that were switched off, since an
        // empty list is what lets the activity complete.
        EXPECT_EQ(cut.Hair().size(), left.size());
        Release(*h.Cutter);
        bed->RunSeconds(FlyBack);
        activity->Dispose();
        activity.reset();
    }
}

TEST_F(SmallToolsTest, TheCutTargetFollowsItsAvatarBone) {
    auto& h = Cut();
    Make<BathroomCutActivityController>(h);
    // The bone is moved after the controller was made, so the check covers following it during
    // play and not just the placing at the start.
    Platform::Transform* ear = avatar->GetBone("Ear");
    ear->SetPosition(Vector3(2, 1, 0));
    bed->RunFrames(1);
    EXPECT_NEAR(h.Target->transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(h.Target->transform().position().y, 1.0f, 1e-5f);
}

// ---- Cotton swabs --------------------------------------------------------------------------------

TEST_F(SmallToolsTest, ADragStartsOneEarOnlyAndTheSwabsCompleteWhenTheLastStartedEarHasReacted) {
    auto& h = Swabs();
    h.Enabled = true;
    auto& swabs = Make<BathroomCottonSwabsActivityController>(h);
    BathroomFillerHierarchy& swab = *h.CottonSwab;
    const auto& left = *h.Targets[0];
    const auto& right = *h.Targets[1];

    // Into the left ear, then on into the right one in the same drag.
    Take(swab);
    MoveTo(swab, Vector3::zero);
    // An ear leaves the waiting list as soon as its animation is triggered. The left one is gone
    // from it now, which leaves the right one.
    EXPECT_EQ(swabs.WaitingTargets(), 1u);
    MoveTo(swab, Vector3(3, 0, 0), 5);
    // Gives the animators time to act on a trigger, so that a wrongly started right ear would be
    // seen.
    bed->RunFrames(2);
    EXPECT_TRUE(Swabbing(left));
    EXPECT_FALSE(Swabbing(right));
    EXPECT_EQ(swabs.WaitingTargets(), 1u);
    Release(swab);
    bed->RunSeconds(FlyBack);

    // The right ear in a second drag, before the left has reacted; the first reaction leaves
    // the right one playing.
    Take(swab);
    MoveTo(swab, Vector3(3, 0, 0));
    EXPECT_EQ(swabs.WaitingTargets(), 0u);
    // More than 1.1 s have passed since the left ear was started, so its reaction at 1 s is over.
    // The right one was started about half a second ago and has yet to react, which is why nothing
    // is completed.
    bed->RunSeconds(0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Swabbing(right));
    // Together with the 0.5 s before, this goes past the right ear's reaction at 1 s.
    bed->RunSeconds(0.7f);
    // Still dragging: the check mark shows at once.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(swabs.CottonSwab()->Checked());
    EXPECT_FALSE(swabs.CottonSwab()->Draggable);
    EXPECT_TRUE(swab.AssignedCheckMark->activeSelf());
    Release(swab);
    bed->RunSeconds(FlyBack);
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_FALSE(swabs.CottonSwab()->Draggable);
    EXPECT_EQ(completed, 1);
}

// The limit of one ear a drag applies to the step that first touches one: ears touched in that
// same step are started together.
TEST_F(SmallToolsTest, BothEndsInBothEarsStartBothInOneStep) {
    auto& h = Swabs();
    h.Enabled = true;
    // The other end 3 to the right of the tip once the pressed swab has grown by 1.3.
    h.CottonSwab->SecondaryFillerCenters[0]->SetPosition(Vector3(-5.0f + 3.0f / BathroomFillerController::PressedScale, 0, 0));
    auto& swabs = Make<BathroomCottonSwabsActivityController>(h);
    Take(*h.CottonSwab);
    // It has to be a single step. In the usual ten, the other end, 3 units ahead, would reach the
    // left ear when the tip is at -3 and would spend the drag on that ear alone.
    MoveTo(*h.CottonSwab, Vector3::zero, 1);
    EXPECT_EQ(swabs.WaitingTargets(), 0u);
    Release(*h.CottonSwab);
    // Both animations began in the same step, so 1.2 s covers both reactions at 1 s.
    bed->RunSeconds(1.2f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SmallToolsTest, SwabsWithoutTargetsOrWithAnEarThatCannotReactStillComplete) {
    struct Case {
        const char* name;
        bool keepEar;
    };
    for (const Case c : {Case{"no target", false}, Case{"no reactor", true}}) {
        SCOPED_TRACE(c.name);
        // The second case starts from a clean counter, as the first has already completed once.
        completed = 0;
        auto& h = Swabs();
        h.Enabled = true;
        // Either no target at all, or the left ear alone with its reactor taken away. In both
        // cases no reaction can ever arrive, and the activity must not wait for one.
        h.Targets.resize(c.keepEar ? 1 : 0);
        if (c.keepEar) h.Targets[0]->ActionReactor = nullptr;
        const int warnings = bed->Lines("[Bathroom]");
        Make<BathroomCottonSwabsActivityController>(h);
        // Making the controller logs one warning for the unusable setup; the earlier case's
        // warning is in the log as well, so the counts are compared.
        EXPECT_EQ(bed->Lines("[Bathroom]"), warnings + 1);
        DragTo(*h.CottonSwab, Vector3::zero);
        EXPECT_EQ(completed, 1);
        activity->Dispose();
        activity.reset();
    }
}

// ---- Spray ---------------------------------------------------------------------------------------

TEST_F(SmallToolsTest, SprayTimeOverAZoneAddsUpAcrossLeavingAndDragsAndEveryZoneDoneCompletesAtADragsEnd) {
    auto& h = Spray();
    h.Enabled = true;
    auto& spray = Make<BathroomSprayActivityController>(h);
    BathroomFillerHierarchy& tool = *h.Spray;
    // Counted per zone, so an offer or a completion that goes to the wrong zone is noticed.
    int offered[2] = {0, 0}, done[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        h.Zones[static_cast<std::size_t>(i)].BecomeTarget.AddListener([&offered, i] { ++offered[i]; });
        h.Zones[static_cast<std::size_t>(i)].BecomeCompleted.AddListener([&done, i] { ++done[i]; });
    }

    // 1 s on the first zone, away, back for the rest: done once past 2 s.
    Take(tool);
    // Taking the tool offers the zones that are still waiting, which at first is both.
    EXPECT_EQ(offered[0], 1);
    EXPECT_EQ(offered[1], 1);
    MoveTo(tool, Vector3::zero, 1);
    EXPECT_EQ(spray.CurrentZoneIndex(), 0);
    bed->RunSeconds(1.0f);
    // Two units above the zone's centre, well outside its radius of 0.5; an index of -1 means the
    // spray is over no zone.
    MoveTo(tool, Vector3(0, 2, 0), 1);
    EXPECT_EQ(spray.CurrentZoneIndex(), -1);
    bed->RunSeconds(0.5f);
    // Read after half a second away: the time gathered so far is kept and does not grow outside
    // the zone.
    const float before = spray.Zones()[0].Filling;
    EXPECT_NEAR(before, 1.0f, 0.05f);
    MoveTo(tool, Vector3::zero, 1);
    // With about 1.0 s gathered, this runs 0.9 s more and stops near 1.9 s, still short of the 2
    // s. The 0.15 s that follow carry it to about 2.05 s.
    bed->RunSeconds(2.0f - before - 0.1f);
    EXPECT_FALSE(spray.Zones()[0].Completed);
    EXPECT_FALSE(h.Zones[0].EffectParticleSystem->isPlaying());
    bed->RunSeconds(0.15f);
    EXPECT_TRUE(spray.Zones()[0].Completed);
    EXPECT_GE(done[0], 1);
    EXPECT_TRUE(h.Zones[0].EffectParticleSystem->isPlaying());
    Release(tool);
    bed->RunSeconds(FlyBack);
    // The second zone is not done yet, so the end of the drag completes nothing.
    EXPECT_EQ(completed, 0);

    // A drag ending at 1.9 s on the second zone completes nothing; only the waiting zone is offered.
    Take(tool);
    EXPECT_EQ(offered[0], 1);
    EXPECT_EQ(offered[1], 2);
    MoveTo(tool, Vector3(3, 0, 0), 1);
    // Takes off what the zone gathered during the move's own frame, so the filling ends close to
    // 1.9 s.
    bed->RunSeconds(1.9f - spray.Zones()[1].Filling);
    EXPECT_NEAR(spray.Zones()[1].Filling, 1.9f, 0.02f);
    Release(tool);
    bed->RunSeconds(FlyBack);
    EXPECT_NEAR(spray.Zones()[1].Filling, 1.9f, 0.02f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(done[1], 0);

    Take(tool);
    MoveTo(tool, Vector3(3, 0, 0), 1);
    // From 1.9 s to about 2.05 s: the zone is done while the tool is still held, yet the activity
    // completes only on the release.
    bed->RunSeconds(0.15f);
    EXPECT_EQ(completed, 0);
    Release(tool);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(spray.Spray()->Checked());
    bed->RunSeconds(FlyBack);
    EXPECT_FALSE(spray.Spray()->Draggable);
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_FALSE(spray.Spray()->Draggable);
}

TEST_F(SmallToolsTest, SprayingBesideEveryZoneForTheDelayPlaysTheUsePhraseOnceAndAZoneRestartsTheCount) {
    auto& h = Spray();
    h.Enabled = true;
    Make<BathroomSprayActivityController>(h);
    BathroomFillerHierarchy& tool = *h.Spray;
    const std::string phrase = "Play Say_Use_Spray";
    Take(tool);
    MoveTo(tool, Vector3(0, 2, 0));
    bed->RunSeconds(1.5f);
    MoveTo(tool, Vector3::zero, 1);
    // A short stay over the zone sets the count back to zero. Without that, the 1.5 s before and
    // the 1.8 s after would add up to 3.3 s and the phrase would have played.
    bed->RunSeconds(0.2f);
    MoveTo(tool, Vector3(0, 2, 0), 1);
    bed->RunSeconds(1.8f);
    EXPECT_EQ(bed->Lines(phrase), 0);
    // Now 2.1 s beside the zones without a break, which is past the delay.
    bed->RunSeconds(0.3f);
    EXPECT_EQ(bed->Lines(phrase), 1);
    bed->RunSeconds(3.0f);
    EXPECT_EQ(bed->Lines(phrase), 1);
    Release(tool);
    // A released tool is no longer being carried, so time that passes now must not ask again.
    bed->RunSeconds(3.0f);
    EXPECT_EQ(bed->Lines(phrase), 1);
}

// ---- Handkerchief --------------------------------------------------------------------------------

TEST_F(SmallToolsTest, EachWipeFadesTheBlotByItsShareAndTheDragReachingTheCountCompletes) {
    struct Case {
        int wipeCount;
        // The blot's alpha after each wipe, per drag.
        std::vector<std::vector<float>> drags;
        // Index of the drag, counted from 0, whose release completes the activity.
        std::size_t completingDrag;
    };
    // After n wipes the alpha is 1 - n / wipeCount and does not fall below 0: with a count of 4,
    // three wipes leave 0.25, the fourth gives 0 and a fifth stays there. An empty list is a drag
    // without a wipe, which completes nothing even when the count is 0.
    const Case cases[] = {
        {4, {{0.75f, 0.5f, 0.25f}, {0.0f, 0.0f}}, 1},
        {3, {{2.0f / 3.0f}, {1.0f / 3.0f, 0.0f}}, 1},
        // No count: the first wipe hides the blot and its drag completes.
        {0, {{}, {0.0f}}, 1},
        {-2, {{0.0f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wipeCount);
        auto& h = Handkerchief(c.wipeCount);
        h.Enabled = true;
        completed = 0;
        auto& wiping = Make<HandkerchiefBathroomActivityController>(h);
        EXPECT_EQ(h.BlotTransform->parent(), avatar->Root());
        // The blot was built at (7, 7); the controller hangs it under the avatar's root and puts
        // it at the root's own place.
        EXPECT_EQ(h.BlotTransform->localPosition(), Vector3::zero);
        BathroomFillerHierarchy& tool = *h.Handkerchief;
        for (std::size_t d = 0; d < c.drags.size(); ++d) {
            SCOPED_TRACE(d);
            Take(tool);
            MoveTo(tool, Vector3(0.1f, 0, 0));
            for (const float alpha : c.drags[d]) {
                Act(tool);
                const Platform::Color color = h.BlotSpriteRenderer->color();
                EXPECT_NEAR(color.a, alpha, 1e-5f);
                EXPECT_EQ(color.g, 0.5f);
                EXPECT_EQ(color.b, 0.25f);
            }
            // Checked before the release: reaching the count is not enough, the drag has to end.
            EXPECT_EQ(completed, 0);
            Release(tool);
            EXPECT_EQ(completed, d == c.completingDrag ? 1 : 0);
            bed->RunSeconds(FlyBack);
        }
        EXPECT_TRUE(wiping.Handkerchief()->Checked());
        EXPECT_FALSE(wiping.Handkerchief()->Draggable);
        h.SetEnabled(false);
        h.SetEnabled(true);
        EXPECT_FALSE(wiping.Handkerchief()->Draggable);
        activity->Dispose();
        activity.reset();
        // The blot now hangs under this avatar, so the avatar is renewed with the activity and
        // Make builds another for the next case.
        avatar->Dispose();
        avatar.reset();
    }
}

TEST_F(SmallToolsTest, AWipeOutsideTheZoneCountsNothing) {
    auto& h = Handkerchief(1);
    h.Enabled = true;
    auto& wiping = Make<HandkerchiefBathroomActivityController>(h);
    // 0.6 is just outside the zone's radius of 0.5, so the wipe leaves both the count and the
    // alpha alone. At 0.4 the same action counts, and with a count of 1 it finishes the job.
    DragTo(*h.Handkerchief, Vector3(0.6f, 0, 0), 1);
    EXPECT_EQ(wiping.WipeCount(), 0);
    EXPECT_EQ(h.BlotSpriteRenderer->color().a, 1.0f);
    DragTo(*h.Handkerchief, Vector3(0.4f, 0, 0), 1);
    EXPECT_EQ(completed, 1);
}

// ---- Joining the game ----------------------------------------------------------------------------

TEST_F(SmallToolsTest, TheFourJoinTheBathroomInTheTablesOrderOnePerKind) {
    // The kinds have to be registered before Build can find them in the blueprint.
    RegisterBathroomActivities();
    SceneNode& blueprint = SceneNode::Create("Blueprint");
    auto& swabs = Swabs();
    // The children are added in another order than the one expected from Build, so the result
    // shows the table's order and not the scene's. The second spray shows that a kind is built
    // once even when two of its hierarchies are present.
    swabs.sceneNode().transform().SetParent(&blueprint.transform());
    Handkerchief(4).sceneNode().transform().SetParent(&blueprint.transform());
    Cut().sceneNode().transform().SetParent(&blueprint.transform());
    Spray().sceneNode().transform().SetParent(&blueprint.transform());
    Spray().sceneNode().transform().SetParent(&blueprint.transform());
    BathroomActivityBuild build;
    build.Avatar = &Avatar();
    build.HintController = hints.get();
    build.Description = description;
    int handled = 0;
    // Counts just the completions that ask for the good-job phrase.
    build.HandleCompleted = [&handled](bool goodJob) {
        if (goodJob) ++handled;
    };
    BathroomActivityList made = BathroomActivityRegistry::Build(blueprint, build);
    std::vector<std::string> names;
    for (const auto& a : made) names.push_back(a->TypeName());
    EXPECT_EQ(names, (std::vector<std::string>{"BathroomSprayActivityController", "BathroomCutActivityController",
                                               "HandkerchiefBathroomActivityController", "BathroomCottonSwabsActivityController"}));
    // Completion runs the controller's handler with the good-job phrase.
    ASSERT_EQ(names.size(), 4u);
    swabs.SetEnabled(true);
    // One ear a drag, so two drags are needed; the wait after them covers the second ear's
    // reaction at 1 s.
    DragTo(*swabs.CottonSwab, Vector3::zero);
    DragTo(*swabs.CottonSwab, Vector3(3, 0, 0));
    bed->RunSeconds(1.5f);
    EXPECT_EQ(handled, 1);
    // These controllers did not go through Make, so TearDown does not know them. They are disposed
    // here, while the hint controller and the avatar they were given still exist.
    for (const auto& a : made) a->Dispose();
}

}  // namespace
}  // namespace SmallToolsTesting
}  // namespace Parlorama
