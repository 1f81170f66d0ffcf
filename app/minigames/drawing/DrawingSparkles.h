#pragma once
// The lasting glitter of zones filled with a sparkle pencil: one emitter per zone that, every
// frame, emits particles of the page's sparkle system at random pixels of the zone, at a rate
// that grows with the zone's area. The rate counts game time, so a paused game stops the glitter
// and its first frame afterwards emits what fell due meanwhile.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"

namespace Corvane::Services {
class EngineEventProxy;
}  // namespace Corvane::Services

namespace Parlorama {

class DrawingSparkleParticleSystemController {
public:
    // The pixels of a 512 x 512 page: a zone of that area emits the system's full rate.
    static constexpr float ReferencePixelCount = 512.0f * 512.0f;

    struct DrawingSparkleParticleData {
        int ZoneId = 0;
        std::vector<Platform::Vector3> Points;
        // Game time up to which particles have been emitted.
        float LastUpdateTime = 0.0f;
        float ParticlesPerSecond = 5.0f;
    };

    // The maximum count over the duration, scaled by the zone's share of a 512 x 512 page; none
    // when the system gives no finite rate (a count or a duration not above 0).
    static std::optional<float> RateOf(int maxParticles, float duration, std::size_t pointCount);

    // Emits through the system and runs on the "Permanent" layer's frame events. Without a system
    // the zones are still kept (and saved) but emit nothing. KeyNotFoundException without that
    // layer's EngineEventProxy.
    explicit DrawingSparkleParticleSystemController(Platform::ParticleSystem* particleSystem);
    DrawingSparkleParticleSystemController(const DrawingSparkleParticleSystemController&) = delete;
    DrawingSparkleParticleSystemController& operator=(const DrawingSparkleParticleSystemController&) = delete;
    ~DrawingSparkleParticleSystemController();

    // With sparkle the zone glitters over points (an existing emitter keeps its emission time);
    // without, its emitter goes.
    void ApplyEffect(int zoneId, const std::vector<Platform::Vector3>& points, bool hasSparkle);
    // The zones of all emitters, in no meaningful order.
    std::vector<int> GetZones() const;
    // Null when the zone has no emitter.
    const DrawingSparkleParticleData* Find(int zoneId) const;
    void Clear() noexcept { _sparkleParticleData.clear(); }
    // Leaves the frame events; a second call does nothing.
    void Dispose();

    // One frame's emission (the frame handler).
    void HandleUpdated();

private:
    float RateFor(std::size_t pointCount);

    Platform::Ref<Platform::ParticleSystem> _particleSystem;
    // Held weakly: the proxy's layer may go before the page.
    std::weak_ptr<Corvane::Services::EngineEventProxy> _engineEvent;
    std::map<int, DrawingSparkleParticleData> _sparkleParticleData;
    Platform::EventToken _updatedToken;
    bool _warnedNoRate = false;
};

}  // namespace Parlorama
