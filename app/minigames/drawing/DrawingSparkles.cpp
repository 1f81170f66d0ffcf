/*
 * Turns elapsed game time into sparkle particles. ApplyEffect keeps one record per zone, holding
 * its pixels and a rate from RateOf; HandleUpdated, which the constructor hooks to the proxy's
 * Updated event, walks the records and emits what has fallen due. Each record has its own emission
 * time, so zones run independently although they share one particle system. That system and the
 * proxy can both go before this object does, so later uses check them first.
 */
#include "app/minigames/drawing/DrawingSparkles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Corvane::Services::EngineEventProxy;

// The layer's own share of the proxy, so that the controller can tell when it is gone.
std::shared_ptr<EngineEventProxy> PermanentProxy() {
    const auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
    EngineEventProxy& proxy = layer.GetService<EngineEventProxy>();
    // GetService gives a plain reference, which cannot show when the proxy dies. The loop finds
    // the registration that owns the same object, and the returned pointer shares that
    // registration's ownership while pointing at the proxy type, so a weak pointer made from it
    // expires with the service.
    for (const auto& registration : layer.Services())
        if (registration.Service.get() == &proxy) return std::shared_ptr<EngineEventProxy>(registration.Service, &proxy);
    throw Platform::InvalidOperationException("The \"Permanent\" layer holds its EngineEventProxy only under another type");
}

}  // namespace

// With 100 particles over 2 s and a zone of 65536 pixels, the rate is 100 / 2 * 65536 / 262144 =
// 12.5 particles per second. An empty zone gives 0, which is a valid rate and raises no warning.
std::optional<float> DrawingSparkleParticleSystemController::RateOf(int maxParticles, float duration, std::size_t pointCount) {
    // The duration test is written as a negation so that NaN fails it too.
    if (maxParticles <= 0 || !(duration > 0.0f) || !std::isfinite(duration)) return std::nullopt;
    const double rate = static_cast<double>(maxParticles) / static_cast<double>(duration) * static_cast<double>(pointCount) /
                        static_cast<double>(ReferencePixelCount);
    if (!std::isfinite(rate)) return std::nullopt;
    return static_cast<float>(rate);
}

DrawingSparkleParticleSystemController::DrawingSparkleParticleSystemController(Platform::ParticleSystem* particleSystem)
    : _particleSystem(particleSystem) {
    const std::shared_ptr<EngineEventProxy> proxy = PermanentProxy();
    _engineEvent = proxy;
    // The handler captures this, so the subscription must end before the object does; the
    // destructor sees to that through Dispose.
    _updatedToken = proxy->Updated.Add([this] { HandleUpdated(); });
}

DrawingSparkleParticleSystemController::~DrawingSparkleParticleSystemController() { Dispose(); }

void DrawingSparkleParticleSystemController::Dispose() {
    // The token doubles as the disposed flag: it is set in the constructor and emptied below. If
    // the proxy has already gone, there is no event left to leave and clearing the token is
    // enough.
    if (!_updatedToken) return;
    if (const auto proxy = _engineEvent.lock()) proxy->Updated.Remove(_updatedToken);
    _updatedToken = {};
}

float DrawingSparkleParticleSystemController::RateFor(std::size_t pointCount) {
    const Platform::ParticleSystem* system = _particleSystem.Get();
    const std::optional<float> rate = system != nullptr ? RateOf(system->maxParticles(), system->duration(), pointCount) : std::nullopt;
    if (rate) return *rate;
    // Once per page: every zone of the same system would say the same.
    if (!_warnedNoRate) {
        _warnedNoRate = true;
        Platform::Debug::LogWarning(system == nullptr ? std::string("[Drawing] The page has no sparkle particle system; sparkles stay off")
                                                      : Platform::Format("[Drawing] The sparkle particle system of {0} particles over {1} s gives no rate; sparkles stay off",
                                                                         system->maxParticles(), system->duration()));
    }
    return 0.0f;
}

void DrawingSparkleParticleSystemController::ApplyEffect(int zoneId, const std::vector<Platform::Vector3>& points, bool hasSparkle) {
    if (!hasSparkle) {
        _sparkleParticleData.erase(zoneId);
        return;
    }
    auto it = _sparkleParticleData.find(zoneId);
    if (it == _sparkleParticleData.end()) {
        DrawingSparkleParticleData made;
        // A new record starts at the present moment; starting at 0 would make its first frame emit
        // everything due since the game began.
        made.LastUpdateTime = Platform::Time::time();
        it = _sparkleParticleData.emplace(zoneId, std::move(made)).first;
    }
    DrawingSparkleParticleData& data = it->second;
    data.Points = points;
    data.ZoneId = zoneId;
    // The rate follows the new area, so it is worked out again on each call, also for a zone that
    // already glitters.
    data.ParticlesPerSecond = RateFor(points.size());
}

std::vector<int> DrawingSparkleParticleSystemController::GetZones() const {
    std::vector<int> zones;
    zones.reserve(_sparkleParticleData.size());
    for (const auto& [zone, data] : _sparkleParticleData) zones.push_back(zone);
    return zones;
}

const DrawingSparkleParticleSystemController::DrawingSparkleParticleData* DrawingSparkleParticleSystemController::Find(int zoneId) const {
    const auto it = _sparkleParticleData.find(zoneId);
    return it == _sparkleParticleData.end() ? nullptr : &it->second;
}

void DrawingSparkleParticleSystemController::HandleUpdated() {
    Platform::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) return;
    const float now = Platform::Time::time();
    for (auto& [zone, data] : _sparkleParticleData) {
        const float rate = data.ParticlesPerSecond;
        if (!(rate > 0.0f) || !std::isfinite(rate) || data.Points.empty()) continue;
        // Whole particles only. At 12.5 per second, 0.2 s after the last emission gives 2.5, so 2
        // are due.
        const double due = std::floor((static_cast<double>(now) - static_cast<double>(data.LastUpdateTime)) * static_cast<double>(rate));
        if (!(due >= 1.0)) continue;
        // Moves the time by what the whole particles account for, not to now: 2 / 12.5 = 0.16 s of
        // the 0.2 s, leaving 0.04 s towards the next particle. Setting it to now would lose that
        // fraction every frame, and slow rates might never emit. The step uses the uncapped
        // number, so particles cut by the maximum are dropped, not owed to later frames.
        data.LastUpdateTime += static_cast<float>(due / static_cast<double>(rate));
        // Beyond the system's maximum every emission of this frame would be dropped anyway.
        const std::int64_t count = std::min<std::int64_t>(static_cast<std::int64_t>(std::min(due, 1e9)), system->maxParticles());
        const int pointCount = static_cast<int>(std::min<std::size_t>(data.Points.size(), static_cast<std::size_t>(INT32_MAX)));
        for (std::int64_t i = 0; i < count; ++i) {
            Platform::ParticleSystem::EmitParams params;
            params.position = data.Points[static_cast<std::size_t>(Platform::Random::Range(0, pointCount))];
            Platform::Random::value();  // the colour setting's time: the range has no time axis
            // One random value blends the whole colour, so the result lies on the line between the
            // two start colours.
            params.color = Platform::Color::Lerp(system->startColorMin(), system->startColorMax(), Platform::Random::value());
            params.rotation = Platform::Random::Range(system->startRotationMin(), system->startRotationMax());
            system->Emit(params, 1);
        }
    }
}

}  // namespace Parlorama
