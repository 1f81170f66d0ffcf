/*
 * Checks the Extensions helpers for colour text, strings, collections, rectangles, animators,
 * renderers, event triggers, scenes and delayed calls. Tests of plain values use TEST; those that
 * need scene nodes, components or frames use TEST_F on a fixture built over the UI test support.
 * Time passes where a test calls RunFrame or RunFrames, so fades and delays are checked by
 * counting fixed 0.1 s steps. Many tests carry state from one step to the next, so moving a block
 * can change the numbers expected further down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/components/extensions/Extensions.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/input/EventData.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Corvane::Lib::Extensions {
namespace {

using Platform::Color;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Testing::Near;
using ::testing::ElementsAre;

// Adds a sprite renderer factory to the UI fixture. The renderers have a known size, so expected
// bounds can be worked out by hand from their positions.
class ExtensionsTest : public Platform::Testing::UiTest {
protected:
    // A renderer drawing a 1 x 1 sprite at position, under parent.
    Platform::SpriteRenderer& MakeRenderer(const char* name, Vector3 position, SceneNode* parent = nullptr) {
        SceneNode& node = SceneNode::Create(name);
        // With false the node keeps its local values instead of its world placement, so the
        // position set next is relative to the parent.
        if (parent != nullptr) node.transform().SetParent(&parent->transform(), false);
        node.transform().SetLocalPosition(position);
        auto& renderer = node.AddComponent<Platform::SpriteRenderer>();
        // The pivot in the middle puts half a unit on each side of the position: a renderer at x =
        // -2 spans -2.5 to -1.5.
        renderer.SetSprite(&Platform::Sprite::Create(Platform::Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f)));
        return renderer;
    }
};

// ---- Texts and collections -----------------------------------------------------------------------

TEST(ColorTextTest, HexDigitsBecomeColours) {
    struct Case {
        const char* text;
        Platform::Color32 expected;
    };
    // The prefixes # and 0x are optional and may be combined. In the last case seven digits
    // remain: 10, 20 and 30 give 16, 32 and 48, and the single digit left over does not become an
    // alpha, which stays 255.
    for (const Case& c : {Case{"#FF000080", {255, 0, 0, 128}}, Case{"0xFF0000", {255, 0, 0, 255}},
                          Case{"00ff7f", {0, 255, 127, 255}}, Case{"#0x1020304", {16, 32, 48, 255}}}) {
        // Converting back to bytes allows an exact comparison; the float channels would need a
        // tolerance.
        EXPECT_EQ(Platform::Color32(Extensions::ToColor32(c.text)), c.expected) << c.text;
    }
    EXPECT_FLOAT_EQ(Extensions::ToColor32("#FF000080").a, 128.0f / 255.0f);
    // Too few digits, no text, letters beyond F, and a space among the digits. The last has six
    // characters after the #, so its length alone is not what rejects it.
    for (const char* bad : {"#FF00", "", "GG0000", "#12 456"})
        EXPECT_THROW(Extensions::ToColor32(bad), Platform::FormatException) << bad;
    // Alpha is dropped, whether 255 or 0, and each channel is padded to two upper-case digits, so
    // 1 becomes 01.
    EXPECT_EQ(Extensions::Hex(Platform::Color32(255, 255, 255, 255)), "FFFFFF");
    EXPECT_EQ(Extensions::Hex(Platform::Color32(1, 0x2A, 0xF0, 0)), "012AF0");
}

TEST(AllIndexesOfTest, FindsEveryMatchUnderTheComparison) {
    using Platform::StringComparison;
    struct Case {
        const char* source;
        const char* value;
        StringComparison comparison;
        std::vector<int> expected;
    };
    // Matches may overlap: the search goes on one position after a match's start, not after its
    // end, so "aa" is found in "aaa" at 0 and at 1. In the Cyrillic case the second word starts at
    // 5, while its UTF-8 byte offset would be 9.
    for (const Case& c : {Case{"a/b/c", "/", StringComparison::Ordinal, {1, 3}},
                          Case{"aaa", "aa", StringComparison::Ordinal, {0, 1}},
                          Case{"AbA", "a", StringComparison::Ordinal, {}},
                          Case{"AbA", "a", StringComparison::OrdinalIgnoreCase, {0, 2}},
                          Case{"Ёлка ёлка", "ёл", StringComparison::OrdinalIgnoreCase, {0, 5}},
                          // Positions count 16-bit units: the emoji takes two.
                          Case{"\U0001F600/x/", "/", StringComparison::Ordinal, {2, 4}},
                          Case{"ab", "abc", StringComparison::Ordinal, {}}}) {
        EXPECT_EQ(Extensions::AllIndexesOf(c.source, c.value, c.comparison), c.expected) << c.source;
    }
    // Caught by hand instead of with EXPECT_THROW because the parameter name and the message are
    // checked too.
    try {
        Extensions::AllIndexesOf("a/b", "", StringComparison::Ordinal);
        FAIL() << "no error";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "value");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on after it.
        EXPECT_EQ(error.Message().rfind("The string to find should not be empty.", 0), 0u);
    }
}

TEST(CollectionQueryTest, BestKeysUniquenessAndNullSkipping) {
    struct Item {
        std::string name;
        int key;
    };
    // Keys 1 and 3 both occur twice, which gives the tie, uniqueness and repeat checks below
    // something to find.
    const std::vector<Item> items{{"a", 2}, {"b", 1}, {"c", 1}, {"d", 3}, {"e", 3}};
    auto key = [](const Item& i) { return i.key; };
    EXPECT_EQ(Extensions::MinBy(items, key).name, "b");  // the earliest of equal keys
    EXPECT_EQ(Extensions::MaxBy(items, key).name, "d");
    // Swapping the operands turns the order round, so the minimum is now the largest key, 3. Items
    // d and e share it, and the earlier one, d, wins.
    auto reversed = [](int a, int b) { return b - a; };
    EXPECT_EQ(Extensions::MinBy(items, key, reversed).name, "d");
    try {
        Extensions::MinBy(std::vector<Item>{}, key);
        FAIL() << "no error";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Sequence contains no elements");
    }
    // An empty std::function stands for a null selector and is reported as a null argument,
    // although the list itself has items.
    EXPECT_THROW(Extensions::MaxBy(items, std::function<int(const Item&)>()), Platform::ArgumentNullException);

    EXPECT_TRUE(Extensions::Unique(std::vector<Item>{}, key));
    EXPECT_FALSE(Extensions::Unique(items, key));
    // The same items are unique by name, so the result depends on the selected key and not on the
    // item.
    EXPECT_TRUE(Extensions::Unique(items, [](const Item& i) { return i.name; }));
    std::vector<int> repeated;
    // A repeated key is reported once, not once per item: the keys 2, 1, 1, 3, 3 give 1 and then
    // 3.
    Extensions::ForEachNonUnique(items, key, [&](int k) { repeated.push_back(k); });
    EXPECT_THAT(repeated, ElementsAre(1, 3));
    EXPECT_THROW(Extensions::ForEachNonUnique(items, key, std::function<void(int)>()), Platform::ArgumentNullException);

    std::vector<std::shared_ptr<int>> list;
    Extensions::AddIfNotNull(list, std::shared_ptr<int>());
    Extensions::AddIfNotNull(list, std::make_shared<int>(4));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(*list[0], 4);
    EXPECT_EQ(Extensions::ToVector3(2.5f), Vector3(2.5f, 2.5f, 2.5f));
}

// ---- Rectangles --------------------------------------------------------------------------------

TEST_F(ExtensionsTest, RectanglesResizeAroundThePivotAndPlaceTheirCorners) {
    Platform::RectTransform& rect = MakeRect("panel", {100, 50});
    rect.SetPivot({0.25f, 0.0f});
    rect.SetLocalPosition({0, 0, 7});
    // The pivot lies a quarter of the way along the width, so at width 200 the left edge is 0.25 *
    // 200 = 50 to its left. The bottom edge stays at 0 because the pivot's y is 0.
    Extensions::SetSize(rect, {200, 70});
    EXPECT_TRUE(Near(Extensions::GetSize(rect), Vector2(200, 70)));
    EXPECT_TRUE(Near(rect.rect().position(), Vector2(-50, 0)));  // the pivot stays in place
    Extensions::SetWidth(rect, 120);
    EXPECT_FLOAT_EQ(Extensions::GetWidth(rect), 120.0f);
    EXPECT_FLOAT_EQ(Extensions::GetHeight(rect), 70.0f);
    Extensions::SetHeight(rect, 40);
    EXPECT_TRUE(Near(Extensions::GetSize(rect), Vector2(120, 40)));

    // Each corner lands on the point; z is kept.
    struct Case {
        void (*place)(Platform::RectTransform&, Vector2);
        Vector3 expected;
    };
    // The size is 120 x 40 here. To bring the left edge to 0 the pivot goes to 0.25 * 120 = 30;
    // for the right edge it goes to -0.75 * 120 = -90. The top corners need y = -40 because the
    // pivot is on the bottom edge.
    for (const Case& c : {Case{&Extensions::SetLeftBottomPosition, {30, 0, 7}}, Case{&Extensions::SetLeftTopPosition, {30, -40, 7}},
                          Case{&Extensions::SetRightBottomPosition, {-90, 0, 7}},
                          Case{&Extensions::SetRightTopPosition, {-90, -40, 7}},
                          Case{&Extensions::SetPositionOfPivot, {0, 0, 7}}}) {
        // Each call sets an absolute place, so the position left by the case before does not
        // matter.
        c.place(rect, {0, 0});
        EXPECT_TRUE(Near(rect.localPosition(), c.expected));
    }

    // From (10, 20) a 120 x 40 rectangle reaches (130, 60), so its centre is (70, 40). The bounds
    // lie at z 0 although the rectangle itself is at z 7.
    Extensions::SetLeftBottomPosition(rect, {10, 20});
    const Platform::Bounds bounds = Extensions::GetBounds(rect);
    EXPECT_TRUE(Near(bounds.center, Vector3(70, 40, 0)));
    EXPECT_TRUE(Near(bounds.size(), Vector3(120, 40, 0)));

    Extensions::SetPivotAndAnchors(rect, {1, 0.5f});
    EXPECT_TRUE(Near(rect.pivot(), Vector2(1, 0.5f)));
    EXPECT_TRUE(Near(rect.anchorMin(), Vector2(1, 0.5f)));
    EXPECT_TRUE(Near(rect.anchorMax(), Vector2(1, 0.5f)));
}

// ---- Animators ---------------------------------------------------------------------------------

TEST_F(ExtensionsTest, AnimatorParametersAreSetOnlyWhenPresentAndEnabled) {
    auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
    controller.AddParameter("Open", Platform::AnimatorParameterType::Bool);
    controller.AddParameter("Speed", Platform::AnimatorParameterType::Float);
    controller.AddParameter("Go", Platform::AnimatorParameterType::Trigger);
    controller.AddLayer("Base").AddState("Idle");
    SceneNode& root = SceneNode::Create("root");
    auto& animator = root.AddComponent<Platform::Animator>();
    animator.SetController(&controller);
    // The helpers accept a parameter by name or by this hash; the checks below mix both forms.
    const int open = Platform::Animator::NameHash("Open");

    EXPECT_TRUE(Extensions::ContainsParam(animator, "Speed"));
    EXPECT_TRUE(Extensions::ContainsParam(animator, open));
    EXPECT_FALSE(Extensions::ContainsParam(animator, "Missing"));
    EXPECT_TRUE(Extensions::TrySetFloat(animator, "Speed", 0.5f));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(Extensions::TrySetFloat(animator, "Missing", 1.0f));
    EXPECT_TRUE(Extensions::TrySetTrigger(animator, Platform::Animator::NameHash("Go")));
    // A disabled animator refuses the write even though the parameter exists: the helper returns
    // false and the value stays false. The same call succeeds once it is enabled again.
    animator.SetEnabled(false);
    EXPECT_FALSE(Extensions::TrySetBool(animator, open, true));
    EXPECT_FALSE(animator.GetBool(open));
    animator.SetEnabled(true);
    EXPECT_TRUE(Extensions::TrySetBool(animator, open, true));
    EXPECT_TRUE(animator.GetBool(open));

    // A frame runs before the current state is asked for. The state name has to match as well as
    // the limit, so "Other" gives false.
    Platform::Engine::RunFrame(0.1f);
    EXPECT_TRUE(Extensions::IsPlayingStateLessThan(animator, "Idle", 1.0f));
    EXPECT_FALSE(Extensions::IsPlayingStateLessThan(animator, "Other", 1.0f));

    // Inactive children count; animators without the parameter are passed over.
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&root.transform(), false);
    auto& inner = child.AddComponent<Platform::Animator>();
    inner.SetController(&controller);
    child.SetActive(false);
    // Open is still true on the root's own animator from the step above, so reading false
    // afterwards shows that the call covers the root and not just its descendants.
    Extensions::SetAnimatorParameterInChildren(root, "Open", false);
    EXPECT_FALSE(animator.GetBool(open));
    EXPECT_NO_THROW(Extensions::SetAnimatorTriggerInChildren(root, "Missing"));
}

// ---- Layers, render order, bounds ----------------------------------------------------------------

TEST_F(ExtensionsTest, SortingOrdersShiftTogetherOntoTheBase) {
    // The layer has to be registered before the calls below refer to it by name.
    Platform::SortingLayer::Add("Top");
    SceneNode& root = SceneNode::Create("root");
    auto& low = MakeRenderer("low", {}, &root);
    auto& high = MakeRenderer("high", {}, &root);
    low.SetSortingOrder(5);
    high.SetSortingOrder(7);
    high.sceneNode().SetActive(false);  // inactive ones included

    // The lowest order found, 5, is moved to the base and the others keep their distance from it:
    // 5 becomes 100 and 7 becomes 102. The result holds the orders from before the change.
    const auto former = Extensions::SetSortingOrderRecursivelyWithOffset(&root, "Top", 100);
    ASSERT_TRUE(former.has_value());
    ASSERT_EQ(former->size(), 2u);
    EXPECT_EQ((*former)[0].renderer.Get(), &low);
    EXPECT_EQ((*former)[0].sortingOrder, 5);
    EXPECT_EQ((*former)[1].sortingOrder, 7);
    EXPECT_EQ(low.sortingOrder(), 100);
    EXPECT_EQ(high.sortingOrder(), 102);
    EXPECT_EQ(high.sortingLayerName(), "Top");

    // A null root gives an empty optional, while a real root without renderers throws, since there
    // is no lowest order to start from.
    EXPECT_FALSE(Extensions::SetSortingOrderRecursivelyWithOffset(nullptr, "Top", 0).has_value());
    EXPECT_THROW(Extensions::SetSortingOrderRecursivelyWithOffset(&SceneNode::Create("empty"), "Top", 0),
                 Platform::InvalidOperationException);

    // This variant takes a layer ID and gives all renderers the same order, so the former gap of 2
    // is gone.
    Extensions::SetSortingOrderRecursively(&root, 0, 3);
    EXPECT_EQ(high.sortingOrder(), 3);
    EXPECT_EQ(high.sortingLayerID(), 0);
    Extensions::SetLayerRecursively(&root, 5);
    EXPECT_EQ(high.sceneNode().layer(), 5);
    // A null root is accepted by both calls; the test passes if they simply return.
    Extensions::SetLayerRecursively(nullptr, 5);
    Extensions::SetSortingLayerRecursively(nullptr, 1);
}

TEST_F(ExtensionsTest, BoundsEncloseTheChosenRenderers) {
    SceneNode& root = SceneNode::Create("root");
    MakeRenderer("left", {-2, 0, 0}, &root);
    auto& right = MakeRenderer("right", {3, 1, 0}, &root);
    // The left sprite covers x -2.5 to -1.5 and y -0.5 to 0.5, the right one x 2.5 to 3.5 and y
    // 0.5 to 1.5. The box encloses both.
    const Platform::Bounds both = Extensions::GetBounds(&root);
    EXPECT_TRUE(Near(both.min(), Vector3(-2.5f, -0.5f, 0)));
    EXPECT_TRUE(Near(both.max(), Vector3(3.5f, 1.5f, 0)));
    // With the tagged renderer left out, the box shrinks to the left sprite alone.
    right.sceneNode().SetTag("Skip");
    EXPECT_TRUE(Near(Extensions::GetBounds(&root, false, false, "Skip").max(), Vector3(-1.5f, 0.5f, 0)));
    // The second argument brings inactive renderers back in, so the maximum is again that of both
    // sprites.
    right.sceneNode().SetActive(false);
    EXPECT_TRUE(Near(Extensions::GetBounds(&root, true).max(), Vector3(3.5f, 1.5f, 0)));

    SceneNode& sparks = SceneNode::Create("sparks");
    // A particle renderer does not count by default, so this node is treated as having nothing to
    // measure until the third argument is true.
    sparks.AddComponent<Platform::ParticleRenderer>();
    try {
        Extensions::GetBounds(&sparks);
        FAIL() << "no error";
    } catch (const Platform::NotSupportedException& error) {
        EXPECT_EQ(error.Message(), "Невозможно определить размеры, т.к. нет ни одного Render'а");
    }
    EXPECT_NO_THROW(Extensions::GetBounds(&sparks, false, true));
    try {
        Extensions::GetBounds(nullptr);
        FAIL() << "no error";
    } catch (const Platform::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "go");
    }
}

TEST_F(ExtensionsTest, AFadeGreysEveryActiveRendererTogether) {
    SceneNode& root = SceneNode::Create("root");
    auto& a = MakeRenderer("a", {}, &root);
    auto& b = MakeRenderer("b", {}, &root);
    auto& hidden = MakeRenderer("hidden", {}, &root);
    hidden.sceneNode().SetActive(false);
    // A node without renderers yields a sequence that converts to false, so callers can test the
    // result before using it.
    EXPECT_FALSE(static_cast<bool>(Extensions::DoFadeRenderer(SceneNode::Create("bare"), 0, 1, 1)));
    const Platform::TweenSequence fade = Extensions::DoFadeRenderer(root, 1.0f, 0.25f, 0.5f);
    ASSERT_TRUE(static_cast<bool>(fade));
    // Destroyed after the sequence was built but before it has run, so the fade has to cope with a
    // renderer that disappears midway.
    Platform::EngineObject::Destroy(b.sceneNode());  // skipped from then on
    // Ten steps of 0.1 s make 1 s, well past the 0.5 given for the fade, so the end value has been
    // reached.
    Platform::Engine::RunFrames(10, 0.1f);
    const Color grey = a.material().GetColor("_Color");
    EXPECT_NEAR(grey.r, 0.25f, 1e-4f);
    EXPECT_NEAR(grey.b, 0.25f, 1e-4f);
    // The fade darkens the colour channels and leaves alpha at 1; it does not make the sprite
    // transparent.
    EXPECT_EQ(grey.a, 1.0f);
    EXPECT_EQ(hidden.sharedMaterial(), nullptr);  // never touched
}

// ---- Event triggers ----------------------------------------------------------------------------

TEST_F(ExtensionsTest, AssignAppendsEntriesAndJoinSharesOne) {
    auto& trigger = SceneNode::Create("trigger").AddComponent<Platform::EventTrigger>();
    int calls = 0;
    Platform::PointerEventData* seen = nullptr;
    auto handler = [&](Platform::PointerEventData* data) {
        ++calls;
        seen = data;
    };
    // Assigning twice for the same event type makes two separate entries, each with its own
    // callback.
    Extensions::AssignEventHandler<Platform::PointerEventData>(&trigger, Platform::EventTriggerType::PointerClick, handler);
    Extensions::AssignEventHandler<Platform::PointerEventData>(&trigger, Platform::EventTriggerType::PointerClick, handler);
    EXPECT_EQ(trigger.triggers.size(), 2u);

    // No PointerDown entry exists yet, so the first join creates one. The second finds it and adds
    // a listener there, which gives three entries in all and two listeners on the last.
    Extensions::JoinEventHandler<Platform::PointerEventData>(&trigger, Platform::EventTriggerType::PointerDown, handler);
    auto* joined =
        Extensions::JoinEventHandler<Platform::PointerEventData>(&trigger, Platform::EventTriggerType::PointerDown, handler);
    ASSERT_EQ(trigger.triggers.size(), 3u);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->eventID, Platform::EventTriggerType::PointerDown);
    EXPECT_EQ(joined->callback.listenerCount(), 2);

    Platform::PointerEventData pointer;
    joined->callback.Invoke(&pointer);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, &pointer);
    // Null data passes the cast and reaches the handlers as a null pointer, so a handler must be
    // ready for it.
    joined->callback.Invoke(nullptr);
    EXPECT_EQ(seen, nullptr);
    // Event data of the base type is not pointer data, so the typed wrapper throws instead of
    // calling the handler with a wrong pointer.
    Platform::BaseEventData plain;
    EXPECT_THROW(trigger.triggers[0].callback.Invoke(&plain), Platform::InvalidCastException);

    EXPECT_EQ(Extensions::AssignEventHandler<Platform::PointerEventData>(nullptr, Platform::EventTriggerType::Drag, handler),
              nullptr);
}

// ---- Scenes, names, delays -----------------------------------------------------------------------

TEST_F(ExtensionsTest, FullNamesAndSceneLookups) {
    SceneNode& root = SceneNode::Create("Root");
    SceneNode& child = SceneNode::Create("Child");
    SceneNode& leaf = SceneNode::Create("Leaf");
    child.transform().SetParent(&root.transform(), false);
    leaf.transform().SetParent(&child.transform(), false);
    EXPECT_EQ(Extensions::GetFullName(leaf), "/Root/Child/Leaf");
    EXPECT_EQ(Extensions::GetFullName(root), "/Root");

    // The renderer sits two levels below the root on an inactive node, so the lookup has to search
    // descendants and include inactive ones.
    auto& renderer = MakeRenderer("drawn", {}, &child);
    renderer.sceneNode().SetActive(false);
    EXPECT_EQ(Extensions::TryFindInScene<Platform::SpriteRenderer>(root.scene()), &renderer);
    EXPECT_EQ(Extensions::TryFindInScene<Platform::ParticleRenderer>(root.scene()), nullptr);

    // The list follows the scene manager's index order, which the loop compares position by
    // position.
    const std::vector<Platform::Scene> scenes = Extensions::GetLoadedScnes();
    ASSERT_EQ(static_cast<int>(scenes.size()), Platform::SceneManager::sceneCount());
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i)
        EXPECT_TRUE(scenes[static_cast<std::size_t>(i)] == Platform::SceneManager::GetSceneAt(i));
}

TEST_F(ExtensionsTest, ADelayedInvokeRunsOnRealTimeAndNotAfterItsOwnerDied) {
    EXPECT_THROW(Extensions::DelayedInvoke(nullptr, 1.0f, {}, SceneNode::Create("x")), Platform::ArgumentNullException);

    SceneNode& owner = SceneNode::Create("owner");
    Platform::EngineEvent<> event;
    std::vector<std::string> order;
    event.AddListener([&] { order.push_back("event"); });
    // At time scale 0 a delay counted in scaled time would never run out, so the event below can
    // fire only if real time is used.
    Platform::Time::SetTimeScale(0.0f);  // real time goes on
    Extensions::DelayedInvoke(&event, 0.25f, [&] { order.push_back("callBack"); }, owner);
    // Two frames reach 0.2 s, short of 0.25; two more reach 0.4 s. The event fires before the
    // callback.
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_TRUE(order.empty());
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_THAT(order, ElementsAre("event", "callBack"));

    auto owned = std::make_unique<Platform::EngineEvent<>>();
    int fired = 0;
    owned->AddListener([&] { ++fired; });
    SceneNode& doomed = SceneNode::Create("doomed");
    Extensions::DelayedInvoke(owned.get(), 0.3f, {}, doomed);
    // The owner goes while the 0.3 s delay is still pending. The event is freed one frame later,
    // and the remaining frames pass the due time, so a delay that was still alive would use a
    // deleted event.
    Platform::EngineObject::Destroy(doomed);
    Platform::Engine::RunFrame(0.1f);
    owned.reset();
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace Corvane::Lib::Extensions
