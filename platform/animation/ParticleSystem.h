#pragma once
// ParticleSystem: emits particles from a sphere around its node, each a record that ages, moves
// by its velocity and expires at the end of its lifetime; ParticleRenderer draws them. Stepped
// in the Animation phase with the scaled frame time while its node is active.
//
// A step first ages and moves the particles there are (dropping those whose lifetime is over),
// then, while the system plays, emits emissionRate() particles per second (the fractions carry
// over between steps) until its duration has passed, or for ever when it loops. Particles start
// at a random point of the sphere of radius shapeRadius(), moving outwards from its centre at
// startSpeed(), with a colour between the two start colours, a rotation between the two start
// rotations, startSize() and startLifetime(); the draws come from the engine random, in the
// order direction, distance, colour, rotation. With a sprite renderer as the shape (one that
// draws a sprite), particles start at a uniform point of its sprite's mesh as placed in the
// world (mirrored by its flips) instead, still moving along a random direction: the draws are
// direction, the point's two fractions across the mesh, colour, rotation. Positions are in world
// space. Emission beyond maxParticles() is dropped.
//
// With playOnAwake, each activation clears the system and plays it from the start; deactivating
// stops and clears it. Play, Stop and Clear with children act on the systems of the child nodes
// too; IsAlive with children asks them too.

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"

namespace Platform {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color = Color::white;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
};

class ParticleSystem final : public ComponentT<ParticleSystem, Component> {
    PLATFORM_CLASS(ParticleSystem, "Platform", PLATFORM_PROPERTY(duration, duration, SetDuration),
                   PLATFORM_PROPERTY(loop, loop, SetLoop), PLATFORM_PROPERTY(playOnAwake, playOnAwake, SetPlayOnAwake),
                   PLATFORM_PROPERTY(startLifetime, startLifetime, SetStartLifetime),
                   PLATFORM_PROPERTY(startSpeed, startSpeed, SetStartSpeed),
                   PLATFORM_PROPERTY(startSize, startSize, SetStartSize),
                   PLATFORM_PROPERTY(startRotationMin, startRotationMin, SetStartRotationMin),
                   PLATFORM_PROPERTY(startRotationMax, startRotationMax, SetStartRotationMax),
                   PLATFORM_PROPERTY(maxParticles, maxParticles, SetMaxParticles),
                   PLATFORM_PROPERTY(emissionEnabled, emissionEnabled, SetEmissionEnabled),
                   PLATFORM_PROPERTY(emissionRate, emissionRate, SetEmissionRate),
                   PLATFORM_PROPERTY(shapeRadius, shapeRadius, SetShapeRadius),
                   PLATFORM_PROPERTY(shapeSpriteRenderer, shapeSpriteRendererRef, SetShapeSpriteRenderer))

public:
    // What Emit(params, count) sets instead of drawing it.
    struct EmitParams {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<Color> color;
        std::optional<float> size;
        std::optional<float> rotation;
    };

    ParticleSystem() = default;
    // Copies the settings; the copy holds no particles and does not play.
    ParticleSystem(const ParticleSystem& other);

    // ---- Settings (the setters throw ArgumentOutOfRangeException for values outside the
    // ranges given, NaN included) ----

