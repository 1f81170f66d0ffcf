// The carousel's item scaler: 100 items in a horizontal group behind a viewport, scaled by a
// curve at their places and laid out again, one frame at a time.

#include <benchmark/benchmark.h>

#include <string>

#include "foundation/components/ui/ScrollViewElementScaler.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace Platform;

// Builds a canvas, a viewport, a content strip and its items once, each parented through this
// helper, then times scrolling and scaling alone. Every iteration moves the scroll view and calls
// the scaler's Update directly, without running a whole engine frame.
RectTransform& Child(RectTransform& parent, const std::string& name, Vector2 size) {
    RectTransform& rect = SceneNode::Create(name).AddComponent<RectTransform>();
    rect.SetParent(&parent, false);
    rect.SetSizeDelta(size);
    return rect;
}

void ScaleAndRelayout100CarouselItems(benchmark::State& state) {
    Engine::Reset();
    Screen::SetResolution(1920, 1080);
    Canvas& canvas = SceneNode::Create("Canvas").AddComponent<Canvas>();
    RectTransform& viewport = Child(*AsRectTransform(canvas.transform()), "view", {800, 200});
    // Each item takes 100 of width and 20 of spacing, hence 12,000. With the 800 wide viewport
    // this leaves 11,200 to scroll through.
    RectTransform& content = Child(viewport, "content", {100 * 120, 200});
    content.SetPivot({0, 0.5f});
    auto& group = content.sceneNode().AddComponent<HorizontalLayoutGroup>();
    // With width control and expansion off, the items keep the width of 100 given to them below.
    group.SetChildControlWidth(false);
    group.SetChildForceExpandWidth(false);
    group.SetSpacing(20);
    for (int i = 0; i < 100; ++i) Child(content, "item" + std::to_string(i), {100, 150});
    ScrollView& view = viewport.sceneNode().AddComponent<ScrollView>();
    view.SetContent(&content);
    auto& scaler = viewport.sceneNode().AddComponent<Kestrel::Components::ScrollViewElementScaler>();
    scaler.SetHorizontal(true, AnimationCurve{{0, 0.6f}, {0.5f, 1.0f}, {1, 0.6f}});
    // One frame runs before timing so that first-frame work is not measured.
    Engine::RunFrame(0.02f);
    float position = 0.0f;
    for (auto _ : state) {
        // A step of 0.01 moves the strip by about 112, so the scaler meets new item places each
        // time. Rounding may carry the position slightly past 1 before it wraps to 0.
        position = position >= 1.0f ? 0.0f : position + 0.01f;
        view.SetHorizontalNormalizedPosition(position);
        scaler.Update();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    Engine::Reset();
    Screen::Reset();
}
BENCHMARK(ScaleAndRelayout100CarouselItems);

}  // namespace
