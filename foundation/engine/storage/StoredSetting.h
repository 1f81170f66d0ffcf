#pragma once
// A typed value kept across launches under one key of a storage service.
//
// The stored text is read once, on first use, and kept; every accepted change is written back
// at once as the value's compact JSON (Platform::Json, 3-vectors as {"x","y","z"}) and the store
// saved, then OnChanged is raised with the old and the new value. Values: bool, 32- and 64-bit
// integers, enums, date-times, std::string, std::optional<std::string>, and std::shared_ptr<R>
// for records, lists and maps. An empty text, an empty optional and a null pointer remove the
// key instead of being written. Equality of a set: the value's ==; for a pointer R's == when R
// has one, else identity.
//
// The default (or the factory's value) is taken when the key is absent, and when the stored text
// cannot be read for the type: then "[StoredSetting] Can't read the stored value of <key>:
// <reason>" is logged and nothing is written until the next change. The first read of an absent
// key and Reset take a fresh deep copy of the default, so that changes made in place to the
// value never reach the default.
//
// Built without a store, a setting takes the IStorageService of the "Permanent" layer at
// construction; with none there, its first use throws InvalidOperationException naming the key.

#include <cmath>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/util/EventArguments.h"
#include "foundation/engine/storage/IStorageService.h"
#include "foundation/engine/storage/IStoredSetting.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Kestrel::Engine::Settings {

namespace StoredSettingDetail {

// The storage service of the "Permanent" layer, or null.
std::shared_ptr<Storage::IStorageService> PermanentStore();
[[noreturn]] void ThrowNoStore(const std::string& key);
void LogUnreadable(const std::string& key, const std::exception& error);

using Platform::Json::Detail::IsSharedPtr;

// Whether the type registry can describe T as a generic argument.
template <class T>
struct Describable : std::bool_constant<Platform::DeclaredType<T>> {};
template <class U>
struct Describable<std::vector<U>> : Describable<U> {};

// Whether T has an == that compiles: a container's is only as good as its items'.
template <class T>
struct Comparable : std::bool_constant<std::equality_comparable<T>> {};
template <class U, class A>
struct Comparable<std::vector<U, A>> : Comparable<U> {};
template <class K, class V, class C, class A>
struct Comparable<std::map<K, V, C, A>> : Comparable<V> {};
template <class U>
struct Comparable<std::optional<U>> : Comparable<U> {};

// Values whose copy shares nothing with the original.
template <class T>
inline constexpr bool PlainCopy = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                  std::is_same_v<T, std::optional<std::string>> ||
                                  Platform::Json::Detail::IsTimePoint<T>::value;

template <class T>
bool Equal(const T& a, const T& b) {
    if constexpr (IsSharedPtr<T>::value) {
        using R = typename T::element_type;
        if constexpr (Comparable<R>::value) return a == b || (a != nullptr && b != nullptr && *a == *b);
        else return a == b;
    } else if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

// The values that are not written but remove the key.
template <class T>
bool RemovesKey(const T& value) {
    if constexpr (IsSharedPtr<T>::value) return value == nullptr;
    else if constexpr (std::is_same_v<T, std::optional<std::string>>) return !value.has_value();
    else if constexpr (std::is_same_v<T, std::string>) return value.empty();
    else return false;
}

}  // namespace StoredSettingDetail

template <class T>
class StoredSetting : public Platform::Object, public virtual IStoredSetting {
public:
    using ValueType = T;

    // Raised after each accepted change and by InvokeChangedEvent.
    Platform::Event<StoredSetting&, const ChangedEventArgument<T>&> OnChanged;

