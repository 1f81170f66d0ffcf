#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
};

TEST_F(DeviceTest, TheLocaleIsWhatWasSetUntilTheEngineIsReset) {
    EXPECT_EQ(DeviceLocale::Identifier(), "en_GB");
    EXPECT_EQ(DeviceLocale::LanguageCode(), "en");
    EXPECT_EQ(DeviceLocale::SystemLanguageName(), "English");
    EXPECT_EQ(DeviceLocale::RegionIso3(), "GBR");

    DeviceLocale::Set({.identifier = "ru_RU", .languageCode = "ru", .systemLanguageName = "Russian", .regionCode = "RU",
                       .regionIso3 = "RUS", .regionName = "Russia", .utcOffset = std::chrono::minutes(180)});
    EXPECT_EQ(DeviceLocale::Identifier(), "ru_RU");
    EXPECT_EQ(DeviceLocale::RegionName(), "Russia");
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
    EXPECT_EQ(PhoneBridge::AdvertisingId(), std::nullopt);
    EXPECT_EQ(PhoneBridge::AndroidId(), "");
    EXPECT_THROW(PhoneBridge::Imei(), Exception);
    EXPECT_EQ(PhoneBridge::MusicStreamVolume(), 7);
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.app"), std::nullopt);  // nothing on Android

    PhoneBridge::SetSharedKeychainValue("com.maker.app", "installed");
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.app"), "installed");
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.other"), std::nullopt);
    PhoneBridge::SetAdvertisingId(std::make_exception_ptr(InvalidOperationException("no advertising service")));
    PhoneBridge::SetImei(std::string("356938035643809"));
    PhoneBridge::SetMusicStreamVolume(0);
    EXPECT_THROW(PhoneBridge::AdvertisingId(), InvalidOperationException);
    EXPECT_EQ(PhoneBridge::Imei(), "356938035643809");
    EXPECT_EQ(PhoneBridge::MusicStreamVolume(), 0);

    Engine::Reset();
    EXPECT_THROW(PhoneBridge::Imei(), Exception);
    EXPECT_EQ(PhoneBridge::SharedKeychainValue("com.maker.app"), std::nullopt);
}

}  // namespace
}  // namespace Platform
