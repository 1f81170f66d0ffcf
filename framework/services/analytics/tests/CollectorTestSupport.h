#pragma once
// The collectors' tests: the backend's "Permanent" layer (BackendTest) on a device at +03:00,
// the fake backend's collector routes with their keys, and the two loggers made on demand over
// queue files the test may fill first.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "foundation/engine/storage/FileStorageService.h"
#include "framework/services/analytics/BrindleAnalyticLogger.h"
#include "framework/services/analytics/NewBrindlewickAnalyticLogger.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Json.h"

namespace Corvane::Services::Tests {

class CollectorTest : public BackendTest {
protected:
    static constexpr const char* OlderKey = "older+key/1=";
    static constexpr const char* NewerKey = "newer+key/2=";
    static constexpr const char* OlderFile = "older_events.json";
    static constexpr const char* NewerFile = "newer_events.json";

    void SetUp() override {
        BackendTest::SetUp();
        Platform::LocaleInfo locale;
        locale.utcOffset = std::chrono::minutes(180);
        Platform::DeviceLocale::Set(locale);
        backend.SetAnalyticsKeys(OlderKey, NewerKey);
        FrameworkSecrets::Set({.analyticsHost = "collector.test", .analyticsKey = OlderKey, .newAnalyticsKey = NewerKey});
        // 1700000000.123 s: 2023-11-14 22:13:20.123 UTC.
        clock.SetUtcNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)));
    }

    Analytics::BrindleAnalyticLogger& Older(const std::function<void(Analytics::BrindleAnalyticLogger&)>& configure = {}) {
        auto& logger = Platform::DataAsset::Create<Analytics::BrindleAnalyticLogger>();
        logger._storedAnalyicEventsFileName = OlderFile;
        if (configure) configure(logger);
        logger.Initialize(*hub);
        return logger;
    }
    Analytics::NewBrindlewickAnalyticLogger& Newer(const std::function<void(Analytics::NewBrindlewickAnalyticLogger&)>& configure = {}) {
        auto& logger = Platform::DataAsset::Create<Analytics::NewBrindlewickAnalyticLogger>();
        logger._storedAnalyicEventsFileName = NewerFile;
        logger._connectionDatas = {{"Other", "/elsewhere", ""}, {"Default", std::string(Testing::FakeBackend::EventsPath), ""}};
        logger._source = "app";
        logger._supportedEvents = {"LoadingFinished", "update_user_properties"};
        logger._supportedProperties = {"Level"};
        if (configure) configure(logger);
        logger.Initialize(*hub);
        return logger;
    }

    // Older events named prefix + 0, 1, ... stored under key before the logger starts.
    static void Store(const std::string& key, const std::string& prefix, int count) {
        Code::Lib::Kestrel::Storage::FileStorageService store(OlderFile);
        std::vector<Analytics::BrindleAnalyticLogger::AnalyticEvent> events(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) events[static_cast<std::size_t>(i)].Payload.Name = prefix + std::to_string(i);
        store.Set(key, Platform::Json::Serialize(events));
        store.Save();
    }

    // Runs frames of one second for that many seconds.
    static void RunSeconds(int seconds) { Platform::Engine::RunFrames(seconds, 1.0f); }

    // The number of events of each body the older collector accepted, in order.
    std::vector<std::size_t> OlderBatches() const {
        std::vector<std::size_t> sizes;
        for (const std::string& body : backend.ConsumerBodies()) sizes.push_back(Platform::Json::Parse(body).at("data").size());
        return sizes;
    }
    std::vector<Platform::Testing::FakeRequest> OlderPosts() const {
        return backend.RequestsTo(Platform::HttpMethod::Post, Testing::FakeBackend::ConsumerPath);
    }
};

}  // namespace Corvane::Services::Tests
