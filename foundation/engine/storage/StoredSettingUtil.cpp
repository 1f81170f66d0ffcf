/*
 * Holds the parts of stored settings that don't depend on the value type: finding the default
 * store, reporting failures and resetting an object's settings through its registered properties.
 * PermanentStore runs while a setting is constructed, so the store has to be registered before
 * that; a null result only shows at first use, through ThrowNoStore.
 */
#include "foundation/engine/storage/StoredSettingUtil.h"

#include <memory>
#include <string>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/util/TypeUtil.h"
#include "foundation/engine/storage/IStoredSetting.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine::Settings {

namespace StoredSettingDetail {

std::shared_ptr<Storage::IStorageService> PermanentStore() {
    Service::ServiceContainerLayer& layer = Service::ServiceContainer::PermanentServices();
    Storage::IStorageService* found = layer.TryGetService<Storage::IStorageService>();
    if (found == nullptr) return nullptr;
    // Shares the layer's ownership, so that the store outlives the setting's use of it.
    const Service::IService* service = found;
    // TryGetService gives a bare pointer, so the registration is found by comparing addresses.
    // Both sides are IService pointers, since a virtual base can lie at another address than the
    // object's other faces.
    for (const auto& registration : layer.Services())
        if (registration.Service.get() == service) return {registration.Service, found};
    return nullptr;
}

void ThrowNoStore(const std::string& key) {
    throw Platform::InvalidOperationException("The stored setting " + key + " has no storage service");
}

void LogUnreadable(const std::string& key, const std::exception& error) {
    LogUtil::LogErrorPrefix(LogUtil::CreateLogPrefix("StoredSetting"),
                            "Can't read the stored value of " + key + ": " + error.what());
}

}  // namespace StoredSettingDetail

void StoredSettingUtil::ResetAllSettings(const Platform::Object& owner) {
    const Platform::Type& settingFace = Platform::TypeOf<IStoredSetting>();
    for (const Platform::PropertyInfo* property : TypeUtil::GetPropertiesIncludingBaseClasses(owner.GetType())) {
        const Platform::Type& type = property->PropertyType();
        // The declared type decides, so values of other properties are never fetched; an int
        // property is passed over.
        if (!type.IsClass() || !settingFace.IsAssignableFrom(type)) continue;
        const auto setting = std::dynamic_pointer_cast<IStoredSetting>(property->GetValue(&owner).AsObject());
        if (setting == nullptr)
            throw Platform::InvalidOperationException("The stored setting property " + property->Name() + " of " +
                                                      owner.GetType().FullName() + " holds no setting");
        setting->Reset();
    }
}

}  // namespace Kestrel::Engine::Settings
