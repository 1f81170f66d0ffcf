/*
 * Puts developer buttons into the debug menu and answers their clicks with a text summary, a
 * language switch, label ids or a reset. Each Initialize fetches the menu and the other services
 * it needs and keeps raw pointers to them, so it has to finish before a click arrives. The summary
 * works by handing the menu a function that builds the text; clearing that function hides it. The
 * language buttons only write the account's setting, and the yellow mark follows from that
 * setting's change event.
 */
#include "app/shell/debug/DebugSummaryInfo.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "foundation/core/services/LogUtil.h"
#include "foundation/engine/device/VersionInfo.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/config/Config.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Engine::Localization::Localizator;
using Kestrel::LogUtil;

// Used for the values gathered on each refresh, while the revision line's placeholders go through
// Part below.
std::string Orange(std::string text) { return LogUtil::Colored(std::move(text), Platform::Color32(255, 165, 0, 255)); }

// Each placeholder passes through Colored (which leaves it as it is), as the summary's values do.
std::string Part(std::string_view placeholder) { return LogUtil::Colored(std::string(placeholder), Platform::Color32(255, 255, 0, 255)); }

}  // namespace

// ---- DebugSummaryInfo ------------------------------------------------------------------------

void DebugSummaryInfo::Initialize() {
    _debugMenu = &PermanentServices().GetService<DebugMenuController>();
    DebugMenuController* menu = _debugMenu;
    const std::string group(DebugMenuController::DebugMainGroup);
    // The group and caption together identify the button, so the removal below has to use the same
    // pair.
    static_cast<void>(menu->AddButton(group, std::string(InfoCaption), [this](DebugButtonController& b) { HandleClicked(b); }));
    // Captures the menu and the group name by value, so the removal needs nothing from this
    // object's fields.
    AddDisposable([menu, group] { menu->RemoveButton(group, std::string(InfoCaption)); });

    // Stays default-constructed when there is no version asset; the formatting below then still
    // runs, on default values.
    Kestrel::Engine::VersionInfo::RevisionInfo record;
    std::string fullVersion;
    // Without the version asset the summary shows an empty version and record.
    if (const auto* info = Kestrel::Engine::VersionInfo::Instance()) {
        record = info->RevisionVersion;
        fullVersion = info->FullVersion();
    }
    _versionText = "Ver:" + fullVersion;
    // The numbers in braces are positions in the argument list of the Format call below, from {0}
    // for the branch to {7} for the local build time, so the two must be changed together. The
    // backslashes in {5} make the dot and colons literal: an age of 3 days, 4 hours, 5 minutes and
    // 6 seconds reads 03.04:05:06.
    const std::string format = "Branch: " + Part("{0}") + " Revision: " + Part("{1}") +
                               "\r\n         (HasUncomittedChanges: " + Part("{2}") + ") RevisionTimeUtc: " + Part("{3:dd/MM/yyyy HH:mm}") +
                               "\r\n         (RevisionTimeLocal: " + Part("{4:dd/MM/yyyy HH:mm}") + ",  passedDaysSince: " +
                               Part("{5:dd\\.hh\\:mm\\:ss}") + ")\r\n         BuildTimeUtc: " + Part("{6:dd/MM/yyyy HH:mm}") +
                               " (BuildTimeLocal: " + Part("{7:dd/MM/yyyy HH:mm}") + ")";
    const auto revisionTime = record.RevisionTimeUtc();
    const auto buildTime = record.BuildTimeUtc();
    _revisionText = Platform::Format(Platform::Culture::Invariant(), format, record.BranchName, record.Sha, record.IsDirty, revisionTime,
                                     Platform::DeviceLocale::ToLocalTime(revisionTime), Platform::Clock::UtcNow() - revisionTime,
                                     buildTime, Platform::DeviceLocale::ToLocalTime(buildTime));

    // The text function set in HandleClicked captures this object, so it must be taken out of the
    // menu before the object goes. While the summary is hidden the menu's text function is left
    // alone.
    AddDisposable([this] {
        if (!_shown) return;
        _debugMenu->SetTextFunction(nullptr);
        _debugMenu->UpdateText();
    });
}

void DebugSummaryInfo::HandleClicked(DebugButtonController&) {
    // The first click shows the summary and the second hides it; _shown also tells the disposal
    // step whether there is a text function to clear.
    _shown = !_shown;
    if (_shown)
        _debugMenu->SetTextFunction([this] { return CreateInfoText(); });
    else
        _debugMenu->SetTextFunction(nullptr);
    // Needed in both cases: it has the panel take up the new function, or drop the old text, at
    // the click.
    _debugMenu->UpdateText();
}

