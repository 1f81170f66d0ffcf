#pragma once
// Two small utilities: a scaler that resizes its node with the screen's aspect ratio, as laid
// out for a reference shape, and a follower that keeps one transform on another after every
// frame.

#include <memory>

#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Members.h"

namespace Corvane::UI {

// Every frame: scale = saved scale × (m·R/A + (1 − m)·A/R), A the screen's ratio, R the
// reference's, m the match of width (0) or height (1).
class SceneNodeScreenRatioScaler : public Platform::ComponentT<SceneNodeScreenRatioScaler> {
    PLATFORM_CLASS(SceneNodeScreenRatioScaler, "Corvane.UI", PLATFORM_FIELD(_referenceResolution, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_matchWidthOrHeight, PLATFORM_PRIVATE), PLATFORM_FIELD(_savedScale, PLATFORM_PRIVATE))

public:
    // Width over height of the reference, 1 when a side is 0.
    float ReferenceRatio() const noexcept;
    void SetReferenceResolution(Platform::Vector2Int resolution) noexcept { _referenceResolution = resolution; }
    void SetMatchWidthOrHeight(float match) noexcept { _matchWidthOrHeight = match; }

    void Start() override;
    void Update() override;

private:
    Platform::Vector2Int _referenceResolution{1024, 768};
    float _matchWidthOrHeight = 0.0f;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
};

// Copies the master's world rotation and position and its lossy scale (as local scale) onto the
// slave at each late frame of the proxy, from StartFollow until StopFollow or Dispose.
class TransformFollower : public virtual Platform::IDisposable {
public:
    struct Context {
        bool Started = false;
        bool Disposed = false;
        Platform::Ref<Platform::Transform> Slave;
        Platform::Ref<Platform::Transform> Master;
        std::shared_ptr<Services::EngineEventProxy> Proxy;
    };

    TransformFollower(Platform::Transform& slave, Platform::Transform& master, std::shared_ptr<Services::EngineEventProxy> proxy);
    ~TransformFollower() override;
    TransformFollower(const TransformFollower&) = delete;
    TransformFollower& operator=(const TransformFollower&) = delete;

    const Context& State() const noexcept { return _context; }
    void StartFollow();
    void StopFollow();
    void Dispose() override;

private:
    void CopyPose();

    Context _context;
    Platform::EventToken _token{};
};

}  // namespace Corvane::UI
