/*
 * Tests the update of one CSV provider, "Local", against a test server, with built-in and server
 * texts that differ in a single English string. The fixture prepares both sources and their dates,
 * Update runs the service's routine to its end, and the tests then compare the file, the stored
 * date, the log and the request count. Most tests begin with one Update, which writes the built-in
 * copy and stores its date, so that later steps start from a known version.
 */
#include "framework/ui/localization/LocalizationsService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/storage/IStorageService.h"
#include "framework/ui/bundles/tests/BundleTestSupport.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {
namespace {

using Kestrel::Engine::Localization::Localizator;
using UI::LocalizationsService;
using namespace std::chrono_literals;

// The built-in date D of the fixture's texts.
constexpr std::string_view BuiltDate = "2024-03-01T10:00:00.0000000Z";

// Builds a whole texts file in which only the English value of Hello varies, so comparing file
// contents shows which source was written last.
std::string Texts(const std::string& hello) { return "Key,English,Russian\n,en,ru\n,,\nHello," + hello + ",Привет\n"; }

class Localizations : public BundleTest {
protected:
    // The same instance goes into the layer and into the fixture, so tests can call the service
    // directly.
    void AddMoreServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        service = std::make_shared<LocalizationsService>();
        layer.Add<LocalizationsService>(service);
    }
    // The base comes first, since the provider changed here belongs to it. The headers are loaded
    // before English is chosen, because the choice needs the list of languages.
    void SetUp() override {
        BundleTest::SetUp();
        csv->_updateDate = std::string(BuiltDate);
        BuiltIn(Texts("Hello built"));
        UseProviders({csv});
        Localizator::LoadLanguageHeaders(true);
        Localizator::SetCurrentLanguage("English");
        Serve("/texts/Local.csv", Texts("Hello server"));
    }

    static LocalizationsService::DateTime Date(std::string_view text) {
        LocalizationsService::DateTime date;
        EXPECT_TRUE(Platform::Json::TryParseDateTime(text, date));
        return date;
    }
    // Server entries carry their date as milliseconds since the epoch.
    static std::int64_t Millis(LocalizationsService::DateTime date) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    }
    // The id has to equal the provider's id, or the service finds no entry and requests nothing.
    // Each call replaces the whole list, so just one entry is in force.
    void ServerEntry(LocalizationsService::DateTime date, std::string path = "/texts/Local.csv") {
        auto list = std::make_shared<std::vector<Playforge::Account::LocalizationUpdateDetails>>();
        list->push_back({"Local", std::string(Server) + path, Millis(date)});
        account->localizationUpdateDetails = list;
    }
    // Runs one update to its end; connectionErrors counts its error calls.
    void Update(bool waitForDownloading = true) {
        bool ended = false;
        // State comes in as parameters because a coroutine keeps those in its own frame, while
        // captures would stay in the lambda object.
        auto routine = [](LocalizationsService& s, bool wait, int& errors, bool& done) -> Platform::Routine {
            Platform::Routine update = s.TryToUpdateLocalizations([&errors] { ++errors; }, wait);
            co_yield update;
            done = true;
        };
        host->StartRoutine(routine(*service, waitForDownloading, connectionErrors, ended));
        // When the routine doesn't end in time, the failure message shows the logged warnings and
        // errors, leaving out plain log lines.
        ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return ended; }, 200)) << [&] {
            std::string errors;
            for (const auto& e : log.entries())
                if (e.type != Platform::LogType::Log) errors += e.message + "\n";
            return errors;
        }();
    }
    std::string FileText() const { return Platform::Files::ReadText(csv->FilePath()); }

    std::shared_ptr<LocalizationsService> service;
    // Adds up over all updates of one test; Update does not reset it.
    int connectionErrors = 0;
};

TEST_F(Localizations, TheBuiltInCopyIsWrittenOncePerBuild) {
    Update();
    EXPECT_EQ(FileText(), Texts("Hello built"));
    EXPECT_EQ(service->GetLocalUpdateTime("Local"), Date(BuiltDate) + 5s);
    EXPECT_EQ(LogLines("Localization updated from resource: Local"), 1);
    EXPECT_EQ(Localizator::GetString("Hello"), "Hello built");

    // A text that neither source contains: if the second update wrote the built-in copy again,
    // this marker would be lost.
    Platform::Files::WriteText(csv->FilePath(), Texts("Hello kept"));
    Update();
    EXPECT_EQ(FileText(), Texts("Hello kept")) << "the same build writes nothing";
    EXPECT_EQ(LogLines("Localization updated from resource: Local"), 1);
    EXPECT_EQ(server.RequestCount(), 0u);

    csv->_updateDate.clear();
    // With the stored date back at MinDate, only the cleared built-in date can hold back the
    // rewrite.
    service->SetLocalUpdateTime("Local", Kestrel::TimeUtil::MinDate);
    Update();
    EXPECT_EQ(FileText(), Texts("Hello kept")) << "an empty built-in date never rewrites";
}