    StoredSetting(std::string key, T defaultValue, std::shared_ptr<Storage::IStorageService> store = nullptr)
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)), _storageService(TakeStore(std::move(store))) {}

    // The factory gives the value of an absent key (called at most once); the default that Reset
    // restores is then the empty value of T.
    template <class F>
        requires std::is_invocable_r_v<T, F&>
    StoredSetting(std::string key, F createDefaultValue, std::shared_ptr<Storage::IStorageService> store = nullptr)
        : _key(std::move(key)), _storageService(TakeStore(std::move(store))), _createDefaultValue(std::move(createDefaultValue)) {}

    StoredSetting(const StoredSetting&) = delete;
    StoredSetting& operator=(const StoredSetting&) = delete;

    const std::string& Key() const noexcept { return _key; }

    const T& Value() {
        Read();
        return _cachedValue;
    }
    operator const T&() { return Value(); }  // NOLINT: implicit, as the setting stands for its value

    void SetValue(T value) {
        if (_isCached) {
            if (StoredSettingDetail::Equal(_cachedValue, value)) return;
        } else {
            Read();  // no comparison: a first assignment is always written
        }
        ChangedEventArgument<T> change(std::move(_cachedValue), value);
        _cachedValue = std::move(value);
        Save();
        OnChanged.Invoke(*this, change);
    }

    // Writes the current value and saves the store: for values changed in place.
    void Save() {
        Read();
        Storage::IStorageService& store = Store();
        if (StoredSettingDetail::RemovesKey(_cachedValue)) {
            if (!store.Exists(_key)) return;
            store.Clear(_key);
        } else {
            store.Set(_key, Platform::Json::Serialize(_cachedValue));
        }
        store.Save();
    }

    // Assigns (with its write and event when the value changes), then writes and saves anyway.
    void AssignAndSave(T value) {
        SetValue(std::move(value));
        Save();
    }

    void Reset() override { SetValue(FreshDefault()); }

    // Raises OnChanged with the current value as both old and new value; writes nothing.
    void InvokeChangedEvent() {
        Read();
        OnChanged.Invoke(*this, ChangedEventArgument<T>(_cachedValue, _cachedValue));
    }

    const Platform::Type& GetType() const override { return Platform::TypeOf<StoredSetting>(); }

    friend Platform::Detail::TypeData PlatformDescribeType(Platform::TypeTag<StoredSetting>) {
        using Argument = typename EventArgumentDetail::TypeArgumentOf<T>::type;
        if constexpr (StoredSettingDetail::Describable<Argument>::value) {
            return Platform::Detail::Describe<StoredSetting>(Platform::TypeKind::Class, "StoredSetting", "Kestrel.Engine.Settings",
                                                             PLATFORM_INTERFACES(IStoredSetting), PLATFORM_GENERIC_ARGS(Argument));
        } else {
            return Platform::Detail::Describe<StoredSetting>(Platform::TypeKind::Class, "StoredSetting", "Kestrel.Engine.Settings",
                                                             PLATFORM_INTERFACES(IStoredSetting), PLATFORM_NAME("StoredSetting`1"));
        }
    }

private:
    static std::shared_ptr<Storage::IStorageService> TakeStore(std::shared_ptr<Storage::IStorageService> store) {
        return store != nullptr ? std::move(store) : StoredSettingDetail::PermanentStore();
    }

    Storage::IStorageService& Store() const {
        if (_storageService == nullptr) StoredSettingDetail::ThrowNoStore(_key);
        return *_storageService;
    }

    T FreshDefault() const {
        if constexpr (StoredSettingDetail::PlainCopy<T>) return _defaultValue;
        else return Platform::Json::Copy(_defaultValue);
    }

    T AbsentValue() const { return _createDefaultValue ? _createDefaultValue() : FreshDefault(); }

    void Read() {
        if (_isCached) return;
        Storage::IStorageService& store = Store();
        _isCached = true;
        if (!store.Exists(_key)) {
            _cachedValue = AbsentValue();
            return;
        }
        const std::string text = store.Get(_key);
        if (text.empty()) {
            _cachedValue = FreshDefault();
            return;
        }
        try {
            _cachedValue = Platform::Json::Deserialize<T>(text);
        } catch (const Platform::JsonException& error) {
            StoredSettingDetail::LogUnreadable(_key, error);
            _cachedValue = AbsentValue();
        }
    }

    std::string _key;
    bool _isCached = false;
    T _cachedValue{};
    T _defaultValue{};
    std::shared_ptr<Storage::IStorageService> _storageService;
    std::function<T()> _createDefaultValue;
};

}  // namespace Kestrel::Engine::Settings
