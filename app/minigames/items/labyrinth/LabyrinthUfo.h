#pragma once
// The flying saucer the labyrinth's piece carries, over the general description's UFO template:
// the few things the labyrinth does with it (rays, highlight, fly volume, carrying). The app's
// full UFO controller is not built yet; this stays within what the labyrinth needs.

#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Parlorama {

class LabyrinthUfo {
public:
    static constexpr float MaxFlyVolume = 1.0f;

    // Takes over the instantiated UFO.
    explicit LabyrinthUfo(Platform::SceneNode& ufo);
    ~LabyrinthUfo();
    LabyrinthUfo(const LabyrinthUfo&) = delete;
    LabyrinthUfo& operator=(const LabyrinthUfo&) = delete;

    // Null once the object is gone (with the game's root).
    Platform::Transform* Transform() const;
    // The rays' animator bool "FX".
    void SetRaysEnabled(bool enabled);
    // The animator float "Highlight".
    void SetHighlight(float value);
    void SetMaxFlyVolume(float volume) noexcept { _maxFlyVolume = volume; }
    // The fly sound's volume: the value times the maximum, starting the sound when it is silent.
    void SetFlySoundVolume(float value);

    bool RaysEnabled() const noexcept { return _raysEnabled; }
    float Highlight() const noexcept { return _highlight; }
    float FlyVolume() const noexcept { return _flyVolume; }
    float MaxVolume() const noexcept { return _maxFlyVolume; }

    // Destroys the object.
    void Dispose();

private:
    template <class F>
    void ForEachAnimator(F&& action) const;

    Platform::Ref<Platform::SceneNode> _node;
    float _maxFlyVolume = MaxFlyVolume;
    float _flyVolume = 0.0f;
    float _highlight = 0.0f;
    bool _raysEnabled = false;
};

}  // namespace Parlorama