    // Seconds, > 0 and finite; 5 at first.
    float duration() const noexcept { return settings_.duration; }
    void SetDuration(float seconds);
    bool loop() const noexcept { return settings_.loop; }
    void SetLoop(bool loop) noexcept { settings_.loop = loop; }
    bool playOnAwake() const noexcept { return settings_.playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { settings_.playOnAwake = play; }
    // Seconds, >= 0 and finite; 5 at first.
    float startLifetime() const noexcept { return settings_.startLifetime; }
    void SetStartLifetime(float seconds);
    // Units per second, finite; 5 at first.
    float startSpeed() const noexcept { return settings_.startSpeed; }
    void SetStartSpeed(float speed);
    // >= 0 and finite; 1 at first.
    float startSize() const noexcept { return settings_.startSize; }
    void SetStartSize(float size);
    // White at first.
    Color startColorMin() const noexcept { return settings_.colorMin; }
    Color startColorMax() const noexcept { return settings_.colorMax; }
    void SetStartColor(Color color) noexcept { SetStartColorRange(color, color); }
    void SetStartColorRange(Color min, Color max) noexcept;
    // Degrees, finite; 0 at first.
    float startRotationMin() const noexcept { return settings_.rotationMin; }
    float startRotationMax() const noexcept { return settings_.rotationMax; }
    void SetStartRotationMin(float degrees);
    void SetStartRotationMax(float degrees);
    // >= 0; 1000 at first. Lowering it drops the particles past the new maximum.
    int maxParticles() const noexcept { return settings_.maxParticles; }
    void SetMaxParticles(int count);
    bool emissionEnabled() const noexcept { return settings_.emissionEnabled; }
    void SetEmissionEnabled(bool enabled) noexcept { settings_.emissionEnabled = enabled; }
    // Particles per second while playing, >= 0 and finite; 10 at first.
    float emissionRate() const noexcept { return settings_.emissionRate; }
    void SetEmissionRate(float perSecond);
    // >= 0 and finite; 1 at first.
    float shapeRadius() const noexcept { return settings_.shapeRadius; }
    void SetShapeRadius(float radius);
    // Emits from this renderer's sprite instead of the sphere (null: the sphere). A copy made
    // with its hierarchy points at the copied renderer.
    SpriteRenderer* shapeSpriteRenderer() const noexcept { return settings_.shapeSprite.Get(); }
    const Ref<SpriteRenderer>& shapeSpriteRendererRef() const noexcept { return settings_.shapeSprite; }
    void SetShapeSpriteRenderer(Ref<SpriteRenderer> renderer) noexcept { settings_.shapeSprite = std::move(renderer); }

    // ---- Playing ----

    // Starts from time 0 unless it plays already.
    void Play(bool withChildren = true);
    // Ends emission; the particles live on.
    void Stop(bool withChildren = true);
    // Removes every particle (playing goes on).
    void Clear(bool withChildren = true);
    // From Play until Stop, or until a system that does not loop has passed its duration and
    // holds no particle any more.
    bool isPlaying() const noexcept { return playing_; }
    // Playing with emission on, and looping or within its duration.
    bool isEmitting() const noexcept;
    // Seconds since Play, within the duration.
    float time() const noexcept { return time_; }
    // Holding particles or emitting (asked of the child systems too with children).
    bool IsAlive(bool withChildren = true) const;

    // Emits count particles at once (playing or not), as many as fit below the maximum.
    // ArgumentOutOfRangeException for a negative count.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const noexcept { return particles_; }
    // Copies the particles into out (resized to fit); returns their count.
    int ReadParticles(std::vector<Particle>& out) const;
    // Replaces the particles with particles, as many as fit below the maximum; those whose
    // remaining lifetime is 0 or less go at the next step.
    void WriteParticles(std::span<const Particle> particles);

    // One step of dt seconds; the engine calls it.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override { remap(settings_.shapeSprite); }

private:
    struct Settings {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color colorMin = Color::white;
        Color colorMax = Color::white;
        float rotationMin = 0.0f;
        float rotationMax = 0.0f;
        int maxParticles = 1000;
        bool emissionEnabled = true;
        float emissionRate = 10.0f;
        float shapeRadius = 1.0f;
        Ref<SpriteRenderer> shapeSprite;
    };

    template <class F>
    void WithChildren(bool withChildren, F&& f);
    void EmitWith(const EmitParams* params, int count);

    Settings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float pending_ = 0.0f;  // fraction of a particle carried over
};

// Draws the particles of the system on its node.
class ParticleRenderer final : public ComponentT<ParticleRenderer, Renderer> {
    PLATFORM_CLASS(ParticleRenderer, "Platform")

public:
    // The box around every particle (its position grown by its size); empty at the node's
    // position without particles.
    Bounds bounds() const override;
};

}  // namespace Platform
