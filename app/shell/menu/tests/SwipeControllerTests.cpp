// Strokes over the swipe area: swipes for the target, everything else passed on to what lies
// beneath.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/AppModule.h"
#include "app/shell/menu/SwipeController.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/input/EventSystem.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Parlorama {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the directions in the order they arrive, so a test can tell one swipe from none or from
// several.
class SwipeTarget : public Platform::ComponentT<SwipeTarget>, public virtual ISwiper {
    PLATFORM_CLASS(SwipeTarget, "Parlorama.Testing", PLATFORM_INTERFACES(ISwiper))

public:
    std::vector<Direction> swipes;
    void OnSwipe(Direction direction) override { swipes.push_back(direction); }
};

// What reaches the button beneath the area.
class Beneath : public Platform::ComponentT<Beneath>,
                public virtual Platform::IPointerDownHandler,
                public virtual Platform::IPointerUpHandler,
                public virtual Platform::IPointerClickHandler {
    PLATFORM_CLASS(Beneath, "Parlorama.Testing",
                   PLATFORM_INTERFACES(Platform::IPointerDownHandler, Platform::IPointerUpHandler, Platform::IPointerClickHandler))

public:
    // One list for the three handlers, so the order of the events shows as well as their number.
    std::vector<std::string> events;
    void OnPointerDown(Platform::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(Platform::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(Platform::PointerEventData&) override { events.push_back("click"); }
};

// Lays two full-screen images on one canvas: the button and, made after it and so above it, the
// swipe area. What the button records can only have come through the controller, since the tests
// call the controller's handlers directly.
class Swipes : public Platform::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Platform::ResetModules();
        Corvane::RegisterFrameworkModules();
        RegisterAppModules();
        Platform::Screen::SetResolution(1080, 1920);
        Platform::Canvas& canvas = MakeCanvas(1080, 1920);
        canvas.sceneNode().AddComponent<Platform::GraphicRaycaster>();
        Platform::SceneNode::Create("EventSystem").AddComponent<Platform::EventSystem>();
        target = &Platform::SceneNode::Create("Carousel").AddComponent<SwipeTarget>();
        Platform::RectTransform& button = MakeRect("Button", {1080, 1920}, &RectOf(canvas));
        button.sceneNode().AddComponent<Platform::Image>();
        beneath = &button.sceneNode().AddComponent<Beneath>();
        Platform::RectTransform& area = MakeRect("SwipeArea", {1080, 1920}, &RectOf(canvas));
        area.sceneNode().AddComponent<Platform::Image>();
        swipe = &area.sceneNode().AddComponent<SwipeController>();
        // The target is given as a scene node, not as a component; swipes reach the SwipeTarget on
        // it.
        swipe->Target = &target->sceneNode();
        Platform::Engine::RunFrame(0.02f);
    }
    // Presses at the screen's centre, releases at centre plus move, and clicks if asked. The same
    // event data serves the three calls, so the click carries the end position too.
    void Stroke(Platform::Vector2 move, bool click) {
        Platform::PointerEventData data;
        data.position = {540, 960};
        swipe->OnPointerDown(data);
        data.position += move;
        swipe->OnPointerUp(data);
        if (click) swipe->OnPointerClick(data);
    }

    SwipeTarget* target = nullptr;
    Beneath* beneath = nullptr;
    SwipeController* swipe = nullptr;
};

TEST_F(Swipes, AStrokeOfOnePercentIsASwipeAndAShorterOneATapBeneath) {
    // One percent of the 1080 x 1920 screen, per axis.
    EXPECT_EQ(swipe->Responsiveness(), Platform::Vector2(10.8f, 19.2f));
    // 10 pixels stay under the 10.8 threshold, so the stroke counts as a tap and the three events
    // go on to the button.
    Stroke({-10, 0}, true);
    EXPECT_EQ(swipe->LastDirection(), Direction::None);
    EXPECT_THAT(beneath->events, ElementsAre("down", "up", "click"));
    EXPECT_THAT(target->swipes, IsEmpty());

    // Without this the tap's three events would still be in the list when the swipe's are
    // compared.
    beneath->events.clear();
    // From x 540 to 529: start minus end is 11, above 10.8 and positive, which means Left. The
    // press has already gone on by then, as the direction is known only at the release.
    Stroke({-11, 0}, true);
    EXPECT_THAT(target->swipes, ElementsAre(Direction::Left));
    EXPECT_THAT(beneath->events, ElementsAre("down")) << "neither the release nor the click after a swipe goes on";
}

TEST(SwipeClassification, TheLargerComponentDecidesAndEqualOnesAreHorizontal) {
    const Platform::Vector2 threshold(10.8f, 19.2f);
    struct Case {
        // The sign is opposite to the movement: a finger going left or down gives a positive
        // component.
        Platform::Vector2 stroke;  // start minus end
        Direction direction;
    };
    // The larger component picks the axis and is then held against that axis' threshold. {15, 30}
    // is vertical and 30 passes 19.2, so Down; {0, 19} is vertical too but falls short, so None;
    // {25, 25} is a tie and goes to the horizontal axis.
    for (const Case& c : std::vector<Case>{{{11, 0}, Direction::Left},
                                           {{-11, 0}, Direction::Right},
                                           {{0, 20}, Direction::Down},
                                           {{0, -20}, Direction::Up},
                                           {{0, 19}, Direction::None},
                                           {{25, 25}, Direction::Left},
                                           {{-25, -25}, Direction::Right},
                                           {{15, 30}, Direction::Down},
                                           {{0, 0}, Direction::None}})
        EXPECT_EQ(SwipeController::Classify(c.stroke, threshold), c.direction) << c.stroke.x << "," << c.stroke.y;
}

}  // namespace
}  // namespace Parlorama
