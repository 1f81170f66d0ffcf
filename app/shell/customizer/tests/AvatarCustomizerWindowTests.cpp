// The customizer window's own parts on the bare engine: an item's look for each state, and the
// avatar's spin under drags and frames.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/customizer/AvatarCustomizerWindow.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama {
namespace {

// The expected look of an item. The background is compared by address, so each sprite in a test
// has to be its own object.
struct Look {
    bool sign;
    Platform::Color tint;
    Platform::Sprite* background;
};

class CustomizerItem : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::SceneNode& node = Platform::SceneNode::Create("Item");
        item = &node.AddComponent<AvatarCustomizerPartItem>();
    }
    // Resets after each test as well, so no node passes from one test to the next; item must not
    // be used beyond this point.
    void TearDown() override { Platform::Engine::Reset(); }

    AvatarCustomizerPartItem* item = nullptr;
};

TEST_F(CustomizerItem, EachStateDrawsItsTintSpriteAndSignAndSelectionComesFirst) {
    // The template's fields, as content sets them.
    Platform::SceneNode& node = item->sceneNode();
    Platform::SceneNode& iconNode = Platform::SceneNode::Create("Icon");
    Platform::SceneNode& sign = Platform::SceneNode::Create("Sign");
    auto& icon = iconNode.AddComponent<Platform::Image>();
    auto& background = node.AddComponent<Platform::Image>();
    // The four sprites share size and pivot on purpose: only their identity tells which one was
    // drawn.
    Platform::Sprite& blocked = Platform::Sprite::Create({0, 0, 2, 2}, {0.5f, 0.5f}, 100, "Blocked");
    Platform::Sprite& open = Platform::Sprite::Create({0, 0, 2, 2}, {0.5f, 0.5f}, 100, "Open");
    Platform::Sprite& fresh = Platform::Sprite::Create({0, 0, 2, 2}, {0.5f, 0.5f}, 100, "New");
    Platform::Sprite& selected = Platform::Sprite::Create({0, 0, 2, 2}, {0.5f, 0.5f}, 100, "Selected");
    const Platform::Color grey(0.3f, 0.3f, 0.3f, 1);
    item->Set(&icon, &background, &sign, &blocked, &open, &fresh, &selected, grey);

    // The Award and OpenedNew rows differ in the sign alone. The last two rows show that selection
    // replaces tint and background while the sign still follows the state.
    const struct {
        PartState state;
        bool selected;
        Look look;
    } cases[] = {
        {PartState::Blocked, false, {false, grey, &blocked}},
        {PartState::Award, false, {false, Platform::Color::white, &fresh}},
        {PartState::OpenedNew, false, {true, Platform::Color::white, &fresh}},
        {PartState::Opened, false, {false, Platform::Color::white, &open}},
        {PartState::Blocked, true, {false, Platform::Color::white, &selected}},
        {PartState::OpenedNew, true, {true, Platform::Color::white, &selected}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.selected ? " selected" : ""));
        // All rows run on the same item, so each sets both selection and state and nothing carries
        // over from the row before.
        c.selected ? item->Select() : item->Deselect();
        item->SetState(c.state);
        EXPECT_EQ(sign.activeSelf(), c.look.sign);
        EXPECT_EQ(icon.color(), c.look.tint);
        EXPECT_EQ(background.sprite(), c.look.background);
    }
    // A value outside the enumeration leaves the look as it was.
    item->Deselect();
    // Starts from a known look after the deselect above; the selected background left by the last
    // row would hide whether the next call changed anything.
    item->SetState(PartState::Opened);
    item->SetState(static_cast<PartState>(7));
    EXPECT_EQ(background.sprite(), &open);
}

