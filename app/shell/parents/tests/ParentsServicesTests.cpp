// The call-parents voice and the rate-us service on the started test app, and the one check of
// every address the app opens outside itself.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/config/ParloramaConfig.h"
#include "app/shell/menu/StoreAddress.h"
#include "app/shell/parents/NextShowDate.h"
#include "app/shell/parents/ParloramaCallParentsService.h"
#include "app/shell/parents/RateUsService.h"
#include "app/shell/startup/AppContext.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/RateAppDialog.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

using Corvane::Services::CallParentsReference;
using Kestrel::Service::ServiceContainer;

// Checks the result, the address handed to the phone and the log line together, so a refusal that
// still opened something would fail.
TEST(StoreAddressCheck, OnlyAbsoluteHttpsAndMarketAddressesOpen) {
    TestApp app;
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {{"https://s.test/page?x=1", true}, {"HTTPS://s.test", true}, {"market://details?id=a.b", true},
                          {"http://s.test/page", false},     {"javascript:x", false}, {"", false},
                          {"https://", false},               {"s.test/page", false},  {"https://s.test/a b", false}};
    for (const Case& c : cases) {
        // The opener's list grows with each opened address, so it is emptied before every case.
        Platform::UrlOpener::Reset();
        EXPECT_EQ(StoreAddress::TryOpen(c.url, "[Test] "), c.opens) << c.url;
        EXPECT_EQ(Platform::UrlOpener::Opened(), c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    EXPECT_EQ(app.Lines("[Test] Address refused: http://s.test/page"), 1);
    EXPECT_EQ(app.Lines("[Test] Address refused: javascript:x"), 1);
    // Leaves only the next call's output in the log, so the search for "secret" covers just that.
    app.Log().Clear();
    StoreAddress::TryOpen("ftp://s.test/file?token=secret");
    EXPECT_EQ(app.Lines("Address refused: ftp://s.test/file"), 1);
    EXPECT_EQ(app.Lines("secret"), 0) << "the query stays out of the log";
}

TEST(NextShowDates, NegativeAndOverlongDaysStoreTheLargestDate) {
    TestApp app;
    const auto now = Platform::Clock::UtcNow();
    const auto largest = std::chrono::system_clock::time_point::max();
    // Exact equality needs both readings of the clock to be the same, which holds here because no
    // frame runs between them.
    EXPECT_EQ(NextShowDate(7), now + std::chrono::days(7));
    EXPECT_EQ(NextShowDate(0), now);
    EXPECT_EQ(NextShowDate(-1), largest);
    EXPECT_EQ(NextShowDate(std::numeric_limits<std::int32_t>::max()), largest);
    // 200,000 days are about 547 years. A 64-bit clock counting nanoseconds from 1970 ends in
    // 2262, so the sum would wrap round without the comparison in days.
    EXPECT_EQ(NextShowDate(200'000), largest) << "about 550 years pass the clock's range";
}

// Starts the app with a config of two voice clips and then stops scaled time, so a prompt that
// waited on game time would never be heard in these tests.
class CallParentsVoice : public ::testing::Test {
protected:
    void SetUp() override {
        english = &Platform::AudioClip::Create("CallParents_English", 3.0f);
        russian = &Platform::AudioClip::Create("CallParents_Russian", 3.0f);
        sounds = &Platform::DataAsset::Create<LocalizedAudioSound>();
        // English comes first, which makes it the clip for a language that has no entry.
        sounds->Sounds = {{"English", english}, {"Russian", russian}};
        config = &Platform::DataAsset::Create<ParloramaConfig>();
        config->_callParentsSounds = sounds;
        // Registered under the config's own file name before the app starts, so that
        // ParloramaConfig::Instance can find it.
        Platform::Resources::Register(std::string(ParloramaConfig::Filename), *config);
        app.Start();
        gate = &ServiceContainer::PermanentServices().GetService<ParloramaCallParentsService>();
        // The voice waits on unscaled time: a paused game does not hold it back.
        Platform::Time::SetTimeScale(0.0f);
    }

    // Stores fresh platform settings that hold nothing but the two waits.
    void SetWaits(float settings, float crossApp) {
        auto platform = std::make_shared<PlatformSettings>();
        platform->GlobalPlatformSettings.emplace();
        platform->GlobalPlatformSettings->CallParentsSettings = CallParentsSettings{settings, crossApp};
        AppContext::Account().PlatformSettings()->SetValue(platform);
    }

    // Seconds from now until a voice plays, in frames; -1 when none within the limit.
    float SecondsToVoice(float limit = 5.0f) {
        // Measured on unscaled time, since the scaled clock stands still. A frame runs before each
        // check, so the result can be late by about a frame.
        const float start = Platform::Time::unscaledTime();
        while (Platform::Time::unscaledTime() - start < limit) {
            app.RunFrames(1);
            if (ParloramaCallParentsService::Voice().IsPlaying()) return Platform::Time::unscaledTime() - start;
        }
        // Negative, so a test for silence only has to check that the result is below zero.
        return -1.0f;
    }

    const Platform::AudioClip* VoiceClip() const { return ParloramaCallParentsService::Voice().Clip.Get(); }

    TestApp app;
    Platform::AudioClip* english = nullptr;
    Platform::AudioClip* russian = nullptr;
    LocalizedAudioSound* sounds = nullptr;
    ParloramaConfig* config = nullptr;
    ParloramaCallParentsService* gate = nullptr;
};

TEST_F(CallParentsVoice, TheWaitFollowsTheReferenceAndTheServerSettings) {
    EXPECT_FLOAT_EQ(ParloramaCallParentsService::WaitFor(CallParentsReference::Settings), 0.1f) << "no platform settings";
    SetWaits(2.5f, 1.0f);
    EXPECT_FLOAT_EQ(ParloramaCallParentsService::WaitFor(CallParentsReference::Settings), 2.5f);
    EXPECT_FLOAT_EQ(ParloramaCallParentsService::WaitFor(CallParentsReference::CrossApp), 1.0f);
    // This reference has no wait of its own in the settings, so it keeps the default even when
    // they are loaded.
    EXPECT_FLOAT_EQ(ParloramaCallParentsService::WaitFor(CallParentsReference::NetworkError), 0.1f);

    gate->CallParentStart(CallParentsReference::Settings);
    // The tolerance is one and a half frames at 60 a second, or 0.025 s.
    EXPECT_NEAR(SecondsToVoice(), 2.5f, 1.5f / 60.0f);
    EXPECT_EQ(VoiceClip(), english);
    gate->CallParentStop();
    // The start empties the shared voice, so the measurement below cannot take the first prompt,
    // still fading, for the new one.
    gate->CallParentStart(CallParentsReference::CrossApp);
    EXPECT_NEAR(SecondsToVoice(), 1.0f, 1.5f / 60.0f);
}

TEST_F(CallParentsVoice, WithoutPlatformSettingsEveryGateWaitsATenthOfASecond) {
    gate->CallParentStart(CallParentsReference::Settings);
    EXPECT_NEAR(SecondsToVoice(), 0.1f, 1.5f / 60.0f);
}

TEST_F(CallParentsVoice, AGateClosedBeforeTheWaitEndsPlaysNothing) {
    SetWaits(2.5f, 1.0f);
    gate->CallParentStart(CallParentsReference::Settings);
    // 2 of the 2.5 s have passed, so the call is still pending when the gate closes. It would have
    // fired 0.5 s later, well within the 3 s watched below.
    app.RunSeconds(2.0f);
    gate->CallParentStop();
    EXPECT_FALSE(ParloramaCallParentsService::HasPendingCall());
    EXPECT_LT(SecondsToVoice(3.0f), 0.0f);
}

TEST_F(CallParentsVoice, TheVoiceIsInTheStoredLanguageOrTheFirstEntry) {
    AppContext::Account().GameLanguage()->SetValue("Russian");
    gate->CallParentStart(CallParentsReference::NetworkError);
    ASSERT_GE(SecondsToVoice(), 0.0f);
    EXPECT_EQ(VoiceClip(), russian);
    // Time runs again for the fade; the 0.5 s below are longer than its 0.3 s.
    Platform::Time::SetTimeScale(1.0f);
    gate->CallParentStop();
    app.RunSeconds(0.5f);
    EXPECT_FALSE(ParloramaCallParentsService::Voice().IsPlaying()) << "the stop fades the voice out";

    AppContext::Account().GameLanguage()->SetValue("French");
    gate->CallParentStart(CallParentsReference::NetworkError);
    ASSERT_GE(SecondsToVoice(), 0.0f);
    EXPECT_EQ(VoiceClip(), english);
}

TEST_F(CallParentsVoice, AStartReplacesThePendingVoiceSoAStopSilencesEverything) {
    gate->CallParentStart(CallParentsReference::NetworkError);
    app.RunSeconds(0.05f);
    gate->CallParentStart(CallParentsReference::NetworkError);
    // The first start is now 0.08 s old and the second 0.03 s, both short of the 0.1 s wait. Had
    // the first call survived, it would sound 0.02 s after the stop, inside the second that is
    // watched.
    app.RunSeconds(0.03f);
    gate->CallParentStop();
    EXPECT_LT(SecondsToVoice(1.0f), 0.0f) << "the first start's call went with the second start";

    // A start while the voice plays silences it first: one voice at most.
    gate->CallParentStart(CallParentsReference::NetworkError);
    ASSERT_GE(SecondsToVoice(), 0.0f);
    // A copy, because Voice() returns a reference to the shared handle and the next start empties
    // that. Only the copy can tell whether the first sound went silent.
    const Kestrel::Sound::AudioInfo first = ParloramaCallParentsService::Voice();
    gate->CallParentStart(CallParentsReference::NetworkError);
    // No frame runs in between: a start cuts the old voice at once, while a stop fades it.
    EXPECT_FALSE(first.IsPlaying());
    ASSERT_GE(SecondsToVoice(), 0.0f);
}

TEST_F(CallParentsVoice, WithoutAClipTheGateWorksSilentlyWithOneErrorLine) {
    // The asset stays in the config but has no entries, which leads to the error about a missing
    // clip rather than a missing config.
    sounds->Sounds.clear();
    gate->CallParentStart(CallParentsReference::NetworkError);
    EXPECT_LT(SecondsToVoice(0.5f), 0.0f);
    EXPECT_EQ(app.Lines("No call-parents clip"), 1);

    // With the config unregistered and destroyed, Instance gives null and the other error line is
    // logged. The fixture's config pointer must not be used after this.
    Platform::Resources::Unregister(std::string(ParloramaConfig::Filename));
    Platform::EngineObject::Destroy(config);
    app.RunFrames(1);
    gate->CallParentStart(CallParentsReference::NetworkError);
    EXPECT_LT(SecondsToVoice(0.5f), 0.0f);
    EXPECT_EQ(app.Lines("No ParloramaConfig"), 1);
}

// Runs the service that the started app made itself. The dialog and the opener are test doubles
// that count what they are asked to do.
class RateUs : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start();
        rateUs = RateUsService::Instance();
        // The static pointer and the service container must name the same object, or the tests
        // would watch a different service from the one the app uses.
        ASSERT_EQ(rateUs, &ServiceContainer::PermanentServices().GetService<RateUsService>());
    }

    // Without a value the rate-us settings are left out altogether, which is a different case from
    // settings that say no.
    void SetPlatform(std::optional<bool> askAfterEmailSharing, std::string store = "https://store.test/app") {
        auto platform = std::make_shared<PlatformSettings>();
        platform->UpdatePlatformSettings.emplace();
        platform->UpdatePlatformSettings->AppUriInPlayMarket = std::move(store);
        platform->GlobalPlatformSettings.emplace();
        if (askAfterEmailSharing) {
            platform->GlobalPlatformSettings->RateUsSettings.emplace();
            platform->GlobalPlatformSettings->RateUsSettings->AskAfterEmailSharing = *askAfterEmailSharing;
        }
        AppContext::Account().PlatformSettings()->SetValue(platform);
    }

    TestApp app;
    RateUsService* rateUs = nullptr;
};

TEST_F(RateUs, TheSettingsButtonOpensTheStorePageAndNeverTheDialog) {
    SetPlatform(true);
    rateUs->ShowRateDialog(RateUsService::Source::ParentSectionButton);
    EXPECT_EQ(Platform::UrlOpener::Opened(), std::vector<std::string>{"https://store.test/app"});
    EXPECT_EQ(Platform::RateAppDialog::ShowCount(), 0);
    // The dialog is configured even on the store-page route, because the first request of either
    // kind does so before it looks at the source.
    EXPECT_TRUE(Platform::RateAppDialog::IsConfigured());
}

TEST_F(RateUs, AfterAnEmailSubscriptionTheDialogFollowsTheServersChoice) {
    struct Case {
        std::optional<bool> ask;
        int shows;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}, Case{std::nullopt, 1}}) {
        // Clears the dialog's count for each case. The service itself stays configured from the
        // first turn, yet each request reads the server's choice anew.
        Platform::RateAppDialog::Reset();
        SetPlatform(c.ask);
        rateUs->ShowRateDialog(RateUsService::Source::LibraryEmailSharing);
        EXPECT_EQ(Platform::RateAppDialog::ShowCount(), c.shows) << c.ask.value_or(-1);
    }
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
}

