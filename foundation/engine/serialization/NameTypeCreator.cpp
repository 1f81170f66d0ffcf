/*
 * Creates objects from type names and checks that each fits the type the caller expects. One
 * creator looks names up in a map filled in its constructor and, when that fails, asks an optional
 * hook for alternative names; the other leaves the choice to a callback. Both report the chosen
 * type through the out parameter.
 */
#include "foundation/engine/serialization/NameTypeCreator.h"

#include <utility>

#include "foundation/core/util/TypeUtil.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "foundation/engine/serialization/ObjectValue.h"
#include "platform/engine/DataAsset.h"

namespace Kestrel::Serialization {

namespace {

Platform::Any CheckedAs(Platform::Any created, const Platform::Type& expected) {
    // An empty value passes, so a creator can answer that it made nothing without raising.
    if (created.HasValue() && !IsOfType(created, expected)) {
        const Platform::Type* type = TypeOfValue(created);
        throw Platform::InvalidCastException("Unable to cast object of type '" + (type ? type->FullName() : "?") +
                                             "' to type '" + expected.FullName() + "'.");
    }
    return created;
}

}  // namespace

DefaultNamedTypeCreator::DefaultNamedTypeCreator() {
    // Keyed by Name(), so of two types with the same Name() the one listed last stays.
    for (const Platform::Type* type : TypeUtil::GetAllRealTypes<INamedSerializable>()) _nameToType[type->Name()] = type;
}

Platform::Any DefaultNamedTypeCreator::Create(const Platform::Type& expected, std::string_view name,
                                              const Platform::Type*& type) {
    type = nullptr;
    auto it = _nameToType.find(name);
    if (it == _nameToType.end()) {
        if (!AdditionalNameCheck) return {};
        std::int32_t counter = 0;
        for (;;) {
            const std::optional<std::string> alternative = AdditionalNameCheck(name, counter);
            if (!alternative) return {};
            it = _nameToType.find(*alternative);
            if (it != _nameToType.end()) break;
        }
    }
    // Set before creation, so a type without a default constructor gives an empty object with a
    // non-null type, while an unknown name leaves the type null.
    type = it->second;
    if (type->HasDefaultConstructor()) return CheckedAs(CreateInstance(*type), expected);
    // The registry knows parameterless constructors only, so none is listed.
    if (_creationError)
        _creationError(nullptr,
                       "Type " + type->Name() + " doesn't have default constructor with no arguments!\nExisting constructors:");
    return {};
}

std::string DefaultNamedTypeCreator::GetName(const Platform::Type& type) {
    static_cast<void>(type);
    throw Platform::NotImplementedException("The method or operation is not implemented.");
}

Platform::Any DefaultNamedTypeCreator::CreateInstance(const Platform::Type& type) {
    // Data assets are engine-owned and are boxed as such; other objects are shared through the
    // Any.
    if (Platform::TypeOf<Platform::DataAsset>().IsAssignableFrom(type))
        return EngineObjectValue(Platform::DataAsset::Create(type));
    return Platform::Any(type.CreateInstance());
}

CallbackNamedTypeCreator::CallbackNamedTypeCreator(Callback callback) : _callback(std::move(callback)) {
    // Tests the member because the parameter has been moved from; Create calls it without a test
    // of its own.
    Platform::ThrowIfNull(_callback, "callback");
}

Platform::Any CallbackNamedTypeCreator::Create(const Platform::Type& expected, std::string_view name,
                                               const Platform::Type*& type) {
    type = nullptr;
    return CheckedAs(_callback(name, type), expected);
}

std::string CallbackNamedTypeCreator::GetName(const Platform::Type& type) {
    static_cast<void>(type);
    throw Platform::NotImplementedException("The method or operation is not implemented.");
}

}  // namespace Kestrel::Serialization