class CustomizerSpin : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::SceneNode& windowNode = Platform::SceneNode::Create("Window");
        window = &windowNode.AddComponent<AvatarCustomizerWindow>();
        auto& view = Platform::SceneNode::Create("AvatarView").AddComponent<Platform::RectTransform>();
        // The spin needs only the view, so blueprint, panel and tabs stay empty. Damping keeps its
        // default of 0.1, on which the numbers below rest.
        window->Set(&view, nullptr, nullptr, {});
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // An avatar template with the spinning node one level down, inactive.
    Platform::SceneNode& Template(bool withModel) {
        Platform::SceneNode& root = Platform::SceneNode::CreateTemplate("Avatar");
        if (withModel) {
            // Takes the name from the window's own constant, so the template stays in step with
            // the search in CreateAvatar.
            Platform::SceneNode& model = Platform::SceneNode::CreateTemplate(std::string(AvatarCustomizerWindow::RobotModelName));
            model.transform().SetParent(&root.transform(), false);
            model.SetActive(false);
        }
        return root;
    }
    static Platform::PointerEventData Moved(float dx) {
        Platform::PointerEventData e;
        e.delta = {dx, 0};
        return e;
    }
    // Needs an avatar that has its model, as the pointer is not checked. The angle is expected
    // between 0 and 360, so a turn of -30 reads as 330.
    float Yaw() const { return window->AvatarModel()->localEulerAngles().y; }

    AvatarCustomizerWindow* window = nullptr;
};

TEST_F(CustomizerSpin, ADragTurnsTheModelAQuickEndKeepsItSpinningAndANewDragStopsIt) {
    window->CreateAvatar(Template(true));
    ASSERT_NE(window->AvatarModel(), nullptr) << "found though inactive";
    auto drag = Moved(30);
    window->OnDrag(drag);
    EXPECT_NEAR(Yaw(), 330.0f, 1e-3f) << "one pixel, one degree, the other way";

    // Runs before the drag ends so that the frame time is 1/60 s; the 6 pixels then make 6 * 60 =
    // 360 degrees per second.
    Platform::Engine::RunFrame(1.0f / 60.0f);
    auto end = Moved(6);
    window->OnEndDrag(end);
    EXPECT_NEAR(window->AngularVelocity(), 360.0f, 1e-2f);
    Platform::Engine::RunFrame(1.0f / 60.0f);
    // The frame turns the model by 360 / 60 = 6 degrees, from 330 to 324, and damping then takes
    // 360 * 0.1 / 60 = 0.6 off the speed.
    EXPECT_NEAR(Yaw(), 324.0f, 1e-2f);
    EXPECT_NEAR(window->AngularVelocity(), 359.4f, 1e-2f);

    window->OnDrag(drag);
    EXPECT_EQ(window->AngularVelocity(), 0.0f);
    // The new drag takes 30 degrees from 324. The five frames after it must add nothing, as the
    // drag has cleared the speed.
    EXPECT_NEAR(Yaw(), 294.0f, 1e-2f);
    Platform::Engine::RunFrames(5, 1.0f / 60.0f);
    EXPECT_NEAR(Yaw(), 294.0f, 1e-2f) << "only the drag turned it";
}

TEST_F(CustomizerSpin, AZeroFrameGivesNoSpeedAndALongFrameTakesAtMostTheWholeSpeed) {
    window->CreateAvatar(Template(true));
    // Makes the frame time zero, the case in which OnEndDrag must not divide.
    Platform::Engine::RunFrame(0.0f);
    auto end = Moved(6);
    window->OnEndDrag(end);
    EXPECT_EQ(window->AngularVelocity(), 0.0f);

    Platform::Engine::RunFrame(1.0f / 60.0f);
    window->OnEndDrag(end);
    // Damping 0.1 over 20 s asks for twice the speed. Capped at one, it takes 360 down to 0;
    // uncapped it would leave -360, a spin the other way.
    Platform::Engine::RunFrame(20.0f);
    EXPECT_EQ(window->AngularVelocity(), 0.0f) << "not reversed";
}

TEST_F(CustomizerSpin, AnAvatarWithoutItsModelWarnsOnceAndStaysStill) {
    // Has to exist before CreateAvatar runs, since the warning is logged there.
    Platform::RecordingLogSink log;
    Platform::SceneNode& avatar = window->CreateAvatar(Template(false));
    EXPECT_EQ(window->AvatarModel(), nullptr);
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 1u);
    // Gives a real frame time, so the end of the drag below sets a speed and Update reaches its
    // rotation step without a model.
    Platform::Engine::RunFrame(1.0f / 60.0f);
    auto drag = Moved(30);
    window->OnDrag(drag);
    window->OnEndDrag(drag);
    Platform::Engine::RunFrames(3, 1.0f / 60.0f);
    // The avatar's root must not be turned in place of the missing model.
    EXPECT_TRUE(avatar.transform().localRotation() == Platform::Quaternion::identity);
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 1u);
}

}  // namespace
}  // namespace Parlorama
