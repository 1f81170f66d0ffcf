#pragma once
// The fixture of the backend's tests: a fake backend answering in-process, the "Permanent"
// services commands use, a driver playing the client, and the log of the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/BackendEndpoints.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/testing/CommandTestDriver.h"
#include "framework/services/testing/FakeBackend.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Corvane::Services::Tests {

// A V3 command that reads nothing of its answer: GET "/probe".
class ProbeRemoteCommandV3 : public RemoteCommandV3Base {
    PLATFORM_CLASS(ProbeRemoteCommandV3, "Tests")

public:
    static constexpr const char* Path = "/probe";

protected:
    void CreateRequest() override {
        if (auto uri = EndpointWithPath(Path)) SetRequest(CreateHttpRequest(*uri, Platform::HttpMethod::Get, true, false));
    }
    void ProcessCommand() override {}
};

// The plain base: GET "/plain".
class PlainRemoteCommand : public RemoteCommandBase {
    PLATFORM_CLASS(PlainRemoteCommand, "Tests")

public:
    static constexpr const char* Path = "/plain";

protected:
    void CreateRequest() override {
        if (auto uri = EndpointWithPath(Path)) SetRequest(Platform::HttpRequest::Create(uri->ToString()));
    }
    void ProcessCommand() override {}
};

class BackendTest : public ::testing::Test {
protected:
    static constexpr const char* Endpoint = "https://backend.test/api/";

    void SetUp() override {
        driver.reset();
        log.reset();
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
        clockScope = std::make_unique<Platform::ScopedClock>(clock);
        log = std::make_unique<Platform::RecordingLogSink>();
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(backend));
        TrustBackendHosts({"backend.test"});
        auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
        layer.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
        auth = std::make_shared<AuthInfoProvider>();
        layer.Add<AuthInfoProvider>(auth);
        service = std::make_shared<RemoteService>();
        layer.Add<RemoteService>(service);
        layer.Initialize();
        driver = std::make_unique<Testing::CommandTestDriver>(*service, Endpoint);
        backend.Route(Platform::HttpMethod::Get, ProbeRemoteCommandV3::Path, [this](const Platform::Testing::FakeRequest& request) {
            if (auto refused = backend.RequireAccess(request)) return *refused;
            return Platform::Testing::FakeResponse::Json("{}");
        });
        backend.Route(Platform::HttpMethod::Get, PlainRemoteCommand::Path,
                      [](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse::Json("{}"); });
    }
    void TearDown() override {
        driver.reset();
        log.reset();
        Platform::Engine::Reset();
        Kestrel::Service::ServiceContainer::Reset();
    }

    // The hosts whose requests may carry tokens.
    static void TrustBackendHosts(std::vector<std::string> hosts) {
        BackendAnalytics::Recorded().clear();
        SetTrustedHostsSeam(std::move(hosts));
    }
    struct ConnectionError {
        std::string command, code, message;
        friend bool operator==(const ConnectionError&, const ConnectionError&) = default;
    };
    // The "ConnectionError" events tracked, in order.
    static std::vector<ConnectionError> ConnectionErrors() {
        std::vector<ConnectionError> found;
        for (const auto& e : BackendAnalytics::Recorded()) found.push_back({e[0], e[1], e[2]});
        return found;
    }
    // Every text value of the analytics events tracked.
    static std::vector<std::string> AnalyticsValues() {
        std::vector<std::string> values;
        for (const auto& e : BackendAnalytics::Recorded()) values.insert(values.end(), e.begin(), e.end());
        return values;
    }

    void HoldTokens() { auth->AccessTokens = AccessTokensCollection{"held-access", "held-id", 60}; }
    std::size_t RequestsTo(Platform::HttpMethod method, std::string_view path) const {
        return backend.RequestsTo(method, path).size();
    }
    // The lines of that type that contain text.
    std::vector<std::string> Lines(Platform::LogType type, std::string_view text) const {
        std::vector<std::string> found;
        for (const auto& entry : log->entries())
            if (entry.type == type && entry.message.find(text) != std::string::npos) found.push_back(entry.message);
        return found;
    }
    std::string AllLines() const {
        std::string all;
        for (const auto& entry : log->entries()) all += entry.message + "\n";
        return all;
    }

    Platform::ManualClock clock{std::chrono::sys_days(std::chrono::year(2023) / 11 / 14) + std::chrono::hours(22) +
                                std::chrono::minutes(13) + std::chrono::seconds(10)};
    std::unique_ptr<Platform::ScopedClock> clockScope;
    Testing::FakeBackend backend;
    std::unique_ptr<Platform::RecordingLogSink> log;
    std::shared_ptr<AuthInfoProvider> auth;
    std::shared_ptr<RemoteService> service;
    std::unique_ptr<Testing::CommandTestDriver> driver;
};

}  // namespace Corvane::Services::Tests
