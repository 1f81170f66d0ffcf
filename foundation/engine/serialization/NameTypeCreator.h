#pragma once
// Creation of data objects from a type name written in data text.
//
// Created objects are reader values (ObjectValue.h): a plain object shared through the Any, or
// a configuration asset, which the engine creates and keeps owning (a boxed Ref).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

class INameTypeCreator {
public:
    PLATFORM_INTERFACE(INameTypeCreator, "Kestrel.Serialization")

    // Takes an error (none for a plain report) and a text.
    using ErrorAction = std::function<void(const Platform::Exception*, const std::string&)>;

    virtual ~INameTypeCreator() = default;
    // An object of type expected for name, or nothing; type receives the type found for the
    // name, or null. An object that is not an `expected` is an InvalidCastException.
    virtual Platform::Any Create(const Platform::Type& expected, std::string_view name, const Platform::Type*& type) = 0;
    template <class T>
    Platform::Any Create(std::string_view name, const Platform::Type*& type) {
        return Create(Platform::TypeOf<T>(), name, type);
    }
    virtual std::string GetName(const Platform::Type& type) = 0;
    // May be empty.
    virtual const ErrorAction& CreationError() const = 0;

protected:
    INameTypeCreator() = default;
    INameTypeCreator(const INameTypeCreator&) = default;
    INameTypeCreator& operator=(const INameTypeCreator&) = default;
};

// Knows every concrete type of the registered modules (but the platform's) that implements
// INamedSerializable, by its short name (of two with one name, the later module's or the later
// in its module), as they are when it is constructed.
class DefaultNamedTypeCreator : public Platform::Object, public virtual INameTypeCreator {
    PLATFORM_CLASS(DefaultNamedTypeCreator, "Kestrel.Serialization", PLATFORM_INTERFACES(INameTypeCreator))

public:
    // Gives an alternative for a name that is not known, or nothing to give up; it advances
    // the counter (0 at the first call) itself.
    using NameCheck = std::function<std::optional<std::string>(std::string_view name, std::int32_t& counter)>;

    DefaultNamedTypeCreator();

    // Asked again and again for a name that is not known, until it gives nothing or a known name.
    NameCheck AdditionalNameCheck;

    // A type without a public parameterless constructor gives nothing and is reported through
    // CreationError. The constructor's errors pass.
    Platform::Any Create(const Platform::Type& expected, std::string_view name, const Platform::Type*& type) override;
    using INameTypeCreator::Create;
    // NotImplementedException.
    std::string GetName(const Platform::Type& type) override;
    const ErrorAction& CreationError() const override { return _creationError; }
    void SetCreationError(ErrorAction action) { _creationError = std::move(action); }

    // A configuration asset (a data asset) through the engine, which keeps owning it; any other
    // type through its parameterless constructor.
    virtual Platform::Any CreateInstance(const Platform::Type& type);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, const Platform::Type*, NameHash, std::equal_to<>> _nameToType;
    ErrorAction _creationError;
};

// Asks a function for the object of a name.
class CallbackNamedTypeCreator : public Platform::Object, public virtual INameTypeCreator {
    PLATFORM_CLASS(CallbackNamedTypeCreator, "Kestrel.Serialization", PLATFORM_INTERFACES(INameTypeCreator))

public:
    using Callback = std::function<Platform::Any(std::string_view name, const Platform::Type*& type)>;

    // ArgumentNullException for an empty callback.
    explicit CallbackNamedTypeCreator(Callback callback);

    Platform::Any Create(const Platform::Type& expected, std::string_view name, const Platform::Type*& type) override;
    using INameTypeCreator::Create;
    // NotImplementedException.
    std::string GetName(const Platform::Type& type) override;
    // Never set.
    const ErrorAction& CreationError() const override { return _creationError; }

private:
    Callback _callback;
    ErrorAction _creationError;
};

}  // namespace Kestrel::Serialization
