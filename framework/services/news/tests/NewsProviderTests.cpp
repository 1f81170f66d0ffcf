/*
 * Tests the news provider from two sides: loading pages over a fake backend, and handling pages
 * passed straight to OnNewsLoaded. In both fixtures Start builds a provider from given stored
 * items and subscribes to one of its events, so a test can compare the model, the events and the
 * log. Loading advances only while frames run, so those tests call RunUntilIdle or run a fixed
 * number of frames before checking. The model tests need no frames, as their effects are visible
 * as soon as a call returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/storage/IStorageService.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "framework/services/news/NewsProvider.h"
#include "framework/services/news/tests/NewsTestSupport.h"
#include "platform/testing/Frames.h"

namespace Corvane::Services::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Platform::HttpMethod;
using Platform::LogType;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeRequest;
using Testing::FakeBackend;

// The client runs its loops against the fake backend; the account names the news server.
class NewsLoadingTest : public BackendTest {
protected:
    static constexpr const char* NewsServer = "https://backend.test/news-area/";

    void SetUp() override {
        BackendTest::SetUp();
        service->ProcessAccessTokenAsync();
        service->ProcessCommandQueueV3Async();
        service->ProcessDelayedCommandsAsync();
        // Set before Start creates the provider, so a test can still clear or replace the address
        // in between.
        account->newsServerUrl = NewsServer;
    }

    std::shared_ptr<NewsProvider> Start(const std::vector<NewsData>& stored = {}) {
        provider = MakeNewsProvider(stored);
        // Keeps one list of ids per event, which tells three pages of one item from one page of
        // three.
        provider->NewsAdded.Add([this](const std::vector<NewsData>& news) { added.push_back(Ids(news)); });
        return provider;
    }
    // Frames until the loader has no request left.
    void RunUntilIdle() {
        // A provider without a loader does not count as idle, so this fails when no news server is
        // set. A failed ASSERT here ends only this helper; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(Platform::Testing::RunFramesUntil(
            [this] { return provider->Loader() && !provider->Loader()->Command(); }, 3000, 0.1f));
    }
    std::vector<FakeRequest> NewsRequests() const { return backend.RequestsTo(HttpMethod::Get, FakeBackend::NewsPath); }
    std::vector<std::string> StoredIds() { return Ids(provider->Model()->Value()->News); }
    // The text as saved, while StoredIds reads the model in memory; comparing both shows whether a
    // change was also written.
    std::string StoredText() const {
        return Kestrel::Service::ServiceContainer::PermanentServices().GetService<Kestrel::Storage::IStorageService>().Get(NewsKey);
    }

    std::shared_ptr<NewsProvider> provider;
    std::vector<std::vector<std::string>> added;
};

TEST_F(NewsLoadingTest, PagesFollowTheServersKeysAndOnlyTheFirstReplacesTheStoredItems) {
    // The pages form a chain: the first names k1, that one names k2, and the last names no further
    // key, so three requests are expected.
    backend.SetNewsPage("", NewsPageJson({NewsItemJson("a", "2024-03-03")}, "k1"));
    backend.SetNewsPage("k1", NewsPageJson({NewsItemJson("b", "2024-03-02")}, "k2"));
    backend.SetNewsPage("k2", NewsPageJson({NewsItemJson("c", "2024-03-01")}, ""));
    Start({MakeNews("old", "2020-01-01")});
    RunUntilIdle();

    const auto requests = NewsRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].rawQuery, "platform=Android&game=kids.app");
    EXPECT_EQ(requests[1].QueryValue("last_key"), "k1");
    EXPECT_EQ(requests[2].QueryValue("last_key"), "k2");
    EXPECT_EQ(requests[0].Header("x-brindlewick-access-token"), auth->AccessTokens->AccessToken);
    // The first page removed "old", while b and c were added behind a. Had each page replaced the
    // list, only c would be left.
    EXPECT_THAT(StoredIds(), ElementsAre("a", "b", "c"));
    EXPECT_THAT(added, ElementsAre(ElementsAre("a"), ElementsAre("b"), ElementsAre("c")));
    EXPECT_EQ(Lines(LogType::Log, "[News] News loaded 1").size(), 3u);
}

TEST_F(NewsLoadingTest, AnEmptyFirstPageEmptiesAndSavesTheListWithoutNewsAdded) {
    backend.SetNewsPage("", NewsPageJson({}, ""));
    Start({MakeNews("old", "2020-01-01")});
    RunUntilIdle();
    EXPECT_THAT(StoredIds(), IsEmpty());
    // The saved text is checked too, because a list emptied only in memory would bring "old" back
    // at the next start.
    EXPECT_THAT(StoredText(), ::testing::HasSubstr(R"("News":[])"));
    EXPECT_THAT(added, IsEmpty());
}

TEST_F(NewsLoadingTest, AFailedPageIsLoggedAndKeepsTheStoredItems) {
    const std::vector<FakeFault> faults = {FakeFault::Status(500), FakeFault::NotJson()};
    for (const FakeFault& fault : faults) {
        SCOPED_TRACE(fault.answer->body);
        backend.SetNewsPage("", NewsPageJson({NewsItemJson("a", "2024-03-03")}, ""));
        // The fault is queued once for every attempt a command makes. With one fewer, the last
        // retry would get the good page and "a" would replace "old".
        backend.QueueFault(HttpMethod::Get, FakeBackend::NewsPath, fault, RemoteCommandBase::Attempts);
        log->Clear();
        // Each round needs a fresh provider, so the previous one is disposed with its layer. The
        // log is cleared as well, since the warning is counted per round.
        Kestrel::Service::ServiceContainer::Dispose(Kestrel::Service::ServiceContainer::DataLayerId);
        Start({MakeNews("old", "2020-01-01")});
        RunUntilIdle();
        EXPECT_THAT(StoredIds(), ElementsAre("old"));
        EXPECT_EQ(Lines(LogType::Warning, "Has error ").size(), 1u);
        EXPECT_THAT(added, IsEmpty());
    }
}

TEST_F(NewsLoadingTest, WithoutANewsServerNothingIsRequested) {
    account->newsServerUrl.clear();
    Start({MakeNews("old", "2020-01-01")});
    // The condition is never true, so all 30 frames run and give an unwanted request time to
    // appear. RunUntilIdle would fail here for want of a loader.
    Platform::Testing::RunFramesUntil([] { return false; }, 30, 0.1f);
    EXPECT_FALSE(provider->Loader());
    EXPECT_THAT(NewsRequests(), IsEmpty());
    EXPECT_THAT(Ids(provider->FilteredNews()), ElementsAre("old"));
}

TEST_F(NewsLoadingTest, AKeyAlreadyRequestedEndsThePagingWithAWarning) {
    backend.SetNewsPage("", NewsPageJson({NewsItemJson("a", "2024-03-03")}, "k1"));
    // This page names its own key as the next one. Its item is still stored, but the key is not
    // requested a second time, which leaves two requests.
    backend.SetNewsPage("k1", NewsPageJson({NewsItemJson("b", "2024-03-02")}, "k1"));
    Start();
    RunUntilIdle();
    // RunUntilIdle may stop in a gap between two requests; the extra frames would let a third one
    // show up.
    Platform::Testing::RunFramesUntil([] { return false; }, 30, 0.1f);
    EXPECT_EQ(NewsRequests().size(), 2u);
    EXPECT_THAT(StoredIds(), ElementsAre("a", "b"));
    EXPECT_EQ(Lines(LogType::Warning, "k1 was requested already").size(), 1u);
}

TEST_F(NewsLoadingTest, QueryValuesArePercentEncoded) {
    backend.SetNewsPage("", NewsPageJson({NewsItemJson("a", "2024-03-03")}, "a b&c"));
    backend.SetNewsPage("a b&c", NewsPageJson({}, ""));
    Start();
    RunUntilIdle();
    const auto requests = NewsRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the
    // value at "a b" and start another parameter named c.
    EXPECT_EQ(requests[1].rawQuery, "platform=Android&game=kids.app&last_key=a%20b%26c");
}

TEST_F(NewsLoadingTest, ANewsHostOutsideTheTrustedOnesGetsNoTokensAndIts401KeepsThem) {
    account->newsServerUrl = "https://news.elsewhere.test/feed";
    Start();
    RunUntilIdle();
    const auto requests = NewsRequests();
    // Without this check the loop below would pass on an empty list, having looked at nothing.
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests) EXPECT_FALSE(request.Header("x-brindlewick-access-token").has_value());
    // The warning below shows that the request failed; the tokens must outlast that failure,
    // because this host never received them.
    EXPECT_TRUE(auth->AccessTokens.has_value());
    EXPECT_EQ(Lines(LogType::Warning, "Has error ").size(), 1u);
}

TEST_F(NewsLoadingTest, ASettingsChangeStartsAgainFromTheFirstPage) {
    backend.SetNewsPage("", NewsPageJson({NewsItemJson("a", "2024-03-03")}, ""));
    Start();
    RunUntilIdle();
    // Changed only after the first load has finished, so finding "z" alone proves that the first
    // page was fetched again and replaced "a". The two requests counted below are one for each
    // load.
    backend.SetNewsPage("", NewsPageJson({NewsItemJson("z", "2024-04-01")}, ""));
    account->newsSettingsChanged.Invoke();
    RunUntilIdle();
    EXPECT_EQ(NewsRequests().size(), 2u);
    EXPECT_THAT(StoredIds(), ElementsAre("z"));
}

// The model without a server: pages handed in as the loader hands them.
class NewsModelTest : public Corvane::Testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        account = std::make_shared<Corvane::Testing::TestAccount>();
        // The filter tests rely on this country and on the language en set below; both are in
        // place before Start creates the provider.
        account->country = "DE";
        Kestrel::Service::ServiceContainer::PermanentServices().Add<Playforge::Account::AccountBase>(account);
        account->GameLanguage()->SetValue(std::string("en"));
    }
    std::shared_ptr<NewsProvider> Start(const std::vector<NewsData>& stored = {}) {
        provider = MakeNewsProvider(stored);
        provider->NewsMarkedRead.Add([this] { ++marked; });
        return provider;
    }
    // Follows the order of FilteredNews, so expected ids are listed newest first and not in the
    // order of the page.
    std::vector<std::string> Unread() const {
        std::vector<std::string> unread;
        for (const auto& item : provider->FilteredNews())
            if (provider->IsNotRead(item.Id)) unread.push_back(item.Id);
        return unread;
    }
    Kestrel::Storage::IStorageService& Store() const {
        return Kestrel::Service::ServiceContainer::PermanentServices().GetService<Kestrel::Storage::IStorageService>();
    }

    std::shared_ptr<Corvane::Testing::TestAccount> account;
    std::shared_ptr<NewsProvider> provider;
    int marked = 0;
};

TEST_F(NewsModelTest, TheVeryFirstLoadMarksItemsOlderThanTheFirstReadAndResetUndoesItUntilTheNextFirstPage) {
    Start();
    // The item at the head of the page sets the mark, not the newest one. With the mark at
    // 2024-03-10, "older" counts as read by age, "newer" does not, and "first" itself stays unread
    // because an equal date is not older.
    const std::vector<NewsData> page = {MakeNews("first", "2024-03-10"), MakeNews("older", "2024-03-01"),
                                        MakeNews("newer", "2024-03-12")};
    EXPECT_EQ(provider->NotReadNewsCount(), 0);
    provider->OnNewsLoaded(page, true);
    EXPECT_EQ(provider->Model()->Value()->AutoMarkReadDate, 1710028800000);  // 2024-03-10T00:00Z
    EXPECT_THAT(Unread(), ElementsAre("newer", "first"));
    EXPECT_EQ(provider->NotReadNewsCount(), 2);

    provider->Reset();
    // After Reset "older" is unread as well, and the change is announced with a single event.
    EXPECT_THAT(Unread(), ElementsAre("newer", "first", "older"));
    EXPECT_EQ(marked, 1);
    // A later first page does not move the mark: what is older than it is read again.
    provider->OnNewsLoaded({MakeNews("latest", "2024-05-01"), MakeNews("older", "2024-03-01")}, true);
    EXPECT_THAT(Unread(), ElementsAre("latest"));
}

TEST_F(NewsModelTest, TheFilterTakesCountryOrLanguageMatchesAndItemsForEveryoneAndLogsTheRest) {
    struct Case {
        const char* id;
        const char* country;
        const char* language;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"country", "FR,DE", "ru", true},  // the country matches whatever the language
        {"language", "", "es,en", true},   // a language-only list
        {"everyone", "", "", true},        // neither list
        {"neither", "FR", "ru", false},    // both lists, no match
        {"partial", "D", "e", false},      // pieces are compared whole
    };
    std::vector<NewsData> stored;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        NewsData item = MakeNews(c.id, "2024-01-05");
        item.Country = c.country;
        item.Language = c.language;
        stored.push_back(item);
        // All cases share one date and none is pinned, so the filtered list keeps the stored order
        // and can be compared directly.
        if (c.shown) expected.push_back(c.id);
    }
    Start(stored);
    EXPECT_EQ(Ids(provider->FilteredNews()), expected);
    EXPECT_EQ(Lines("NewsIgnored: 2024-01-05 FR ru"), 1);
    EXPECT_EQ(Lines("NewsIgnored: 2024-01-05 D e"), 1);
}

TEST_F(NewsModelTest, PinnedComeFirstThenNewerAndUndatedLastEqualOnesKeepingTheirStoredOrder) {
    // The two pinned items lead although pinnedOld has the oldest valid date. "2024-13-40" and
    // "1.2.2024" are not valid dates and go last, and twinA stays ahead of twinB because equal
    // items are not reordered.
    Start({MakeNews("old", "2024-01-01"), MakeNews("bad", "2024-13-40"), MakeNews("pinnedOld", "2023-01-01", true),
           MakeNews("new", "2024-02-01"), MakeNews("twinA", "2024-01-15"), MakeNews("twinB", "2024-01-15"),
           MakeNews("pinnedNew", "2024-03-01", true), MakeNews("badToo", "1.2.2024")});
    EXPECT_THAT(Ids(provider->FilteredNews()),
                ElementsAre("pinnedNew", "pinnedOld", "new", "twinA", "twinB", "old", "bad", "badToo"));
}

TEST_F(NewsModelTest, AnItemWithoutAValidDateIsNeverMarkedReadByAgeNorSetsTheMark) {
    Start();
    // The head of this page has no valid date, so the mark stays 0. The next page starts with a
    // dated item and sets it: "older" is then read by age, while "bad" has no age to compare and
    // stays unread.
    provider->OnNewsLoaded({MakeNews("bad", "2024-13-40"), MakeNews("older", "2024-01-01")}, true);
    EXPECT_EQ(provider->Model()->Value()->AutoMarkReadDate, 0);
    provider->OnNewsLoaded({MakeNews("first", "2024-03-10"), MakeNews("bad", "2024-13-40"), MakeNews("older", "2024-01-01")},
                           true);
    EXPECT_THAT(Unread(), ElementsAre("first", "bad"));
    // In turn: no such month or day, no 30 February, a year of two digits, a month of one digit.
    // 29 February passes because 2024 is a leap year.
    EXPECT_FALSE(ParseNewsDate("2024-13-40"));
    EXPECT_FALSE(ParseNewsDate("2024-02-30"));
    EXPECT_FALSE(ParseNewsDate("24-02-03"));
    EXPECT_FALSE(ParseNewsDate("2024-2-03"));
    EXPECT_TRUE(ParseNewsDate("2024-02-29"));
}

TEST_F(NewsModelTest, MarkingReadSavesAndRaisesOnceAndAReadItemAgainNeither) {
    Start({MakeNews("a", "2024-01-01"), MakeNews("b", "2024-01-02")});
    provider->MarkRead("a");
    EXPECT_EQ(marked, 1);
    EXPECT_THAT(Store().Get(NewsKey), ::testing::HasSubstr(R"("ReadNewsIds":["a"])"));
    // A marker in place of the saved text: if marking "a" again saved anything, the marker would
    // be overwritten.
    Store().Set(NewsKey, "untouched");
    provider->MarkRead("a");
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(Store().Get(NewsKey), "untouched");
    EXPECT_EQ(provider->NotReadNewsCount(), 1);
}

TEST_F(NewsModelTest, AGameLanguageChangeRebuildsTheListAtOnce) {
    NewsData russian = MakeNews("ru", "2024-01-01");
    russian.Language = "ru";
    Start({russian, MakeNews("all", "2024-01-02")});
    // The account's language is en, so only "all", which has neither list, is shown. After the
    // switch to ru both items match and the count rises to 2 without any frame having run.
    EXPECT_EQ(provider->NotReadNewsCount(), 1);
    account->GameLanguage()->SetValue(std::string("ru"));
    EXPECT_THAT(Ids(provider->FilteredNews()), ElementsAre("all", "ru"));
    EXPECT_EQ(provider->NotReadNewsCount(), 2);
}

TEST_F(NewsModelTest, TheStoredModelSurvivesARestartAndIsFilteredBeforeAnyPage) {
    Start();
    provider->OnNewsLoaded({MakeNews("a", "2024-01-01")}, true);
    provider->MarkRead("a");
    // Disposing the data layer removes the provider but not the permanent storage service. No page
    // is handed in after the restart, so the item and its read state can only come from what was
    // saved.
    Kestrel::Service::ServiceContainer::Dispose(Kestrel::Service::ServiceContainer::DataLayerId);
    Start();
    EXPECT_THAT(Ids(provider->FilteredNews()), ElementsAre("a"));
    EXPECT_FALSE(provider->IsNotRead("a"));
}

}  // namespace
}  // namespace Corvane::Services::Tests
