/*
 * Feeds press and release pairs to a swipe controller and checks the direction it stores and
 * reports. A probe component on another node stands in for the view and collects the calls. The
 * screen size is fixed first, since the thresholds depend on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/crosspromo/SwipeController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventData.h"

namespace Corvane::Testing {
namespace {

using Informers::UI::Direction;

// Records each call, so a missing report and an extra one both show up.
class SwipeProbe : public Platform::ComponentT<SwipeProbe>, public virtual Informers::UI::ISwiper {
    PLATFORM_CLASS(SwipeProbe, "Corvane.Testing", PLATFORM_INTERFACES(Informers::UI::ISwiper))

public:
    std::vector<Direction> swipes;
    void OnSwipe(Direction direction) override { swipes.push_back(direction); }
};

TEST(SwipeController, ReportsTheDominantDirectionBeyondTheThreshold) {
    Platform::Engine::Reset();
    RegisterFrameworkModules();
    Platform::Screen::SetResolution(1000, 500);
    auto& view = Platform::SceneNode::Create("View").AddComponent<SwipeProbe>();
    auto& swipe = Platform::SceneNode::Create("Swipe").AddComponent<Informers::UI::SwipeController>();
    // Set before the first frame runs, so the target is in place when the controller starts.
    swipe.Target = &view.sceneNode();
    Platform::Engine::RunFrame(0.02f);
    struct Case {
        Platform::Vector2 move;
        Direction direction;
    };
    // Thresholds: 10 px across, 5 px up and down.
    for (const Case& c : std::vector<Case>{{{-5, 0}, Direction::None},
                                           {{-11, 0}, Direction::Left},
                                           {{11, 3}, Direction::Right},
                                           {{2, -6}, Direction::Down},
                                           {{-2, 6}, Direction::Up},
                                           {{0, 4}, Direction::None}}) {
        Platform::PointerEventData data;
        data.position = {500, 250};
        swipe.OnPointerDown(data);
        data.position += c.move;
        swipe.OnPointerUp(data);
        // The last case follows an upward swipe and expects None, so a short move has to clear the
        // stored direction.
        EXPECT_EQ(swipe.LastDirection(), c.direction) << c.move.x << "," << c.move.y;
    }
    // Six gestures but four reports: the two short moves must not reach the target.
    EXPECT_EQ(view.swipes, (std::vector<Direction>{Direction::Left, Direction::Right, Direction::Down, Direction::Up}));
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Corvane::Testing