TEST_F(RateUs, WithoutPlatformSettingsTheDialogShowsAndNothingOpens) {
    rateUs->ShowRateDialog(RateUsService::Source::LibraryEmailSharing);
    EXPECT_EQ(Platform::RateAppDialog::ShowCount(), 1);
    // Pressing the rate button opens nothing, as the dialog was configured with an empty address.
    Platform::RateAppDialog::PressRate();
    rateUs->ShowRateDialog(RateUsService::Source::ParentSectionButton);
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    // The line comes from the store-page request alone; configuring the dialog with an empty
    // address logs no warning.
    EXPECT_EQ(app.Lines("[RateUsService] Address refused: "), 1);
}

TEST_F(RateUs, TheDialogIsConfiguredOncePerRunWithTrimmedTextsAndNoConditions) {
    const auto english = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    ASSERT_TRUE(english);
    english->AddString("Settings_Rate_Us_Title", "  Rate us \n");
    english->AddString("Settings_Rate_Us_Message", "\tDo you like it?");
    english->AddString("Settings_Rate_Us_Agree", "Rate");
    english->AddString("Settings_Rate_Us_Later", "Later ");
    SetPlatform(true);
    rateUs->ShowRateDialog(RateUsService::Source::LibraryEmailSharing);
    // A new address between two requests: one configuration, still with the old address, shows
    // that the second request did not read it again.
    SetPlatform(true, "https://store.test/other");
    rateUs->ShowRateDialog(RateUsService::Source::LibraryEmailSharing);

    ASSERT_EQ(Platform::RateAppDialog::Configurations().size(), 1u);
    const auto& [settings, url] = Platform::RateAppDialog::Configurations().front();
    EXPECT_EQ(url, "https://store.test/app") << "the address is taken at the first request";
    // The blanks and the line break around the texts are gone, while those within them stay.
    EXPECT_EQ(settings.title, "Rate us");
    EXPECT_EQ(settings.message, "Do you like it?");
    EXPECT_EQ(settings.rateText, "Rate");
    EXPECT_EQ(settings.postponeText, "Later");
    EXPECT_FALSE(settings.showRejectButton);
    EXPECT_FALSE(settings.debugMode);
    EXPECT_FALSE(settings.internetRequired);
    EXPECT_EQ(settings.postponeCooldownSeconds, 0.0f);
    EXPECT_EQ(settings.minimumLaunches, 0);
    EXPECT_EQ(settings.minimumCustomEvents, 0);
    EXPECT_EQ(settings.delayAfterInstallSeconds, 0.0f);
    EXPECT_EQ(settings.delayAfterLaunchSeconds, 0.0f);
    EXPECT_TRUE(settings.useSystemReviewPrompt);

    // The button opens the address given at configuration, not the one stored since.
    Platform::RateAppDialog::PressRate();
    EXPECT_EQ(Platform::UrlOpener::Opened(), std::vector<std::string>{"https://store.test/app"});
}

