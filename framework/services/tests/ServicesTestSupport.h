#pragma once
// Shared by the framework services' tests: a fixture on a fresh engine and service container
// with the preferences in a temporary folder and a storage service in the "Permanent" layer; an
// account of the app's kind (its A/B choice over server test sets it is given); a logger that
// records what reaches it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/ServicesModule.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/services/analytics/AnalyticLogger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Any.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/tests/TempFolder.h"

namespace Corvane::Testing {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
        RegisterServicesModule();
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        Platform::AppPaths::SetPreferencesPath(folder.path());
        Kestrel::Service::ServiceContainer::PermanentServices().Add<Kestrel::Storage::IStorageService>(
            std::make_shared<Kestrel::Storage::StorageService>());
        log = std::make_unique<Platform::RecordingLogSink>();
    }
    void TearDown() override {
        log.reset();
        Kestrel::Service::ServiceContainer::Reset();
        Platform::Engine::Reset();
    }

    // The lines of the log holding text.
    int Lines(const std::string& text) const {
        int count = 0;
        for (const auto& entry : log->entries())
            if (entry.message.find(text) != std::string::npos) ++count;
        return count;
    }

    Platform::Testing::TempFolder folder;
    std::unique_ptr<Platform::RecordingLogSink> log;
};

// The app's server user record: the base's members and one of its own.
struct TestUserData : Playforge::Account::UserDataBase {
    PLATFORM_STRUCT(TestUserData, "Corvane.Testing")
    std::optional<std::string> Nickname;
    static constexpr auto JsonMembers() {
        return std::tuple_cat(UserDataBase::JsonMembers(), std::tuple{Platform::Json::Member("nickname", &TestUserData::Nickname)});
    }
};

// An account as the app makes one: its settings stand in as plain fields; the stored user
// record and user properties are the base's.
class TestAccount : public Playforge::Account::AccountBaseWithUserProperties<TestUserData> {
    PLATFORM_CLASS(TestAccount, "Corvane.Testing")

public:
    std::int64_t userId = 0;
    std::optional<std::string> country;
    std::optional<std::vector<std::string>> tags;
    std::vector<Playforge::Account::ABTestSet> testSets;
    std::int32_t askEmailViewCount = 0;
    std::string privacyPolicyUrl;
    Platform::Event<> newsSettingsChanged;
    std::string actualCampaignId;
    std::shared_ptr<const std::vector<Playforge::Account::LocalizationUpdateDetails>> localizationUpdateDetails;
    std::string newsServerUrl;
    std::shared_ptr<Playforge::Account::AccountViewSettings> accountViewSettings;

    std::int64_t UserId() const override { return userId; }
    std::optional<std::string> Country() const override { return country; }
    std::optional<std::vector<std::string>> Tags() const override { return tags; }
    std::string InternalCampaignId() const override { return "campaign"; }
    std::string OnBoardingType() const override { return "Default"; }
    std::string ActualCampaignId() const override { return actualCampaignId; }
    std::shared_ptr<const Playforge::Account::NotificationSettings> NotificationSettings() const override { return nullptr; }
    std::shared_ptr<const std::vector<Playforge::Account::CrossPromoSettings>> CrossPromoSettings() const override { return nullptr; }
    std::shared_ptr<const Playforge::Account::CrossPromoAppsWindowSettings> CrossPromoAppsWindowSettings() const override {
        return nullptr;
    }
    std::shared_ptr<const std::vector<Playforge::Account::LocalizationUpdateDetails>> LocalizationUpdateDetails() const override {
        return localizationUpdateDetails;
    }
    std::string PrivacyPolicyUrl() const override { return privacyPolicyUrl; }
    bool EmailShader() const override { return false; }
    std::shared_ptr<const Playforge::Account::EmailSharingSettings> EmailSharingSettings() const override { return nullptr; }
    std::shared_ptr<const Playforge::Account::AccountViewSettings> AccountViewSettings() const override { return accountViewSettings; }
    void SetEmail(const std::string&) override {}
    Platform::Event<>& NewsSettingsChanged() override { return newsSettingsChanged; }
    bool IsUpdateAvailable() const override { return false; }
    std::string NewsServerUrl() const override { return newsServerUrl; }
    std::string UpdateUrl() const override { return {}; }
    std::int32_t GetUserPropertyIntValue(std::string_view, std::int32_t) override { return askEmailViewCount; }

    Text GetTestOption(std::string_view testSetName, const Text& countryCode, const Text& language, const Text& oldValue) override {
        return Playforge::Account::ABTestSet::ChooseOption(testSets, testSetName, countryCode, language, oldValue);
    }
};

// What reached a logger, one line per call: "event Name {Key=int:3, ...}", "set Key=text",
// "set Key=int:1", "add Key=1", "init".
class RecordingLogger : public Platform::DataAssetT<RecordingLogger, Analytics::AnalyticLogger> {
    PLATFORM_CLASS(RecordingLogger, "Corvane.Testing")

public:
    RecordingLogger() = default;
    RecordingLogger(const RecordingLogger&) = default;

    LoggerType type = LoggerType::Brindlewick;
    std::vector<std::string> calls;
    std::vector<Analytics::AnalyticPropertiesPtr> maps;
    // Shared by loggers that want one journal of everything in order.
    std::shared_ptr<std::vector<std::string>> journal;

    static std::string Describe(const Platform::Any& value) {
        if (value.Is<std::string>()) return "text:" + value.As<std::string>();
        if (value.Is<std::int32_t>()) return "int:" + std::to_string(value.As<std::int32_t>());
        if (value.Is<std::int64_t>()) return "long:" + std::to_string(value.As<std::int64_t>());
        if (value.Is<float>()) return "float:" + std::to_string(value.As<float>());
        return "other";
    }

    LoggerType GetLoggerType() const override { return type; }
    void Initialize(Analytics::AnalyticService&) override { Note("init " + name()); }
    void LogEvent(const std::string& eventName, const Analytics::AnalyticPropertiesPtr& properties) override {
        std::string line = "event " + eventName;
        if (properties) {
            line += " {";
            bool first = true;
            for (const auto& [key, value] : *properties) {
                line += (first ? "" : ", ") + key + "=" + Describe(value);
                first = false;
            }
            line += "}";
        }
        maps.push_back(properties);
        Note(line);
    }
    void SetUserProperty(const std::string& propertyName, const std::string& value) override {
        Note("set " + propertyName + "=" + value);
    }
    void SetUserProperty(const std::string& propertyName, std::int32_t value) override {
        Note("set " + propertyName + "=int:" + std::to_string(value));
    }
    void AddUserProperty(const std::string& propertyName, std::int32_t value) override {
        Note("add " + propertyName + "=" + std::to_string(value));
    }
    void LogInfo() override { Note("info"); }

private:
    void Note(std::string line) {
        if (journal) journal->push_back(line);
        calls.push_back(std::move(line));
    }
};

}  // namespace Corvane::Testing
