/*
 * Answers language queries from two sources: the flag list of the application configuration gives
 * the languages on offer and their icons, while the localizer gives the current one. A choice is
 * written to the account before the user update is scheduled. The service keeps no state of its
 * own.
 */
#include "app/shell/loading/LocalizationService.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/startup/AppConfig.h"
#include "app/shell/startup/AppContext.h"
#include "foundation/engine/localization/Localizator.h"

namespace Parlorama {

namespace {

// Null without an application configuration or when its localization reference is empty; callers
// then give an empty list or a null sprite.
const Brindlewick::Lib::Localization::LocalizationConfig* Flags() {
    const AppConfig* config = AppConfig::Instance();
    return config != nullptr ? config->Localization().Localization.Get() : nullptr;
}

}  // namespace

std::vector<std::string> LocalizationService::SupportedLanguages() const {
    std::vector<std::string> languages;
    if (const auto* flags = Flags())
        for (const auto& entry : flags->FlagsSprites())
            if (entry.Language != EmptyFlag) languages.push_back(entry.Language);
    return languages;
}

std::string LocalizationService::CurrentLanguage() const {
    const auto current = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    return current ? current->Name : std::string();
}

void LocalizationService::SetCurrentLanguage(const std::string& language) {
    AppContext::Account().SetGameLanguage(language);
    AppContext::RemoteService().ScheduleUserUpdate();
}

// The first entry with that name wins.
Platform::Sprite* LocalizationService::GetIconByLanguage(const std::string& language) const {
    if (const auto* flags = Flags())
        for (const auto& entry : flags->FlagsSprites())
            if (entry.Language == language) return entry.Sprite.Get();
    return nullptr;
}

}  // namespace Parlorama
