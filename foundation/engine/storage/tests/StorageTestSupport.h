#pragma once
// Shared by the storage tests: a fixture that starts every test on a fresh engine and service
// container with the persistent data and preference folders in a temporary folder, and a store in
// memory that journals what is done to it.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/IStorageService.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Object.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Storage::Testing {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Service::ServiceContainer::Reset();
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        Platform::AppPaths::SetPreferencesPath(folder.path());
    }
    void TearDown() override {
        Service::ServiceContainer::Reset();
        Platform::Engine::Reset();
    }

    Platform::Testing::TempFolder folder;
};

// Texts in memory; "Set k v", "Clear k" and "Save" go to the journal.
class MemoryStore : public Platform::Object, public virtual IStorageService {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> journal;

    void Set(std::string_view key, std::string_view value) override {
        journal.push_back("Set " + std::string(key) + " " + std::string(value));
        values[std::string(key)] = value;
    }
    void SetBool(std::string_view key, bool value) override { Set(key, value ? "1" : "0"); }
    void SetInt(std::string_view key, std::int32_t value) override { Set(key, std::to_string(value)); }
    void SetFloat(std::string_view key, float value) override { Set(key, std::to_string(value)); }
    std::string Get(std::string_view key) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    std::int32_t GetInt(std::string_view) const override { return 0; }
    float GetFloat(std::string_view) const override { return 0; }
    bool GetBool(std::string_view) const override { return false; }
    void Remove(std::string_view key) override { Clear(key); }
    bool Exists(std::string_view key) const override { return values.find(key) != values.end(); }
    void Save() override { journal.push_back("Save"); }
    void Clear() override { values.clear(); }
    void Clear(std::string_view key) override {
        journal.push_back("Clear " + std::string(key));
        values.erase(std::string(key));
    }
    const std::string& Layer() const override { return layer; }
    void SetLayer(std::string l) override { layer = std::move(l); }
    void Initialize() override {}
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return std::nullopt; }

    std::string layer;
};

}  // namespace Kestrel::Storage::Testing
