#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/engine/storage/IStorageService.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Code::Lib::Kestrel::Storage {

// A store held in one JSON file directly in the persistent data folder: one indented object,
// one member per key (texts as strings, bools as booleans, numbers as numbers). Everything
// happens in memory; only Save writes the file, by replacing it atomically.
//
// A file that cannot be read is copied to its name + ".bad", reported once as
// "[FileStorageService] Error reading FileStorageService file <name>. Exception: <trace>" and the
// store starts empty; the file itself changes only at the next Save. An empty file is an empty
// store. A typed read of a value of another kind gives "", 0 or false (an integer reads as a
// float).
class FileStorageService : public Platform::Object, public virtual ::Kestrel::Storage::IStorageService {
    PLATFORM_CLASS(FileStorageService, "Code.Lib.Kestrel.Storage", PLATFORM_INTERFACES(::Kestrel::Storage::IStorageService))

public:
    explicit FileStorageService(std::string fileName);

    void Set(std::string_view key, std::string_view value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    std::string Get(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;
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
    std::optional<std::string> LogName() const override { return _logName; }

    const std::string& FileName() const noexcept { return _fileName; }

private:
    void Load();
    const Platform::Json::Value* Find(std::string_view key) const;

    Platform::Json::Value _values = Platform::Json::Value::object();
    std::string _fileName;
    std::optional<std::string> _logName;
    std::string _layer;
    std::filesystem::path _path;
};

}  // namespace Code::Lib::Kestrel::Storage
