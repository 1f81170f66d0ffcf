#pragma once
// The interface languages the app offers and the current one, as the onboarding's language
// page needs them; the app's localization service implements it in the "Permanent" layer.

#include <string>
#include <vector>

#include "foundation/core/services/IService.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class ILocalizationService : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(ILocalizationService, "Corvane.UI", PLATFORM_INTERFACES(Kestrel::Service::IService))

    virtual std::vector<std::string> SupportedLanguages() const = 0;
    virtual std::string CurrentLanguage() const = 0;
    virtual void SetCurrentLanguage(const std::string& language) = 0;
    // Null when the language has no icon.
    virtual Platform::Sprite* GetIconByLanguage(const std::string& language) const = 0;
};

}  // namespace Corvane::UI
