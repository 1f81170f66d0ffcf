/*
 * Drives the proxies and the animated button with simulated presses, moves and physics steps.
 * PointerProxyTest supplies a node with a proxy and a log of what its subscribers hear;
 * AnimatedButtonTest builds on it and hangs a button on that same proxy, so a tap travels from the
 * input driver through the proxy into the tweens. The tests run the frames themselves, which lets
 * them stop partway through an animation and check the values reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/input/AnimatedButtonComponent.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/input/tests/InputTestSupport.h"
#include "platform/physics2d/tests/Physics2DTestSupport.h"

namespace Parlorama {
namespace {

using Platform::Color;
using Platform::PointerEventData;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Testing::InputTest;
using Platform::Testing::Near;
using Lines = std::vector<std::string>;

// A 2 x 2 node at the origin with a proxy.
class PointerProxyTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        node = &Box("button", {0, 0}, {2, 2});
        proxy = &node->AddComponent<PointerEventProxyComponent>();
    }
    void Subscribe(const std::string& who) {
        // Two nested lambdas: the outer one takes the event's name, the inner one is the handler.
        // Name and kind are captured by copy because the handlers outlive this call; a press heard
        // by A is logged as "A PointerDown".
        auto note = [this, who](const char* kind) {
            return [this, who, kind](PointerEventData& e) {
                lines.push_back(who + " " + kind);
                // Just the address is kept, to compare identity; the tests do not read the record
                // through it later.
                records.push_back(&e);
            };
        };
        proxy->BeginDrag.Add(note("BeginDrag"));
        proxy->Drag.Add(note("Drag"));
        proxy->EndDrag.Add(note("EndDrag"));
        proxy->PointerDown.Add(note("PointerDown"));
        proxy->PointerUp.Add(note("PointerUp"));
        proxy->InitializePotentialDrag.Add(note("InitializePotentialDrag"));
    }

    SceneNode* node = nullptr;
    PointerEventProxyComponent* proxy = nullptr;
    Lines lines;
    std::vector<const PointerEventData*> records;
};

TEST_F(PointerProxyTest, SubscribersHearEachCallbackInOrderWithTheEnginesOwnRecord) {
    // Nobody listens yet: dropped, and never replayed.
    Press(0, Pixel({0, 0}));
    Release(0, Pixel({0, 0}));
    Subscribe("A");
    Subscribe("B");
    EXPECT_TRUE(lines.empty());

    Press(0, Pixel({0, 0}));
    EXPECT_EQ(lines, (Lines{"A PointerDown", "B PointerDown", "A InitializePotentialDrag", "B InitializePotentialDrag"}));
    EXPECT_EQ(records[0], records[1]);  // the very record, not a copy per subscriber
    lines.clear();

    Move(0, Pixel({0.5f, 0}));
    Move(0, Pixel({3, 0}));
    // The release ends outside the node: the press it began still reports its release here.
    Release(0, Pixel({3, 0}));
    // Taken from the end, because the number of Drag lines in the middle is not fixed here. Two
    // subscribers and two closing events make four lines.
    const Lines tail(lines.end() - 4, lines.end());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), (Lines{"A BeginDrag", "B BeginDrag"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A Drag"), lines.end());
    // The release is reported before the end of the drag, and each event reaches both subscribers
    // before the next is raised.
    EXPECT_EQ(tail, (Lines{"A PointerUp", "B PointerUp", "A EndDrag", "B EndDrag"}));

    // A disabled proxy hears nothing.
    lines.clear();
    // The subscriptions stay in place; it is the disabled component that no longer receives the
    // callbacks.
    proxy->SetEnabled(false);
    Press(0, Pixel({0, 0}));
    Release(0, Pixel({0, 0}));
    EXPECT_TRUE(lines.empty());
}

class TriggerProxyTest : public Platform::Testing::Physics2DTest {};

TEST_F(TriggerProxyTest, EnterAndExitCarryTheOtherCollider) {
    SceneNode& zone = Node("zone", {0, 0});
    // The zone spans -1 to 1 on x. The mover, one unit wide, starts at -5, overlaps at 0.5 (0 to
    // 1) and is clear again at 5 (4.5 to 5.5).
    Box(zone, {2, 2}, true);
    auto& proxy = zone.AddComponent<Trigger2DProxyComponent>();
    SceneNode& mover = Node("mover", {-5, 0});
    auto& body = Body(mover, Platform::RigidbodyType2D::Kinematic);
    const auto& moverBox = Box(mover, Vector2::one, true);
    Lines lines;
    auto note = [&](const char* kind) {
        // A collider other than the mover's box is logged as "?", so a wrong argument fails the
        // comparison below.
        return [&, kind](Platform::Collider2D& other) { lines.push_back(std::string(kind) + (&other == &moverBox ? " mover" : " ?")); };
    };
    proxy.TriggerEnter.Add(note("enter"));
    proxy.TriggerExit.Add(note("exit"));
    body.MovePosition({0.5f, 0});
    // Each target gets a step of its own, so that the overlap is seen before the mover leaves
    // again.
    Steps(1);
    body.MovePosition({5, 0});
    Steps(1);
    EXPECT_EQ(lines, (Lines{"enter mover", "exit mover"}));
}

// A button whose root is scaled 2 and whose icon is (1, 0.5, 0.25, 0.5), frames of 1/100 s.
class AnimatedButtonTest : public PointerProxyTest {
protected:
    void SetUp() override {
        PointerProxyTest::SetUp();
        node->transform().SetLocalScale(Vector3(2, 2, 2));
        icon = &node->AddComponent<Platform::SpriteRenderer>();
        icon->SetColor(Color(1, 0.5f, 0.25f, 0.5f));
        SceneNode& holder = SceneNode::Create("holder");
        // Kept inactive so that Awake waits until the references are set; on an active holder it
        // would find no proxy to subscribe to and no look to save.
        holder.SetActive(false);
        button = &holder.AddComponent<AnimatedButtonComponent>();
        button->SetPointerEventProxy(proxy);
        button->SetButtonRootTransform(&node->transform());
        button->SetButtonIconSpriteRenderer(icon);
        holder.SetActive(true);  // first activation: the button saves the look and subscribes
    }
    static void Run(float seconds) {
        // Adding a half rounds to the nearest frame: 0.04 s gives 4.5, cut to 4 frames. Without it
        // a product just under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) Platform::Engine::RunFrame(0.01f);
    }
    static void Tap(bool down) {
        if (down) Platform::InputDriver::Press(0, Pixel({0, 0}));
        else Platform::InputDriver::Release(0, Pixel({0, 0}));
        // One frame runs with every tap, so the animation is already 0.01 s old when this returns;
        // tests that stop partway have to count it.
        Platform::Engine::RunFrame(0.01f);
    }
    Vector3 Scale() const { return node->transform().localScale(); }

    Platform::SpriteRenderer* icon = nullptr;
    AnimatedButtonComponent* button = nullptr;
};

TEST_F(AnimatedButtonTest, APressShrinksAndDarkensAndTheReleaseOvershootsBack) {
    Tap(true);
    // Together with the tap's frame this is 0.11 s, past the 0.1 s press, so the final values are
    // in place: 2 * 0.95 = 1.9.
    Run(0.1f);
    EXPECT_TRUE(Near(Scale(), Vector3(1.9f, 1.9f, 1.9f)));
    EXPECT_TRUE(icon->color() == Color(0.8f, 0.4f, 0.2f, 0.5f)) << icon->color().ToString();

    Tap(false);
    float largest = 0;
    // 25 frames make 0.25 s, longer than the 0.2 s release. The scale is sampled in each frame
    // because the overshoot is gone by the end.
    for (int i = 0; i < 25; ++i) {
        Run(0.01f);
        largest = std::max(largest, Scale().x);
    }
    EXPECT_GT(largest, 2.0f);  // out-back passes the saved scale...
    EXPECT_TRUE(Scale().Equals(Vector3(2, 2, 2))) << Scale().ToString();  // ...and ends exactly on it
    EXPECT_TRUE(icon->color() == Color(1, 0.5f, 0.25f, 0.5f));
}

TEST_F(AnimatedButtonTest, AQuickTapReleasesFromTheValuesReached) {
    Tap(true);
    Run(0.04f);  // 0.05 s of the press
    const Vector3 reached = Scale();
    // Strictly between the resting 2.0 and the pressed 1.9: the press must be under way but
    // unfinished, or the check after the release would prove nothing.
    ASSERT_GT(reached.x, 1.9f);
    ASSERT_LT(reached.x, 2.0f);
    Tap(false);
    // The first step of the release starts near the reached scale, not at the pressed one.
    EXPECT_NEAR(Scale().x, reached.x, 0.02f);
    Run(0.3f);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
}

TEST_F(AnimatedButtonTest, DisabledMidPressItKeepsWhatItReached) {
    Tap(true);
    Run(0.03f);
    // Disabling kills the sequence while the pointer is still down.
    button->SetEnabled(false);
    const Vector3 reached = Scale();
    const Color shade = icon->color();
    // Long enough for the rest of the press to have played out, so a surviving tween would show as
    // a changed scale or colour.
    Run(0.3f);
    EXPECT_EQ(Scale(), reached);
    EXPECT_TRUE(icon->color() == shade);
}

TEST_F(AnimatedButtonTest, MissingPartsAnimateNothingOrOnlyTheOther) {
    struct Case {
        const char* what;
        bool proxy, root, icon;
        bool scales, shades;
        Vector2 at;
    };
    // The targets stand apart from each other and from the fixture's own button at the origin, so
    // each press lands on one of them. The flags read: proxy, root and icon present, then whether
    // scale and colour should change.
    const Case cases[] = {
        {"no proxy", false, true, true, false, false, {-4, -4}},
        {"no root", true, false, true, false, true, {-2, -4}},
        {"no icon", true, true, false, true, false, {2, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneNode& target = Box(std::string("target ") + c.what, c.at, {1, 1});
        auto& targetProxy = target.AddComponent<PointerEventProxyComponent>();
        auto& targetIcon = target.AddComponent<Platform::SpriteRenderer>();
        SceneNode& holder = SceneNode::Create("holder");
        holder.SetActive(false);
        auto& other = holder.AddComponent<AnimatedButtonComponent>();
        // A reference that is not set stays null, which is the condition under test.
        if (c.proxy) other.SetPointerEventProxy(&targetProxy);
        if (c.root) other.SetButtonRootTransform(&target.transform());
        if (c.icon) other.SetButtonIconSpriteRenderer(&targetIcon);
        holder.SetActive(true);
        Platform::InputDriver::Press(0, Pixel(c.at));
        Run(0.2f);
        // Asks whether the part moved at all; the exact values are checked in the tests above.
        EXPECT_EQ(target.transform().localScale() != Vector3::one, c.scales);
        EXPECT_EQ(targetIcon.color() != Color::white, c.shades);
        Platform::InputDriver::Release(0, Pixel(c.at));
        Run(0.3f);
        // Holds for every case: the scale either came back after the release or never left one.
        EXPECT_EQ(target.transform().localScale(), Vector3::one);
    }
}

}  // namespace
}  // namespace Parlorama
