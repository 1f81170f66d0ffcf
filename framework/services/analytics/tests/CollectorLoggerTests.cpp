/*
 * Runs an older and a newer analytics collector against a fake backend, in simulated time, and
 * checks what they queue, store and post. A logged event goes into a waiting queue kept in a file;
 * once per 60-second period a batch moves from there to the in-flight list and is posted. A failed
 * batch stays in flight for retries, while an accepted or refused one leaves it. Stored queues,
 * secrets and connection settings are read as a logger starts, so tests prepare them before
 * calling Older or Newer. Tests that loop over cases reuse one queue file and remove it before
 * each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/analytics/tests/CollectorTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/storage/AppPaths.h"
#include "platform/testing/LoopbackHttpServer.h"

namespace Corvane::Services::Tests {
namespace {

using Analytics::AnalyticProperties;
using Analytics::BrindleAnalyticLogger;
using Analytics::NewBrindlewickAnalyticLogger;
using Analytics::NewBrindlewickAnalyticTracker;
using Platform::Any;
using Platform::HttpMethod;
using Platform::Json::Value;
using Sizes = std::vector<std::size_t>;
using ::testing::IsEmpty;

// Adds the entries in the order written, which the checks on key order rely on. A default Any
// stands for a key with no value and ends up as JSON null.
std::shared_ptr<AnalyticProperties> Map(std::initializer_list<std::pair<std::string, Any>> entries) {
    auto map = std::make_shared<AnalyticProperties>();
    for (const auto& [key, value] : entries) map->Add(key, value);
    return map;
}

// Returns the keys in the order the object holds them, so comparing the result checks the order of
// the fields as well as their presence. The expected lists are not alphabetical: user_id comes
// before device_id.
std::vector<std::string> Keys(const Value& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST_F(CollectorTest, TheOlderBodyCarriesTheEnvelopeThePayloadAndTheSuperProperties) {
    auto& logger = Older();
    // Language is also a built-in super property and Pet is not. The built-in value must win for
    // the first, while the second is added after the built-in ones.
    logger.SetUserProperty("Language", "xx");
    logger.SetUserProperty("Pet", "cat");
    logger.LogEvent("LoadingFinished", Map({{"ElapsedSeconds", Any(12)}, {"Empty", Any()}}));
    logger.LogEvent("SessionStart", nullptr);
    // One second more than the 60-second period, so exactly one batch goes out, holding both
    // events.
    RunSeconds(61);

    ASSERT_EQ(backend.ConsumerBodies().size(), 1u);
    const Value body = Platform::Json::Parse(backend.ConsumerBodies()[0]);
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"user_id", "device_id", "data"}));
    EXPECT_EQ(body["user_id"], "0");
    EXPECT_EQ(body["device_id"], auth->DeviceId());
    const Value& first = body["data"][0];
    // Milliseconds since 1970. The same instant gives the date and time below.
    EXPECT_EQ(first["client_time"], 1700000000123);
    EXPECT_EQ(Keys(first["payload"]), (std::vector<std::string>{"version", "name", "properties", "super_properties"}));
    EXPECT_EQ(first["payload"]["version"], 1);
    EXPECT_EQ(first["payload"]["name"], "LoadingFinished");
    EXPECT_EQ(first["payload"]["properties"], Value::parse(R"({"ElapsedSeconds":12,"Empty":null})"));
    const Value& super = first["payload"]["super_properties"];
    EXPECT_EQ(Keys(super), (std::vector<std::string>{"EventDate", "EventTime", "TimeZone", "SessionID", "UserID", "Platform", "AppVersion",
                                                     "BuildNumber", "DeviceName", "OS", "DeviceCountry", "DeviceRegion", "Country",
                                                     "Language", "FirstAppVersion", "AppInstallDate", "Tags", "InternalCampaignId",
                                                     "OnBoardingType", "Pet"}));
    EXPECT_EQ(super["EventDate"], "14/11/2023");
    // The clock time is UTC: 1700000000 seconds is 22:13:20 on 14/11/2023. Shifted by the +03:00
    // zone it would read 01:13:20 on the 15th, so the zone is reported beside the time and not
    // applied to it.
    EXPECT_EQ(super["EventTime"], "22:13:20");
    EXPECT_EQ(super["TimeZone"], "+03:00");
    EXPECT_EQ(super["SessionID"], hub->SessionId);
    EXPECT_EQ(super["DeviceCountry"], "GBR");
    EXPECT_TRUE(super["Country"].is_null()) << "absent user-info values are null";
    EXPECT_TRUE(super["Tags"].is_null());
    EXPECT_NE(super["Language"], "xx") << "a user property replaces no built-in one";
    EXPECT_EQ(super["Pet"], "cat");
    EXPECT_FALSE(body["data"][1]["payload"].contains("properties")) << "an event without a map has none";
}

TEST_F(CollectorTest, ALoggedEventKeepsItsOwnCopyOfTheMapAndTheStoredQueueWritesNulls) {
    auto& logger = Older();
    auto map = Map({{"Score", Any(1)}});
    logger.LogEvent("LoadingFinished", map);
    // Changes the caller's map after logging. The stored event must still say 1, which it would
    // not if the queue held the same map.
    map->Set("Score", Any(99));
    // A new storage object reads the file as it is now, before any time has run, so LogEvent
    // itself must have written the queue.
    const std::string stored = Code::Lib::Kestrel::Storage::FileStorageService(OlderFile).Get(BrindleAnalyticLogger::WaitingKey);
    EXPECT_THAT(stored, ::testing::HasSubstr(R"("properties":{"Score":1})"));
    EXPECT_THAT(stored, ::testing::HasSubstr(R"("Country":null)"));
    logger.LogEvent("SessionStart", nullptr);
    // The stored form writes null for a missing map, whereas the posted body leaves the key out,
    // as the test above shows. The two forms are not interchangeable.
    EXPECT_THAT(Code::Lib::Kestrel::Storage::FileStorageService(OlderFile).Get(BrindleAnalyticLogger::WaitingKey),
                ::testing::HasSubstr(R"("name":"SessionStart","properties":null)"));
}

TEST_F(CollectorTest, BatchesTakeEverythingWaitingUpToFifteenOnePerPeriod) {
    struct Case {
        int maxEventsPerPacket;
        int waiting;
        Sizes batches;
    };
    // The cases follow one rule: a queue no longer than the maximum goes out whole, and a longer
    // one gives up at most fifteen events. With maximum 50, 60 waiting events send 15, then the
    // remaining 45 fit and go together. With maximum 10, 12 waiting events exceed it but are fewer
    // than fifteen, so all 12 go.
    const std::vector<Case> cases = {
        {15, 14, {14}}, {15, 40, {15, 15, 10}}, {50, 40, {40}}, {50, 60, {15, 45}}, {10, 12, {12}}, {10, 3, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxEventsPerPacket) + ", waiting " + std::to_string(c.waiting));
        std::filesystem::remove(Platform::AppPaths::PersistentDataPath() / OlderFile);
        Store(std::string(BrindleAnalyticLogger::WaitingKey), "e", c.waiting);
        backend.ClearRequests();
        // Batches of earlier cases are kept out by counting from here.
        const std::size_t before = backend.ConsumerBodies().size();
        auto& logger = Older([&](BrindleAnalyticLogger& l) { l._maxEventsPerPacket = c.maxEventsPerPacket; });
        RunSeconds(61);
        EXPECT_EQ(OlderBatches().size() - before, 1u) << "one batch per period";
        // Together with the first 61 seconds this runs one period more than the batches need, so a
        // surplus batch would show up in the comparison.
        RunSeconds(60 * static_cast<int>(c.batches.size()));
        const Sizes all = OlderBatches();
        EXPECT_EQ(Sizes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.batches);
        // Without this the logger would live on into the next case, with the same queue file and
        // backend.
        Platform::EngineObject::DestroyImmediate(logger);
    }
}

// Trimming comes first and the in-flight batch is added afterwards, so the queue may start above a
// thousand: 1200 stored events lose old0 to old199, and the 10 in flight make 1010. In the
// opposite order ten more old events would be lost.
TEST_F(CollectorTest, AStartTrimsTheQueueToItsNewestThousandThenPutsTheBatchInFlightBack) {
    Store(std::string(BrindleAnalyticLogger::WaitingKey), "old", 1200);
    Store(std::string(BrindleAnalyticLogger::InFlightKey), "flight", 10);
    auto& logger = Older();
    const auto& waiting = logger.Events().Waiting();
    ASSERT_EQ(waiting.size(), 1010u);
    EXPECT_EQ(waiting.front().Payload.Name, "old200");
    EXPECT_EQ(waiting[999].Payload.Name, "old1199");
    // The returned batch goes to the back of the queue, behind the events that were waiting.
    EXPECT_EQ(waiting[1000].Payload.Name, "flight0");
    EXPECT_EQ(waiting.back().Payload.Name, "flight9");
    EXPECT_EQ(logger.InFlightCount(), 0u);
    Code::Lib::Kestrel::Storage::FileStorageService store(OlderFile);
    EXPECT_EQ(Platform::Json::Parse(store.Get(BrindleAnalyticLogger::WaitingKey)).size(), 1010u);
    // The file must show the move too. If the batch stayed under its old key, another start would
    // add the same ten events again.
    EXPECT_EQ(store.Get(BrindleAnalyticLogger::InFlightKey), "[]");
}

TEST_F(CollectorTest, DuringTheRunTheWaitingQueueKeepsItsNewestThousand) {
    Store(std::string(BrindleAnalyticLogger::WaitingKey), "old", 1000);
    auto& logger = Older();
    // The 1001st event pushes out old0 at the front, so the count stays at 1000 and the new event
    // is kept.
    logger.LogEvent("newest", nullptr);
    ASSERT_EQ(logger.WaitingCount(), 1000u);
    EXPECT_EQ(logger.Events().Waiting().front().Payload.Name, "old1");
    EXPECT_EQ(logger.Events().Waiting().back().Payload.Name, "newest");
}

TEST_F(CollectorTest, FailedPostsAreRetriedAfterGrowingDelaysThenTheBatchIsDone) {
    // Three failures mean four posts: the first try and three retries, the last of which succeeds.
    backend.QueueFault(HttpMethod::Post, Testing::FakeBackend::ConsumerPath, Platform::Testing::FakeFault::Status(500), 3);
    auto& logger = Older();
    logger.LogEvent("LoadingFinished", nullptr);
    std::vector<double> times;
    // ConsumerBodies stays empty through the failed posts, so the loop ends with the accepted one.
    // The posts fall at about 60, 76, 107 and 153 seconds, within the bound of 200, which keeps a
    // logger that never succeeds from looping forever.
    for (int second = 0; second < 200 && backend.ConsumerBodies().empty(); ++second) {
        // Stepping one second at a time and comparing counts gives the moment of each post, failed
        // ones included.
        const std::size_t before = OlderPosts().size();
        RunSeconds(1);
        if (OlderPosts().size() > before) times.push_back(Platform::Time::unscaledTimeAsDouble());
    }
    ASSERT_EQ(times.size(), 4u);
    // Each try comes the retry delay after the failure, which is heard one frame after the post.
    EXPECT_EQ((std::vector<double>{times[1] - times[0], times[2] - times[1], times[3] - times[2]}),
              (std::vector<double>{15 + 1, 30 + 1, 45 + 1}));
    EXPECT_EQ(logger.InFlightCount(), 0u);
    // Success leaves the count as it was; it goes back to zero when the next batch begins.
    EXPECT_EQ(logger.SendTries(), 3);
    logger.LogEvent("SessionStart", nullptr);
    RunSeconds(60);
    EXPECT_EQ(backend.ConsumerBodies().size(), 2u);
    EXPECT_EQ(logger.SendTries(), 0) << "a new batch starts its count again";
    // The delay grows by 15 seconds a try and is capped at 60: the fourth try reaches 60 exactly,
    // and the ninth would be 135 without the cap.
    EXPECT_EQ(logger.RetryDelay(4), 60.0f);
    EXPECT_EQ(logger.RetryDelay(9), 60.0f);
}

// Statuses 400 and 422 discard the batch, so it cannot block the events behind it. The others,
// among them 401, 408, 429 and 503, keep it in flight for another try.
TEST_F(CollectorTest, ABatchTheCollectorRefusesIsDroppedWithOneErrorLineOthersWait) {
    struct Case {
        int status;
        bool dropped;
    };
    for (const Case c : {Case{400, true}, Case{422, true}, Case{401, false}, Case{403, false}, Case{408, false}, Case{429, false},
                         Case{503, false}}) {
        SCOPED_TRACE(c.status);
        std::filesystem::remove(Platform::AppPaths::PersistentDataPath() / OlderFile);
        backend.QueueFault(HttpMethod::Post, Testing::FakeBackend::ConsumerPath, Platform::Testing::FakeFault::Status(c.status));
        // The log carries over from case to case, so new error lines are counted against this
        // number.
        const std::size_t errors = Lines(Platform::LogType::Error, "refused a batch").size();
        auto& logger = Older();
        logger.LogEvent("LoadingFinished", nullptr);
        logger.LogEvent("SessionStart", nullptr);
        // The post goes out at 60 seconds and its answer is heard a frame later. Stopping at 62
        // looks at the batch before the first retry, due 15 seconds after the failure, could clear
        // it.
        RunSeconds(62);
        EXPECT_EQ(logger.InFlightCount(), c.dropped ? 0u : 2u);
        const auto lines = Lines(Platform::LogType::Error, "refused a batch");
        // Asserted rather than expected, because lines.back() below needs at least one line.
        ASSERT_EQ(lines.size() - errors, c.dropped ? 1u : 0u);
        if (c.dropped) {
            EXPECT_THAT(lines.back(), ::testing::HasSubstr(std::to_string(c.status) + ": 2 events dropped"));
        }
        Platform::EngineObject::DestroyImmediate(logger);
        backend.ClearRequests();
    }
}

TEST_F(CollectorTest, WithoutHostOrKeyACollectorKeepsItsQueueSendsNothingAndWarnsOnce) {
    // Sets a host but leaves the key out; either one missing is enough to hold back sending.
    FrameworkSecrets::Set({.analyticsHost = "collector.test"});
    auto& logger = Older();
    logger.LogEvent("LoadingFinished", nullptr);
    // Three periods pass, so a warning given once per period would appear three times. The event
    // must stay in the waiting queue and not move to in flight.
    RunSeconds(181);
    EXPECT_EQ(logger.WaitingCount(), 1u);
    EXPECT_THAT(OlderPosts(), IsEmpty());
    EXPECT_EQ(Lines(Platform::LogType::Warning, "no collector host or analytics key").size(), 1u);
}

TEST_F(CollectorTest, NoKeyOrTokenReachesALogLineWhileLogging) {
    HoldTokens();
    // The scanner is given the token texts to look for before anything is logged. Logging is
    // switched on in both collectors, since a silent logger would pass the scan without proving
    // anything.
    backend.Scanner().Add("held-access");
    backend.Scanner().Add("held-id");
    // One failure makes the older collector take its retry path, so the lines written there are
    // scanned as well. Its retry at about 76 seconds falls within the 80 that are run.
    backend.QueueFault(HttpMethod::Post, Testing::FakeBackend::ConsumerPath, Platform::Testing::FakeFault::Status(500));
    auto& older = Older([](BrindleAnalyticLogger& l) { l._isLogging = true; });
    auto& newer = Newer([](NewBrindlewickAnalyticLogger& l) { l._isLogging = true; });
    older.LogEvent("LoadingFinished", Map({{"Note", Any(std::string("menu"))}}));
    newer.LogEvent("LoadingFinished", nullptr);
    RunSeconds(80);
    // These counts prove that the lines were really written, so an empty scan result means
    // something.
    EXPECT_GT(Lines(Platform::LogType::Log, "sending events count:1 to https://").size(), 1u);
    EXPECT_EQ(Lines(Platform::LogType::Log, "initalized loaded stored events count:0").size(), 2u);
    EXPECT_EQ(Lines(Platform::LogType::Log, "consumer Responce code: 200").size(), 1u);
    EXPECT_THAT(backend.Scanner().ScanLog(*log), IsEmpty());
}

TEST_F(CollectorTest, TheDiagnosticGetTriesAgainUntilTheCollectorAnswers) {
    backend.Route(HttpMethod::Get, std::string(Testing::FakeBackend::ConsumerPath),
                  [](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse::Json("[]"); });
    // The first GET meets this fault and the second gets the routed empty array, which makes two
    // requests in all.
    backend.QueueFault(HttpMethod::Get, Testing::FakeBackend::ConsumerPath, Platform::Testing::FakeFault::Status(500));
    auto& logger = Older([](BrindleAnalyticLogger& l) { l._isLogging = true; });
    logger.GetRequest("https://collector.test/consumer");
    // Well short of the 60-second batch period: the GET and its retry do not wait for it.
    RunSeconds(20);
    const auto gets = backend.RequestsTo(HttpMethod::Get, Testing::FakeBackend::ConsumerPath);
    ASSERT_EQ(gets.size(), 2u);
    // The retry has to carry the key header again, not just the first request.
    EXPECT_EQ(gets[1].Header("x-brindlewick-analytics-key"), OlderKey);
    EXPECT_EQ(Lines(Platform::LogType::Log, "trying to get test again events count in sending:0").size(), 1u);
    EXPECT_EQ(Lines(Platform::LogType::Log, "consumer Responce test code: 200 :\nReceived: []").size(), 1u);
}

TEST_F(CollectorTest, TheNewerBodyHoldsListedEventsWithAttributesAndTextProperties) {
    auto& logger = Newer();
    logger.LogEvent("LoadingFinished", Map({{"ElapsedSeconds", Any(12)}, {"Share", Any(0.5f)}, {"Where", Any(std::string("menu"))},
                                             {"Empty", Any()}}));
    logger.LogEvent("Unlisted", Map({{"A", Any(1)}}));
    logger.LogEvent("update_user_properties", nullptr);
    EXPECT_EQ(logger.WaitingCount(), 2u) << "an unlisted event is ignored";
    // Taken before time moves on. The attribute checked below must equal it although the post
    // leaves a minute later, so the duration is fixed when the event is logged.
    const std::int64_t sinceStart = NewBrindlewickAnalyticLogger::SessionDurationMs(Platform::Time::realtimeSinceStartup());
    // Beyond 2^31 milliseconds (24 days and more) the count goes on in 64 bits.
    EXPECT_EQ(NewBrindlewickAnalyticLogger::SessionDurationMs(2500000.0f), std::int64_t{2500000000});
    EXPECT_EQ(NewBrindlewickAnalyticLogger::SessionDurationMs(0.25f), 250);
    RunSeconds(61);

    ASSERT_EQ(backend.EventsBodies().size(), 1u);
    const auto posts = backend.RequestsTo(HttpMethod::Post, Testing::FakeBackend::EventsPath);
    // The header has to be absent altogether, not present with an empty value.
    EXPECT_EQ(posts[0].Header("x-brindlewick-access-token"), std::nullopt) << "no tokens while none are held";
    const Value body = Platform::Json::Parse(backend.EventsBodies()[0]);
    const Value& event = body.at("events")[0];
    EXPECT_EQ(Keys(event), (std::vector<std::string>{"type", "source", "name", "uid", "time", "event_attributes", "event_properties"}));
    EXPECT_EQ(event["type"], "client");
    EXPECT_EQ(event["source"], "app");
    EXPECT_EQ(event["uid"], "0");
    // Whole seconds here, but milliseconds in session_start_time_ms below: 1700000000123 becomes
    // 1700000000.
    EXPECT_EQ(event["time"], 1700000000);
    // Numbers are sent as text, so 12 becomes "12" and 0.5 becomes "0.5", while a missing value
    // stays a real null and not the text "null".
    EXPECT_EQ(event["event_properties"], Value::parse(R"({"ElapsedSeconds":"12","Share":"0.5","Where":"menu","Empty":null})"));
    const Value& attributes = event["event_attributes"];
    EXPECT_EQ(Keys(attributes), (std::vector<std::string>{"device_id", "session_id", "session_duration_ms", "session_start_time_ms",
                                                          "app_version", "os", "platform", "device_name", "language", "time_zone"}));
    EXPECT_EQ(attributes["device_id"], auth->DeviceId());
    EXPECT_EQ(attributes["session_duration_ms"], sinceStart);
    EXPECT_EQ(attributes["session_start_time_ms"], 1700000000123);
    EXPECT_EQ(attributes["time_zone"], "+03:00");
    EXPECT_FALSE(body["events"][1].contains("event_properties"));
}

TEST_F(CollectorTest, TheNewerCollectorSendsTokensOnlyWhileTheyAreHeld) {
    auto& logger = Newer();
    logger.LogEvent("LoadingFinished", nullptr);
    RunSeconds(61);
    HoldTokens();
    logger.LogEvent("LoadingFinished", nullptr);
    // Carries the clock from 61 to 123 seconds, past the second period at 120, so the second event
    // gets a post of its own.
    RunSeconds(62);
    const auto posts = backend.RequestsTo(HttpMethod::Post, Testing::FakeBackend::EventsPath);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].Header("x-brindlewick-access-token"), std::nullopt);
    EXPECT_EQ(posts[1].Header("x-brindlewick-access-token"), "held-access");
    EXPECT_EQ(posts[1].Header("x-brindlewick-id-token"), "held-id");
    EXPECT_EQ(posts[1].Header("x-brindlewick-analytics-key"), NewerKey);
    EXPECT_EQ(logger.SendEventUrl(), "https://backend.test/analyticsservice/v1/events");
}

// Both lists must agree: update_user_properties among the supported events and the property among
// the supported properties. Each of the last two cases fails one of these conditions and queues
// nothing.
TEST_F(CollectorTest, NewerUserPropertiesBecomeEventsOnlyWhenListedTwice) {
    struct Case {
        std::vector<std::string> events;
        std::string property;
        std::size_t queued;
    };
    for (const Case& c : {Case{{"update_user_properties"}, "Level", 1}, Case{{"update_user_properties"}, "Unlisted", 0},
                          Case{{"LoadingFinished"}, "Level", 0}}) {
        std::filesystem::remove(Platform::AppPaths::PersistentDataPath() / NewerFile);
        auto& logger = Newer([&](NewBrindlewickAnalyticLogger& l) { l._supportedEvents = c.events; });
        logger.AddUserProperty(c.property, 1);
        ASSERT_EQ(logger.WaitingCount(), c.queued) << c.property;
        if (c.queued == 0) continue;
        const auto& event = logger.Events().Waiting()[0];
        EXPECT_EQ(event.Name, "update_user_properties");
        ASSERT_EQ(event.Properties->Count(), 1);
        // The number 1 given to AddUserProperty is queued as text, as event properties are in the
        // posted body.
        EXPECT_EQ((*event.Properties)["Level"], "1");
        Platform::EngineObject::DestroyImmediate(logger);
    }
}

TEST_F(CollectorTest, TheTrackerReachesTheNewerCollectorAloneAndTurnsKeysToSnakeCase) {
    auto& logger = Newer([](NewBrindlewickAnalyticLogger& l) { l._supportedEvents = {"playtime", "LoadingFinished"}; });
    // The hub now holds a recording logger beside the newer collector, so an event sent to all
    // loggers would show up in first->calls.
    hub->SetLoggers({first, &logger});
    auto& tracker = Platform::DataAsset::Create<NewBrindlewickAnalyticTracker>();
    tracker.Initialize(*hub);
    // Drops calls made during setup, leaving those that TrackPlaytime might cause.
    first->calls.clear();
    NewBrindlewickAnalyticTracker::TrackPlaytime("Zoo", *Map({{"PlaytimeInSeconds", Any(40)}, {"ABTestVariant", Any(std::string("b"))}}));
    EXPECT_THAT(first->calls, IsEmpty());
    ASSERT_EQ(logger.WaitingCount(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *logger.Events().Waiting()[0].Properties) keys.push_back(key);
    // The game name is put in front of the caller's entries, which keep their order.
    EXPECT_EQ(keys, (std::vector<std::string>{"game", "playtime_in_seconds", "ab_test_variant"}));

    struct Case {
        std::optional<std::string> text, snake;
    };
    // A run of capitals counts as one word up to the capital that begins the next, so ABTest gives
    // ab_test. A digit stays with the word before it, as in level2_score. An empty text stays
    // empty and an absent one stays absent.
    for (const Case& c : {Case{"PlaytimeInSeconds", "playtime_in_seconds"}, Case{"ABTestVariant", "ab_test_variant"},
                          Case{"Level2Score", "level2_score"}, Case{"", ""}, Case{std::nullopt, std::nullopt}})
        EXPECT_EQ(NewBrindlewickAnalyticTracker::ToSnakeCase(c.text), c.snake) << c.text.value_or("none");
}

TEST_F(CollectorTest, ANewerLoggerWithoutADefaultConnectionIsAConfigurationError) {
    // The exception comes out of Newer itself, so a missing default connection is found at start
    // and not at the first post.
    EXPECT_THROW(Newer([](NewBrindlewickAnalyticLogger& l) { l._connectionDatas = {{"Other", "/x", ""}}; }),
                 Platform::InvalidOperationException);
}

TEST_F(CollectorTest, AnUnreadableQueueFileGivesEmptyQueuesWithTheFileStoresLine) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the logger reads it.
    std::ofstream(Platform::AppPaths::PersistentDataPath() / OlderFile) << "{ not json";
    auto& logger = Older();
    EXPECT_EQ(logger.WaitingCount(), 0u);
    EXPECT_EQ(Lines(Platform::LogType::Error, "Error reading FileStorageService file").size(), 1u);
    // The logger must remain usable after the failed read: it starts with empty queues and accepts
    // new events.
    logger.LogEvent("LoadingFinished", nullptr);
    EXPECT_EQ(logger.WaitingCount(), 1u);
}

TEST_F(CollectorTest, TheOlderCollectorPostsOverTlsThroughLibcurl) {
    Platform::Testing::LoopbackHttpServer server(backend, Platform::Testing::LoopbackHttpServer::Tls);
    Platform::Http::SetTransport(server.Transport());
    // The port is known once the server exists, so the host is set after it and before the logger
    // starts.
    FrameworkSecrets::Set({.analyticsHost = "127.0.0.1:" + std::to_string(server.Port()), .analyticsKey = OlderKey});
    auto& logger = Older();
    logger.LogEvent("LoadingFinished", nullptr);
    RunSeconds(60);
    // A real connection takes real time, which simulated seconds do not wait for. Short frames are
    // run until the answer has emptied the in-flight list, and the limit of 2000 turns a missing
    // answer into a failed check instead of a hang.
    for (int frame = 0; frame < 2000 && logger.InFlightCount() != 0; ++frame) Platform::Engine::RunFrame(0.01f);
    EXPECT_EQ(logger.InFlightCount(), 0u);
    // The loopback server passes requests to the same fake backend, so the usual batch count still
    // works.
    EXPECT_EQ(OlderBatches(), Sizes{1});
    EXPECT_EQ(logger.SendEventUrl(), "https://127.0.0.1:" + std::to_string(server.Port()) + "/consumer");
}

}  // namespace
}  // namespace Corvane::Services::Tests