TEST_F(RateUs, AStorePageTheAppWouldNotOpenIsNotHandedToTheDialog) {
    SetPlatform(true, "javascript:x");
    rateUs->ShowRateDialog(RateUsService::Source::LibraryEmailSharing);
    ASSERT_EQ(Platform::RateAppDialog::Configurations().size(), 1u);
    EXPECT_EQ(Platform::RateAppDialog::Configurations().front().rateUrl, "");
    // Logged once, by the configuration: this source shows the dialog and does not try the address
    // itself.
    EXPECT_EQ(app.Lines("[RateUsService] Address refused: javascript:x"), 1);
}

TEST_F(RateUs, TheNextShowTimeIsNowPlusDaysOrNever) {
    RateUsService::SetNextShowDate(3);
    EXPECT_EQ(AppContext::Account().NextTimeToShowRateUs()->Value(), Platform::Clock::UtcNow() + std::chrono::days(3));
    // A date three days ahead is not yet below the current time.
    EXPECT_FALSE(RateUsService::IsTimeComeToShow());
    RateUsService::SetNextShowDate(-1);
    // The largest date stands for never, so no later reading of the clock can pass it.
    EXPECT_EQ(AppContext::Account().NextTimeToShowRateUs()->Value(), std::chrono::system_clock::time_point::max());
}

}  // namespace
}  // namespace Parlorama::Testing
