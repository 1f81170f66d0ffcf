/*
 * Offers the player an update when the store has a newer version than the running one.
 * ShowIfNeeded checks the settings, the versions and the session count, then opens the form, makes
 * its controller and lets the informer pick the sprites. A press on the store button goes from the
 * informer to the controller, which opens the update link only after the parental gate is solved.
 */
#include "framework/ui/windows/NewVersionAvailableView.h"

#include <algorithm>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI {

namespace {

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void NewVersionAvailableViewInformer::SetParts(Platform::Image* icon, Platform::Image* storeIcon, std::vector<StoreData> stores,
                                               std::vector<AppData> apps) {
    _icon = icon;
    _storeIcon = storeIcon;
    _storeDatas = std::move(stores);
    _appDatas = std::move(apps);
}

// Either image may be absent from the template and is then skipped. When no entry matches, the
// image's sprite is set to null.
void NewVersionAvailableViewInformer::Init(const std::string& appId) {
    if (_storeIcon) _storeIcon->SetSprite(GetStoreSprite());
    if (_icon) _icon->SetSprite(GetAppSprite(appId));
}

Platform::Sprite* NewVersionAvailableViewInformer::GetStoreSprite() const {
    const auto store = Lib::Util::ShopUtil::Store();
    for (const auto& entry : _storeDatas)
        if (entry.Store == store) return entry.Icon.Get();
    return nullptr;
}

// Only the given id is lowered, so the AppId entries must be stored in lower case: "MyApp" is
// looked up as "myapp" and would miss an entry spelled "MyApp".
Platform::Sprite* NewVersionAvailableViewInformer::GetAppSprite(const std::string& appId) const {
    const std::string id = Lower(appId);
    for (const auto& entry : _appDatas)
        if (entry.AppId == id) return entry.Icon.Get();
    return nullptr;
}

void NewVersionAvailableViewInformer::OnStoreBtnClockedHandler() {
    // The controller is null until the informer is initialized; a press before that does nothing.
    if (const auto& controller = Controller()) controller->CommandStoreBtnClocked();
}

NewVersionAvailableViewController::NewVersionAvailableViewController(NewVersionAvailableViewInformer& informer)
    : WindowController(informer) {}

// True only when the store version is strictly greater than the running one; equal versions, or no
// known store version, give false.
bool NewVersionAvailableViewController::CurrentVersionIsOld(const std::shared_ptr<const Playforge::Account::VersionSettings>& versionInStore) {
    if (!versionInStore) return false;
    try {
        return versionInStore->CompareToVersion(Platform::Application::version()) > 0;
    } catch (const Platform::FormatException& error) {
        // A version text that cannot be parsed is logged and counts as not old, so bad version
        // data never brings up the window or throws into the caller.
        Platform::Debug::LogError(std::string("NewVersionAvailableViewController: ") + error.what());
        return false;
    }
}

// Every check that returns false comes before the first write, so a refused call leaves the saved
// session number as it was.
bool NewVersionAvailableViewController::ShowIfNeeded(const std::string& appId) {
    auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
    auto* account = layer.TryGetService<Playforge::Account::AccountBase>();
    auto* analytics = layer.TryGetService<Analytics::AnalyticService>();
    if (account == nullptr || analytics == nullptr) return false;
    const auto settings = account->NewVersionAvailableWindowSettings();
    if (!settings || !settings->Enabled) return false;
    if (!CurrentVersionIsOld(account->LastVersionAvailableInAppStore())) return false;
    const std::int32_t session = analytics->SessionCounter()->Value();
    const auto nextSession = account->NextSessionToShowNewVersionAvailableWindow();
    // With 5 saved and SessionsBetweenShow at 3, session 4 is refused, session 5 passes and saves
    // 8, and sessions 6 and 7 are refused again.
    if (session < nextSession->Value()) return false;
    nextSession->AssignAndSave(session + settings->SessionsBetweenShow);
    if (auto* ui = layer.TryGetService<IUIController>()) {
        ui->BeginCreateForm<NewVersionAvailableViewInformer>(
            [appId](NewVersionAvailableViewInformer& informer) {
                auto controller = Informers::ControllerFactory::Create<NewVersionAvailableViewController>(informer);
                controller->Initialize();
                informer.Init(appId);
            },
            FormShowParams{FormShowMode::Foreground}, TemplatePath);
    }
    return true;
}

// Throws MissingReferenceException once the informer has been destroyed.
void NewVersionAvailableViewController::Init(const std::string& appId) { InformerRef().Init(appId); }

void NewVersionAvailableViewController::CommandStoreBtnClocked() {
    // The handler holds the controller weakly, so a gate left open does not keep a finished
    // window's controller alive. SharedAs needs the owner that the factory bound.
    const std::weak_ptr<NewVersionAvailableViewController> weak = SharedAs<NewVersionAvailableViewController>();
    const auto onSolved = [weak] {
        const auto self = weak.lock();
        // The window may have closed while the gate was being answered; then no link opens and no
        // click is tracked.
        if (!self || self->IsClosed()) return;
        // Without an account service there is no link to open, but the click is still tracked and
        // the window still closes.
        if (auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>())
            Platform::UrlOpener::Open(account->UpdateUrl());
        Analytics::StandardAnalyticTracker::TrackNewVersionAvailableBtnClicked();
        self->CommandClose();
    };
    Kestrel::Service::ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(onSolved, nullptr, nullptr, std::nullopt, Services::CallParentsReference::NewVersionAvailableWindow);
}

}  // namespace Corvane::UI
