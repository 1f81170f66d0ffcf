#pragma once
// A custom property source over a stored setting of T (any type with a JSON form). Values the
// backend sends that do not read as a T leave the setting as it is.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/engine/storage/IStorageService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/backend/ICustomPropertySource.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {

template <class T>
class CustomPropertySource : public ICustomPropertySource {
public:
    using Setting = Kestrel::Engine::Settings::StoredSetting<T>;

    CustomPropertySource(std::string customPropertyKey, std::string playerPrefsKey, T defaultValue,
                         std::shared_ptr<Kestrel::Storage::IStorageService> storageService)
        : storedSetting_(std::make_shared<Setting>(std::move(playerPrefsKey), std::move(defaultValue), std::move(storageService))),
          propertyKey_(std::move(customPropertyKey)) {
        changed_ = storedSetting_->OnChanged.Add([this](Setting&, const auto&) { HandleValueChanged(); });
    }
    ~CustomPropertySource() override { storedSetting_->OnChanged.Remove(changed_); }
    CustomPropertySource(const CustomPropertySource&) = delete;
    CustomPropertySource& operator=(const CustomPropertySource&) = delete;

    const std::shared_ptr<Setting>& StoredSetting() const noexcept { return storedSetting_; }
    const std::string& PropertyKey() const override { return propertyKey_; }

    std::string PropertyValue() override {
        std::string text = Platform::Json::Serialize(storedSetting_->Value());
        Platform::Debug::Log(Prefix() + " get '" + text + "'");
        return text;
    }

    void SetPropertyValue(const std::optional<std::string>& text) override {
        T value{};
        if (text) {
            try {
                value = Platform::Json::Deserialize<T>(*text);
            } catch (const std::exception&) {
                // The server's text is not ours to show.
                Platform::Debug::LogWarning(Prefix() + " set: unreadable value");
                return;
            }
        }
        innerUpdate_ = true;
        try {
            storedSetting_->SetValue(std::move(value));
        } catch (...) {
            innerUpdate_ = false;
            throw;
        }
        innerUpdate_ = false;
        Platform::Debug::Log(Prefix() + " set '" + text.value_or("") + "'");
    }

private:
    std::string Prefix() const { return "CustomPropertySource[" + propertyKey_ + "]"; }
    void HandleValueChanged() {
        if (innerUpdate_) return;
        ValueChanged.Invoke(*this);
    }

    std::shared_ptr<Setting> storedSetting_;
    std::string propertyKey_;
    Platform::EventToken changed_;
    bool innerUpdate_ = false;
};

}  // namespace Corvane::Services