// Runs through the text function set in HandleClicked. Apart from the two lines prepared by
// Initialize, it asks the services again on each call, and values that may be absent come out as
// empty text so that one gap does not lose the rest of the summary.
std::string DebugSummaryInfo::CreateInfoText() const {
    ParloramaAccount& account = PermanentServices().GetService<ParloramaAccount>();
    const Corvane::Services::Config* config = Corvane::Services::Config::Instance();
    // Without a configuration the environment is null too, and the ConfigClient value below is
    // then empty.
    const Corvane::Services::EnvSpecificConfig* environment = config != nullptr ? config->EnvConfig() : nullptr;
    std::string updateUrl;
    // Both the settings and their UpdateSettings part may be absent; updateUrl then stays empty.
    if (const auto& settings = account.VersionSettings()->Value(); settings && settings->UpdateSettings)
        updateUrl = settings->UpdateSettings->UpdateURL;
    const auto language = Localizator::CurrentLanguage();

    std::string text = _versionText + "\r\n\r\n" + _revisionText;
    text += "\r\n\r\nConfigClient: " + Orange(environment != nullptr ? environment->name() : std::string());
    text += "\r\nConfigPath: " + Orange(PermanentServices().GetService<ParloramaRemoteService>().ServerUrl()) + "\r\n";
    text += "BundlesPath: " + Orange(updateUrl) + "\r\n";
    // The language may be absent as well, so it is tested before both its name and its tag; with
    // neither, the line starts "Language: " followed by empty brackets.
    text += "\r\nLanguage: " + Orange(language ? language->Name : std::string()) + "[" + Orange(language ? language->Tag : std::string()) +
            "] DeviceLanguage Code:" + Orange(Platform::DeviceLocale::LanguageCode()) +
            " Id:" + Orange(std::to_string(Platform::DeviceLocale::LanguageId()));
    text += "\r\nAbbreviationCode3 " + Orange(Localizator::GetString("AbbreviationCode3")) + "UserId: " + Orange(std::to_string(account.UserId()));
    text += "\r\nAccount.GameLanguage: " + Orange(account.GameLanguage()->Value().value_or(std::string()));
    text += "\r\nRecognitionAB:" + Orange(account.GetAbTestId("Recognition").value_or(std::string()));
    text += "\r\nDeviceId: " + Orange(PermanentServices().GetService<Corvane::Services::AuthInfoProvider>().DeviceId()) + "\r\n";
    return text;
}

// ---- DebugLanguageSelector -------------------------------------------------------------------

void DebugLanguageSelector::Initialize() {
    // The menu and account pointers have to be set before AddChangeLanguageButtons, which uses
    // both. The group is added before the buttons that name it.
    _debugMenuController = &PermanentServices().GetService<DebugMenuController>();
    DebugMenuController* menu = _debugMenuController;
    const std::string group(LanguagesGroupName);
    menu->AddGroup(group);
    AddDisposable([menu, group] { menu->RemoveGroup(group); });
    static_cast<void>(menu->AddButton(group, std::string(TidsCaption), [this](DebugButtonController& b) { ShowTextId(b); }));

    _account = &PermanentServices().GetService<ParloramaAccount>();
    const auto setting = _account->GameLanguage();
    // The handler captures this object, so the token is kept for the removal below. That step
    // holds the setting itself, which ensures the handler is taken off the same event it was added
    // to.
    const Platform::EventToken token = setting->OnChanged.Add(
        [this](auto&, const auto& change) { HandleLanguageChanged(change.OldValue, change.NewValue); });
    AddDisposable([setting, token] { setting->OnChanged.Remove(token); });
    AddChangeLanguageButtons();
}

// Makes the buttons and files each under its plain language name, the key by which SetHighlight
// later finds it. With no language list no button is made, and the highlight at the end simply
// finds nothing.
void DebugLanguageSelector::AddChangeLanguageButtons() {
    const std::string group(LanguagesGroupName);
    if (const auto* languages = Localizator::Languages())
        for (const auto& language : *languages) {
            if (!language) continue;
            // Copied because the click handler keeps the name after the loop has moved on.
            const std::string name = language->Name;
            DebugButtonPtr button =
                _debugMenuController->AddButton(group, name, [this, name](DebugButtonController&) { HandleLanguageButton(name); });
            _buttons.Set(name, std::move(button));
        }
    // Marks the language that is already stored; later changes are marked by
    // HandleLanguageChanged.
    const std::optional<std::string> stored = _account->GameLanguage()->Value();
    if (stored && !stored->empty()) SetHighlight(*stored, true);
}

