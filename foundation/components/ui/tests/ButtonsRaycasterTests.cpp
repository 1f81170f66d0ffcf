/*
 * Tests a button, a raycaster and a follower by direct calls and hand-stepped frames. The button
 * tests press and release through the pointer handlers and read back scale, content position,
 * shadow and tint; the button has its child and images only after its first frame, so a frame is
 * run before the first press. The raycaster tests compare results with the sprites they hit and
 * with a plain physics cast. The last test covers a follower that copies x and y from its target.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/components/ui/AdvancedButton.h"
#include "foundation/components/ui/Object2DFollower.h"
#include "foundation/components/ui/Physics2DRaycasterWithSorting.h"
#include "foundation/components/ui/SliceableImage.h"
#include "foundation/components/ui/tests/UiComponentsTestSupport.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/input/tests/InputTestSupport.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"

using namespace Platform;
using namespace Kestrel::Components;

namespace {

// A button with its own image and a shadow, content below it with an image, and below that an
// inactive icon image and a sliceable image. Pressed colour (0.5, 0.25, 0, 0.5).
class AdvancedButtonTest : public Kestrel::Components::Testing::UiComponentsTest {
protected:
    // The button is added before its content exists, so it can only pick up the child and the
    // images later. The icon is switched off before the first frame, which brings inactive images
    // into the tests.
    void SetUp() override {
        UiComponentsTest::SetUp();
        RectTransform& rect = Rect("button", {100, 40}, {100, 0});
        baseImage = &rect.sceneNode().AddComponent<Image>();
        shadow = &rect.sceneNode().AddComponent<Shadow>();
        button = &rect.sceneNode().AddComponent<AdvancedButton>();
        button->ButtonShadow = shadow;
        ColorBlock colors;
        // The alpha of 0.5 makes it visible whether the tint leaves the pictures' alpha at 1.
        colors.pressedColor = Color(0.5f, 0.25f, 0.0f, 0.5f);
        button->SetColors(colors);
        content = &Rect("content", {80, 30}, {10, 0}, &rect);
        contentImage = &content->sceneNode().AddComponent<Image>();
        RectTransform& icon = Rect("icon", {10, 10}, {0, 0}, content);
        iconImage = &icon.sceneNode().AddComponent<Image>();
        sliced = &icon.sceneNode().AddComponent<SliceableImage>();
        icon.sceneNode().SetActive(false);
    }
    // Calls the handler directly, without a raycast or an event system; press and release share
    // the same event data.
    void Press() { button->OnPointerDown(pointer); }
    void Release() { button->OnPointerUp(pointer); }
    // Reads the renderer's colour, which is where the fade is expected to land, and not the
    // graphic's own color().
    static Color Tint(const Graphic& graphic) { return graphic.canvasRenderer().color(); }

    AdvancedButton* button = nullptr;
    Image* baseImage = nullptr;
    Shadow* shadow = nullptr;
    RectTransform* content = nullptr;
    Image* contentImage = nullptr;
    Image* iconImage = nullptr;
    SliceableImage* sliced = nullptr;
    PointerEventData pointer;
};

TEST_F(AdvancedButtonTest, APressScalesHidesTheShadowAndMovesTheContentUntilTheRelease) {
    struct Case {
        float scaleFactor;
        Vector3 offset;
        Vector3 heldContent;
    };
    const Vector3 rest = content->localPosition();
    // The first case scales without an offset, the second offsets without scaling, and the third
    // does both. One button goes through them all, so anything a release fails to restore also
    // disturbs the next case.
    for (const Case& c : {Case{0.9f, Vector3::zero, rest}, Case{1.0f, Vector3(0, -5, 0), rest + Vector3(0, -5, 0)},
                          Case{1.2f, Vector3(3, 0, 0), rest + Vector3(3, 0, 0)}}) {
        button->ScaleFactor = c.scaleFactor;
        button->SetChildOffsetOnPress(c.offset);
        Engine::RunFrame(0.02f);
        Press();
        // No frame runs between the press and these checks: scale, offset and shadow change at
        // once.
        EXPECT_TRUE(Platform::Testing::Near(button->transform().localScale(), Vector3::one * c.scaleFactor)) << c.scaleFactor;
        EXPECT_TRUE(Platform::Testing::Near(content->localPosition(), c.heldContent)) << c.scaleFactor;
        EXPECT_FALSE(shadow->enabled());
        Release();
        EXPECT_EQ(button->transform().localScale(), Vector3::one);
        EXPECT_TRUE(Platform::Testing::Near(content->localPosition(), rest)) << c.scaleFactor;
        EXPECT_TRUE(shadow->enabled());
    }
    // The first child is the content taken at start.
    EXPECT_EQ(button->Child(), content);
}

TEST_F(AdvancedButtonTest, TheColourTintFadesEveryPictureButItsOwnOnUnscaledTimeKeepingAlpha) {
    Engine::RunFrame(0.02f);
    std::vector<Graphic*> images;
    for (const Ref<Graphic>& image : button->Images()) images.push_back(image.Get());
    // The button's own image is not in the list, while both graphics of the inactive icon are.
    EXPECT_THAT(images, ::testing::ElementsAre(contentImage, iconImage, sliced));

    Time::SetTimeScale(0.0f);
    Press();
    // These 0.12 s are enough for the fade to finish; at time scale 0, scaled time would not move
    // it at all.
    Engine::RunFrames(6, 0.02f);
    for (Graphic* graphic : images) EXPECT_EQ(Tint(*graphic), Color(0.5f, 0.25f, 0.0f, 1.0f)) << graphic->name();
    EXPECT_EQ(Tint(*baseImage), Color::white);
    Release();
    Engine::RunFrames(6, 0.02f);
    for (Graphic* graphic : images) EXPECT_EQ(Tint(*graphic), Color::white) << graphic->name();

    // The pictures are white again at this point, so a tint applied in spite of the None
    // transition would show.
    button->SetTransition(Selectable::Transition::None);
    Press();
    Engine::RunFrames(6, 0.02f);
    for (Graphic* graphic : images) EXPECT_EQ(Tint(*graphic), Color::white) << graphic->name();
}

TEST_F(AdvancedButtonTest, PressesUndoInPairsAndADisabledButtonIsReleased) {
    button->ScaleFactor = 0.9f;
    button->SetChildOffsetOnPress(Vector3(0, -5, 0));
    Engine::RunFrame(0.02f);
    const Vector3 rest = content->localPosition();

    Press();
    // A second press must not stack: the scale stays 0.9 and not 0.81, the offset -5 and not -10.
    Press();
    EXPECT_TRUE(Platform::Testing::Near(button->transform().localScale(), Vector3::one * 0.9f));
    EXPECT_TRUE(Platform::Testing::Near(content->localPosition(), rest + Vector3(0, -5, 0)));
    Release();
    Release();
    EXPECT_EQ(button->transform().localScale(), Vector3::one);
    EXPECT_TRUE(Platform::Testing::Near(content->localPosition(), rest));
    EXPECT_FALSE(button->IsPressed());

    Press();
    // Disabling a held button undoes the press by itself. The release that arrives after enabling
    // it again must then do nothing, or the content would end 5 above its rest position.
    button->SetEnabled(false);
    EXPECT_EQ(button->transform().localScale(), Vector3::one);
    EXPECT_TRUE(Platform::Testing::Near(content->localPosition(), rest));
    EXPECT_TRUE(shadow->enabled());
    button->SetEnabled(true);
    Release();
    EXPECT_EQ(button->transform().localScale(), Vector3::one);
    EXPECT_TRUE(Platform::Testing::Near(content->localPosition(), rest));
}

TEST_F(AdvancedButtonTest, AButtonWithoutChildrenOnlyScalesAndItsBaseStillClicks) {
    RectTransform& rect = Rect("bare", {50, 50}, {300, 0});
    auto& bare = rect.sceneNode().AddComponent<AdvancedButton>();
    bare.ScaleFactor = 0.5f;
    // The offset is set although there is no child to move, so a press has to cope with a null
    // Child().
    bare.SetChildOffsetOnPress(Vector3(0, -5, 0));
    int clicks = 0;
    bare.onClick.AddListener([&clicks] { ++clicks; });
    Engine::RunFrame(0.02f);
    EXPECT_EQ(bare.Child(), nullptr);
    EXPECT_TRUE(bare.Images().empty());
    bare.OnPointerDown(pointer);
    EXPECT_EQ(bare.transform().localScale(), Vector3::one * 0.5f);
    EXPECT_EQ(bare.currentSelectionState(), Selectable::SelectionState::Pressed);
    bare.OnPointerUp(pointer);
    bare.OnPointerClick(pointer);
    // The release alone is no click, or the count would be 2 here.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bare.transform().localScale(), Vector3::one);
}

// Orthographic camera at z -10 with the sorting raycaster.
class SortingRaycasterTest : public Platform::Testing::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The fixture's own raycaster is switched off, which leaves the one under test, on the
        // camera's node, to answer.
        raycaster->SetEnabled(false);
        sorting = &camera->sceneNode().AddComponent<Physics2DRaycasterWithSorting>();
    }
    static SceneNode& Sprite(const char* name, float z, const char* layer, int order) {
        // Each box is 2 wide and centred on the origin in x and y, so the sprites overlap and all
        // cover the point (0.5, 0.5) that Cast aims at; only z tells them apart in space.
        SceneNode& node = Box(name, {0, 0}, {2, 2});
        node.transform().SetPosition(Vector3(0, 0, z));
        auto& sprite = node.AddComponent<SpriteRenderer>();
        sprite.SetSortingLayerName(layer);
        sprite.SetSortingOrder(order);
        return node;
    }
    // Runs a frame, then calls the raycaster itself, so the results keep the order in which it
    // added them.
    std::vector<RaycastResult> Cast() {
        Engine::RunFrame(0.02f);
        PointerEventData data;
        data.position = Pixel({0.5f, 0.5f});
        std::vector<RaycastResult> results;
        sorting->Raycast(data, results);
        return results;
    }

    Physics2DRaycasterWithSorting* sorting = nullptr;
};

TEST_F(SortingRaycasterTest, OverlappingSpritesAreReportedWithTheirOwnSortingInCastOrder) {
    SortingLayer::Add("Back");
    SortingLayer::Add("Front");
    SceneNode& front = Sprite("front", 0, "Front", 3);
    Sprite("back", 1, "Back", -2);
    const std::vector<RaycastResult> results = Cast();
    ASSERT_EQ(results.size(), 2u);

    // The order of the 2D cast.
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.5f, 0.5f}, Vector2::zero, 1000.0f);
    // The expected order is taken from the same cast made directly, so the test does not fix which
    // of the two sprites comes first.
    ASSERT_EQ(hits.size(), 2u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RaycastResult& r = results[i];
        SceneNode& node = *r.node.Get();
        EXPECT_EQ(&node, &hits[i].collider->sceneNode());
        const auto& sprite = *node.GetComponent<SpriteRenderer>();
        EXPECT_EQ(r.sortingLayer, sprite.sortingLayerID()) << node.name();
        EXPECT_EQ(r.sortingOrder, sprite.sortingOrder()) << node.name();
        // The camera is at z -10, so the sprites at z 0 and 1 are 10 and 11 away.
        EXPECT_FLOAT_EQ(r.distance, &node == &front ? 10.0f : 11.0f) << node.name();
        EXPECT_EQ(r.index, static_cast<float>(i));
        EXPECT_EQ(r.depth, 0);
        EXPECT_EQ(r.module.Get(), sorting);
        EXPECT_EQ(r.screenPosition, Pixel({0.5f, 0.5f}));
        // Zero is expected for both hits, also for the sprite at z 1.
        EXPECT_EQ(r.worldPosition.z, 0.0f);
    }
    EXPECT_NE(results[0].sortingLayer, results[1].sortingLayer);
}

TEST_F(SortingRaycasterTest, AColliderWithoutASpriteGivesZeroSortingAndNoCameraNothing) {
    Box("plain", {0, 0}, {2, 2});
    std::vector<RaycastResult> results = Cast();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].sortingLayer, 0);
    EXPECT_EQ(results[0].sortingOrder, 0);

    // Only the camera component goes; the raycaster on its node stays and must return an empty
    // list.
    EngineObject::DestroyImmediate(camera);
    EXPECT_TRUE(Cast().empty());
}

using FollowerTest = Platform::Testing::EngineTest;

TEST_F(FollowerTest, AFollowerJumpsToItsTargetsXAndYAndKeepsFollowingAfterUpdates) {
    SceneNode& target = SceneNode::Create("target");
    target.transform().SetPosition(Vector3(3, 4, 7));
    SceneNode& node = SceneNode::Create("follower");
    node.transform().SetPosition(Vector3(1, 1, -2));
    auto& follower = node.AddComponent<Object2DFollower>();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(node.transform().position(), Vector3(1, 1, -2));

    follower.SetTarget(&target.transform());
    // SetTarget moves the follower at once, with no frame in between, and the follower keeps its
    // own z of -2.
    EXPECT_EQ(node.transform().position(), Vector3(3, 4, -2));
    target.transform().SetPosition(Vector3(-1, 2, 0));
    Engine::RunFrame(0.02f);
    EXPECT_EQ(node.transform().position(), Vector3(-1, 2, -2));
}

}  // namespace