TEST_F(Localizations, ALaterServerFileReplacesTheTextsAndKeepsTheLanguage) {
    Update();
    // Changed from the fixture's English, so that a reload falling back to another language would
    // show.
    Localizator::SetCurrentLanguage("Russian");
    // A day after the built date, well beyond the 5 seconds added when the first update stored it.
    const auto serverDate = Date(BuiltDate) + 24h;
    ServerEntry(serverDate);
    Update();
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(FileText(), Texts("Hello server"));
    EXPECT_FALSE(Platform::Files::Exists(csv->FilePath() + ".tmp"));
    EXPECT_EQ(service->GetLocalUpdateTime("Local"), serverDate + 5s);
    EXPECT_EQ(LogLines("Localization updated from server: Local"), 1);
    ASSERT_NE(Localizator::CurrentLanguage(), nullptr);
    EXPECT_EQ(Localizator::CurrentLanguage()->Name, "Russian") << "the language current before the reload";
    // The Russian value is the same in both files, so only English can prove that the server's
    // texts were loaded.
    Localizator::SetCurrentLanguage("English");
    EXPECT_EQ(Localizator::GetString("Hello"), "Hello server");

    // The date applied (stored plus 5 s) and any earlier one: no request.
    for (const auto date : {serverDate, serverDate + 5s}) {
        // The stored date is serverDate + 5s: the first date lies below it and the second equals
        // it, which covers the edge of the comparison.
        ServerEntry(date);
        Update();
    }
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(Localizations, AFailedOrUnreadableDownloadKeepsTheOldFileAndCountsAsFinished) {
    Update();
    const std::string old = FileText();
    ServerEntry(Date(BuiltDate) + 24h);
    // The first fault is an error status; the other two answer with a body that is not a texts
    // file.
    const Platform::Testing::FakeFault faults[] = {Platform::Testing::FakeFault::Status(500),
                                                  Platform::Testing::FakeFault::NotJson("<html><body>Gateway</body></html>"),
                                                  Platform::Testing::FakeFault::NotJson("")};
    int expected = 0;
    for (const auto& fault : faults) {
        // One fault serves one request. Each round does send a request, because the failure before
        // it left the stored date at the built date plus 5 seconds.
        server.QueueFault(Platform::HttpMethod::Get, "/texts/Local.csv", fault);
        Update();
        ++expected;
        // Grows by one per round, 1, 2, 3, so each failure is reported exactly once.
        EXPECT_EQ(connectionErrors, expected);
        EXPECT_EQ(FileText(), old);
        EXPECT_FALSE(Platform::Files::Exists(csv->FilePath() + ".tmp"));
        EXPECT_EQ(service->GetLocalUpdateTime("Local"), Date(BuiltDate) + 5s);
        EXPECT_EQ(Events("LocalizationUpdateError").size(), static_cast<std::size_t>(expected));
        EXPECT_EQ(LogLines("Can't update localization file Local : https://cdn.test/texts/Local.csv"), expected);
        // A failed download counts as finished; otherwise the waiting Update above would not have
        // returned.
        EXPECT_EQ(service->LocalizationsUpdated(), service->LocalizationsToUpdate());
    }
    EXPECT_THAT(Events("LocalizationUpdateError").front(), ::testing::HasSubstr("Name=text:Local"));
}

TEST_F(Localizations, WithoutWaitingTheUpdateEndsBeforeTheDownloadWhichReloadsWhenItArrives) {
    Update();
    ServerEntry(Date(BuiltDate) + 24h);
    // The delay is far longer than the 0.1 second pause that ends the routine, so the download is
    // still pending when Update returns.
    server.QueueFault(Platform::HttpMethod::Get, "/texts/Local.csv", Platform::Testing::FakeFault::Delay(2000ms));
    Update(false);
    EXPECT_EQ(service->LocalizationsToUpdate(), 1);
    EXPECT_EQ(service->LocalizationsUpdated(), 0);
    // The callback raises the count and reloads in the same call, so the new text can be checked
    // as soon as the count is 1.
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return service->LocalizationsUpdated() == 1; }, 200));
    EXPECT_EQ(Localizator::GetString("Hello"), "Hello server");
}

TEST_F(Localizations, NothingStoredBecomesAnEmptyMap) {
    // No update runs in this test, so the empty map comes from Initialize alone.
    EXPECT_EQ(Kestrel::Service::ServiceContainer::GetService<Kestrel::Storage::IStorageService>("Permanent").Get("LocalizationsUpdateTime"),
              "{}");
    EXPECT_EQ(service->GetLocalUpdateTime("Local"), Kestrel::TimeUtil::MinDate);
    EXPECT_EQ(LocalizationsService::GetLocalizationUpdateDetails("Local", nullptr), nullptr);
}

}  // namespace
}  // namespace Corvane::Testing