// Does not touch the titles itself. The account may correct the requested name, and the yellow
// mark goes to whatever value the setting's change event reports, which need not be the button
// that was clicked.
void DebugLanguageSelector::HandleLanguageButton(const std::string& language) {
    Platform::Debug::Log("Switch language " + language);
    const std::string corrected = ParloramaAccount::GetCorrectedLanguage(language);
    if (corrected != language) Platform::Debug::Log("Language corrected " + corrected);
    _account->SetGameLanguage(corrected);
}

void DebugLanguageSelector::ShowTextId(DebugButtonController&) {
    _showTid = !_showTid;
    // Switches only the labels that are active and enabled at the moment of the click; each gets
    // the same state, so labels that had drifted apart agree again.
    for (auto* label : Platform::EngineObject::FindObjectsByType<Kestrel::Engine::Localization::LocalizedRichTextLabel>())
        if (label->isActiveAndEnabled()) label->SwitchShowTids(_showTid);
}

// The old mark is removed before the new one is set, so if both values are the same the button
// still ends up yellow. Going from "English" to "German" makes the first plain and the second
// yellow; an absent new value becomes an empty name, which SetHighlight ignores.
void DebugLanguageSelector::HandleLanguageChanged(const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue) {
    Platform::Debug::Log("Language changed");
    if (oldValue && !oldValue->empty()) SetHighlight(*oldValue, false);
    SetHighlight(newValue.value_or(std::string()), true);
}

// The pointer is borrowed from the entry in _buttons, so callers should use it at once and not
// keep it.
DebugButtonController* DebugLanguageSelector::FindButton(const std::string& language) const {
    const DebugButtonPtr* button = _buttons.TryGet(language);
    return button != nullptr ? button->get() : nullptr;
}

// Builds the title from the plain name each time instead of editing the current one, so repeated
// calls never nest the tags: "French" becomes "<color=yellow>French</color>" and goes back to
// "French". A name without a button is ignored, which covers a stored language the localizer does
// not list.
void DebugLanguageSelector::SetHighlight(const std::string& language, bool highlighted) {
    if (language.empty()) return;
    DebugButtonController* button = FindButton(language);
    if (button == nullptr) return;
    button->SetTitle(highlighted ? "<color=yellow>" + language + "</color>" : language);
}

// ---- DebugOnBoarding, DebugAccount -----------------------------------------------------------

void DebugOnBoarding::Initialize() {
    _debugMenu = &PermanentServices().GetService<DebugMenuController>();
    // The handler reads _onBoarding when clicked, not here, so the button may be added before that
    // pointer is set below.
    static_cast<void>(_debugMenu->AddButton(std::string(DebugMenuController::DebugResetGroup), std::string(Caption),
                                            [this](DebugButtonController& b) { HandleClicked(b); }));
    _onBoarding = &PermanentServices().GetService<Corvane::UI::OnBoardingService>();
}

void DebugOnBoarding::HandleClicked(DebugButtonController&) { _onBoarding->Reset(); }

void DebugAccount::Initialize() {
    _debugMenu = &PermanentServices().GetService<DebugMenuController>();
    static_cast<void>(_debugMenu->AddButton(std::string(DebugMenuController::DebugResetGroup), std::string(Caption),
                                            [this](DebugButtonController& b) { HandleClicked(b); }));
    // Like the onboarding service above, the account is read only at the click and may be fetched
    // after the button is added.
    _account = &PermanentServices().GetService<ParloramaAccount>();
}

void DebugAccount::HandleClicked(DebugButtonController&) {
    const auto& setting = _account->UserProperties();
    // SetString gets an empty optional instead of a text, and the setting is saved only if that
    // call returns true. With no properties loaded, both are skipped.
    if (const auto& properties = setting->Value(); properties && properties->SetString(ParloramaAccount::EmailProperty, std::nullopt))
        setting->Save();
    // Outside the condition, so the update is scheduled even when nothing was saved.
    PermanentServices().GetService<ParloramaRemoteService>().ScheduleUserPropertiesUpdate();
    Platform::Debug::Log("Reset e-mail");
}

}  // namespace Parlorama
