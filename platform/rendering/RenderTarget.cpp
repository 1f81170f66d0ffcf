/*
 * Creates, tracks and destroys off-screen images through one static record: Refs to the acquired
 * targets and to the active one. Acquire checks its arguments before it creates anything, Release
 * takes a target out of the record before destroying it, and SetActive refuses one already
 * destroyed. The reset hook, added on first use, empties the whole record.
 */
#include "platform/rendering/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct Targets {
    std::vector<Ref<RenderTarget>> acquired;
    Ref<RenderTarget> active;
};

Targets& State() {
    static Targets targets;
    static const bool resetHooked = (FrameHooks::AddReset([] { targets = Targets{}; }), true);
    (void)resetHooked;
    return targets;
}

}  // namespace

RenderTarget& RenderTarget::Acquire(int width, int height, FilterMode filter) {
    if (width < 1 || width > Texture2D::kMaxSize || height < 1 || height > Texture2D::kMaxSize)
        throw ArgumentOutOfRangeException("RenderTarget.Acquire: sizes must be 1 to 16384, not " + std::to_string(width) +
                                          " x " + std::to_string(height));
    if (filter != FilterMode::Point && filter != FilterMode::Bilinear && filter != FilterMode::Trilinear)
        throw ArgumentOutOfRangeException("RenderTarget.Acquire: " + std::to_string(static_cast<int>(filter)) +
                                          " is not a filter mode");
    Targets& state = State();
    // A target can be destroyed without Release; its Ref then tests false and is dropped here, so
    // dead entries do not pile up.
    std::erase_if(state.acquired, [](const Ref<RenderTarget>& t) { return !t; });
    RenderTarget& target = Engine::CreateObject<RenderTarget>(Key{}, width, height, filter);
    state.acquired.emplace_back(target);
    return target;
}

void RenderTarget::Release(RenderTarget& target) {
    // A second Release stops here, before the record is searched or the object destroyed again.
    if (target.IsDestroyed()) return;
    Targets& state = State();
    std::erase_if(state.acquired, [&target](const Ref<RenderTarget>& t) { return !t || t.Get() == &target; });
    if (state.active.Get() == &target) state.active.Reset();
    DestroyImmediate(target);
}

int RenderTarget::AcquiredCount() {
    const auto& acquired = State().acquired;
    // Dead Refs stay in the list until the next Acquire or Release, so the live ones are counted
    // instead of taking the list's size.
    return static_cast<int>(std::count_if(acquired.begin(), acquired.end(), [](const Ref<RenderTarget>& t) { return static_cast<bool>(t); }));
}

RenderTarget* RenderTarget::Active() { return State().active.Get(); }

void RenderTarget::SetActive(RenderTarget* target) {
    if (target != nullptr && target->IsDestroyed())
        throw ArgumentException("RenderTarget.Active: the target was released");
    // A null target gives an empty Ref, which Active returns as null.
    State().active = Ref<RenderTarget>(target);
}

// Both sizes are widened before they are multiplied, so the product is not computed in int.
RenderTarget::RenderTarget(Key, int width, int height, FilterMode filter)
    : width_(width),
      height_(height),
      filter_(filter),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

RenderTarget::RenderTarget(Key, const RenderTarget& source)
    : EngineObject(source), width_(source.width_), height_(source.height_), filter_(source.filter_), pixels_(source.pixels_) {}

// The clone gets its own copy of the pixels and is not entered in the acquired list, so
// AcquiredCount leaves it out.
std::shared_ptr<EngineObject> RenderTarget::CloneObject() const { return std::make_shared<RenderTarget>(Key{}, *this); }

void RenderTarget::Clear(Color color) { std::fill(pixels_.begin(), pixels_.end(), Color32(color)); }

Color32 RenderTarget::PixelAt(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw ArgumentOutOfRangeException("RenderTarget.PixelAt: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") is outside the " + std::to_string(width_) + " x " + std::to_string(height_) +
                                          " target");
    // Rows are stored one after another: in a target 3 wide, pixel (2, 1) is element 1 * 3 + 2 =
    // 5.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

}  // namespace Platform
