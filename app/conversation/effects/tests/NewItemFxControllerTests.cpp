// The new-item effect: the timing of a new and a known item, where the title goes, hiding and
// disposal, and what happens to the lent item when the effect goes early.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/conversation/effects/NewItemFxController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"

namespace Parlorama {
namespace {

// Builds the effect's nodes by hand, with an item on a shelf outside them, and steps the engine at
// 60 frames a second. The tests read absolute times: the frame counter starts at zero with the
// fixture, and each test starts its effect before the first frame.
class NewItemFx : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::SceneNode& root = Platform::SceneNode::Create("NewItemFx");
        hierarchy = &root.AddComponent<NewItemFxHierarchy>();
        background = &Child(root, "Background").AddComponent<Platform::SpriteRenderer>();
        // The alpha of 0.7, the glow scale of 1.5 and the title alpha of 1 are the values that
        // Show has to return to after starting from zero.
        background->SetColor({0, 0, 0, 0.7f});
        Platform::SceneNode& rootFx = Child(root, "RootFx");
        rootFx.transform().SetLocalScale({1.5f, 1.5f, 1});
        Platform::SceneNode& box = Child(root, "BoxFx");
        box.SetActive(false);
        Platform::SceneNode& fromBox = Child(root, "ItemFromBox");
        fromBox.transform().SetPosition({0, -2, 0});
        title = &Child(root, "Title").AddComponent<Platform::RichTextLabel>();
        title->SetAlpha(1.0f);
        // The odd x and z show whether placing the title changes anything besides y.
        title->transform().SetLocalPosition({0.25f, 9, 0.5f});
        hierarchy->Background = background;
        hierarchy->RootFx = &rootFx;
        hierarchy->BoxFx = &box;
        hierarchy->ItemFromBox = &fromBox;
        hierarchy->Title = title;

        shelf = &Platform::SceneNode::Create("Shelf").transform();
        // Away from the origin and from the box, so a wrong parent or a lost world position shows
        // up in the comparisons.
        shelf->SetPosition({4, 1, 0});
        Platform::SceneNode& itemNode = Platform::SceneNode::Create("Item");
        item = &itemNode.transform();
        item->SetParent(shelf, false);
        renderer = &itemNode.AddComponent<Platform::SpriteRenderer>();
        // 200 by 100 pixels at 100 pixels per unit make a sprite of 2 by 1 units.
        renderer->SetSprite(&Platform::Sprite::Create(Platform::Rect(0, 0, 200, 100), {0.5f, 0.5f}, 100.0f));
        fx = std::make_unique<NewItemFxController>(*hierarchy);
    }
    void TearDown() override {
        // The controller goes first, so its destructor kills the sequence while the engine still
        // stands.
        fx.reset();
        Platform::Engine::Reset();
    }
    static Platform::SceneNode& Child(Platform::SceneNode& parent, const char* name) {
        Platform::SceneNode& node = Platform::SceneNode::Create(name);
        node.transform().SetParent(&parent.transform(), false);
        return node;
    }
    // Runs frames until `seconds` have passed since the last Mark.
    void Until(float seconds) {
        // Rounds to whole frames and runs only those still due: Until(2.05f) is frame 123, so
        // after frame 25 it runs 98 more.
        const int target = static_cast<int>(std::lround(seconds * 60));
        for (; frames < target; ++frames) Platform::Engine::RunFrame(1.0f / 60.0f);
    }
    Platform::Transform& RootFx() const { return hierarchy->RootFx->transform(); }

    // A Ref and not a plain pointer, so that the tests can see it turn false once the effect is
    // destroyed.
    Platform::Ref<NewItemFxHierarchy> hierarchy;
    Platform::SpriteRenderer* background = nullptr;
    Platform::RichTextLabel* title = nullptr;
    Platform::Transform* shelf = nullptr;
    Platform::Ref<Platform::Transform> item;
    Platform::SpriteRenderer* renderer = nullptr;
    std::unique_ptr<NewItemFxController> fx;
    int frames = 0;
};

// Follows the steps of a new item in order: the background until 0.4 s, the box until 2.1 s, title
// and glow until 2.5 s, and the return at 3.4 s. Most checks sit just before or after one of these
// times.
TEST_F(NewItemFx, ANewItemRisesFromTheBoxThenTheTitleFadesInAndTheItemGoesHome) {
    fx->AppendItem(*item, renderer, {1, 1, 1}, true);
    EXPECT_EQ(item->parent(), &hierarchy->ItemFromBox->transform());
    EXPECT_EQ(item->localPosition(), Platform::Vector3::zero);
    fx->Show("Cat", true);
    EXPECT_TRUE(hierarchy->BoxFx->activeSelf());
    EXPECT_EQ(title->textOrEmpty(), "Cat");
    EXPECT_EQ(RootFx().parent(), &hierarchy->ItemFromBox->transform());
    // The added frame keeps rounding in the summed frame times from leaving the fade just short of
    // its end.
    Until(0.4f + 1.0f / 60);
    EXPECT_FLOAT_EQ(background->color().a, 0.7f);
    Until(2.05f);
    EXPECT_EQ(title->alpha(), 0.0f) << "the title waits for the box";
    EXPECT_EQ(RootFx().localScale(), Platform::Vector3::zero);
    // 0.1 s into a fade of 0.4 s, so the alpha must lie strictly between its ends.
    Until(2.2f);
    EXPECT_GT(title->alpha(), 0.0f);
    EXPECT_LT(title->alpha(), 1.0f);
    Until(2.5f + 1.0f / 60);
    EXPECT_FLOAT_EQ(title->alpha(), 1.0f);
    EXPECT_EQ(RootFx().localScale(), Platform::Vector3(1.5f, 1.5f, 1));
    Until(3.35f);
    EXPECT_EQ(item->parent(), &hierarchy->ItemFromBox->transform()) << "still lent";
    // Taken while the item is still under the box, to prove that the return changes the parent and
    // not the place.
    const Platform::Vector3 world = item->position();
    Until(3.4f + 1.0f / 60);
    EXPECT_EQ(item->parent(), shelf);
    EXPECT_EQ(item->position(), world) << "home at its current world position";
    EXPECT_EQ(RootFx().parent(), item.Get());
    EXPECT_EQ(RootFx().localPosition(), Platform::Vector3::zero);
}

