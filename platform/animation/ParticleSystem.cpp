/*
 * Simulates a particle emitter. Advance is one step: it ages and moves the living particles, then
 * turns emission rate and elapsed time into a whole count for EmitWith, which the Emit methods
 * also use. Play and Stop only switch emission, so particles already out live on after Stop, while
 * Clear and OnDisable remove them. The renderer derives its bounds from the current particles.
 */
#include "platform/animation/ParticleSystem.h"

#include <cmath>
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/NumberFormat.h"

namespace Platform {

namespace {

// Returns the value so that a setter can check and store in one expression; a throw comes before
// the assignment and leaves the old setting. NaN and infinity are refused whatever the flags.
float Checked(float value, const char* what, bool positive, bool nonNegative) {
    const bool ok = std::isfinite(value) && (!positive || value > 0.0f) && (!nonNegative || value >= 0.0f);
    if (!ok)
        throw ArgumentOutOfRangeException(std::string("ParticleSystem.") + what + ": " +
                                          FormatNumber(value, {}, Culture::Invariant()) + " is out of range");
    return value;
}

}  // namespace

// Only the settings are copied; the particles, the clock and the pending emission are not.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : ComponentT(other), settings_(other.settings_) {}

// Must be above zero because Advance takes the clock modulo the duration when looping.
void ParticleSystem::SetDuration(float seconds) { settings_.duration = Checked(seconds, "duration", true, true); }
void ParticleSystem::SetStartLifetime(float seconds) {
    settings_.startLifetime = Checked(seconds, "startLifetime", false, true);
}
void ParticleSystem::SetStartSpeed(float speed) { settings_.startSpeed = Checked(speed, "startSpeed", false, false); }
void ParticleSystem::SetStartSize(float size) { settings_.startSize = Checked(size, "startSize", false, true); }
void ParticleSystem::SetStartRotationMin(float degrees) {
    settings_.rotationMin = Checked(degrees, "startRotationMin", false, false);
}
void ParticleSystem::SetStartRotationMax(float degrees) {
    settings_.rotationMax = Checked(degrees, "startRotationMax", false, false);
}
void ParticleSystem::SetEmissionRate(float perSecond) {
    settings_.emissionRate = Checked(perSecond, "emissionRate", false, true);
}
void ParticleSystem::SetShapeRadius(float radius) {
    settings_.shapeRadius = Checked(radius, "shapeRadius", false, true);
}

void ParticleSystem::SetStartColorRange(Color min, Color max) noexcept {
    settings_.colorMin = min;
    settings_.colorMax = max;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0)
        throw ArgumentOutOfRangeException("ParticleSystem.maxParticles: " + std::to_string(count) + " is out of range");
    settings_.maxParticles = count;
    // Cuts from the back of the list, where EmitWith appends.
    if (particles_.size() > static_cast<std::size_t>(count)) particles_.resize(static_cast<std::size_t>(count));
}

// ---- Playing ---------------------------------------------------------------------------------

