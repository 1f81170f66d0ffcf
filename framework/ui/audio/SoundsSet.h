#pragma once
// A sound that plays one clip, chosen by name (the end of its path), out of a list of clip
// references loaded on demand through the owner's asset loader.

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/sound/Sound.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

// The framework's way to load an asset by path.
class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;
    // The asset of that type at the path, or null.
    virtual Platform::EngineObject* LoadAsset(const Platform::Type& type, const std::string& path) = 0;

    template <class T>
    T* LoadAsset(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(Platform::TypeOf<T>(), path));
    }
};

class SoundsSet : public Platform::DataAssetT<SoundsSet, Kestrel::Sound::Sound> {
    PLATFORM_CLASS(SoundsSet, "Corvane.UI", PLATFORM_FIELD(_data, PLATFORM_PRIVATE), PLATFORM_FIELD(_sounds, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_lastPlayedTime, PLATFORM_PRIVATE))

public:
    SoundsSet() = default;
    SoundsSet(const SoundsSet&) = default;

    // Set by the owner before playing.
    std::string SelectedClipName;
    std::shared_ptr<IAssetLoader> Loader;

    void SetData(SoundSetting data) { _data = data; }
    void SetSounds(std::vector<Kestrel::Engine::AudioClipReference> sounds) { _sounds = std::move(sounds); }

    // The empty AudioInfo without a matching path, a loader, a loaded clip, or within the delay.
    Kestrel::Sound::AudioInfo Play(Platform::AudioSource& source, float volume, float time, bool isInstance) override;

private:
    SoundSetting _data;
    std::vector<Kestrel::Engine::AudioClipReference> _sounds;
    float _lastPlayedTime = 0.0f;
};

}  // namespace Corvane::UI
