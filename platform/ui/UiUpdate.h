#pragma once
// The UI's part of the frame, run in the engine's Layout phase (after LateUpdate):
// 1. every enabled root canvas applies its scaler and sizes its rectangle to the screen;
// 2. layouts marked for rebuild are rebuilt (LayoutRebuilder);
// 3. the UI behaviours of rectangles that changed since the last run hear OnRectSizeChanged;
//    steps 2 and 3 repeat while the callbacks mark further layouts, at most four times;
// 4. graphics marked dirty put their vertices (after their mesh modifiers) and their material
//    into their canvas renderer.
// Canvas::ForceUpdateCanvases runs the same at once. Exceptions from components are logged and
// the run goes on. The queues hold weak handles: destroyed objects drop out.

#include <cstdint>

namespace Platform {

class Canvas;
class Graphic;
class RectTransform;
class Transform;

class UiUpdate {
public:
    UiUpdate() = delete;

    static void Run();

    // For the UI's components.
    static void NoteRectChanged(RectTransform& rect);
    static void QueueGraphic(Graphic& graphic);
    static void AddCanvas(Canvas& canvas);
    // Bumped whenever the draw order of graphics may have changed.
    static void HierarchyChanged() noexcept;
    static std::uint64_t hierarchyGeneration() noexcept;
    // Gives every graphic under an enabled root canvas its draw order (depth).
    static void ComputeDepths();
    // Registers the frame and reset hooks on first use.
    static void Ensure();

private:
    static void DeliverRectChanges();
    static void RebuildGraphics();
    static void AssignDepths(const Transform& t, int& next, std::uint64_t generation);
};

}  // namespace Platform