template <class F>
void ParticleSystem::WithChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : sceneNode().GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren) {
    WithChildren(withChildren, [](ParticleSystem& s) {
        // A system that already plays keeps its clock; starting over needs Stop first. Particles
        // left from an earlier run stay.
        if (s.playing_) return;
        s.playing_ = true;
        s.time_ = 0.0f;
        s.pending_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    WithChildren(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    WithChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::isEmitting() const noexcept {
    return playing_ && settings_.emissionEnabled && (settings_.loop || time_ < settings_.duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!particles_.empty() || isEmitting()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* child : sceneNode().GetComponentsInChildren<ParticleSystem>(true))
        if (child != this && child->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) { EmitWith(nullptr, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) { EmitWith(&params, count); }

void ParticleSystem::EmitWith(const EmitParams* params, int count) {
    if (count < 0) throw ArgumentOutOfRangeException("ParticleSystem.Emit: a count of " + std::to_string(count));
    // The min keeps the unsigned subtraction from wrapping. With maxParticles 100, 95 alive and a
    // count of 10, room is 5, so 5 are made and the rest are dropped without an error.
    const std::size_t room = static_cast<std::size_t>(settings_.maxParticles) -
                             std::min(particles_.size(), static_cast<std::size_t>(settings_.maxParticles));
    const std::size_t n = std::min(room, static_cast<std::size_t>(count));
    if (n == 0) return;
    const Vector3 origin = transform().position();
    // The sprite shape: the mesh's corners in the renderer's local space, and where it is.
    const SpriteRenderer* shape = settings_.shapeSprite.Get();
    const Sprite* sprite = shape != nullptr ? shape->sprite() : nullptr;
    Vector2 low, high;
    if (sprite != nullptr) {
        const auto corners = sprite->vertices();  // bottom-left first, top-right third
        // Flipping can make low greater than high, and the interpolation below still works: x from
        // -1 to 3 becomes 1 to -3, and across = 0.25 gives 1 - 4 * 0.25 = 0.
        const Vector2 flip(shape->flipX() ? -1.0f : 1.0f, shape->flipY() ? -1.0f : 1.0f);
        low = Vector2::Scale(corners[0], flip);
        high = Vector2::Scale(corners[2], flip);
    }
    particles_.reserve(particles_.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        // A uniform direction: height and angle around the vertical axis.
        const float z = Random::Range(-1.0f, 1.0f);
        const float angle = Random::Range(0.0f, 2.0f * FloatMath::PI);
        // Radius of the unit sphere's circle at height z: z = 0.6 gives 0.8. Max guards Sqrt
        // against a negative argument.
        const float ring = FloatMath::Sqrt(FloatMath::Max(0.0f, 1.0f - z * z));
        const Vector3 direction(ring * FloatMath::Cos(angle), ring * FloatMath::Sin(angle), z);
        Vector3 position;
        // Only the start point depends on the shape; the direction sets the velocity in both
        // cases. In the ball, a draw of 0.125 has the cube root 0.5, so one eighth of the
        // particles land within half the radius, which holds one eighth of the volume.
        if (sprite != nullptr) {
            // The mesh is one rectangle: uniform across it.
            const float across = Random::value();
            const float up = Random::value();
            const Vector2 local(low.x + (high.x - low.x) * across, low.y + (high.y - low.y) * up);
            position = shape->transform().TransformPoint(Vector3(local.x, local.y, 0.0f));
        } else {
            // Uniform within the ball: the distance grows with the cube root.
            position = origin + direction * (settings_.shapeRadius * std::cbrt(Random::value()));
        }
        // One draw for the whole colour keeps it on the line between the two ends. Shade and
        // rotation are drawn even when params replace them, so the number of draws does not depend
        // on params.
        const float shade = Random::value();
        const float rotation = Random::Range(settings_.rotationMin, settings_.rotationMax);

        Particle& p = particles_.emplace_back();
        p.position = position;
        p.velocity = direction * settings_.startSpeed;
        p.color = Color::Lerp(settings_.colorMin, settings_.colorMax, shade);
        p.size = settings_.startSize;
        p.rotation = rotation;
        p.remainingLifetime = p.startLifetime = settings_.startLifetime;
        // Fields left unset keep the values from above, so a position alone still gets a random
        // direction at startSpeed.
        if (params != nullptr) {
            if (params->position) p.position = *params->position;
            if (params->velocity) p.velocity = *params->velocity;
            if (params->color) p.color = *params->color;
            if (params->size) p.size = *params->size;
            if (params->rotation) p.rotation = *params->rotation;
        }
    }
}

int ParticleSystem::ReadParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return particleCount();
}

void ParticleSystem::WriteParticles(std::span<const Particle> particles) {
    const std::size_t n = std::min(particles.size(), static_cast<std::size_t>(settings_.maxParticles));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Advance(float dt) {
    // Runs before the playing test, so particles live on after Stop, and before emission, so new
    // ones are first aged and moved in the next step.
    std::erase_if(particles_, [dt](Particle& p) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) return true;
        p.position += p.velocity * dt;
        return false;
    });
    if (!playing_) return;

    // The part of the step within the duration emits (all of it when looping).
    const float before = time_;
    // Uses the clock from before the step: with duration 5, clock 4.9 and dt 0.25, a system that
    // does not loop emits for the remaining 0.1 seconds.
    const float emitting = settings_.loop ? dt : FloatMath::Clamp(settings_.duration - before, 0.0f, dt);
    time_ += dt;
    if (settings_.loop) {
        // Keeps the overshoot: 5.15 with duration 5 goes on at 0.15.
        if (time_ >= settings_.duration) time_ = std::fmod(time_, settings_.duration);
    } else {
        time_ = FloatMath::Min(time_, settings_.duration);
    }
    if (settings_.emissionEnabled && emitting > 0.0f) {
        // The fraction carries over, so low rates still emit at short steps: rate 30 and dt 0.05
        // give 1.5, so 1 now with 0.5 kept, and 2 in the next step. Whole particles that find no
        // room are dropped, not carried.
        pending_ += settings_.emissionRate * emitting;
        const float whole = FloatMath::Floor(pending_);
        pending_ -= whole;
        EmitWith(nullptr, static_cast<int>(FloatMath::Min(whole, static_cast<float>(settings_.maxParticles))));
    }
    // A system that does not loop stays playing until its last particle is gone; testing after
    // emission lets particles made in this step count.
    if (!settings_.loop && time_ >= settings_.duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Detail::Animations().particleSystems.Add(*this);
    if (!settings_.playOnAwake) return;
    particles_.clear();
    // Play returns early for a system that already plays, so the flag is lowered first to get a
    // fresh clock.
    playing_ = false;
    Play(false);
}

void ParticleSystem::OnDisable() {
    Detail::Animations().particleSystems.Remove(*this);
    playing_ = false;
    particles_.clear();
}

// ---- Renderer --------------------------------------------------------------------------------

Bounds ParticleRenderer::bounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->particles().empty()) return EmptyBounds();
    const auto& particles = system->particles();
    const auto boxOf = [](const Particle& p) { return Bounds(p.position, Vector3(p.size, p.size, p.size)); };
    // front() relies on the empty case having returned above. Starting from a real particle's box
    // keeps other points out of the union; merging that box again in the loop changes nothing.
    Bounds box = boxOf(particles.front());
    for (const Particle& p : particles) box.Encapsulate(boxOf(p));
    return box;
}

}  // namespace Platform
