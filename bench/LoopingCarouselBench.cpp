// The looping carousel's pass over its items: 50 items, the strip moved a little before each
// pass, every item placed back into the loop window and scaled by its distance from the centre.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/ui/widgets/UICarousel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Platform;

void MovingOver50CarouselItems(benchmark::State& state) {
    Engine::Reset();
    RectTransform& view = SceneNode::Create("Carousel").AddComponent<RectTransform>();
    auto& carousel = view.sceneNode().AddComponent<Corvane::UI::UICarousel>();
    RectTransform& strip = SceneNode::Create("Content").AddComponent<RectTransform>();
    strip.SetParent(&view, false);
    carousel.SetContent(&strip);
    Engine::RunFrame(0.02f);
    for (int i = 0; i < 50; ++i) {
        RectTransform& rect = SceneNode::Create("item").AddComponent<RectTransform>();
        rect.SetParent(&strip, false);
        carousel.AddItem(rect.sceneNode().AddComponent<Corvane::UI::UICarouselItemBase>());
    }
    carousel.MoveToItemImmediate(carousel.Items().front().Get());
    float x = 0.0f;
    for (auto _ : state) {
        x -= 250.0f;
        strip.SetAnchoredPosition({x, 0.0f});
        carousel.Moving(false);
        x = strip.anchoredPosition().x;
    }
    state.SetItemsProcessed(state.iterations() * 50);
    Engine::Reset();
}
BENCHMARK(MovingOver50CarouselItems);

}  // namespace
