#pragma once
// Modules (the loaded code units of the original) and the lookups over every built type.
//
// Each library has one register function that start-up calls in load order (all of them:
// Kestrel::RegisterFoundationModules in foundation/engine/FoundationEngineModule.h):
//
//   void RegisterCoreModule() {
//       if (Platform::FindModule("Kestrel.Core") != nullptr) return;
//       Platform::RegisterModule("Kestrel.Core", {Platform::TypeOf<ServiceBase>(), ...});
//   }
//
// Nothing registers itself from a static initializer: the linker drops unreferenced objects.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/Type.h"

namespace Platform {

class Module {
public:
    Module(std::string name, std::vector<const Type*> types) : name_(std::move(name)), types_(std::move(types)) {}

    // "Kestrel.Core".
    const std::string& FullName() const noexcept { return name_; }
    // The module's types in registration order.
    const std::vector<const Type*>& Types() const noexcept { return types_; }

private:
    std::string name_;
    std::vector<const Type*> types_;
};

// Adds a module after the ones registered so far; a type listed twice in it is kept once.
// ArgumentException when a module of that name is already registered.
const Module& RegisterModule(std::string name, std::initializer_list<std::reference_wrapper<const Type>> types);
const Module& RegisterModule(std::string name, const std::vector<const Type*>& types);

// The registered modules in registration order.
const std::vector<const Module*>& Modules();
// The registered module of that name, or null.
const Module* FindModule(std::string_view name) noexcept;

// Forgets every module (for tests); the types themselves stay.
void ResetModules();

// A type already built by TypeOf, by its C++ identity; null when it was not built yet.
const Type* FindType(std::type_index index) noexcept;
// A type of a registered module by its full name (the first module listing it); or null.
const Type* FindType(std::string_view fullName) noexcept;

}  // namespace Platform
