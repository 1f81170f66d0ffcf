/*
 * Runs the new-item effect controller against a live scene. The fixture builds the effect's
 * hierarchy by hand, places an item under a home node and gives the hierarchy to the controller.
 * The tests append the item, start the show, then advance the test bed's clock and check alphas,
 * parents and lifetimes at chosen moments.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/conversation/effects/NewItemFxController.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace {

using Platform::Vector3;

class NewItemFx : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<Testing::MiniGameTestbed>();
        bed->Start();
        Platform::SceneNode& root = Platform::SceneNode::Create("NewItemFx");
        fx = &root.AddComponent<NewItemFxHierarchy>();
        auto child = [&root](const char* name) -> Platform::SceneNode& {
            Platform::SceneNode& n = Platform::SceneNode::Create(name);
            n.transform().SetParent(&root.transform(), false);
            return n;
        };
        fx->Background = child("Background").AddComponent<Platform::SpriteRenderer>();
        fx->RootFx = child("RootFx");
        fx->BoxFx = child("BoxFx");
        fx->ItemFromBox = child("ItemFromBox");
        fx->Title = child("Title").AddComponent<Platform::RichTextLabel>();
        home = &Platform::SceneNode::Create("Shelf");
        item = &Platform::SceneNode::Create("Item");
        // The item starts under a parent of its own, so the tests can tell that the effect gives
        // it back.
        item->transform().SetParent(&home->transform(), false);
        controller = std::make_unique<NewItemFxController>(*fx);
    }
    void TearDown() override {
        // The controller refers to nodes of the scene, so it goes before the bed and the engine's
        // reset.
        controller.reset();
        bed.reset();
        Platform::Engine::Reset();
    }
    std::unique_ptr<Testing::MiniGameTestbed> bed;
    NewItemFxHierarchy* fx = nullptr;
    Platform::SceneNode* home = nullptr;
    Platform::SceneNode* item = nullptr;
    std::unique_ptr<NewItemFxController> controller;
};

TEST_F(NewItemFx, AKnownItemIsShownAtOnceAndTheEffectGoesAfterItsHold) {
    // Taken while the effect lives: once its node is destroyed this reference reads as null, while
    // fx would dangle.
    Platform::Ref<Platform::SceneNode> root(fx->sceneNode());
    controller->AppendItem(item->transform(), nullptr, Vector3::one, false);
    controller->ShowAndHide(2.0f, "sock", false);
    EXPECT_EQ(fx->Title->text(), "sock");
    EXPECT_FALSE(fx->BoxFx->activeSelf());
    bed->RunSeconds(0.45f);
    EXPECT_NEAR(fx->Title->alpha(), 1.0f, 0.01f);
    EXPECT_EQ(fx->RootFx->transform().parent(), &item->transform());
    // Now 0.45 + 2.45 = 2.9 seconds in, past the 2 second hold and the fade after it.
    bed->RunSeconds(2.45f);
    EXPECT_EQ(root.Get(), nullptr);
    EXPECT_EQ(item->transform().parent(), &home->transform());
    controller->Dispose();  // after the effect is gone: nothing
}

TEST_F(NewItemFx, ANewItemRisesFromTheBoxAndGoesHomeAfterTheShow) {
    controller->AppendItem(item->transform(), nullptr, Vector3::one, true);
    EXPECT_EQ(item->transform().parent(), &fx->ItemFromBox->transform());
    controller->Show("sock", true);
    EXPECT_TRUE(fx->BoxFx->activeSelf());
    bed->RunSeconds(2.0f);
    EXPECT_LT(fx->Title->alpha(), 0.01f);
    // At 2.6 seconds the title is visible but the item is still in the box; it is home by 3.5.
    bed->RunSeconds(0.6f);
    EXPECT_NEAR(fx->Title->alpha(), 1.0f, 0.01f);
    EXPECT_EQ(item->transform().parent(), &fx->ItemFromBox->transform());
    bed->RunSeconds(0.9f);
    EXPECT_EQ(item->transform().parent(), &home->transform());
}

}  // namespace
}  // namespace Parlorama