TEST_F(NewItemFx, AKnownItemShowsEverythingAtOnceAndShowAndHideEndsWithTheEffectGone) {
    fx->AppendItem(*item, renderer, {1, 1, 1}, false);
    EXPECT_EQ(item->parent(), shelf) << "a known item is not lent";
    fx->ShowAndHide(2.0f, "Apple", false);
    EXPECT_FALSE(hierarchy->BoxFx->activeSelf());
    Until(0.2f);
    EXPECT_GT(title->alpha(), 0.0f) << "title and background fade together";
    Until(0.4f + 1.0f / 60);
    EXPECT_FLOAT_EQ(background->color().a, 0.7f);
    EXPECT_FLOAT_EQ(title->alpha(), 1.0f);
    EXPECT_EQ(RootFx().localScale(), Platform::Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(RootFx().parent(), item.Get());
    Until(2.38f);
    EXPECT_FLOAT_EQ(background->color().a, 0.7f) << "hiding starts at 2.4 s";
    Until(2.6f);
    EXPECT_LT(background->color().a, 0.7f);
    EXPECT_FALSE(fx->IsDisposed());
    // Hiding ends at 2.8 s; the extra frames leave room for the callback and for the destruction
    // it asks for.
    Until(2.8f + 2.0f / 60);
    EXPECT_TRUE(fx->IsDisposed());
    EXPECT_FALSE(hierarchy) << "the effect's instance is destroyed";
    EXPECT_TRUE(item) << "the item survives";
    EXPECT_EQ(item->childCount(), 0) << "the glow under it went with the effect";
    fx->Dispose();  // after the instance is gone: nothing
}

// Turned by 90 degrees, the width of 2 becomes the height, and 2 times 1.5 gives the -3. The
// unturned sprite measures 1.
TEST_F(NewItemFx, TheTitleSitsUnderTheTurnedSpriteTimesTheItemScale) {
    item->SetEulerAngles({0, 0, 90});
    fx->AppendItem(*item, renderer, {1, 1.5f, 1}, false);
    EXPECT_NEAR(title->transform().localPosition().y, -3.0f, 1e-5f);
    EXPECT_EQ(title->transform().localPosition().x, 0.25f);
    EXPECT_EQ(title->transform().localPosition().z, 0.5f);
    item->SetEulerAngles({0, 0, 0});
    EXPECT_NEAR(NewItemFxController::RotatedSpriteHeight(*renderer), 1.0f, 1e-6f);
}

// No sequence is running, so Hide has nothing to append to and its own steps take 0.4 s.
TEST_F(NewItemFx, HideWithoutShowRunsItsOwnSequenceToTheDisposal) {
    fx->AppendItem(*item, renderer, {1, 1, 1}, false);
    fx->Hide();
    Until(0.4f + 2.0f / 60);
    EXPECT_TRUE(fx->IsDisposed());
    EXPECT_FALSE(hierarchy);
}

// At 1 s the item is still under the box, the moment at which destroying the effect could take the
// item with it.
TEST_F(NewItemFx, DisposingMidShowGivesTheLentItemBackAlive) {
    fx->AppendItem(*item, renderer, {1, 1, 1}, true);
    fx->Show("Bee", true);
    Until(1.0f);
    fx->Dispose();
    EXPECT_EQ(item->parent(), shelf);
    Until(1.2f);
    EXPECT_FALSE(hierarchy);
    EXPECT_TRUE(item);
    // Neither the outer sequence nor the tweens nested in it may be left behind.
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0);
}

// The glow and the title vanish during the box pause, before the tweens that use them begin.
TEST_F(NewItemFx, StepsOnDestroyedPartsAreSkipped) {
    fx->AppendItem(*item, renderer, {1, 1, 1}, true);
    fx->Show("Dog", true);
    Until(0.5f);
    Platform::EngineObject::DestroyImmediate(*hierarchy->RootFx);
    Platform::EngineObject::DestroyImmediate(title->sceneNode());
    Until(3.5f);
    EXPECT_EQ(item->parent(), shelf) << "the item still goes home";
    // Show ended at 3.4 s, so this hide runs on its own from 3.5 s to 3.9 s.
    fx->Hide();
    Until(4.0f);
    EXPECT_TRUE(fx->IsDisposed());
    EXPECT_TRUE(item);
}

}  // namespace
}  // namespace Parlorama
