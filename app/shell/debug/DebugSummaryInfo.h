#pragma once
// - DebugSummaryInfo: the debug menu's "Info" button shows, or hides again, a summary of the
//   build, the configuration and the account in the menu's text panel. The version and revision
//   lines are made once at initialization (so the age of the revision is the one at start-up);
//   the rest is read anew each time the panel refreshes. Dates are written in the invariant
//   culture, local ones with the device's offset.
// - DebugLanguageSelector: the "Lang" group: one button per language of the localizer, the stored
//   game language's button in yellow, and "TIDS", which switches the localized labels on screen
//   between their texts and their text ids.
// - DebugOnBoarding ("Reset OnBoarding") and DebugAccount ("Reset E-Mail") in "Reset".

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/debug/DebugMenuController.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {
class OnBoardingService;
}

namespace Parlorama {

class ParloramaAccount;

class DebugSummaryInfo : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DebugSummaryInfo, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view InfoCaption = "Info";

    void Initialize() override;
    void HandleClicked(DebugButtonController& button);
    std::string CreateInfoText() const;

    bool Shown() const noexcept { return _shown; }
    const std::string& VersionText() const noexcept { return _versionText; }
    const std::string& RevisionText() const noexcept { return _revisionText; }

private:
    DebugMenuController* _debugMenu = nullptr;
    bool _shown = false;
    std::string _versionText;
    std::string _revisionText;
};

class DebugLanguageSelector : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DebugLanguageSelector, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view LanguagesGroupName = "Lang";
    static constexpr std::string_view TidsCaption = "TIDS";

    void Initialize() override;
    void AddChangeLanguageButtons();
    void ShowTextId(DebugButtonController& button);
    void HandleLanguageChanged(const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue);
    void SetHighlight(const std::string& language, bool highlighted);

    bool ShowTid() const noexcept { return _showTid; }
    // The language's button; null when it has none.
    DebugButtonController* FindButton(const std::string& language) const;

private:
    void HandleLanguageButton(const std::string& language);

    Platform::Dictionary<std::string, DebugButtonPtr> _buttons;
    DebugMenuController* _debugMenuController = nullptr;
    ParloramaAccount* _account = nullptr;
    bool _showTid = false;
};

class DebugOnBoarding : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DebugOnBoarding, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view Caption = "Reset OnBoarding";

    void Initialize() override;
    void HandleClicked(DebugButtonController& button);

private:
    DebugMenuController* _debugMenu = nullptr;
    Corvane::UI::OnBoardingService* _onBoarding = nullptr;
};

class DebugAccount : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DebugAccount, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view Caption = "Reset E-Mail";

    void Initialize() override;
    void HandleClicked(DebugButtonController& button);

private:
    DebugMenuController* _debugMenu = nullptr;
    ParloramaAccount* _account = nullptr;
};

}  // namespace Parlorama
