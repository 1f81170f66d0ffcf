/*
 * Runs the parents' settings window: its tabs, its links, the survey, the list of other apps and
 * the language choice. The view part reads the account and platform settings into its nodes and
 * passes most commands to the controller, which changes account state and opens further forms.
 * Open creates the form, then the controller, then initialises both; the view's Initialize must
 * come first, because it sets the account and controller pointers that the handlers use. It runs
 * again when the language list closes. Downloads and forms finish later, so their callbacks check
 * that their target still exists.
 */
#include "app/shell/settings/SettingsWindow.h"

#include <cctype>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/menu/StoreAddress.h"
#include "app/shell/parents/NextShowDate.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/UIController.h"
#include "foundation/core/collections/ArrayExt.h"
#include "foundation/engine/downloads/DownloadUtils.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/net/Url.h"

namespace Parlorama {

namespace {

using Kestrel::Engine::Localization::Localizator;
using Corvane::Playforge::Account::CrossPromoApp;
constexpr std::string_view SettingsLog = SettingsWindowInformer::LogPrefixText;

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for a negative char other than EOF, which bytes
    // above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The address with name=value pairs appended (each percent-encoded, "&" after an existing query),
// opened when it passes the store-address check.
void OpenWithQuery(const std::string& address, const std::vector<std::pair<std::string, std::string>>& query, bool logAddress) {
    // A refused address goes to TryOpen as it stands, so no query values are ever joined to it.
    if (!StoreAddress::IsOpenable(address)) {
        StoreAddress::TryOpen(address, SettingsLog);
        return;
    }
    std::optional<Platform::Url> url = Platform::Url::Parse(address);
    if (!url) {
        Platform::Debug::LogWarning(std::string(SettingsLog) + "Address refused: " + std::string(Platform::WithoutQuery(address)));
        return;
    }
    for (const auto& [name, value] : query) url->AddQuery(name, value);
    const std::string full = url->ToString();
    if (logAddress) Platform::Debug::Log(std::string(SettingsLog) + "Survey " + full);
    StoreAddress::TryOpen(full, SettingsLog);
}

// Returns null when any level of the optional settings is unset. The pointer leads into the
// account's settings value, so a caller that changes account state should copy what it needs
// first.
const Corvane::Playforge::Account::SurveySettings* Survey(ParloramaAccount& account) {
    const auto& settings = account.PlatformSettings()->Value();
    if (!settings || !settings->GlobalPlatformSettings || !settings->GlobalPlatformSettings->SurveySettings) return nullptr;
    return &*settings->GlobalPlatformSettings->SurveySettings;
}

std::string CurrentLanguageName() {
    const auto current = Localizator::CurrentLanguage();
    return current ? current->Name : std::string();
}

}  // namespace

// ---- SettingsWindowAppItem -------------------------------------------------------------------

void SettingsWindowAppItem::Init(const App& app) {
    // A copy of its own lets the download callback store CoverPath here, and lets a later press
    // hand over the whole app.
    _app = app;
    // Empty texts are skipped, which leaves whatever the cloned label already shows.
    if (!app.Name.empty())
        if (auto* label = _title.Get()) label->SetKey(app.Name);
    if (!app.Description.empty())
        if (auto* label = _description.Get()) label->SetKey(app.Description);
    if (!app.Button.empty())
        if (auto* label = _button.Get()) label->SetKey(app.Button);
    // The progress node stands in for the cover until SetIcon succeeds. An app without a cover
    // address keeps it.
    ShowIcon(false);
    if (app.CoverImage.empty()) return;
    // The item may be destroyed while the download runs, so the callbacks look it up again through
    // this reference. The first callback stores the path and the second acts on it, which is why
    // an empty path there means that no file arrived.
    const Platform::Ref<SettingsWindowAppItem> self(this);
    Kestrel::Downloads::DownloadUtils::DownloadFile(
        app.CoverImage, std::string(CoverFolder),
        [self](const std::string& path) {
            if (SettingsWindowAppItem* item = self.Get()) item->_app.CoverPath = path;
        },
        [self](const std::optional<std::string>&) {
            SettingsWindowAppItem* item = self.Get();
            if (item == nullptr) return;
            // A refused address made no file: the progress stays.
            if (item->_app.CoverPath.empty()) {
                Platform::Debug::LogWarning("[SettingsWindowAppItem] No cover for " + item->_app.AppId);
                return;
            }
            item->StartRoutine(Kestrel::Downloads::DownloadUtils::LoadTexture(item->_app.CoverPath, [self](Platform::Texture2D* texture) {
                if (SettingsWindowAppItem* loaded = self.Get()) loaded->SetIcon(texture);
            }));
        });
}

void SettingsWindowAppItem::ShowIcon(bool show) {
    if (Platform::Image* icon = _appIcon.Get()) icon->sceneNode().SetActive(show);
    if (Platform::SceneNode* progress = _progress.Get()) progress->SetActive(!show);
}

void SettingsWindowAppItem::SetIcon(Platform::Texture2D* texture) {
    // Two rows are cut off below, so a texture needs at least three for a sprite of height 1.
    if (texture == nullptr || texture->height() < 3) {
        Platform::Debug::LogWarning("[SettingsWindowAppItem] Cover of " + _app.AppId + (texture == nullptr ? " did not load" : " is too small"));
        return;
    }
    const float width = static_cast<float>(texture->width());
    const float height = static_cast<float>(texture->height() - 2);
    // The rectangle leaves out one row of pixels at the bottom and one at the top: a texture 100
    // high gives y from 1 to 99, a height of 98.
    Platform::Sprite& sprite = Platform::Sprite::Create(*texture, Platform::Rect(0, 1, width, height), {0.5f, 0.5f});
    if (Platform::Image* icon = _appIcon.Get()) icon->SetSprite(&sprite);
    ShowIcon(true);
}

void SettingsWindowAppItem::OnButtonPressed() {
    if (OnButtonClicked) OnButtonClicked(_app);
}

// ---- CrossPromoAppIcon -----------------------------------------------------------------------

void CrossPromoAppIcon::Init(const App& app, Platform::Behaviour& host) {
    _app = app;
    // Without an address _loaded stays false, so PlayAnimation keeps returning early.
    if (app.AppIcon.empty()) return;
    const Platform::Ref<CrossPromoAppIcon> self(this);
    // The load routine is started on the host and not on the icon. Either may be gone when the
    // download ends, so both are looked up again before use.
    const Platform::Ref<Platform::Behaviour> runner(&host);
    Kestrel::Downloads::DownloadUtils::DownloadFile(
        app.AppIcon, std::string(IconFolder),
        [self](const std::string& path) {
            if (CrossPromoAppIcon* icon = self.Get()) icon->_app.IconPath = path;
        },
        [self, runner](const std::optional<std::string>&) {
            CrossPromoAppIcon* icon = self.Get();
            Platform::Behaviour* behaviour = runner.Get();
            if (icon == nullptr || behaviour == nullptr) return;
            if (icon->_app.IconPath.empty()) {
                Platform::Debug::LogWarning("[CrossPromoAppIcon] No icon for " + icon->_app.AppId);
                return;
            }
            behaviour->StartRoutine(Kestrel::Downloads::DownloadUtils::LoadTexture(icon->_app.IconPath, [self](Platform::Texture2D* texture) {
                if (CrossPromoAppIcon* loaded = self.Get()) loaded->SetIcon(texture);
            }));
        });
}

// Uses the whole texture, unlike the app covers. Activate comes last, so that the skeleton is not
// shown before the sprite is in place; a failed load leaves the icon inactive.
void CrossPromoAppIcon::SetIcon(Platform::Texture2D* texture) {
    if (texture == nullptr) {
        Platform::Debug::LogWarning("[CrossPromoAppIcon] Icon of " + _app.AppId + " did not load");
        return;
    }
    const Platform::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    Platform::Sprite& sprite = Platform::Sprite::Create(*texture, whole, {0.5f, 0.5f});
    if (Platform::Image* image = _iconImage.Get()) image->SetSprite(&sprite);
    Activate();
}

void CrossPromoAppIcon::Activate() {
    // Has to be set before PlayAnimation, which does nothing while it is false.
    _loaded = true;
    if (Platform::SkeletalGraphic* skeleton = _skeletonAnimation.Get()) skeleton->sceneNode().SetActive(true);
    PlayAnimation();
}

void CrossPromoAppIcon::PlayAnimation() {
    if (!_loaded) return;
    Platform::SkeletalGraphic* skeleton = _skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    // Track 0 is left alone while its animation still runs, so repeated calls do not restart it.
    // The animation does not loop, so once it is complete the next call plays it again.
    const auto current = skeleton->Current(0);
    if (!current || current->IsComplete()) skeleton->SetAnimation(0, AnimationName, false);
}

void CrossPromoAppIcon::OnButtonPressed() {
    if (OnButtonClicked) OnButtonClicked(_app);
}

// ---- SettingsWindowInformer ------------------------------------------------------------------

void SettingsWindowInformer::SetParts(const Parts& parts) {
    _soundEnabledActiveSceneNode = parts.soundOn;
    _soundDisabledActiveSceneNode = parts.soundOff;
    _languageText = parts.languageText;
    _languageImage = parts.languageImage;
    _settingsTab = parts.settingsTab;
    _nornalSettingContainer = parts.normalSettings;
    _surveySettingContainer = parts.surveySettings;
    _pandaDisableSlots = parts.pandaDisableSlots;
    _pandaSkeletonGraphic = parts.panda;
    _libraryTab = parts.libraryTab;
    _emailPanel = parts.emailPanel;
    _emailText = parts.emailText;
    _appsTab = parts.appsTab;
    _appsItemBlueprint = parts.appsItemBlueprint;
    _settingsFooter = parts.settingsFooter;
    _otherFooter = parts.otherFooter;
    _idLabel = parts.idLabel;
    _appVersionLabel = parts.appVersionLabel;
}

// Safe to repeat for the same window: values and nodes are simply set anew, and the tab listeners
// are guarded by a flag.
void SettingsWindowInformer::Initialize(SettingsWindowController& controller, const LocalizationSettings& localizationSettings) {
    _localizationSettings = localizationSettings;
    _controller = &controller;
    // Set before the rest, because the update methods called below use _account without a null
    // check.
    _account = &AppContext::Account();

    SetSoundToggle(_account->IsSoundEnabled()->Value());
    const auto& properties = _account->UserProperties()->Value();
    // The panel that asks for an email shows while none is stored, which covers both missing
    // properties and an empty address.
    SetEmailEnabled(!properties || properties->GetString(ParloramaAccount::EmailProperty).empty());

    const std::string language = CurrentLanguageName();
    if (Platform::RichTextLabel* label = _languageText.Get())
        label->SetTextValue(Localizator::GetFormattedString("LanguageSelect_" + language));
    if (Platform::Image* image = _languageImage.Get())
        if (const auto* flags = _localizationSettings.Localization.Get())
            if (const auto* entry = flags->FindFlags(language)) image->SetSprite(entry->Sprite.Get());

    // Cleared first, so that a repeated call does not keep older links when the settings are
    // absent now.
    _parentalAreaSettings.reset();
    if (const auto& settings = _account->PlatformSettings()->Value();
        settings && settings->GlobalPlatformSettings && settings->GlobalPlatformSettings->ParentalAreaSettings)
        _parentalAreaSettings = *settings->GlobalPlatformSettings->ParentalAreaSettings;

    // Initialize runs again after each language list: the tabs keep their first listeners.
    if (!_tabListenersAdded) {
        _tabListenersAdded = true;
        const Platform::Ref<SettingsWindowInformer> self(this);
        // The listener copies self and handler because it outlives this call; the outer lambda may
        // hold self by reference, as it is used only in the lines below.
        const auto listen = [&self](const Platform::Ref<Platform::Toggle>& toggle, void (SettingsWindowInformer::*handler)(bool)) {
            if (Platform::Toggle* t = toggle.Get())
                t->onValueChanged.AddListener([self, handler](bool isOn) {
                    if (SettingsWindowInformer* informer = self.Get()) (informer->*handler)(isOn);
                });
        };
        listen(_settingsTab, &SettingsWindowInformer::ToggleSettingsOnValueChanged);
        listen(_libraryTab, &SettingsWindowInformer::ToggleBlogOnValueChanged);
        listen(_appsTab, &SettingsWindowInformer::ToggleAppsOnValueChanged);
    }

    // The next two calls do what this tab's handler does, so the page and footer come out right
    // whether or not this line raises the event.
    if (Platform::Toggle* tab = _settingsTab.Get()) tab->SetIsOn(true);
    ShowActualSettingTab();
    SetActiveFooter(true);
    UpdateUserId();
    UpdateAppVersion();
    UpdateTabSettings();
}

void SettingsWindowInformer::SetSoundToggle(bool isEnabled) {
    if (Platform::SceneNode* on = _soundEnabledActiveSceneNode.Get()) on->SetActive(isEnabled);
    if (Platform::SceneNode* off = _soundDisabledActiveSceneNode.Get()) off->SetActive(!isEnabled);
}

void SettingsWindowInformer::SetEmailEnabled(bool isEnabled) {
    if (Platform::SceneNode* panel = _emailPanel.Get()) panel->SetActive(isEnabled);
}

void SettingsWindowInformer::UpdateUserId() {
    if (Platform::RichTextLabel* label = _idLabel.Get()) label->SetTextValue("UserId: " + std::to_string(_account->UserId()));
}

void SettingsWindowInformer::UpdateAppVersion() {
    if (Platform::RichTextLabel* label = _appVersionLabel.Get()) label->SetTextValue("v" + Platform::Application::version());
}

void SettingsWindowInformer::UpdateTabSettings() {
    // Without tab settings both tabs keep the visibility they already have.
    if (!_parentalAreaSettings || !_parentalAreaSettings->TabsSettings) return;
    const TabsSettings& tabs = *_parentalAreaSettings->TabsSettings;
    if (Platform::Toggle* apps = _appsTab.Get()) apps->sceneNode().SetActive(tabs.ShowAppsTab);
    if (Platform::Toggle* library = _libraryTab.Get()) library->sceneNode().SetActive(tabs.ShowLibraryTab);
}

void SettingsWindowInformer::SetActiveFooter(bool isSettingsFooter) {
    if (Platform::SceneNode* footer = _settingsFooter.Get()) footer->SetActive(isSettingsFooter);
    if (Platform::SceneNode* footer = _otherFooter.Get()) footer->SetActive(!isSettingsFooter);
}

// Picks between the normal page and the survey. The survey needs settings that ask for it and a
// stored date already past: a date of yesterday shows it, one of tomorrow does not. It is judged
// anew when the settings tab is switched on and after each answer.
void SettingsWindowInformer::ShowActualSettingTab() {
    const auto* survey = Survey(*_account);
    const bool showSurvey =
        survey != nullptr && survey->AskWhenParentSectionOpened && _account->NextTimeToShowSurvey()->Value() < Platform::Clock::UtcNow();
    if (Platform::SceneNode* normal = _nornalSettingContainer.Get()) normal->SetActive(!showSurvey);
    if (Platform::SceneNode* content = _surveySettingContainer.Get()) content->SetActive(showSurvey);
    if (!showSurvey) return;
    // Emptying these slots hides their parts of the skeleton; names that the skeleton does not
    // know are skipped.
    if (Platform::SkeletalGraphic* panda = _pandaSkeletonGraphic.Get())
        for (const std::string& slotName : _pandaDisableSlots)
            if (Platform::SkeletonSlot* slot = panda->FindSlot(slotName)) slot->SetAttachment({});
}

void SettingsWindowInformer::InitAppsTab() {
    SettingsWindowAppItem* blueprint = _appsItemBlueprint.Get();
    // The clones are added under the blueprint's own parent, so it would otherwise show among them
    // as an unfilled row.
    if (blueprint != nullptr) blueprint->sceneNode().SetActive(false);
    const auto apps = AppContext::CrossPromoAppsService().GetPromoApps(true, std::nullopt);
    // With no apps there is nothing to show, and no view is reported to analytics.
    if (apps.empty()) return;
    std::string ids;
    // The comma goes before each id but the first: apps a, b and c give "a,b,c".
    for (std::size_t i = 0; i < apps.size(); ++i) ids += (i ? "," : "") + apps[i].AppId;
    Corvane::Analytics::StandardAnalyticTracker::TrackCrossPromoView("ParentSectionOtherAppsTab", ids, "default");
    for (const CrossPromoApp& app : apps) AddItem(app);
}

void SettingsWindowInformer::AddItem(const CrossPromoApp& app) {
    SettingsWindowAppItem* blueprint = _appsItemBlueprint.Get();
    if (blueprint == nullptr) return;
    SettingsWindowAppItem& item = Kestrel::Engine::EngineUtil::Clone(*blueprint, blueprint->transform().parent(), true);
    // The blueprint being copied was switched off, so its clone has to be switched on.
    item.sceneNode().SetActive(true);
    const Platform::Ref<SettingsWindowInformer> self(this);
    // The reference is looked up at each press, so a handler that outlives the window does
    // nothing.
    item.OnButtonClicked = [self](const CrossPromoApp& clicked) {
        if (SettingsWindowInformer* informer = self.Get()) informer->OnAppClicked(clicked);
    };
    item.Init(app);
}

void SettingsWindowInformer::OnAppClicked(const CrossPromoApp& app) {
    Corvane::Analytics::StandardAnalyticTracker::TrackCrossPromoAppClicked("ParentSection", app.AppId, "default");
    StoreAddress::TryOpen(app.GetUrl(), SettingsLog);
}

void SettingsWindowInformer::SetNextShowSurveyDate(std::int32_t days) {
    // The date must be stored before the page is chosen again, since ShowActualSettingTab compares
    // it with the current time.
    _account->NextTimeToShowSurvey()->SetValue(NextShowDate(days));
    ShowActualSettingTab();
}

void SettingsWindowInformer::ToggleSettingsOnValueChanged(bool isOn) {
    // A tab also reports being switched off. Ignoring that leaves the footer to the tab that was
    // switched on.
    if (!isOn) return;
    ShowActualSettingTab();
    SetActiveFooter(true);
}

void SettingsWindowInformer::ToggleBlogOnValueChanged(bool isOn) {
    if (isOn) SetActiveFooter(false);
}

void SettingsWindowInformer::ToggleAppsOnValueChanged(bool isOn) {
    if (!isOn) return;
    if (!_appsTabFilled) {
        // Set before the fill, so the items are cloned and the view is tracked once per window, at
        // the first visit to this tab, even if the list was empty.
        _appsTabFilled = true;
        InitAppsTab();
    }
    SetActiveFooter(false);
}

void SettingsWindowInformer::OnToggleSoundClicked() {
    const Platform::SceneNode* on = _soundEnabledActiveSceneNode.Get();
    // The new state is the opposite of what the window shows, read from the node and not from the
    // account. A missing node counts as sound off, so the press then enables it.
    const bool enable = !(on != nullptr && on->activeSelf());
    if (_controller != nullptr) _controller->CommandSetSoundEnables(enable);
    SetSoundToggle(enable);
}

void SettingsWindowInformer::OnChooseLanguageClicked() {
    if (_controller != nullptr) _controller->ShowLanguageSelection();
}

void SettingsWindowInformer::OnSubscribeMailClicked() {
    if (_controller != nullptr) _controller->CommandSubscribeMail();
}

void SettingsWindowInformer::OnShareAppBtnClicked() {
    if (_controller != nullptr) _controller->CommandShareApp();
}

void SettingsWindowInformer::OnRateUsClicked() {
    if (_controller != nullptr) _controller->CommandRateUs(RateUsService::Source::ParentSectionButton);
}

// The member pointer names the field to open, so one method serves all the plain links:
// &ParentalAreaSettings::SiteUrl opens SiteUrl of the copy taken in Initialize.
void SettingsWindowInformer::OpenLink(const std::string ParentalAreaSettings::*link) {
    if (!_parentalAreaSettings) {
        Platform::Debug::LogWarning(std::string(SettingsLog) + "No parental-area settings: nothing to open");
        return;
    }
    StoreAddress::TryOpen((*_parentalAreaSettings).*link, SettingsLog);
}

void SettingsWindowInformer::OnTermsOfUseClicked(bool) { OpenLink(&ParentalAreaSettings::TermsOfUseUrl); }

void SettingsWindowInformer::OnPrivacyPolicyClicked(bool) { OpenLink(&ParentalAreaSettings::PrivacyPolicyUrl); }

void SettingsWindowInformer::OnMailSupportClicked() {
    if (!_parentalAreaSettings) {
        Platform::Debug::LogWarning(std::string(SettingsLog) + "No parental-area settings: nothing to open");
        return;
    }
    // User 42 adds the pair user=42 to the help address. The last argument leaves out the extra
    // log line that the survey asks for.
    OpenWithQuery(_parentalAreaSettings->HelpUrl, {{"user", std::to_string(_account->UserId())}}, false);
}

void SettingsWindowInformer::OnFollowFacebookClicked() {
    OpenLink(&ParentalAreaSettings::FacebookUrl);
    // Counts the press itself; it is sent even when OpenLink had no settings to open from.
    Corvane::Analytics::StandardAnalyticTracker::TrackSocialButtonClicked("Facebook");
}

void SettingsWindowInformer::OnFollowInstagramClicked() {
    OpenLink(&ParentalAreaSettings::InstagramUrl);
    Corvane::Analytics::StandardAnalyticTracker::TrackSocialButtonClicked("Instagram");
}

void SettingsWindowInformer::OnFollowYoutubeClicked() {
    OpenLink(&ParentalAreaSettings::YoutubeUrl);
    Corvane::Analytics::StandardAnalyticTracker::TrackSocialButtonClicked("Youtube");
}

void SettingsWindowInformer::OnFollowSiteClicked() { OpenLink(&ParentalAreaSettings::SiteUrl); }

void SettingsWindowInformer::OnSurveyAcceptClicked() {
    const auto* survey = Survey(*_account);
    if (survey == nullptr) {
        Platform::Debug::LogWarning(std::string(SettingsLog) + "No survey settings: nothing to open");
        return;
    }
    // Copied because survey points into the account's settings, and the lines below change account
    // state while link still refers to one of these strings.
    const Corvane::Playforge::Account::SurveySettings settings = *survey;
    // Moved before the link opens, so the page behind it is already chosen by the new date.
    SetNextShowSurveyDate(settings.IntervalDaysIfAccepted);
    // The first acceptance opens Link and later ones LinkFollowOnSurvey. The flag is therefore set
    // at the very end, after this choice has been made.
    const std::string& link = _account->SurveyWasAccepted()->Value() ? settings.LinkFollowOnSurvey : settings.Link;
    const auto properties = AppContext::DeviceProperties();
    // A property that the device does not report becomes an empty value, so its name still appears
    // in the query.
    const auto property = [&properties](const std::string& key) {
        const std::string* value = properties.TryGet(key);
        return value != nullptr ? *value : std::string();
    };
    OpenWithQuery(link,
                  {{"userId", std::to_string(_account->UserId())},
                   {"Country", _account->Country().value_or(std::string())},
                   {"Device", property("model")},
                   {"OS", property("osVersion")},
                   {"appVersion", _account->ApplicationVersion()->Value().value_or(std::string())},
                   {"lang", Lower(Localizator::GetString("AbbreviationCode3"))}},
                  true);
    _account->SurveyWasAccepted()->SetValue(true);
}

void SettingsWindowInformer::OnSurveyRejectClicked() {
    const auto* survey = Survey(*_account);
    // Without survey settings 0 days are passed. The normal page follows in any case, as
    // ShowActualSettingTab finds no survey either.
    SetNextShowSurveyDate(survey != nullptr ? survey->IntervalDaysIfRejected : 0);
}

void SettingsWindowInformer::OnHomeButtonClicked() {
    if (_controller != nullptr) _controller->CommandClose();
}

// A missing field reads as an empty string, the same as a field left blank.
std::string SettingsWindowInformer::EmailText() const {
    const Platform::InputField* field = _emailText.Get();
    return field != nullptr ? field->text() : std::string();
}

// ---- SettingsWindowController ----------------------------------------------------------------

SettingsWindowController::SettingsWindowController(SettingsWindowInformer& informer) : WindowController(informer) {}

// Returns before the window need exist; the controller reaches the caller through onOpened. That
// runs after Initialize, so handlers added there hear what happens from then on, not what
// Initialize itself raised.
void SettingsWindowController::Open(std::function<void(const std::shared_ptr<SettingsWindowController>&)> onOpened) {
    AppContext::UI().BeginCreateForm<SettingsWindowInformer>(
        [onOpened = std::move(onOpened)](SettingsWindowInformer& informer) {
            auto controller = Corvane::Informers::ControllerFactory::Create<SettingsWindowController>(informer);
            controller->Initialize();
            if (onOpened) onOpened(controller);
        },
        Corvane::UI::FormShowParams{Corvane::UI::FormShowMode::Foreground});
}

void SettingsWindowController::Initialize() {
    WindowController::Initialize();
    const AppConfig* config = AppConfig::Instance();
    // Without an app config, default settings are passed; if these hold no flag list, the language
    // image is left as it is.
    InformerRef().Initialize(*this, config != nullptr ? config->Localization() : LocalizationSettings{});
}

void SettingsWindowController::CommandSetSoundEnables(bool isEnabled) {
    AppContext::Account().IsSoundEnabled()->SetValue(isEnabled);
    // The account keeps the choice in either case; a sound player that has not been created yet is
    // left alone.
    if (Kestrel::Sound::SoundPlayer::IsInstantiated()) Kestrel::Sound::SoundPlayer::Instance().SetMusicEnabled(isEnabled);
}

void SettingsWindowController::CommandShareApp() {
    const auto& settings = AppContext::Account().PlatformSettings()->Value();
    // The conditions run from the outside in, so area points to real settings or is null.
    const ParentalAreaSettings* area = settings && settings->GlobalPlatformSettings && settings->GlobalPlatformSettings->ParentalAreaSettings
                                           ? &*settings->GlobalPlatformSettings->ParentalAreaSettings
                                           : nullptr;
    if (area == nullptr || !area->ShareAppLinks) {
        Platform::Debug::LogWarning(std::string(SettingsLog) + "No share links: nothing copied");
        return;
    }
    const std::string& url = area->ShareAppLinks->GetUrl();
    Platform::Clipboard::SetText(url);
    Platform::Debug::Log("Url have copied " + url);
}

void SettingsWindowController::CommandSubscribeMail() {
    // The text is read at the moment of the press; a missing view gives an empty address, which is
    // still passed on.
    const SettingsWindowInformer* informer = Informer();
    const std::string email = informer != nullptr ? informer->EmailText() : std::string();
    Corvane::UI::EmailSharingViewController::ShareEmail(
        email,
        [] {
            if (RateUsService* rateUs = RateUsService::Instance()) rateUs->ShowRateDialog(RateUsService::Source::LibraryEmailSharing);
        },
        true);
}

void SettingsWindowController::CommandRateUs(RateUsService::Source source) {
    if (RateUsService* rateUs = RateUsService::Instance()) rateUs->ShowRateDialog(source);
}

void SettingsWindowController::ShowLanguageSelection() {
    // One list at a time: the pointer is emptied by HideLanguageSelectionWindow, after which a new
    // list can open.
    if (_languageSelectController) return;
    const std::weak_ptr<SettingsWindowController> self = SharedAs<SettingsWindowController>();
    AppContext::UI().BeginCreateForm<LanguageSelectViewInformer>(
        [self](LanguageSelectViewInformer& view) {
            const auto controller = self.lock();
            // The window may have closed while the form was being created. Nobody would then own
            // the list, so the new view is closed at once.
            if (!controller || controller->IsClosed()) {
                view.Close();
                return;
            }
            auto list = LanguageSelectController::Create(view);
            // This pointer keeps the list alive after the callback ends, since the list's own
            // button handlers hold it weakly.
            controller->_languageSelectController = list;
            const AppConfig* config = AppConfig::Instance();
            list->Initialize(config != nullptr ? config->Localization().Localization.Get() : nullptr, CurrentLanguageName(),
                             Localizator::LanguageNames());
            // The window owns the list, so a strong pointer back to the window in these handlers
            // would form a cycle and neither would be freed.
            list->BackButtonClicked.Add([self] {
                if (const auto c = self.lock()) c->HideLanguageSelectionWindow();
            });
            list->LanguageSelected.Add([self](const std::string& language) {
                if (const auto c = self.lock()) c->HandleLanguageChosen(language);
            });
        },
        Corvane::UI::FormShowParams{Corvane::UI::FormShowMode::Foreground});
}

// The order counts: the language is set before the user update is scheduled, and closing the list
// comes last because it refills the window with the current language name and flag.
void SettingsWindowController::HandleLanguageChosen(const std::string& language) {
    AppContext::Account().SetGameLanguage(language);
    AppContext::RemoteService().ScheduleUserUpdate();
    HideLanguageSelectionWindow();
}

void SettingsWindowController::HideLanguageSelectionWindow() {
    if (!_languageSelectController) return;
    // The local pointer keeps the list alive through Close, while the member is already empty and
    // a new list may be opened.
    const std::shared_ptr<LanguageSelectController> list = std::move(_languageSelectController);
    _languageSelectController.reset();
    list->Close();
    if (SettingsWindowInformer* informer = Informer()) {
        const AppConfig* config = AppConfig::Instance();
        // Filling the window again brings its language label and image up to date; it also returns
        // to the settings tab.
        informer->Initialize(*this, config != nullptr ? config->Localization() : LocalizationSettings{});
    }
    const auto gizmotalk = LocalizatorQzr::Gizmotalk();
    // The loading view is skipped when this is the current language. If Gizmotalk gives nothing,
    // the loading view is shown. The back button comes through here too, not just a choice.
    if (gizmotalk && Localizator::CurrentLanguage() == gizmotalk) return;
    ShowBundleLocalizationLoading();
}

void SettingsWindowController::ShowBundleLocalizationLoading() {
    // Raised before the form is requested, so a listener can react while the loading view is still
    // being created.
    OnLoadingScreenShown.Invoke();
    const std::weak_ptr<SettingsWindowController> self = SharedAs<SettingsWindowController>();
    AppContext::UI().BeginCreateForm<LoadingViewInformer>(
        [self](LoadingViewInformer& view) {
            const auto controller = self.lock();
            if (!controller) {
                view.Close();
                return;
            }
            // Stored before the routine starts, because the routine finds the view through the
            // controller.
            controller->_loadingView = &view;
            view.SetProgress(0.0f);
            view.StartRoutine(controller->UpdateLoadingBundleProgress());
        },
        Corvane::UI::FormShowParams{Corvane::UI::FormShowMode::Foreground});
}

// Moves the bar from the 0 set by the caller to 1 after one step, and closes the view a step
// later.
Platform::Routine SettingsWindowController::UpdateLoadingBundleProgress() {
    // Taken before the first yield, as the controller may be destroyed while the routine is
    // suspended; after that the code goes through self and not through this.
    const std::weak_ptr<SettingsWindowController> self = SharedAs<SettingsWindowController>();
    co_yield nullptr;
    {
        // The block ends before the next yield, so the strong pointer is dropped and the waiting
        // routine does not keep the window alive.
        const auto controller = self.lock();
        if (!controller) co_return;
        if (LoadingViewInformer* view = controller->_loadingView.Get()) view->SetProgress(1.0f);
    }
    co_yield nullptr;
    if (const auto controller = self.lock()) controller->HideBundleLocalizationLoading();
}

void SettingsWindowController::HideBundleLocalizationLoading() {
    OnLoadingScreenHided.Invoke();
    // The view may already be gone; the event above is raised all the same, so listeners that saw
    // the loading start also see it end.
    if (LoadingViewInformer* view = _loadingView.Get()) view->Close();
    _loadingView = nullptr;
}

}  // namespace Parlorama
