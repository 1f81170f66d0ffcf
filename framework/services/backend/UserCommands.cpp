#include "framework/services/backend/UserCommands.h"

#include <utility>

#include "framework/services/backend/CustomPropertySourcesContainer.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Services {

using Platform::HttpMethod;
using Playforge::Account::UserProperties;

// ---- Login and update.

std::string UserLoginRequest::CurrencyIsoCode() {
    const std::optional<std::string> code = Platform::PhoneBridge::StoreCurrencyCode();
    return code && !code->empty() ? *code : std::string("USD");
}

void UserLoginRequest::Fill(RequestDataV2& data, Playforge::Account::AccountBase* account, AuthInfoProvider& auth) {
    data.AppVersion = Platform::Application::version();
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    data.Language = language ? std::optional<std::string>(language->Name) : std::nullopt;
    data.Store = Lib::Util::ShopUtil::StoreName();
    data.CurrencyIsoCode = CurrencyIsoCode();

    if (account != nullptr) {
        data.ActualInternalCampaignId = RemoteCommandUtils::GetActualInternalCampaignIdFromDynamicLink(account->DynamicLink()->Value());
        if (!data.ActualInternalCampaignId || data.ActualInternalCampaignId->empty()) {
            const auto option = account->GetAbTestSelectedOptionBySetName(OnboardingTestSet);
            if (option && option->find("Portrait") != std::string::npos) data.ActualInternalCampaignId = option;
        }
    }

    auto& properties = data.DeviceProperties.emplace();
    for (const auto& [key, value] : Kestrel::Engine::DeviceUtil::GetDeviceProperties(false)) properties.Set(key, value);
    if (const std::optional<std::string>* idfa = properties.TryGet("idfa")) {
        const std::optional<std::string> idHash = RemoteCommandUtils::Encrypt(*idfa);
        properties.Remove("idfa");
        properties.Set("idHash", idHash);
    }
    if (account != nullptr) {
        const std::optional<std::string>& appsFlyerId = account->AppsFlyerId()->Value();
        if (appsFlyerId && !appsFlyerId->empty()) properties.Set("af_id", *appsFlyerId);
    }

    data.DeviceId = RemoteCommandUtils::Encrypt(auth.DeviceId());
    data.IsClientGeneratedId = Kestrel::Engine::DeviceUtil::IsClientGeneratedId();
}

// ---- User properties.

Playforge::Account::IAccountWithUserProperties& RemoteCommandUserPropertiesLoad::Account() {
    auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
    auto* account = layer.TryGetService<Playforge::Account::IAccountWithUserProperties>();
    // The app's account registered as AccountBase serves too.
    if (account == nullptr) account = dynamic_cast<Playforge::Account::IAccountWithUserProperties*>(layer.TryGetService<Playforge::Account::AccountBase>());
    if (account == nullptr) throw Platform::InvalidOperationException("No account keeps the user properties");
    return *account;
}

std::shared_ptr<Platform::HttpRequest> RemoteCommandUserPropertiesLoad::PropertiesRequest(HttpMethod method) {
    const auto uri = EndpointWithPath(ServicePrefix() + std::string(Path));
    return uri ? CreateHttpRequest(*uri, method, true, true) : nullptr;
}

void RemoteCommandUserPropertiesLoad::CreateRequest() { SetRequest(PropertiesRequest(HttpMethod::Get)); }

void RemoteCommandUserPropertiesLoad::ProcessCommand() {
    auto answer = std::make_shared<UserProperties>(DeserializeJson<UserProperties>(GetJsonResult()));
    auto& account = Account();
    const auto setting = account.UserProperties();
    const std::shared_ptr<UserProperties>& held = setting->Value();
    const std::string date = answer->LastModifiedDate.value_or("");
    if (held && held->LastModifiedDate == answer->LastModifiedDate) {
        Platform::Debug::Log("User properties loaded " + date + " no update needed");
        return;
    }
    Platform::Debug::Log("User properties loaded " + date);
    setting->SetValue(answer);
    account.UserPropertiesLoadedInvoke();
    const std::shared_ptr<RemoteService> service = Service();
    if (!service || !answer->Data) return;
    for (const auto& [key, value] : *answer->Data) {
        std::shared_ptr<ICustomPropertySource> source;
        if (service->CustomPropertySourcesContainer().TryGet(key, source)) source->SetPropertyValue(value);
    }
}

void RemoteCommandUserPropertiesUpdate::CreateRequest() {
    auto request = PropertiesRequest(HttpMethod::Post);
    if (!request) return;
    const auto setting = Account().UserProperties();
    std::shared_ptr<UserProperties> held = setting->Value();
    const bool isNew = !held;
    if (isNew) held = std::make_shared<UserProperties>();
    CollectUserProperties(*held, isNew);
    if (isNew) setting->SetValue(held);
    request->SetRawBody(SerializeJson(*held->Data));
    SetRequest(std::move(request));
}

void RemoteCommandUserPropertiesUpdate::CollectUserProperties(UserProperties& held, bool isNew) {
    if (!held.Data) held.Data.emplace();
    bool changed = false;
    if (const std::shared_ptr<RemoteService> service = Service()) {
        for (const auto& source : service->CustomPropertySourcesContainer().Sources()) {
            std::optional<std::string> value = source->PropertyValue();
            const std::optional<std::string>* current = held.Data->TryGet(source->PropertyKey());
            if (current != nullptr && *current == value) continue;
            held.Data->Set(source->PropertyKey(), std::move(value));
            changed = true;
        }
    }
    if (changed && !isNew) Account().UserProperties()->Save();
}

void RemoteCommandUserPropertiesUpdate::ProcessCommand() {
    const auto answer = DeserializeJson<UserProperties>(GetJsonResult());
    Platform::Debug::Log("User properties update completed" + answer.LastModifiedDate.value_or(""));
    // The cached record only: the stored copy follows with its next save.
    if (const std::shared_ptr<UserProperties>& held = Account().UserProperties()->Value()) held->LastModifiedDate = answer.LastModifiedDate;
}

// ---- E-mail sharing.

void RemoteCommandEmailSharing::CreateRequest() {
    const auto uri = EndpointWithPath(Path);
    if (!uri) return;
    auto request = CreateHttpRequest(*uri, HttpMethod::Post, true, true);
    if (!request) return;
    const Platform::Any email = TryToGetParameter(std::string(EmailParameterName));
    RequestData data;
    data.Emails.push_back(email.Is<std::string>() ? email.As<std::string>() : email.ToString());
    request->SetRawBody(SerializeJson(data));
    SetRequest(std::move(request));
}

}  // namespace Corvane::Services
