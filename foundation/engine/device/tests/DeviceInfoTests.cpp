#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/engine/device/DeviceUtil.h"
#include "foundation/engine/device/VersionInfo.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Preferences.h"

namespace Kestrel::Engine::Testing {
namespace {

using Platform::PhoneBridge;
using Entries = std::vector<std::pair<std::string, std::string>>;

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);  // Engine::Reset put the default sink back
    }
    void TearDown() override { Platform::Engine::Reset(); }

    static std::exception_ptr Failure(const char* message) {
        return std::make_exception_ptr(Platform::InvalidOperationException(message));
    }

    Platform::RecordingLogSink log;
};

Entries EntriesOf(const Platform::Dictionary<std::string, std::string>& map) {
    Entries entries;
    for (const auto& [key, value] : map) entries.emplace_back(key, value);
    return entries;
}

TEST_F(DeviceInfoTest, DevicePropertiesComeInTheirOrder) {
    Platform::DeviceDescription device;
    device.operatingSystem = "Android OS 12 / API-31";
    device.model = "Pixel 6";
    Platform::DeviceInfo::Set(device);
    PhoneBridge::SetAdvertisingId(std::optional<std::string>("ad-1"));
    PhoneBridge::SetAndroidId(std::string("and-2"));
    PhoneBridge::SetImei(Failure("no telephony"));

    EXPECT_EQ(EntriesOf(DeviceUtil::GetDeviceProperties(false)),
              (Entries{{"osFamily", "Android"}, {"osVersion", "Android OS 12 / API-31"}, {"model", "Pixel 6"}, {"idfv", ""},
                       {"adid", "ad-1"}, {"imei", ""}, {"android_id", "and-2"}}));
    const Entries withIdfa = EntriesOf(DeviceUtil::GetDeviceProperties(true));
    ASSERT_EQ(withIdfa.size(), 8u);
    EXPECT_EQ(withIdfa.back(), (std::pair<std::string, std::string>{"idfa", ""}));
    EXPECT_TRUE(log.entries().empty());  // the failing queries are silent
}

TEST_F(DeviceInfoTest, TheDeviceIdFallsBackToTheEnginesIdentifier) {
    Platform::DeviceDescription device;
    device.uniqueIdentifier = "engine-id";
    Platform::DeviceInfo::Set(device);
    struct Case {
        const char* name;
        PhoneBridge::Answer<std::optional<std::string>> answer;
        std::string id;
        std::string adid;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"advertising id", std::optional<std::string>("ad-7"), "ad-7", "ad-7", {}},
        {"no id info", std::optional<std::string>(), "engine-id", "", {}},
        {"service missing", Failure("no service"), "engine-id", "", {"Error AdvId no service"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        PhoneBridge::SetAdvertisingId(c.answer);
        Platform::Preferences::SetInt(DeviceUtil::IsClientGeneratedIdKey, 1);
        EXPECT_TRUE(DeviceUtil::IsClientGeneratedId());

        EXPECT_EQ(DeviceUtil::GetOrGenerateUniqueDeviceId(), c.id);
        EXPECT_FALSE(DeviceUtil::IsClientGeneratedId());
        EXPECT_EQ(Platform::Preferences::GetInt(DeviceUtil::IsClientGeneratedIdKey, -1), 0);
        EXPECT_EQ(DeviceUtil::GetAdid(), c.adid);
        std::vector<std::string> errors;
        for (const auto& e : log.entries())
            if (e.type == Platform::LogType::Error) errors.push_back(e.message);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(DeviceInfoTest, TheFlagReadsOneAsTrueAndSavesAtOnce) {
    EXPECT_FALSE(DeviceUtil::IsClientGeneratedId());
    DeviceUtil::SetIsClientGeneratedId(true);
    EXPECT_EQ(Platform::Preferences::GetInt("Account.IsClientGeneratedId"), 1);
    Platform::Preferences::SetInt("Account.IsClientGeneratedId", 2);
    EXPECT_FALSE(DeviceUtil::IsClientGeneratedId());
}

TEST_F(DeviceInfoTest, VersionInfoIsAConfigurationAsset) {
    EXPECT_EQ(VersionInfo::Instance(), nullptr);
    auto& version = Platform::DataAsset::Create<VersionInfo>();
    version.VersionNumber = "1.4";
    version.BuildNumber = 27;
    version.RevisionVersion.BuildTimeUtcLong = 86400;
    Platform::Resources::Register("VersionInfo", version);

    ASSERT_EQ(VersionInfo::Instance(), &version);
    EXPECT_EQ(VersionInfo::Instance()->FullVersion(), "1.4.27");
    EXPECT_EQ(version.RevisionVersion.RevisionTimeUtc(), TimeUtil::UnixEpoch);
    EXPECT_EQ(version.RevisionVersion.BuildTimeUtc(), TimeUtil::UnixEpoch + std::chrono::hours(24));
}

}  // namespace
}  // namespace Kestrel::Engine::Testing
