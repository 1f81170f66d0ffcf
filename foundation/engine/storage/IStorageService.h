#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/core/services/ILogMessager.h"
#include "foundation/core/services/IService.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Storage {

// A store of values under text keys: what stored settings keep their JSON text in.
class IStorageService : public virtual Service::IService, public virtual ILogMessager {
public:
    PLATFORM_INTERFACE(IStorageService, "Kestrel.Storage", PLATFORM_INTERFACES(Service::IService, ILogMessager))

    virtual void Set(std::string_view key, std::string_view value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    // "" when the key is absent.
    virtual std::string Get(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key) const = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual bool GetBool(std::string_view key) const = 0;
    virtual void Remove(std::string_view key) = 0;
    virtual bool Exists(std::string_view key) const = 0;
    // Makes every change so far durable.
    virtual void Save() = 0;
    // Removes every key.
    virtual void Clear() = 0;
    // Removes that key.
    virtual void Clear(std::string_view key) = 0;
};

}  // namespace Kestrel::Storage
