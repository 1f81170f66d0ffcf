/*
 * Builds the world a backend command runs in and tears it down again. SetUp installs the clock,
 * the transport and the configuration first, then adds the services to the permanent layer and
 * launches it, and only then creates the driver that starts commands. Commands go through the
 * transport to the fake backend's routes, while their side effects are read back from the log, the
 * first analytics logger and the counters of the service double. Tests change `backend`, `env` and
 * `auth` directly between commands.
 */
#pragma once
// The fixture of the backend's tests: a fake backend answering in-process, the "Permanent"
// services commands use, a driver playing the client, and the log of the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/tests/AnalyticsTestSupport.h"
#include "framework/services/config/Config.h"
#include "platform/engine/Resources.h"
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
        // When EndpointWithPath gives nothing, SetRequest is not called and the command has no
        // request to send.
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

// The app's part of the backend client: each operation is counted and may be replaced.
class TestRemoteService : public RemoteService {
    PLATFORM_CLASS(TestRemoteService, "Tests", PLATFORM_BASE(RemoteService))

public:
    using RemoteService::ForceUpdateUser;

    // Without onUpdateUser the callback is dropped uncalled, so a test whose caller waits for
    // completion must set the hook and call it.
    void ForceUpdateUser(IRemoteCommand::Callback onComplete) override {
        ++userUpdates;
        if (onUpdateUser) onUpdateUser(std::move(onComplete));
    }
    // Starts nothing: the caller gets a null routine and the callback is not called.
    Platform::Routine ForceUpdateUserAndWait(IRemoteCommand::Callback) override { return nullptr; }
    void ProcessUserPropertiesUpdate() override {
        ++propertiesUpdates;
        if (onPropertiesUpdate) onPropertiesUpdate();
    }
    // Unlike SendUserProperty, this also asks the base class to schedule a properties update,
    // which a test can watch through propertiesUpdates.
    void SendCustomProperty(const std::string& key, const std::string& value) override {
        sentCustomProperties.push_back(key + "=" + value);
        ScheduleUserPropertiesUpdate();
    }
    void SendUserProperty(const std::string& key, const std::string& value) override {
        // Names and "key=value" texts are pushed together, so the same index in both vectors
        // belongs to the same call.
        sentUserProperties.push_back(key);
        sentUserPropertyValues.push_back(key + "=" + value);
        if (onSendUserProperty) onSendUserProperty(key, value);
    }

    int userUpdates = 0;
    int propertiesUpdates = 0;
    std::vector<std::string> sentCustomProperties;
    std::vector<std::string> sentUserProperties;
    std::vector<std::string> sentUserPropertyValues;  // "key=value"
    std::function<void(const std::string&, const std::string&)> onSendUserProperty;
    std::function<void(IRemoteCommand::Callback)> onUpdateUser;
    std::function<void()> onPropertiesUpdate;
};

// The app's "Permanent" layer as the analytics tests launch it, with the backend's services and a
// configuration whose endpoint list is Endpoint's.
class BackendTest : public Corvane::Testing::AnalyticsTest {
protected:
    static constexpr const char* Endpoint = "https://backend.test/api/";

    void SetUp() override {
        // Matters when a test calls SetUp again: the old driver has to go before the service it
        // was made from is replaced. On the first call it is empty.
        driver.reset();
        AnalyticsTest::SetUp();
        clockScope = std::make_unique<Platform::ScopedClock>(clock);
        // In place before Launch, so requests sent by launching services already reach the fake
        // backend.
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(backend));
        env = &Platform::DataAsset::Create<EnvSpecificConfig>();
        env->remoteServiceEndPoints = {Endpoint};
        env->additionalRemotePointSettings.remoteServiceEndPoints = {};
        auto& application = Platform::DataAsset::Create<ApplicationConfig>();
        application.ApplicationId = "app1";
        auto& config = Platform::DataAsset::Create<Config>();
        config.envConfig = env;
        config.applicationConfig = &application;
        // Registered before Launch, so a service that looks the configuration up while starting
        // finds this one.
        Platform::Resources::Register(std::string(Config::Filename), config);

        auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
        auth = std::make_shared<AuthInfoProvider>();
        layer.Add<AuthInfoProvider>(auth);
        service = std::make_shared<TestRemoteService>();
        // Added under the base type, so code asking for RemoteService gets the double, while
        // `service` keeps the derived type for its counters and hooks.
        layer.Add<RemoteService>(service);
        Launch();
        driver = std::make_unique<Testing::CommandTestDriver>(*service, Endpoint);
        // The probe needs an accepted access token: RequireAccess gives the refusal to send back,
        // or nothing when the request may pass. The plain route below answers every request.
        backend.Route(Platform::HttpMethod::Get, ProbeRemoteCommandV3::Path, [this](const Platform::Testing::FakeRequest& request) {
            if (auto refused = backend.RequireAccess(request)) return *refused;
            return Platform::Testing::FakeResponse::Json("{}");
        });
        backend.Route(Platform::HttpMethod::Get, PlainRemoteCommand::Path,
                      [](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse::Json("{}"); });
    }
    void TearDown() override {
        // The driver goes first, while the service is still there; the clock scope goes last, so
        // services shutting down in the base TearDown still read the manual clock.
        driver.reset();
        AnalyticsTest::TearDown();
        clockScope.reset();
    }

    // Hosts besides the endpoint lists' whose requests may carry tokens.
    void TrustBackendHosts(std::vector<std::string> hosts) { env->trustedBackendHosts = std::move(hosts); }

    // Equality lets matchers compare whole events, and the stream operator makes a failed match
    // print readable text.
    struct ConnectionError {
        std::string command, code, message;
        friend bool operator==(const ConnectionError&, const ConnectionError&) = default;
        friend std::ostream& operator<<(std::ostream& out, const ConnectionError& e) {
            return out << e.command << " " << e.code << " " << e.message;
        }
    };
    // The "ConnectionError" events the first logger heard, in order.
    std::vector<ConnectionError> ConnectionErrors() const {
        std::vector<ConnectionError> found;
        std::size_t event = 0;  // the logger keeps the maps of events only
        for (const std::string& call : first->calls) {
            if (!call.starts_with("event ")) continue;
            // Steps the map index for every event, before the name filter below, or the two lists
            // would drift apart. With the calls "event A {", a call that is no event, and "event
            // ConnectionError {", the first takes maps[0], the second takes none and the third
            // takes maps[1].
            const auto& map = first->maps[event++];
            if (!call.starts_with("event ConnectionError {")) continue;
            found.push_back({(*map)["Command"].As<std::string>(), (*map)["Code"].As<std::string>(), (*map)["Message"].As<std::string>()});
        }
        return found;
    }
    // Every text value the first logger was handed.
    std::vector<std::string> AnalyticsValues() const {
        std::vector<std::string> values = first->calls;
        // The call texts are already in the result; this adds the strings held in the parameter
        // maps. An event may have a null map, and values of other types are skipped.
        for (const auto& map : first->maps)
            if (map)
                for (const auto& [key, value] : *map)
                    if (value.Is<std::string>()) values.push_back(value.As<std::string>());
        return values;
    }

    // Made-up tokens the fake backend did not issue, for tests where it matters only that some are
    // held.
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

    // Points at the asset SetUp creates and does not own it. Changes made through it apply to
    // commands started later in the test.
    EnvSpecificConfig* env = nullptr;
    // Stands at 22:13:10 UTC, the base for expected server time offsets: an answer dated 22:13:20
    // gives 10 seconds.
    Platform::ManualClock clock{std::chrono::sys_days(std::chrono::year(2023) / 11 / 14) + std::chrono::hours(22) +
                                std::chrono::minutes(13) + std::chrono::seconds(10)};
    // Declared after `clock`, so it is destroyed before the clock it refers to even if TearDown
    // did not release it.
    std::unique_ptr<Platform::ScopedClock> clockScope;
    Testing::FakeBackend backend;
    std::shared_ptr<AuthInfoProvider> auth;
    std::shared_ptr<TestRemoteService> service;
    std::unique_ptr<Testing::CommandTestDriver> driver;
};

}  // namespace Corvane::Services::Tests
