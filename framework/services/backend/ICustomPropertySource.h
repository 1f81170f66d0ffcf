#pragma once
// One locally stored setting as one entry of the synchronised user properties.

#include <optional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class ICustomPropertySource {
public:
    PLATFORM_INTERFACE(ICustomPropertySource, "Corvane.Services")

    virtual ~ICustomPropertySource() = default;

    // Raised when the setting changed on the device (not when PropertyValue was set).
    Platform::Event<ICustomPropertySource&> ValueChanged;

    virtual const std::string& PropertyKey() const = 0;
    // The setting's value as JSON text.
    virtual std::string PropertyValue() = 0;
    // Sets the setting from JSON text (its default for none) without raising ValueChanged.
    virtual void SetPropertyValue(const std::optional<std::string>& text) = 0;
};

}  // namespace Corvane::Services
