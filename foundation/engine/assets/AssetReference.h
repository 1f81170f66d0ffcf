#pragma once
// References from one asset to another by the other's name, editor id and project path, turned
// into a resource path and loaded at run time. A reference is empty when its path is empty.
//
//   TextAssetReference texts("Local", "3f1c...", "Assets/Game/Resources/Localization/Local.csv");
//   Platform::TextAsset* asset = texts.LoadFromResources();   // Resources "Localization/Local"
//
// References are plain values stored inside the asset that holds them. A reference has no
// equality of its own; Equals compares paths and guids. Loads are not cached: every
// LoadFromResources asks the resources again.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

// The stored fields of every reference, under the names stored data used before too.
#define KESTREL_ASSET_REFERENCE_FIELDS                                                  \
    PLATFORM_FIELD(_name, PLATFORM_PROTECTED, PLATFORM_FORMER_NAMES("Name")),           \
        PLATFORM_FIELD(_guid, PLATFORM_PROTECTED, PLATFORM_FORMER_NAMES("Guid")),       \
        PLATFORM_FIELD(_path, PLATFORM_PROTECTED, PLATFORM_FORMER_NAMES("Path", "_sceneNodePath"))

namespace Kestrel::Engine {

class AssetReference {
public:
    PLATFORM_STRUCT(AssetReference, "Kestrel.Engine", KESTREL_ASSET_REFERENCE_FIELDS)

    static constexpr std::string_view NotLinkedWarning = "No assetReference linked to this AssetReference";

    AssetReference() = default;
    AssetReference(std::string name, std::string guid, std::string path)
        : _name(std::move(name)), _guid(std::move(guid)), _path(std::move(path)) {}

    const std::string& Name() const noexcept { return _name; }
    const std::string& Guid() const noexcept { return _guid; }
    const std::string& Path() const noexcept { return _path; }
    bool IsNull() const noexcept { return _path.empty(); }

    // Same path and same guid (exact text).
    bool Equals(const AssetReference& reference) const noexcept {
        return _path == reference._path && _guid == reference._guid;
    }

    // The object a load returns while it lives; editor tooling sets it, nothing at run time, and it
    // is not stored.
    void SetCachedObject(Platform::Ref<Platform::EngineObject> object) { _cachedObject = std::move(object); }

protected:
    // The resource path of the project path; "" with the warning above for an empty reference.
    std::string ResourcePath() const;

    std::string _name;
    std::string _guid;
    std::string _path;
    Platform::Ref<Platform::EngineObject> _cachedObject;
};

// A reference to an asset of type T. The registry sees the typed references below as
// references: one type per instantiation would all bear this template's name.
template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;

    // The live cached object (InvalidCastException when it is not a T), else the T at the
    // resource path; null when the reference is empty or the resources hold no T there.
    T* LoadFromResources() const {
        if (Platform::EngineObject* cached = _cachedObject.Get()) {
            if (T* typed = dynamic_cast<T*>(cached)) return typed;
            throw Platform::InvalidCastException("The cached object of " + _path + " is a " + cached->GetType().FullName() +
                                                 " of another type than the reference's");
        }
        const std::string path = ResourcePath();
        return path.empty() ? nullptr : Platform::Resources::Load<T>(path);
    }

    // "" (nothing) for an empty reference, with a warning.
    std::string GetResourceRelativePath() const { return ResourcePath(); }
};

// The typed references: each a registered record of the same stored fields.
#define KESTREL_TYPED_ASSET_REFERENCE(Name, Asset)                                 \
    class Name final : public AssetReferenceT<Asset> {                             \
    public:                                                                        \
        PLATFORM_STRUCT(Name, "Kestrel.Engine", KESTREL_ASSET_REFERENCE_FIELDS)    \
        using AssetReferenceT::AssetReferenceT;                                    \
    };

KESTREL_TYPED_ASSET_REFERENCE(MaterialReference, Platform::Material)
KESTREL_TYPED_ASSET_REFERENCE(SpriteReference, Platform::Sprite)
KESTREL_TYPED_ASSET_REFERENCE(TextAssetReference, Platform::TextAsset)
KESTREL_TYPED_ASSET_REFERENCE(Texture2DReference, Platform::Texture2D)
// The engine's only kind of texture is the 2D one.
KESTREL_TYPED_ASSET_REFERENCE(TextureReference, Platform::Texture2D)
KESTREL_TYPED_ASSET_REFERENCE(AudioClipReference, Platform::AudioClip)
// An object template: a scene node made into an asset.
KESTREL_TYPED_ASSET_REFERENCE(SceneNodeReference, Platform::SceneNode)
KESTREL_TYPED_ASSET_REFERENCE(ConfigAssetReference, Platform::DataAsset)

#undef KESTREL_TYPED_ASSET_REFERENCE

// Scenes are loaded by path through the scene loader; this reference has no loader.
class SceneReference final : public AssetReference {
public:
    PLATFORM_STRUCT(SceneReference, "Kestrel.Engine", KESTREL_ASSET_REFERENCE_FIELDS)
    using AssetReference::AssetReference;
};

}  // namespace Kestrel::Engine
