#pragma once
// The account bases over the app's server user record: AccountBaseT<TUserData> keeps the record
// under "Account.UserServerData", AccountBaseWithUserProperties<T> also keeps the synchronised
// user properties under "Account.UserProperties" and is found as IAccountWithUserProperties.
// Both records are none until the backend sends one.
//
// These are templates: the app's concrete account registers its class with UserServerData and
// UserProperties among its readonly properties (so an account reset finds them) and lists
// IAccountWithUserProperties and IUserPropertiesProvider among its interfaces.

#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/services/IService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/UserData.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Account {

class IUserPropertiesProvider {
public:
    PLATFORM_INTERFACE(IUserPropertiesProvider, "Corvane.Playforge.Account")
    virtual ~IUserPropertiesProvider() = default;
    virtual bool TryGetUserProperty(const std::string& propertyName, std::optional<std::string>& propertyValue) = 0;
};

class IAccountWithUserProperties : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IAccountWithUserProperties, "Corvane.Playforge.Account", PLATFORM_INTERFACES(Kestrel::Service::IService))
    using UserPropertiesSetting = Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<Account::UserProperties>>;

    virtual Platform::Event<>& UserPropertiesLoaded() = 0;
    virtual std::shared_ptr<UserPropertiesSetting> UserProperties() const = 0;
    // Logs "UserPropertiesLoaded!" and raises UserPropertiesLoaded.
    virtual void UserPropertiesLoadedInvoke() = 0;
};

template <class TUserData>
    requires std::derived_from<TUserData, UserDataBase>
class AccountBaseT : public AccountBase, public virtual IUserPropertiesProvider {
public:
    using UserData = TUserData;
    using UserDataSetting = Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<TUserData>>;

    static constexpr std::string_view UserServerDataKey = "Account.UserServerData";

    std::shared_ptr<UserDataSetting> UserServerData() const { return _userServerData; }

    // The stored record's property; false without a record.
    bool TryGetUserProperty(const std::string& propertyName, std::optional<std::string>& propertyValue) override {
        const std::shared_ptr<TUserData>& record = _userServerData->Value();
        if (!record) {
            propertyValue.reset();
            return false;
        }
        return record->TryGetUserProperty(propertyName, propertyValue);
    }

protected:
    AccountBaseT()
        : _userServerData(std::make_shared<UserDataSetting>(std::string(UserServerDataKey), std::shared_ptr<TUserData>())) {}

private:
    std::shared_ptr<UserDataSetting> _userServerData;
};

template <class T>
class AccountBaseWithUserProperties : public AccountBaseT<T>, public virtual IAccountWithUserProperties {
public:
    static constexpr std::string_view UserPropertiesKey = "Account.UserProperties";

    Platform::Event<>& UserPropertiesLoaded() override { return _userPropertiesLoaded; }
    std::shared_ptr<IAccountWithUserProperties::UserPropertiesSetting> UserProperties() const override { return _userProperties; }
    void UserPropertiesLoadedInvoke() override {
        Platform::Debug::Log("UserPropertiesLoaded!");
        _userPropertiesLoaded.Invoke();
    }

    // IService through both bases.
    const std::string& Layer() const override { return AccountBase::Layer(); }
    void SetLayer(std::string layer) override { AccountBase::SetLayer(std::move(layer)); }
    void Initialize() override { AccountBase::Initialize(); }
    void Dispose() override { AccountBase::Dispose(); }
    std::optional<std::string> LogName() const override { return AccountBase::LogName(); }

protected:
    AccountBaseWithUserProperties()
        : _userProperties(std::make_shared<IAccountWithUserProperties::UserPropertiesSetting>(
              std::string(UserPropertiesKey), std::shared_ptr<Account::UserProperties>())) {}

private:
    std::shared_ptr<IAccountWithUserProperties::UserPropertiesSetting> _userProperties;
    Platform::Event<> _userPropertiesLoaded;
};

}  // namespace Corvane::Playforge::Account
