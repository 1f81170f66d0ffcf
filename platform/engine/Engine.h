#pragma once
// The frame loop of the headless engine. Engine::RunFrame(dt) advances the unscaled clock by dt
// and the scaled one by dt * timeScale, then runs, in this order:
//   0. FrameStart hooks (input, pending asynchronous scene loads and unloads);
//   1. the fixed steps due (0..n by an accumulator over scaled time, fixedDeltaTime each):
//      FixedUpdate of every enabled component, then the BeforePhysics hooks (physics-step
//      tweens), then the Physics hooks;
//   2. Start of the components that became enabled and have not started;
//   3. Update of enabled components on active nodes, in creation order, over the components
//      that existed when the pass began (one added during it is first updated next frame);
//   4. Tweens hooks (tweens and delayed calls);
//   5. routines (resumed after Update), then the Animation hooks;
//   6. LateUpdate (as Update);
//   7. Layout hooks (UI layout and graphic rebuild);
//   8. end-of-frame routines;
//   9. Gui hooks (immediate-mode GUI);
//  10. deferred destruction (Destroy), then release of the memory of destroyed objects.
// Only components that override Update / LateUpdate / FixedUpdate (OnGUI: platform/gui) are
// visited in those passes.
// Everything runs on the calling thread; the same frames and inputs give the same results.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/EngineObject.h"

namespace Platform {

class Component;

class Engine {
public:
    // One frame of dt unscaled seconds (>= 0; ArgumentOutOfRangeException otherwise, and
    // InvalidOperationException when called from inside a frame).
    static void RunFrame(float dt);
    static void RunFrames(int count, float dt) {
        for (int i = 0; i < count; ++i) RunFrame(dt);
    }
    // True while RunFrame runs.
    static bool IsInFrame() noexcept;

    // Destroys everything (every scene's nodes, templates, data assets and other objects,
    // routines, pending destroys), calls the reset hooks, and returns time, random, log sink,
    // application flags, resources and scenes to their start state. For tests; refused with
    // InvalidOperationException from inside a frame or an engine callback.
    static void Reset();

    // Hands an engine object that lives outside scenes (meshes, materials, ...) to the engine's
    // object store; it lives until destroyed (or Reset).
    static EngineObject& Adopt(std::shared_ptr<EngineObject> object);

    // For the immediate-mode GUI (platform/gui), which calls OnGUI in its passes: the components
    // whose class overrides OnGUI, started and enabled on active nodes, in creation order, over
    // those listed when the walk began. The visitor calls OnGUI itself (and logs what escapes).
    static bool HasGuiComponents() noexcept;
    static void ForEachGuiComponent(const std::function<void(Component&)>& visit);
    template <class T, class... Args>
        requires std::is_base_of_v<EngineObject, T>
    static T& CreateObject(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *object;
        Adopt(std::move(object));
        return made;
    }
};

}  // namespace Platform
