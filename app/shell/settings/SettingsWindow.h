#pragma once
// The parents' area behind the parental gate: three tabs. Settings: sound, language, e-mail
// subscription, share, rate, legal and help links, social links, the user id and the app's
// version, or in their place the parents' survey while it is due. Library. The maker's other
// apps, filled the first time the tab opens. The window also hosts the language list and the
// short loading overlay that follows it.
//
// Every address opened here passes the store-address check; query values are percent-encoded.
// The window's controller lives as long as its view (which holds it); the main menu creates both
// per opening (Open).
//
// SettingsWindowAppItem (an app of the apps tab, its cover downloaded) and CrossPromoAppIcon (the
// main menu's animated icon of another app) show the maker's other apps.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/account/PlatformSettings.h"
#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/parents/RateUsService.h"
#include "app/shell/settings/LanguageSelect.h"
#include "app/shell/startup/AppConfig.h"
#include "framework/services/account/ServerSettings.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Bindable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/SkeletalGraphic.h"
#include "platform/ui/Toggle.h"

namespace Parlorama {

class ParloramaAccount;
class SettingsWindowController;

// One app of the apps tab: its texts as text ids and its cover, downloaded into the persistent
// folder "cross_promo_back" (the progress node shows until the cover is there).
class SettingsWindowAppItem : public Platform::ComponentT<SettingsWindowAppItem> {
    PLATFORM_CLASS(SettingsWindowAppItem, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_appIcon, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_title, PLATFORM_PRIVATE), PLATFORM_FIELD(_description, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_button, PLATFORM_PRIVATE), PLATFORM_FIELD(_progress, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(OnButtonPressed, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    using App = Corvane::Playforge::Account::CrossPromoApp;
    static constexpr std::string_view CoverFolder = "cross_promo_back";

    SettingsWindowAppItem() = default;
    SettingsWindowAppItem(const SettingsWindowAppItem&) = default;

    std::function<void(const App&)> OnButtonClicked;

    void Init(const App& app);
    void ShowIcon(bool show);
    // A picture of the texture without its top and bottom rows; no texture, or one under 3
    // pixels high, keeps the progress node (with a warning).
    void SetIcon(Platform::Texture2D* texture);
    void OnButtonPressed();

    const App& AppRecord() const noexcept { return _app; }
    void Set(Platform::Image* icon, Kestrel::Engine::Localization::LocalizedRichTextLabel* title,
             Kestrel::Engine::Localization::LocalizedRichTextLabel* description,
             Kestrel::Engine::Localization::LocalizedRichTextLabel* button, Platform::SceneNode* progress) {
        _appIcon = icon;
        _title = title;
        _description = description;
        _button = button;
        _progress = progress;
    }
    Platform::Image* AppIcon() const noexcept { return _appIcon.Get(); }
    Platform::SceneNode* Progress() const noexcept { return _progress.Get(); }

private:
    Platform::Ref<Platform::Image> _appIcon;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _title;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _description;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _button;
    Platform::Ref<Platform::SceneNode> _progress;
    App _app;
};

// The main menu's icon of another app, framed by a skeletal animation ("cross_promo_icon").
class CrossPromoAppIcon : public Platform::ComponentT<CrossPromoAppIcon> {
    PLATFORM_CLASS(CrossPromoAppIcon, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_iconImage, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_skeletonAnimation, PLATFORM_PRIVATE), PLATFORM_METHOD(OnButtonPressed, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    using App = Corvane::Playforge::Account::CrossPromoApp;
    static constexpr std::string_view IconFolder = "cross_promo_icon";
    static constexpr std::string_view AnimationName = "animation";

    CrossPromoAppIcon() = default;
    CrossPromoAppIcon(const CrossPromoAppIcon&) = default;

    std::function<void(const App&)> OnButtonClicked;

    // host runs the texture's loading.
    void Init(const App& app, Platform::Behaviour& host);
    void SetIcon(Platform::Texture2D* texture);
    void Activate();
    void PlayAnimation();
    void OnButtonPressed();

    bool IsLoaded() const noexcept { return _loaded; }
    const App& AppRecord() const noexcept { return _app; }
    void Set(Platform::Image* icon, Platform::SkeletalGraphic* skeleton) {
        _iconImage = icon;
        _skeletonAnimation = skeleton;
    }

private:
    Platform::Ref<Platform::Image> _iconImage;
    Platform::Ref<Platform::SkeletalGraphic> _skeletonAnimation;
    App _app;
    bool _loaded = false;
};

class SettingsWindowInformer : public Platform::ComponentT<SettingsWindowInformer, Corvane::Informers::WindowInformer<SettingsWindowController>> {
    PLATFORM_CLASS(SettingsWindowInformer, "Parlorama", PLATFORM_FIELD(_soundEnabledActiveSceneNode, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_soundDisabledActiveSceneNode, PLATFORM_PRIVATE), PLATFORM_FIELD(_languageText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_languageImage, PLATFORM_PRIVATE), PLATFORM_FIELD(_settingsTab, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_nornalSettingContainer, PLATFORM_PRIVATE), PLATFORM_FIELD(_surveySettingContainer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_pandaDisableSlots, PLATFORM_PRIVATE), PLATFORM_FIELD(_pandaSkeletonGraphic, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_libraryTab, PLATFORM_PRIVATE), PLATFORM_FIELD(_emailPanel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_emailText, PLATFORM_PRIVATE), PLATFORM_FIELD(_appsTab, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_appsItemBlueprint, PLATFORM_PRIVATE), PLATFORM_FIELD(_settingsFooter, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_otherFooter, PLATFORM_PRIVATE), PLATFORM_FIELD(_idLabel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_appVersionLabel, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(OnToggleSoundClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnChooseLanguageClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnSubscribeMailClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnShareAppBtnClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnRateUsClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnTermsOfUseClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnPrivacyPolicyClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnMailSupportClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnFollowFacebookClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnFollowInstagramClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnFollowYoutubeClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnFollowSiteClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnSurveyAcceptClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnSurveyRejectClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnHomeButtonClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnResetProgressButtonClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnLibraryOpen, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/Views/SettingsView";
    static constexpr std::string_view LogPrefixText = "[Settings] ";

    SettingsWindowInformer() = default;
    SettingsWindowInformer(const SettingsWindowInformer&) = default;

    using Corvane::Informers::SceneControllerInformerBase<SettingsWindowController>::Initialize;
    // Run when the window opens and again after the language list closes.
    void Initialize(SettingsWindowController& controller, const LocalizationSettings& localizationSettings);

    void SetSoundToggle(bool isEnabled);
    void SetEmailEnabled(bool isEnabled);
    void UpdateUserId();
    void UpdateAppVersion();
    void UpdateTabSettings();
    void SetActiveFooter(bool isSettingsFooter);
    void ShowActualSettingTab();
    void InitAppsTab();
    void AddItem(const Corvane::Playforge::Account::CrossPromoApp& app);
    void OnAppClicked(const Corvane::Playforge::Account::CrossPromoApp& app);
    // "Account.NextTimeToShowSurvey" = now + days (never again when negative), then the tab again.
    void SetNextShowSurveyDate(std::int32_t days);
    void ToggleSettingsOnValueChanged(bool isOn);
    void ToggleBlogOnValueChanged(bool isOn);
    void ToggleAppsOnValueChanged(bool isOn);

    // ---- Bound in the editor to the window's buttons and toggles.
    void OnToggleSoundClicked();
    void OnChooseLanguageClicked();
    void OnSubscribeMailClicked();
    void OnShareAppBtnClicked();
    void OnRateUsClicked();
    void OnTermsOfUseClicked(bool toggled);
    void OnPrivacyPolicyClicked(bool toggled);
    void OnMailSupportClicked();
    void OnFollowFacebookClicked();
    void OnFollowInstagramClicked();
    void OnFollowYoutubeClicked();
    void OnFollowSiteClicked();
    void OnSurveyAcceptClicked();
    void OnSurveyRejectClicked();
    void OnHomeButtonClicked();
    void OnResetProgressButtonClicked() {}
    void OnLibraryOpen(bool /*isOn*/) {}

    // "" without a field.
    std::string EmailText() const;
    bool AppsTabFilled() const noexcept { return _appsTabFilled; }

    struct Parts {
        Platform::SceneNode* soundOn = nullptr;
        Platform::SceneNode* soundOff = nullptr;
        Platform::RichTextLabel* languageText = nullptr;
        Platform::Image* languageImage = nullptr;
        Platform::Toggle* settingsTab = nullptr;
        Platform::SceneNode* normalSettings = nullptr;
        Platform::SceneNode* surveySettings = nullptr;
        std::vector<std::string> pandaDisableSlots;
        Platform::SkeletalGraphic* panda = nullptr;
        Platform::Toggle* libraryTab = nullptr;
        Platform::SceneNode* emailPanel = nullptr;
        Platform::InputField* emailText = nullptr;
        Platform::Toggle* appsTab = nullptr;
        SettingsWindowAppItem* appsItemBlueprint = nullptr;
        Platform::SceneNode* settingsFooter = nullptr;
        Platform::SceneNode* otherFooter = nullptr;
        Platform::RichTextLabel* idLabel = nullptr;
        Platform::RichTextLabel* appVersionLabel = nullptr;
    };
    // What the editor sets.
    void SetParts(const Parts& parts);

private:
    // An address of the stored parental-area settings; none without them.
    void OpenLink(const std::string ParentalAreaSettings::*link);

    Platform::Ref<Platform::SceneNode> _soundEnabledActiveSceneNode;
    Platform::Ref<Platform::SceneNode> _soundDisabledActiveSceneNode;
    Platform::Ref<Platform::RichTextLabel> _languageText;
    Platform::Ref<Platform::Image> _languageImage;
    Platform::Ref<Platform::Toggle> _settingsTab;
    Platform::Ref<Platform::SceneNode> _nornalSettingContainer;
    Platform::Ref<Platform::SceneNode> _surveySettingContainer;
    std::vector<std::string> _pandaDisableSlots;
    Platform::Ref<Platform::SkeletalGraphic> _pandaSkeletonGraphic;
    Platform::Ref<Platform::Toggle> _libraryTab;
    Platform::Ref<Platform::SceneNode> _emailPanel;
    Platform::Ref<Platform::InputField> _emailText;
    Platform::Ref<Platform::Toggle> _appsTab;
    Platform::Ref<SettingsWindowAppItem> _appsItemBlueprint;
    Platform::Ref<Platform::SceneNode> _settingsFooter;
    Platform::Ref<Platform::SceneNode> _otherFooter;
    Platform::Ref<Platform::RichTextLabel> _idLabel;
    Platform::Ref<Platform::RichTextLabel> _appVersionLabel;

    LocalizationSettings _localizationSettings;
    SettingsWindowController* _controller = nullptr;
    std::optional<ParentalAreaSettings> _parentalAreaSettings;
    ParloramaAccount* _account = nullptr;
    bool _appsTabFilled = false;
    bool _tabListenersAdded = false;
};

class SettingsWindowController : public Corvane::Informers::WindowController<SettingsWindowInformer, SettingsWindowController> {
    PLATFORM_CLASS(SettingsWindowController, "Parlorama",
                   PLATFORM_ATTRIBUTES(Corvane::Informers::ControllerFor<SettingsWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(SettingsWindowInformer)))

public:
    // Set by the main menu: its music goes to the loading music and back.
    Platform::Event<> OnLoadingScreenShown;
    Platform::Event<> OnLoadingScreenHided;

    // Opens the window in the foreground panel and hands over its initialized controller.
    static void Open(std::function<void(const std::shared_ptr<SettingsWindowController>&)> onOpened);

    void Initialize() override;

    void CommandSetSoundEnables(bool isEnabled);
    void CommandShareApp();
    void CommandSubscribeMail();
    void CommandRateUs(RateUsService::Source source);
    void CommandResetProgress() {}

    void ShowLanguageSelection();
    void HideLanguageSelectionWindow();
    void ShowBundleLocalizationLoading();
    void HideBundleLocalizationLoading();
    Platform::Routine UpdateLoadingBundleProgress();

    const std::shared_ptr<LanguageSelectController>& LanguageSelect() const noexcept { return _languageSelectController; }
    LoadingViewInformer* LoadingView() const noexcept { return _loadingView.Get(); }

protected:
    explicit SettingsWindowController(SettingsWindowInformer& informer);

private:
    void HandleLanguageChosen(const std::string& language);

    std::shared_ptr<LanguageSelectController> _languageSelectController;
    Platform::Ref<LoadingViewInformer> _loadingView;
};

}  // namespace Parlorama
