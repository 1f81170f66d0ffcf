/*
 * Two components of transform upkeep: one rescales its node to the screen's shape in each update,
 * the other copies a pose from one transform to another. The scaler multiplies the scale saved at
 * its start, so repeated updates do not add up. The follower listens to the proxy's late update
 * between start and stop.
 */
#include "framework/ui/widgets/SmallComponents.h"

#include "platform/engine/Screen.h"

namespace Corvane::UI {

float SceneNodeScreenRatioScaler::ReferenceRatio() const noexcept {
    if (_referenceResolution.x == 0 || _referenceResolution.y == 0) return 1.0f;
    return static_cast<float>(_referenceResolution.x) / static_cast<float>(_referenceResolution.y);
}

void SceneNodeScreenRatioScaler::Start() { _savedScale = transform().localScale(); }

void SceneNodeScreenRatioScaler::Update() {
    const int width = Platform::Screen::width();
    const int height = Platform::Screen::height();
    // A screen without area has no shape to follow.
    if (width <= 0 || height <= 0) return;
    const float a = static_cast<float>(width) / static_cast<float>(height);
    const float r = ReferenceRatio();
    const float m = _matchWidthOrHeight;
    // With the 1024 x 768 reference (R = 1.333) and a 1920 x 1080 screen (A = 1.778), m = 0 gives
    // a factor of 1.333 and m = 1 gives 0.75.
    transform().SetLocalScale(_savedScale * (m * r / a + (1.0f - m) * a / r));
}

TransformFollower::TransformFollower(Platform::Transform& slave, Platform::Transform& master,
                                     std::shared_ptr<Services::EngineEventProxy> proxy) {
    _context.Slave = &slave;
    _context.Master = &master;
    _context.Proxy = std::move(proxy);
}

TransformFollower::~TransformFollower() { StopFollow(); }

void TransformFollower::StartFollow() {
    if (_context.Started) return;
    // The handler captures this, so it must be removed before the object goes; the destructor does
    // that through StopFollow.
    if (_context.Proxy) _token = _context.Proxy->LateUpdated.Add([this] { CopyPose(); });
    _context.Started = true;
    // The slave takes the pose at once instead of at the next late update; without a proxy this is
    // the only copy.
    CopyPose();
}

void TransformFollower::StopFollow() {
    if (!_context.Started) return;
    if (_context.Proxy) _context.Proxy->LateUpdated.Remove(_token);
    _context.Started = false;
}

void TransformFollower::Dispose() {
    if (_context.Disposed) return;
    StopFollow();
    _context.Disposed = true;
}

void TransformFollower::CopyPose() {
    // Either side destroyed: nothing left to follow.
    if (!_context.Slave || !_context.Master) return;
    Platform::Transform& slave = *_context.Slave;
    const Platform::Transform& master = *_context.Master;
    slave.SetRotation(master.rotation());
    slave.SetPosition(master.position());
    slave.SetLocalScale(master.lossyScale());
}

}  // namespace Corvane::UI
