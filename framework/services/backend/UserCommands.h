#pragma once
// The commands that keep the user's server-side data in step with the device, all V3 (queued
// until access tokens are held):
// - RemoteCommandUserLogin<T> / RemoteCommandUserUpdate<T>: POST "/" + application id +
//   "/userservice/v3/user/" with the device's identity and situation (the device id and the
//   advertising id encrypted); the answer's record T (a UserDataBase) is stored as the account's
//   UserServerData and its "x-jwt-token" held. Without a login pass phrase no request is built.
// - RemoteCommandUserPropertiesLoad: GET ".../user/properties"; a record with another
//   modification date replaces the held one and is written into the custom property sources.
// - RemoteCommandUserPropertiesUpdate: POST there the held Data after the sources put their
//   values in; the answer's date is taken.
// - RemoteCommandEmailSharing: POST "/mailservice/v3/mail" with the parameter "email".
// An answer that cannot be read is a ParsingError and changes nothing stored.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/DeviceUtil.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/services/backend/RemoteCommandUtils.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "framework/services/misc/ShopUtil.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Application.h"
#include "platform/runtime/Dictionary.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {

// The login and update body.
struct RequestDataV2 {
    std::optional<std::string> DeviceId;
    bool IsClientGeneratedId = false;
    std::optional<std::string> AppVersion;
    std::optional<std::string> CurrencyIsoCode;
    std::optional<std::string> Language;
    std::optional<std::string> Store;
    std::optional<std::string> ActualInternalCampaignId;
    std::optional<Platform::Dictionary<std::string, std::optional<std::string>>> DeviceProperties;
    std::optional<Platform::Json::Value> IadProperties;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("deviceId", &RequestDataV2::DeviceId),
                          Member("isClientGeneratedId", &RequestDataV2::IsClientGeneratedId),
                          Member("appVersion", &RequestDataV2::AppVersion),
                          Member("currency", &RequestDataV2::CurrencyIsoCode),
                          Member("language", &RequestDataV2::Language),
                          Member("store", &RequestDataV2::Store),
                          Member("actualInternalCampaignId", &RequestDataV2::ActualInternalCampaignId),
                          Member("deviceProperties", &RequestDataV2::DeviceProperties),
                          Member("iadProperties", &RequestDataV2::IadProperties)};
    }
};

// What the login and update commands share, apart from the record type.
class UserLoginRequest {
public:
    static constexpr std::string_view Path = "/userservice/v3/user/";
    static constexpr std::string_view MissingPassPhrase = "Login pass phrase is not set";
    static constexpr std::string_view OnboardingTestSet = "Onboarding";

    UserLoginRequest() = delete;

    // Fills data in the order the backend reads it; account may be null.
    static void Fill(RequestDataV2& data, Playforge::Account::AccountBase* account, AuthInfoProvider& auth);
    // The currency of the store, "USD" when it does not say.
    static std::string CurrencyIsoCode();
};

template <class T>
class RemoteCommandUserLogin : public RemoteCommandV3Base {
    PLATFORM_CLASS(RemoteCommandUserLogin, "Corvane.Services", PLATFORM_GENERIC_ARGS(T))

public:
    using Account = Playforge::Account::AccountBaseT<T>;

    RemoteCommandUserLogin() = default;

    // Ad-attribution data of the other phone system: never here.
    virtual bool AddIAdProperties() { return false; }

protected:
    static Account* FindAccount() {
        auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
        return dynamic_cast<Account*>(account);
    }

    void CreateRequest() override {
        AuthInfoProvider* auth = AuthInfo();
        const auto uri = EndpointWithPath(ServicePrefix() + std::string(UserLoginRequest::Path));
        if (auth == nullptr || !uri) return;
        if (!RemoteCommandUtils::LoginPassPhrase()) {
            Log(Platform::LogType::Error, Name() + " " + std::string(UserLoginRequest::MissingPassPhrase));
            return;
        }
        auto request = CreateHttpRequest(*uri, Platform::HttpMethod::Post, true, false);
        if (!request) return;
        RequestDataV2 data;
        UserLoginRequest::Fill(data, FindAccount(), *auth);
        request->SetRawBody(SerializeJson(data));
        SetRequest(std::move(request));
    }

    void ProcessCommand() override {
        ReadAccessToken();
        auto record = std::make_shared<T>(DeserializeJson<T>(GetJsonResult()));
        Account* account = FindAccount();
        if (account == nullptr) throw Platform::InvalidOperationException("No account keeps the user record");
        account->UserServerData()->SetValue(std::move(record));
    }
};

template <class T>
class RemoteCommandUserUpdate : public RemoteCommandUserLogin<T> {
    PLATFORM_CLASS(RemoteCommandUserUpdate, "Corvane.Services", PLATFORM_GENERIC_ARGS(T))

public:
    RemoteCommandUserUpdate() = default;
    bool AddIAdProperties() override { return false; }
};

class RemoteCommandUserPropertiesLoad : public RemoteCommandV3Base {
    PLATFORM_CLASS(RemoteCommandUserPropertiesLoad, "Corvane.Services")

public:
    static constexpr std::string_view Path = "/userservice/v3/user/properties";

    RemoteCommandUserPropertiesLoad() = default;

protected:
    static Playforge::Account::IAccountWithUserProperties& Account();
    std::shared_ptr<Platform::HttpRequest> PropertiesRequest(Platform::HttpMethod method);
    void CreateRequest() override;
    void ProcessCommand() override;
};

class RemoteCommandUserPropertiesUpdate : public RemoteCommandUserPropertiesLoad {
    PLATFORM_CLASS(RemoteCommandUserPropertiesUpdate, "Corvane.Services")

public:
    RemoteCommandUserPropertiesUpdate() = default;

protected:
    void CreateRequest() override;
    void ProcessCommand() override;

private:
    // Puts every source's value into the held Data (stored when that changed anything).
    void CollectUserProperties(Playforge::Account::UserProperties& held, bool isNew);
};

class RemoteCommandEmailSharing : public RemoteCommandV3Base {
    PLATFORM_CLASS(RemoteCommandEmailSharing, "Corvane.Services")

public:
    static constexpr std::string_view EmailParameterName = "email";
    static constexpr std::string_view Path = "/mailservice/v3/mail";

    struct RequestData {
        std::vector<std::string> Emails;
        static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("emails", &RequestData::Emails)}; }
    };

    RemoteCommandEmailSharing() = default;

protected:
    void CreateRequest() override;
    void ProcessCommand() override {}
};

}  // namespace Corvane::Services
