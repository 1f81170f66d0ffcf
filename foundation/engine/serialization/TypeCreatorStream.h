#pragma once
// The registry of serializable types by type id. The registry answers by registration order, and
// a stream's header keeps 15 bits of an id, so ids are registered as 1, 2, 3 ... in that order,
// at most MaxTypeId: any other id is refused, since it would read back as another type.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/engine/serialization/ISerializable.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

namespace Detail {
inline constexpr std::int32_t MaxTypeId = 0x7FFE;

// ArgumentOutOfRangeException unless typeId is the next id (count + 1) and at most MaxTypeId.
void CheckNextTypeId(std::int32_t typeId, std::size_t count);
[[noreturn]] void ThrowUnknownTypeId(std::int32_t typeId, std::size_t count);
}  // namespace Detail

template <class T>
class TypeCreatorStream : public Platform::Object, public virtual ITypeCreator<T> {
    PLATFORM_CLASS(TypeCreatorStream, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T), PLATFORM_INTERFACES(ITypeCreator<T>))

public:
    using typename ITypeCreator<T>::ConstructorFunc;
    using typename ITypeCreator<T>::GenericFunc;

    static constexpr std::int32_t MaxTypeId = Detail::MaxTypeId;

    struct TypeInfo {
        const Platform::Type* Type = nullptr;
        std::int32_t TypeID = 0;
        bool IsGeneric = false;
        ConstructorFunc Constructor;
    };
    struct GenericTypeInfo {
        const Platform::Type* Type = nullptr;  // the map's key holds the type
        std::int32_t TypeID = 0;
        GenericFunc Write;
        GenericFunc Read;
    };

    void AddType(std::int32_t typeId, const Platform::Type& type, ConstructorFunc constructor) override {
        Detail::CheckNextTypeId(typeId, _typeInfos.size());
        Platform::ThrowIfNull(constructor, "constructor");
        _typeInfos.push_back({&type, typeId, false, std::move(constructor)});
    }
    // A plain U is made with its default constructor, a configuration asset through the engine.
    template <class U>
    void AddType(std::int32_t typeId) {
        AddType(typeId, Platform::TypeOf<U>(), DefaultConstructor<U>());
    }

    // A later registration of the same type replaces its write and read actions.
    void AddGenericType(std::int32_t typeId, const Platform::Type& type, ConstructorFunc constructor, GenericFunc writeFunc,
                        GenericFunc readFunc) override {
        Detail::CheckNextTypeId(typeId, _typeInfos.size());
        Platform::ThrowIfNull(constructor, "constructor");
        _typeInfos.push_back({&type, typeId, true, std::move(constructor)});
        _typeToGenericTypeInfo[&type] = GenericTypeInfo{nullptr, typeId, std::move(writeFunc), std::move(readFunc)};
    }
    template <class U>
    void AddGenericType(std::int32_t typeId, GenericFunc writeFunc, GenericFunc readFunc) {
        AddGenericType(typeId, Platform::TypeOf<U>(), DefaultConstructor<U>(), std::move(writeFunc), std::move(readFunc));
    }

    // The number of registrations: the valid ids are 1 to TypeCount().
    std::int32_t TypeCount() const noexcept { return static_cast<std::int32_t>(_typeInfos.size()); }
    const std::vector<TypeInfo>& TypeInfos() const noexcept { return _typeInfos; }
    bool HasGenericTypes() const noexcept { return !_typeToGenericTypeInfo.empty(); }

    // The constructor of registration typeID (from 1); ArgumentOutOfRangeException for another id.
    const ConstructorFunc& GetConstructor(std::int32_t typeID) const {
        if (typeID < 1 || typeID > TypeCount()) Detail::ThrowUnknownTypeId(typeID, _typeInfos.size());
        return _typeInfos[static_cast<std::size_t>(typeID - 1)].Constructor;
    }

    // The object's TypeID when it is at least 1, else its generic registration's, else -1.
    std::int32_t GetTypeID(const ISerializable<T>& obj) const {
        const std::int32_t own = obj.TypeID();
        return own >= 1 ? own : GetGenericTypeID(obj);
    }
    std::int32_t GetGenericTypeID(const ISerializable<T>& obj) const {
        const GenericTypeInfo* info = FindGeneric(obj);
        return info ? info->TypeID : -1;
    }
    // Null when the object's type has no generic registration.
    const GenericFunc* GetWriteGenericFunc(const ISerializable<T>& obj) const {
        const GenericTypeInfo* info = FindGeneric(obj);
        return info && info->Write ? &info->Write : nullptr;
    }
    const GenericFunc* GetReadGenericFunc(const ISerializable<T>& obj) const {
        const GenericTypeInfo* info = FindGeneric(obj);
        return info && info->Read ? &info->Read : nullptr;
    }

protected:
    template <class U>
    static ConstructorFunc DefaultConstructor() {
        if constexpr (std::is_base_of_v<Platform::DataAsset, U>) {
            return [] { return EngineObjectValue(Platform::DataAsset::Create<U>()); };
        } else {
            return [] { return Platform::Any(std::make_shared<U>()); };
        }
    }

private:
    const GenericTypeInfo* FindGeneric(const ISerializable<T>& obj) const {
        if (_typeToGenericTypeInfo.empty()) return nullptr;
        const auto* object = dynamic_cast<const Platform::Object*>(&obj);
        if (object == nullptr) return nullptr;
        const auto found = _typeToGenericTypeInfo.find(&object->GetType());
        return found == _typeToGenericTypeInfo.end() ? nullptr : &found->second;
    }

    std::vector<TypeInfo> _typeInfos;
    std::unordered_map<const Platform::Type*, GenericTypeInfo> _typeToGenericTypeInfo;
};

// Configuration-asset types (data assets) are created through the engine, which owns them.
template <class T>
class TypeCreatorStreamEngine : public TypeCreatorStream<T> {
    PLATFORM_CLASS(TypeCreatorStreamEngine, "Kestrel.Serialization", PLATFORM_GENERIC_ARGS(T))

public:
    using typename TypeCreatorStream<T>::ConstructorFunc;
    using TypeCreatorStream<T>::AddType;

    void AddType(std::int32_t typeId, const Platform::Type& type, ConstructorFunc constructor) override {
        if (Platform::TypeOf<Platform::DataAsset>().IsAssignableFrom(type)) {
            const Platform::Type* asset = &type;
            constructor = [asset] { return EngineObjectValue(Platform::DataAsset::Create(*asset)); };
        }
        TypeCreatorStream<T>::AddType(typeId, type, std::move(constructor));
    }
};

}  // namespace Kestrel::Serialization
