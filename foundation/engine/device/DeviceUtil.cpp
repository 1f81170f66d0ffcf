#include "foundation/engine/device/DeviceUtil.h"

#include <exception>
#include <optional>

#include "platform/device/DeviceInfo.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Preferences.h"

namespace Kestrel::Engine {

namespace {

// The query's answer, or "" when it fails.
template <class Query>
std::string OrEmpty(Query query) {
    try {
        return query();
    } catch (...) {
        return {};
    }
}

}  // namespace

bool DeviceUtil::IsClientGeneratedId() { return Platform::Preferences::GetInt(IsClientGeneratedIdKey) == 1; }

void DeviceUtil::SetIsClientGeneratedId(bool value) {
    Platform::Preferences::SetInt(IsClientGeneratedIdKey, value ? 1 : 0);
    Platform::Preferences::Save();
}

std::string DeviceUtil::GetOrGenerateUniqueDeviceId() {
    SetIsClientGeneratedId(false);
    try {
        if (std::optional<std::string> id = Platform::PhoneBridge::AdvertisingId()) return *std::move(id);
    } catch (const std::exception& error) {
        Platform::Debug::LogError(std::string("Error AdvId ") + error.what());
    } catch (...) {
        Platform::Debug::LogError("Error AdvId unknown error");
    }
    return Platform::DeviceInfo::UniqueIdentifier();
}

std::string DeviceUtil::GetAdid() {
    return OrEmpty([] { return Platform::PhoneBridge::AdvertisingId().value_or(std::string()); });
}

std::string DeviceUtil::GetAndroidId() { return OrEmpty([] { return Platform::PhoneBridge::AndroidId(); }); }

std::string DeviceUtil::GetImei() { return OrEmpty([] { return Platform::PhoneBridge::Imei(); }); }

Platform::Dictionary<std::string, std::string> DeviceUtil::GetDeviceProperties(bool addIdfa) {
    Platform::Dictionary<std::string, std::string> properties;
    properties.Add("osFamily", "Android");
    properties.Add("osVersion", Platform::DeviceInfo::OperatingSystem());
    properties.Add("model", Platform::DeviceInfo::Model());
    properties.Add("idfv", GetIdfv());
    properties.Add("adid", GetAdid());
    properties.Add("imei", GetImei());
    properties.Add("android_id", GetAndroidId());
    if (addIdfa) properties.Add("idfa", GetIdfa());
    return properties;
}

}  // namespace Kestrel::Engine
