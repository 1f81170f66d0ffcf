#pragma once
// The news screens: the bell with its unread badge, and the news window listing the provider's
// filtered news under the app's version and the update notice. The window creates its items in
// pages of 10: the first at once, each next one when the end of the list comes into view, at
// most one page per second. Every address leaving the app (an item's action, the store's update
// page) opens only behind the parental gate.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/DisposableBase.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/news/NewsItem.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class IUIController;
}

namespace Corvane::Services {

class NewsProvider;
class INewsSettingsProvider;
class EngineEventProxy;
class NewsWindowController;

class NewsWindowInformer : public Platform::ComponentT<NewsWindowInformer, Informers::WindowInformer<NewsWindowController>> {
    PLATFORM_CLASS(NewsWindowInformer, "Corvane.Services", PLATFORM_FIELD(TitleStatus), PLATFORM_FIELD(TitleVersion),
                   PLATFORM_FIELD(UpdateButton), PLATFORM_FIELD(NewsItemBlueprint), PLATFORM_FIELD(ScrollViewPort),
                   PLATFORM_FIELD(ScrollDownSceneNode), PLATFORM_FIELD(ItemsPanelRectTransform),
                   PLATFORM_FIELD(ScrollViewEventTrigger), PLATFORM_FIELD(CloseBtnImage), PLATFORM_FIELD(AppImage))

public:
    NewsWindowInformer() = default;
    NewsWindowInformer(const NewsWindowInformer&) = default;

    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> TitleStatus;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> TitleVersion;
    Platform::Ref<Platform::Button> UpdateButton;
    // The item template, inactive.
    Platform::Ref<Platform::SceneNode> NewsItemBlueprint;
    Platform::Ref<Platform::RectTransform> ScrollViewPort;
    // Tells that more lies below.
    Platform::Ref<Platform::SceneNode> ScrollDownSceneNode;
    Platform::Ref<Platform::RectTransform> ItemsPanelRectTransform;
    Platform::Ref<Platform::EventTrigger> ScrollViewEventTrigger;
    Platform::Ref<Platform::Image> CloseBtnImage;
    Platform::Ref<Platform::Image> AppImage;
};

class NewsWindowController final : public Informers::WindowController<NewsWindowInformer, NewsWindowController> {
    PLATFORM_CLASS(NewsWindowController, "Corvane.Services",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<NewsWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(NewsWindowInformer)))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/NewsView";
    static constexpr int PageSize = 10;
    static constexpr float PageDelay = 1.0f;

    // Once, after creation and initialization.
    void Show();
    // An item for every entry, in order.
    void CreateAllNews(const std::vector<NewsData>& newsPack);

    const std::vector<std::shared_ptr<NewsItemController>>& Items() const noexcept { return _news; }

private:
    explicit NewsWindowController(NewsWindowInformer& informer);

    void CreateNews(const NewsData& data);
    void CreateNextPage();
    // Adding waits PageDelay seconds of unscaled time.
    void ForbidAddingForAWhile();
    void Update();
    void OnClosed();
    void OpenBehindGate(const std::string& url);
    static float Offset(const Platform::RectTransform& item, const Platform::RectTransform& viewPort);

    std::vector<std::shared_ptr<NewsItemController>> _news;
    NewsProvider* _newsProvider = nullptr;
    INewsSettingsProvider* _newsSettings = nullptr;
    EngineEventProxy* _engineEvent = nullptr;
    Platform::EventToken _updateToken;
    std::weak_ptr<NewsItemController> _lastExpandedItem;
    Platform::Tween _canAddNewsTween;
    bool _canAddNews = false;
    bool _firstNotPinnedNewsShown = false;
};

class NewsButtonHierarchy : public Platform::ComponentT<NewsButtonHierarchy> {
    PLATFORM_CLASS(NewsButtonHierarchy, "Corvane.Services", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(Animator), PLATFORM_FIELD(Badge), PLATFORM_FIELD(BadgeLabel))

public:
    NewsButtonHierarchy() = default;
    NewsButtonHierarchy(const NewsButtonHierarchy&) = default;

    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::Animator> Animator;
    Platform::Ref<Platform::SceneNode> Badge;
    Platform::Ref<Platform::RichTextLabel> BadgeLabel;
};

class NewsButtonController : public Kestrel::Disposable::DisposableBase {
    PLATFORM_CLASS(NewsButtonController, "Corvane.Services")

public:
    static constexpr std::string_view BellAnimated = "BellAnimated";

    // The UI root of the "Permanent" layer and the news provider of the "Data" layer must be there.
    explicit NewsButtonController(NewsButtonHierarchy& hierarchy);

    // A bell under node (among its descendants, inactive ones too), shown; null without one.
    static std::shared_ptr<NewsButtonController> CreateAndInitNewsController(Platform::SceneNode& node,
                                                                             std::function<void(bool)> onNewsWindowOpened);

    Platform::Event<> Clicked;
    // True when the window opens, false when it has closed.
    std::function<void(bool)> OnNewsWindowOpened;

    void Show();
    void Hide();
    void Draw();

    const std::shared_ptr<NewsWindowController>& Window() const noexcept { return _newsWindowController; }

protected:
    void OnDispose() override;

private:
    void OnClicked();

    Platform::Ref<NewsButtonHierarchy> _hierarchy;
    UI::IUIController* _uiController = nullptr;
    NewsProvider* _newsProvider = nullptr;
    std::shared_ptr<NewsWindowController> _newsWindowController;
};

class NewsUpdateAvailableMessageDrawer {
public:
    NewsUpdateAvailableMessageDrawer() = delete;

    // The status line: a newer version, the time to the next update in hours or days, or the
    // latest version once the days reach maxDaysShowNextUpdateDetails. Refreshed at once.
    static void UpdateAvailableMessage(Kestrel::Engine::Localization::LocalizedRichTextLabel& label,
                                       std::chrono::system_clock::duration timeToUpdate, bool updateAvailable,
                                       std::int32_t maxDaysShowNextUpdateDetails);
};

}  // namespace Corvane::Services
