/*
 * Checks the headless phone services by setting a value, reading it back and seeing the default
 * return after Engine::Reset. The bridge tests also configure errors, and Launch runs the three
 * steps of starting another app and turns the result into a word that a table of cases can
 * compare. The time tests convert between UTC instants and local readings, with a fixed offset and
 * with a rule that changes on a given day. The state behind these services is static, so the
 * fixture resets the engine after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Clipboard.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PhoneBridge.h"
#include "platform/device/TouchKeyboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Runs after a failed test as well, so values left behind by one test do not become the
    // starting point of the next.
    void TearDown() override { Engine::Reset(); }
};

TEST_F(DeviceTest, TheLocaleIsWhatWasSetUntilTheEngineIsReset) {
    EXPECT_EQ(DeviceLocale::Identifier(), "en_GB");
    EXPECT_EQ(DeviceLocale::LanguageCode(), "en");
    EXPECT_EQ(DeviceLocale::SystemLanguageName(), "English");
    EXPECT_EQ(DeviceLocale::RegionIso3(), "GBR");
    // The default locale has a language name and code but 0 as its id; the id does not follow from
    // the other fields.
    EXPECT_EQ(DeviceLocale::LanguageId(), 0);

    DeviceLocale::Set({.identifier = "ru_RU", .languageCode = "ru", .systemLanguageName = "Russian", .regionCode = "RU",
                       .regionIso3 = "RUS", .regionName = "Russia", .languageId = 1049, .utcOffset = std::chrono::minutes(180)});
    EXPECT_EQ(DeviceLocale::LanguageId(), 1049);
    EXPECT_EQ(DeviceLocale::Identifier(), "ru_RU");
    EXPECT_EQ(DeviceLocale::RegionName(), "Russia");
    // Set as 180 minutes and compared with 3 hours: chrono durations of different units compare by
    // length.
    EXPECT_EQ(DeviceLocale::UtcOffset(), std::chrono::hours(3));
    Engine::Reset();
    EXPECT_EQ(DeviceLocale::Identifier(), "en_GB");
}

TEST_F(DeviceTest, TheDeviceDescriptionIsWhatWasSet) {
    DeviceInfo::Set({.operatingSystem = "Android OS 14", .model = "Pixel", .name = "Kid's tablet", .uniqueIdentifier = "abc"});
    EXPECT_EQ(DeviceInfo::Model(), "Pixel");
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), "abc");
    Engine::Reset();
    EXPECT_EQ(DeviceInfo::Model(), "Headless");
}

TEST_F(DeviceTest, BridgeQueriesGiveTheirConfiguredValueOrRaiseTheirError) {
    // The answers of a fresh engine. The missing advertising id is an empty optional, the missing
    // Android id an empty string, and the IMEI query throws, so callers have three different kinds
    // of absence to handle.
    EXPECT_EQ(PhoneBridge::AdvertisingId(), std::nullopt);
    EXPECT_EQ(PhoneBridge::AndroidId(), "");
    EXPECT_THROW(PhoneBridge::Imei(), Exception);
    EXPECT_EQ(PhoneBridge::MusicStreamVolume(), 7);
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.app"), std::nullopt);  // nothing on Android

    PhoneBridge::SetSharedKeychainValue("com.maker.app", "installed");
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.app"), "installed");
    // One key's value does not answer for another key.
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.other"), std::nullopt);
    // An exception_ptr selects the error side of the Answer, so the query raises it instead of
    // returning none, as it did above.
    PhoneBridge::SetAdvertisingId(std::make_exception_ptr(InvalidOperationException("no advertising service")));
    PhoneBridge::SetImei(std::string("356938035643809"));
    // Zero is a real volume and has to come back as 0, not as the default 7.
    PhoneBridge::SetMusicStreamVolume(0);
    EXPECT_THROW(PhoneBridge::AdvertisingId(), InvalidOperationException);
    EXPECT_EQ(PhoneBridge::Imei(), "356938035643809");
    EXPECT_EQ(PhoneBridge::MusicStreamVolume(), 0);

    Engine::Reset();
    // The reset brings back the failing query, not just an empty number.
    EXPECT_THROW(PhoneBridge::Imei(), Exception);
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.app"), std::nullopt);
}

TEST_F(DeviceTest, TheStoreCurrencyIsNoneUntilConfigured) {
    EXPECT_EQ(PhoneBridge::StoreCurrencyCode(), std::nullopt);
    PhoneBridge::SetStoreCurrencyCode(std::optional<std::string>("EUR"));
    EXPECT_EQ(PhoneBridge::StoreCurrencyCode(), "EUR");
    Engine::Reset();
    EXPECT_EQ(PhoneBridge::StoreCurrencyCode(), std::nullopt);
}

// How a launch of another app goes through the three bridge steps.
std::string Launch(const std::string& package) {
    // Each step has a try of its own, so the returned word tells which step failed. A failure
    // returns at once and the later steps are not reached.
    try {
        PhoneBridge::TakeCurrentActivity();
    } catch (const Exception&) {
        return "activity failed";
    }
    std::optional<PhoneBridge::Intent> intent;
    try {
        intent = PhoneBridge::LaunchIntent(package);
    } catch (const Exception&) {
        return "query failed";
    }
    // Not installed is an ordinary answer and not an error, so it is tested outside the try
    // blocks. The intent must not be dereferenced before this check.
    if (!intent) return "not installed";
    try {
        PhoneBridge::StartActivity(*intent);
    } catch (const Exception&) {
        return "start failed";
    }
    return "started";
}

TEST_F(DeviceTest, OtherAppsStartOnlyWhenInstalledAndEachStepFailsAsConfigured) {
    struct Case {
        const char* package;
        // The step made to fail; none lets all three succeed.
        std::optional<PhoneBridge::Step> failing;
        const char* outcome;
        std::size_t starts;
    };
    const Case cases[] = {
        {"com.other.absent", std::nullopt, "not installed", 0},
        {"com.other.game", std::nullopt, "started", 1},
        {"com.other.game", PhoneBridge::Step::Activity, "activity failed", 0},
        {"com.other.game", PhoneBridge::Step::Query, "query failed", 0},
        {"com.other.game", PhoneBridge::Step::Start, "start failed", 0},
    };
    for (const Case& c : cases) {
        // Configured failures and started activities would otherwise carry over from the case
        // before. The reset clears the installed packages too, so they are set again after it.
        Engine::Reset();
        PhoneBridge::SetInstalledPackages({"com.other.game", "com.other.tales"});
        if (c.failing) PhoneBridge::SetFailure(*c.failing, std::make_exception_ptr(InvalidOperationException("bridge")));
        EXPECT_EQ(Launch(c.package), c.outcome) << c.package;
        // A start that raises its error is not listed: the last case expects 0 although the Start
        // step was reached.
        EXPECT_EQ(PhoneBridge::StartedActivities().size(), c.starts) << c.outcome;
    }
    Engine::Reset();
    PhoneBridge::SetInstalledPackages({"com.other.game"});
    PhoneBridge::SetFailure(PhoneBridge::Step::Start, std::make_exception_ptr(InvalidOperationException("bridge")));
    // The null error replaces the one set just before, so the launch below succeeds.
    PhoneBridge::SetFailure(PhoneBridge::Step::Start, nullptr);
    EXPECT_EQ(Launch("com.other.game"), "started");
    EXPECT_EQ(PhoneBridge::StartedActivities(), (std::vector<PhoneBridge::Intent>{{"com.other.game"}}));
    Engine::Reset();
    // The same package is unknown again, because the reset emptied the installed list.
    EXPECT_EQ(Launch("com.other.game"), "not installed");
    EXPECT_TRUE(PhoneBridge::StartedActivities().empty());
}

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::sys_days;
using Utc = std::chrono::system_clock::time_point;

// A UTC instant in March 2024, the month the tests share: At(31, 1) is 31 March, 01:00.
constexpr Utc At(int day, int hour, int minute = 0) {
    using namespace std::chrono;
    return Utc(sys_days(year(2024) / March / day) + hours(hour) + minutes(minute));
}
// Takes over the same count since the epoch without applying an offset, so LocalAt(9, 21, 30) is
// simply a clock reading of 21:30 on the 9th.
constexpr LocalTime LocalAt(int day, int hour, int minute = 0) { return LocalTime(At(day, hour, minute).time_since_epoch()); }

TEST_F(DeviceTest, LocalTimesAreTheInstantShiftedByTheOffset) {
    DeviceLocale::Set({.utcOffset = minutes(-330)});
    // A negative offset with half an hour that crosses midnight: 03:00 on the 10th minus 5 h 30
    // min is 21:30 on the 9th. The next line goes back the same way.
    EXPECT_EQ(DeviceLocale::ToLocalTime(At(10, 3, 0)), LocalAt(9, 21, 30));
    EXPECT_EQ(DeviceLocale::ToUniversalTime(LocalAt(9, 21, 30)), At(10, 3, 0));
    EXPECT_EQ(DeviceLocale::UtcOffset(), minutes(-330));
}

TEST_F(DeviceTest, AnOffsetRuleConvertsAtTheInstantAndTakesStandardTimeAcrossItsChanges) {
    // +1 h until 31 March 01:00 UTC, +2 h after it: local 02:00-03:00 never shows.
    const Utc change = At(31, 1);
    // Both a fixed offset and a rule are given. The expected 2 hours further down show that the
    // rule decides.
    DeviceLocale::Set({.utcOffset = hours(1), .utcOffsetRule = [change](Utc utc) {
                           // The comparison is strict, so the instant of the change itself already
                           // has +2 h.
                           return utc < change ? minutes(60) : minutes(120);
                       }});
    struct Case {
        Utc utc;
        LocalTime local;
    };
    // One instant before the change, one after it and one far from it: 00:30 + 1 h is 01:30, 01:30
    // + 2 h is 03:30, and 12:00 + 1 h is 13:00. None falls in the skipped hour, so each converts
    // both ways.
    for (const Case& c : {Case{At(31, 0, 30), LocalAt(31, 1, 30)}, Case{At(31, 1, 30), LocalAt(31, 3, 30)},
                          Case{At(15, 12), LocalAt(15, 13)}}) {
        EXPECT_EQ(DeviceLocale::ToLocalTime(c.utc), c.local);
        EXPECT_EQ(DeviceLocale::ToUniversalTime(c.local), c.utc);
    }
    // A skipped reading is read with the smaller offset.
    EXPECT_EQ(DeviceLocale::ToUniversalTime(LocalAt(31, 2, 30)), At(31, 1, 30));

    // UtcOffset takes no instant and follows the clock, so the clock is placed an hour after the
    // change and then on the day before it.
    ManualClock clock(At(31, 2));
    Clock::Set(&clock);
    EXPECT_EQ(DeviceLocale::UtcOffset(), hours(2));
    clock.SetUtcNow(At(30, 2));
    EXPECT_EQ(DeviceLocale::UtcOffset(), hours(1));

    // Back from +2 h to +1 h: local 02:00-03:00 shows twice, the second time in standard time.
    const Utc back = At(27, 1);
    DeviceLocale::Set({.utcOffsetRule = [back](Utc utc) { return utc < back ? minutes(120) : minutes(60); }});
    // Two instants an hour apart give one reading: 00:30 + 2 h and 01:30 + 1 h are both 02:30.
    // Going back can return only one of them, and the smaller offset picks 01:30.
    EXPECT_EQ(DeviceLocale::ToLocalTime(At(27, 0, 30)), LocalAt(27, 2, 30));
    EXPECT_EQ(DeviceLocale::ToLocalTime(At(27, 1, 30)), LocalAt(27, 2, 30));
    EXPECT_EQ(DeviceLocale::ToUniversalTime(LocalAt(27, 2, 30)), At(27, 1, 30));
}

TEST_F(DeviceTest, ClipboardAddressesAndKeyboardKeepWhatTheyGotUntilReset) {
    EXPECT_EQ(Clipboard::Text(), "");
    Clipboard::SetText("12345");
    // The second text replaces the first on the clipboard, while the history keeps both in order.
    Clipboard::SetText("help@parlorama.test");
    EXPECT_EQ(Clipboard::Text(), "help@parlorama.test");
    EXPECT_EQ(Clipboard::History(), (std::vector<std::string>{"12345", "help@parlorama.test"}));

    UrlOpener::Open("https://parlorama.test/help");
    UrlOpener::Open("market://details?id=com.other.game");
    // The refused call must also leave no trace, which the list compared next confirms.
    EXPECT_THROW(UrlOpener::Open(""), ArgumentException);
    EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://parlorama.test/help", "market://details?id=com.other.game"}));

    EXPECT_FALSE(TouchKeyboard::IsSupported());
    EXPECT_FALSE(TouchKeyboard::IsVisible());
    TouchKeyboard::SetSupported(true);
    TouchKeyboard::SetVisible(true);
    // The lower half of a screen 1080 pixels high, as y counts from the top.
    TouchKeyboard::SetArea(Rect(0, 540, 1920, 540));
    EXPECT_TRUE(TouchKeyboard::IsSupported() && TouchKeyboard::IsVisible());
    EXPECT_EQ(TouchKeyboard::Area(), Rect(0, 540, 1920, 540));

    Engine::Reset();
    EXPECT_EQ(Clipboard::Text(), "");
    EXPECT_TRUE(Clipboard::History().empty());
    EXPECT_TRUE(UrlOpener::Opened().empty());
    // Passes only if both flags are false again.
    EXPECT_FALSE(TouchKeyboard::IsSupported() || TouchKeyboard::IsVisible());
    EXPECT_EQ(TouchKeyboard::Area(), Rect());
}

}  // namespace
}  // namespace Platform
