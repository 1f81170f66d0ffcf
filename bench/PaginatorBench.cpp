// A page slider's drag-and-redraw frame: one horizontal drag step through the page panel's
// event trigger (the ring moves, both pages are placed, the transition is raised and the
// indicator row of 20 slides is marked), then an engine frame.

#include <benchmark/benchmark.h>

#include <string_view>

#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/widgets/ImagePaginators.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Any.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"

namespace {

// Assembles a paginator from bare nodes and sends drag events straight to its panel's trigger,
// with an engine frame after each. The paginator's fields are filled by name through reflection,
// as a loaded scene would do, so a name must match an existing field and the Any must hold that
// field's type. The node stays inactive until the fields and the listener are in place. A drag
// then runs as begin, many steps and end on one shared event object.
void SetField(Platform::Object& target, std::string_view field, const Platform::Any& value) {
    target.GetType().GetField(field)->SetValue(&target, value);
}

void BM_PaginatorDragFrame(benchmark::State& state) {
    using Platform::Ref;
    Platform::Engine::Reset();
    Corvane::RegisterFrameworkModules();
    Platform::Screen::SetResolution(1000, 500);
    auto& camera = Platform::SceneNode::Create("Camera").AddComponent<Platform::Camera>();
    camera.SetOrthographic(true);
    auto& panel = Platform::RequireRectTransform(Platform::SceneNode::Create("Pages"));
    panel.SetSizeDelta({400, 300});
    auto& page = Platform::RequireRectTransform(Platform::SceneNode::Create("Page"));
    page.SetParent(&panel, false);
    page.SetAnchorMin({0, 0});
    // Anchors from (0, 0) to (1, 1) stretch the page with the panel.
    page.SetAnchorMax({1, 1});
    auto& row = Platform::RequireRectTransform(Platform::SceneNode::Create("Indicators"));
    auto& buttonNode = Platform::SceneNode::Create("Indicator");
    Platform::RequireRectTransform(buttonNode).SetParent(&row, false);
    auto& button = buttonNode.AddComponent<Platform::Button>();

    auto& node = Platform::SceneNode::Create("Paginator");
    // Kept inactive while it is incomplete, so the paginator does not start with empty references.
    node.SetActive(false);
    Platform::RequireRectTransform(node);
    auto& paginator = node.AddComponent<Corvane::Lib::UI::ImageSlider::UIPaginator>();
    SetField(paginator, "_slideCount", Platform::Any(20));
    SetField(paginator, "_pagePanel", Platform::Any(Ref<Platform::RectTransform>(&panel)));
    SetField(paginator, "_pageTemplate", Platform::Any(Ref<Platform::SceneNode>(&page.sceneNode())));
    SetField(paginator, "_paginatorsPanel", Platform::Any(Ref<Platform::RectTransform>(&row)));
    SetField(paginator, "_paginatorButtonTemplate", Platform::Any(Ref<Platform::Button>(&button)));
    int transitions = 0;
    // The listener holds a reference to a local counter, which stays valid because the engine is
    // reset before the function returns.
    paginator.OnTransitionEvent.AddListener([&](float, int, int) { ++transitions; });
    node.SetActive(true);

    // Nothing above adds an EventTrigger to the panel, so the lookup relies on the paginator
    // having done so when it was activated; any earlier it would find none.
    auto& trigger = *panel.GetComponent<Platform::EventTrigger>();
    Platform::PointerEventData data;
    data.pressCamera = &camera;
    data.position = {500, 250};
    data.dragging = true;
    // The drag opens at the screen centre with no delta, before the first OnDrag.
    trigger.OnBeginDrag(data);
    data.delta = {-3, 0};
    for (auto _ : state) {
        data.position += data.delta;
        // Starting from 500, the 167th step gives -1 and the pointer jumps to 1000; after that it
        // jumps every 334 steps. The delta stays at -3 on such a step, so the event still
        // describes a small move to the left.
        if (data.position.x < 0) data.position.x = 1000;
        trigger.OnDrag(data);
        Platform::Engine::RunFrame(0.016f);
    }
    benchmark::DoNotOptimize(transitions);
    trigger.OnEndDrag(data);
    Platform::Engine::Reset();
}
BENCHMARK(BM_PaginatorDragFrame);

}  // namespace
