#pragma once
// DataAsset: an engine object that lives outside scenes and holds data (configuration assets,
// task templates). Created by type, copied by Instantiate, destroyed like any engine object;
// the engine's object store owns it.
//
//   class SoundConfig : public DataAssetT<SoundConfig> { public: float volume = 1; };
//   SoundConfig& config = DataAsset::Create<SoundConfig>();
//
// Awake and OnEnable run inside Create / Instantiate; OnDisable and OnDestroy when destroyed.

#include <memory>
#include <type_traits>

#include "platform/engine/EngineObject.h"

namespace Platform {

class DataAsset : public EngineObject {
    PLATFORM_CLASS(DataAsset, "Platform", PLATFORM_BASE(EngineObject))

public:
    // A new T (named after nothing: empty name), owned by the engine.
    template <class T, class... Args>
    static T& Create(Args&&... args) {
        static_assert(std::is_base_of_v<DataAsset, T>, "DataAsset::Create: T must be a data asset");
        static_assert(std::is_same_v<typename T::DataAssetSelf, T>, "DataAsset::Create: derive T from DataAssetT<T, Base>");
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *asset;
        Adopt(std::move(asset));
        return made;
    }
    // By registered type: a concrete data-asset type with a default constructor
    // (ArgumentException otherwise).
    static DataAsset& Create(const Type& type);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    DataAsset() = default;
    DataAsset(const DataAsset&) = default;

private:
    friend class EngineCore;
    static void Adopt(std::shared_ptr<DataAsset> asset);
    bool enabled_ = false;
};

// The CRTP base of every data-asset class: gives the copy used by Instantiate.
template <class Derived, class Base = DataAsset>
class DataAssetT : public Base {
    static_assert(std::is_base_of_v<DataAsset, Base>, "DataAssetT: the base must be a data asset");

public:
    using DataAssetSelf = Derived;

protected:
    DataAssetT() = default;
    DataAssetT(const DataAssetT&) = default;

    std::shared_ptr<EngineObject> CloneObject() const override {
        if constexpr (std::is_copy_constructible_v<Derived> && !std::is_abstract_v<Derived>) {
            return std::make_shared<Derived>(static_cast<const Derived&>(*this));
        } else {
            throw NotSupportedException("This data asset type cannot be copied");
        }
    }
};

}  // namespace Platform
