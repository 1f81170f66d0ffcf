#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/engine/storage/IStorageService.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Storage {

// The app's store: every operation goes straight to the engine's preference store. It is the
// first service of the "Permanent" layer, registered as IStorageService, and the store of every
// stored setting built without one.
class StorageService : public Platform::Object, public virtual IStorageService {
    PLATFORM_CLASS(StorageService, "Kestrel.Storage", PLATFORM_INTERFACES(IStorageService))

public:
    static constexpr std::string_view TrueText = "1";
    static constexpr std::string_view FalseText = "0";

    void Set(std::string_view key, std::string_view value) override;
    // "1" or "0".
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    // The float's shortest text in the invariant culture.
    void SetFloat(std::string_view key, float value) override;
    std::string Get(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key) const override;
    // 0 for an empty text; FormatException for one that is no number in the invariant culture.
    float GetFloat(std::string_view key) const override;
    // True exactly for "1".
    bool GetBool(std::string_view key) const override;
    void Remove(std::string_view key) override;
    bool Exists(std::string_view key) const override;
    void Save() override;
    void Clear() override;
    void Clear(std::string_view key) override;

    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Initialize() override {}
    void Dispose() override {}
    // "[StorageService] ".
    std::optional<std::string> LogName() const override;

private:
    std::string _layer;
};

}  // namespace Kestrel::Storage
