#pragma once
// The update notice: the app's and the store's icons and a button that takes a parent (behind
// the parental gate) to the store page. ShowIfNeeded offers it by the server's settings, the
// store's version and the session rule; the next session to show it is stored before the window
// opens, so a crash or quick exit does not bring it back sooner.

#include <memory>
#include <string>
#include <vector>

#include "framework/services/account/ServerSettings.h"
#include "framework/services/misc/ShopUtil.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Image.h"

namespace Corvane::UI {

class NewVersionAvailableViewController;

class NewVersionAvailableViewInformer
    : public Platform::ComponentT<NewVersionAvailableViewInformer, Informers::WindowInformer<NewVersionAvailableViewController>> {
public:
    struct StoreData {
        PLATFORM_STRUCT(StoreData, "Corvane.UI", PLATFORM_FIELD(Store), PLATFORM_FIELD(Icon))
        Lib::Util::ShopUtil::Stores Store = Lib::Util::ShopUtil::Stores::GooglePlay;
        Platform::Ref<Platform::Sprite> Icon;
    };
    struct AppData {
        PLATFORM_STRUCT(AppData, "Corvane.UI", PLATFORM_FIELD(AppId), PLATFORM_FIELD(Icon))
        // Lower case.
        std::string AppId;
        Platform::Ref<Platform::Sprite> Icon;
    };

private:
    PLATFORM_CLASS(NewVersionAvailableViewInformer, "Corvane.UI", PLATFORM_FIELD(_icon, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_storeIcon, PLATFORM_PRIVATE), PLATFORM_FIELD(_storeDatas, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_appDatas, PLATFORM_PRIVATE), PLATFORM_METHOD(OnStoreBtnClockedHandler))

public:
    NewVersionAvailableViewInformer() = default;
    NewVersionAvailableViewInformer(const NewVersionAvailableViewInformer&) = default;

    // The store's icon (of the store the app came from) and the app's (its id in lower case).
    void Init(const std::string& appId);
    // None without an entry.
    Platform::Sprite* GetStoreSprite() const;
    Platform::Sprite* GetAppSprite(const std::string& appId) const;
    void OnStoreBtnClockedHandler();

    void SetParts(Platform::Image* icon, Platform::Image* storeIcon, std::vector<StoreData> stores, std::vector<AppData> apps);

private:
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Image> _storeIcon;
    std::vector<StoreData> _storeDatas;
    std::vector<AppData> _appDatas;
};

class NewVersionAvailableViewController final
    : public Informers::WindowController<NewVersionAvailableViewInformer, NewVersionAvailableViewController> {
    PLATFORM_CLASS(NewVersionAvailableViewController, "Corvane.UI",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<NewVersionAvailableViewInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(NewVersionAvailableViewInformer)))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/NewVersionAvailableView";

    // Opens the window when the settings allow it, the store's version is newer and the session
    // has come; true when it opened.
    static bool ShowIfNeeded(const std::string& appId);
    // The store's version is newer than the running app's; an unreadable comparison is logged
    // as an error and counts as not newer.
    static bool CurrentVersionIsOld(const std::shared_ptr<const Playforge::Account::VersionSettings>& versionInStore);

    void Init(const std::string& appId);
    // Behind the parental gate: the store page, the event, then the window closes.
    void CommandStoreBtnClocked();

private:
    explicit NewVersionAvailableViewController(NewVersionAvailableViewInformer& informer);
    friend class NewVersionAvailableViewInformer;
};

}  // namespace Corvane::UI
