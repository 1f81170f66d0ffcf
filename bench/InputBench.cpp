// Pointer input: one frame of a dragging touch over an overlay canvas of 500 images (ranked by
// the graphic raycaster) above a 2D scene of 200 colliders under the pointer's camera, so that
// each move raycasts both, ranks the hits and delivers enter, exit and drag events.

#include <benchmark/benchmark.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2DRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace Platform;

// Builds an event system, an orthographic camera with its collider grid and a canvas holding a
// scroll view, then presses once at the screen centre and holds the pointer down. Each timed pass
// queues one move and runs one engine frame, which is where the move is dealt with. The release
// and the resets come after the loop, so the timing covers dragging alone.
void DragOverACanvasAndA2DScene(benchmark::State& state) {
    Engine::Reset();
    Screen::SetResolution(1000, 1000);
    SceneNode::Create("EventSystem").AddComponent<EventSystem>();
    SceneNode& cameraNode = SceneNode::Create("Camera");
    cameraNode.transform().SetPosition(Vector3(0, 0, -10));
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.SetOrthographic(true);
    cameraNode.AddComponent<Physics2DRaycaster>();
    for (int i = 0; i < 200; ++i) {
        SceneNode& node = SceneNode::Create("collider");
        // Columns run from x -5 to 4.5 in steps of 0.5 and rows from y -5 to 4 in steps of 1. The
        // boxes are 2 by 2, so neighbours overlap and a ray through the middle meets several at
        // once.
        node.transform().SetPosition(Vector3(static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) - 5, 0));
        node.AddComponent<BoxCollider2D>().SetSize(Vector2(2, 2));
    }
    Canvas& canvas = SceneNode::Create("Canvas").AddComponent<Canvas>();
    canvas.sceneNode().AddComponent<GraphicRaycaster>();
    // The dereference relies on Canvas having given its node a RectTransform.
    RectTransform& root = *AsRectTransform(canvas.transform());
    RectTransform& view = SceneNode::Create("view").AddComponent<RectTransform>();
    view.SetParent(&root, false);
    view.SetSizeDelta(Vector2(1000, 1000));
    view.sceneNode().AddComponent<Image>();
    ScrollView& scroll = view.sceneNode().AddComponent<ScrollView>();
    RectTransform& content = SceneNode::Create("content").AddComponent<RectTransform>();
    content.SetParent(&view, false);
    content.SetSizeDelta(Vector2(1000, 5000));
    scroll.SetContent(&content);
    for (int i = 0; i < 500; ++i) {
        RectTransform& rect = SceneNode::Create("image").AddComponent<RectTransform>();
        rect.SetParent(&content, false);
        rect.SetSizeDelta(Vector2(180, 90));
        // Five columns from x -400 to 400 and 100 rows from y -2500 to 2450; image 7 lands at (0,
        // -2450). Rows are 50 apart but 90 high, so each overlaps the next by 40.
        rect.SetAnchoredPosition(Vector2(static_cast<float>(i % 5) * 200 - 400, static_cast<float>(i / 5) * 50 - 2500));
        rect.sceneNode().AddComponent<Image>();
    }
    Engine::RunFrame(0.016f);
    InputDriver::Press(0, Vector2(500, 500));
    Engine::RunFrame(0.016f);
    float y = 500;
    float step = 3;
    for (auto _ : state) {
        // The turn comes before the step: 500 climbs to 701, then goes to 698. One step back is
        // enough to re-enter the range, so the direction does not flip twice in a row.
        if (y > 700 || y < 300) step = -step;
        y += step;
        InputDriver::Move(0, Vector2(500, y));
        Engine::RunFrame(0.016f);
    }
    InputDriver::Release(0, Vector2(500, y));
    Engine::RunFrame(0.016f);
    state.SetItemsProcessed(state.iterations());
    Engine::Reset();
    // The resolution was set through Screen, so it is put back here for the benchmarks that
    // follow.
    Screen::Reset();
}
BENCHMARK(DragOverACanvasAndA2DScene);

}  // namespace
