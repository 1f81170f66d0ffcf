#pragma once
// The interface languages as the onboarding's language page sees them: the flag list of the
// application configuration (without its "Empty" placeholders), the localizer's current language,
// and a choice that goes through the account so that it is stored and reaches the backend.

#include <string>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "framework/ui/onboarding/ILocalizationService.h"

namespace Parlorama {

class LocalizationService : public Kestrel::Service::ServiceBase, public virtual Corvane::UI::ILocalizationService {
    PLATFORM_CLASS(LocalizationService, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase),
                   PLATFORM_INTERFACES(Corvane::UI::ILocalizationService))

public:
    static constexpr std::string_view EmptyFlag = "Empty";

    // In flag-list order; none without an application configuration.
    std::vector<std::string> SupportedLanguages() const override;
    // "" before the localizer has a language.
    std::string CurrentLanguage() const override;
    // Stored as the game language (the localizer follows only a name it knows) and sent with the
    // next user update.
    void SetCurrentLanguage(const std::string& language) override;
    Platform::Sprite* GetIconByLanguage(const std::string& language) const override;
};

}  // namespace Parlorama
