/*
 * Runs the news window from opening to closing and the bell that opens it. A click on the bell
 * creates the form, wraps it in a window controller and calls Show, which fetches the services,
 * fills in the title and creates the first items. From then on the engine's Updated event drives
 * Update, which compares item positions with the viewport to switch the scroll hint, add the next
 * page and keep an expanded item in view. Window and bell read the same NewsProvider, and the bell
 * redraws when the provider reports news added or read. Closing must undo the engine subscription
 * and the timer, while the bell undoes its provider subscriptions when it is disposed.
 */
#include "framework/services/news/NewsWindow.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/news/INewsSettingsProvider.h"
#include "framework/services/news/NewsProvider.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Corvane::Services {

namespace {

using Kestrel::Service::ServiceContainer;

}  // namespace

// ---- Window ------------------------------------------------------------------------------------

NewsWindowController::NewsWindowController(NewsWindowInformer& informer) : WindowController(informer) {
    // The copies made in CreateNews get the same parent as the template, so a template left active
    // would show up as an extra item.
    if (Platform::SceneNode* blueprint = informer.NewsItemBlueprint.Get()) blueprint->SetActive(false);
    if (Platform::EventTrigger* trigger = informer.ScrollViewEventTrigger.Get()) {
        // A touch or drag means the user has taken over scrolling. Dropping the expanded item
        // stops Update from shifting the panel towards it; otherwise the list would be pulled back
        // while the user drags it down.
        for (const auto kind : {Platform::EventTriggerType::PointerDown, Platform::EventTriggerType::PotentialDrag,
                                Platform::EventTriggerType::Drag}) {
            Platform::EventTrigger::Entry entry;
            entry.eventID = kind;
            // The informer holds the controller, so the entry never outlives it.
            entry.callback.AddListener([this](Platform::BaseEventData*) { _lastExpandedItem.reset(); });
            trigger->triggers.push_back(std::move(entry));
        }
    }
}

void NewsWindowController::Show() {
    auto& permanent = ServiceContainer::PermanentServices();
    // The settings provider may be null, so each use of it is guarded; the engine proxy and the
    // news provider are taken by reference and are required.
    _newsSettings = INewsSettingsProvider::Find();
    _engineEvent = &permanent.GetService<EngineEventProxy>();
    _newsProvider = &ServiceContainer::DataServices().GetService<NewsProvider>();
    // Weak: the window's node may go without closing it.
    const std::weak_ptr<NewsWindowController> weak = SharedAs<NewsWindowController>();
    _updateToken = _engineEvent->Updated.Add([weak] {
        if (const auto self = weak.lock()) self->Update();
    });
    AddClosed([this](Informers::IWindowController&) { OnClosed(); });

    NewsWindowInformer& informer = InformerRef();
    // Without settings the two images keep the sprites the form came with.
    if (NewsSettings* settings = _newsProvider->Settings()) {
        if (auto* image = informer.AppImage.Get()) image->SetSprite(settings->AppSprite.Get());
        if (auto* image = informer.CloseBtnImage.Get()) image->SetSprite(settings->CloseBtnSprite.Get());
    }
    if (auto* version = informer.TitleVersion.Get()) version->SetParameters(std::vector<std::string>{Platform::Application::version()});

    const bool updateAvailable = _newsSettings != nullptr && _newsSettings->IsUpdateAvailable();
    if (Platform::Button* update = informer.UpdateButton.Get()) {
        update->sceneNode().SetActive(updateAvailable);
        if (updateAvailable) {
            // The address is read at the click, not here, so a change in the settings while the
            // window is open still takes effect.
            update->onClick.AddListener([this] {
                Platform::Debug::Log("[News] Click on update button");
                if (_newsSettings != nullptr) OpenBehindGate(_newsSettings->UpdateUrl());
            });
        }
    }
    if (auto* status = informer.TitleStatus.Get()) {
        const auto timeToUpdate = _newsSettings != nullptr ? _newsSettings->TimeToNextUpdate() : std::chrono::system_clock::duration{};
        const std::int32_t maxDays = _newsSettings != nullptr ? _newsSettings->MaxDayTillUpdateShown() : 0;
        NewsUpdateAvailableMessageDrawer::UpdateAvailableMessage(*status, timeToUpdate, updateAvailable, maxDays);
    }

    // CreateNextPage does not look at _canAddNews, so the first page appears without waiting. The
    // wait started after it keeps Update from adding a second page within the first second, even
    // if the first one doesn't fill the viewport.
    CreateNextPage();
    ForbidAddingForAWhile();
}

void NewsWindowController::ForbidAddingForAWhile() {
    _canAddNews = false;
    // Killing the previous timer leaves at most one pending, so an older one cannot lift the ban
    // before the full delay has passed.
    _canAddNewsTween.Kill();
    const std::weak_ptr<NewsWindowController> weak = SharedAs<NewsWindowController>();
    _canAddNewsTween = Platform::Tweens::DelayedCall(
        PageDelay,
        [weak] {
            if (const auto self = weak.lock()) self->_canAddNews = true;
        },
        true);
}

void NewsWindowController::CreateAllNews(const std::vector<NewsData>& newsPack) {
    for (const NewsData& data : newsPack) CreateNews(data);
}

void NewsWindowController::CreateNextPage() {
    const std::vector<NewsData>& filtered = _newsProvider->FilteredNews();
    // The number of items already created serves as the position in the filtered list, which works
    // because CreateNews adds exactly one item per entry. With 23 entries the pages are 0 to 10,
    // 10 to 20 and 20 to 23, and later calls create nothing.
    const std::size_t from = _news.size();
    // The list may have been rebuilt shorter than what is already shown. With 12 items created and
    // 5 entries left, to is 5 and the min below pulls the start back from 12 to 5, giving an empty
    // range instead of an invalid one.
    const std::size_t to = std::min(filtered.size(), from + PageSize);
    // A copy: creating an item marks news read, which leaves the filtered list as it is but
    // may run handlers that rebuild it.
    const std::vector<NewsData> page(filtered.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                                     filtered.begin() + static_cast<std::ptrdiff_t>(to));
    CreateAllNews(page);
}

void NewsWindowController::CreateNews(const NewsData& data) {
    Platform::SceneNode& blueprint = InformerRef().NewsItemBlueprint.Value();
    Platform::SceneNode& node = Platform::EngineObject::Instantiate(blueprint, blueprint.transform().parent());
    node.SetActive(true);
    NewsItemHierarchy* hierarchy = node.GetComponent<NewsItemHierarchy>();
    if (hierarchy == nullptr) throw Platform::InvalidOperationException("The news item template has no NewsItemHierarchy");
    // Pinned news start expanded, and so does the first one that is not pinned. For pinned,
    // pinned, a, b the first three are expanded and b is collapsed. The flag belongs to the
    // window, so later pages do not expand another one.
    bool expanded = data.Pinned;
    if (!data.Pinned && !_firstNotPinnedNewsShown) {
        _firstNotPinnedNewsShown = true;
        expanded = true;
    }
    auto item = std::make_shared<NewsItemController>(*hierarchy, data, expanded);
    // The handler is stored inside the item itself; a shared pointer captured there would make the
    // item keep itself alive.
    std::weak_ptr<NewsItemController> weak = item;
    item->Expanded.Add([this, weak](NewsItemController&) { _lastExpandedItem = weak; });
    item->ActionClicked.Add([this](const std::string& url) {
        Platform::Debug::Log("[News] Click on action button url=" + url);
        OpenBehindGate(url);
    });
    // Listed before Draw, so code reached from drawing already finds the item in _news with its
    // handlers attached.
    _news.push_back(item);
    item->Draw();
}

// The gate may answer after the window has gone or closed, and then nothing is opened. The address
// is captured by value because the caller's string need not live that long.
void NewsWindowController::OpenBehindGate(const std::string& url) {
    const std::weak_ptr<NewsWindowController> weak = SharedAs<NewsWindowController>();
    auto open = [weak, url] {
        const auto self = weak.lock();
        if (!self || self->IsClosed()) return;
        Platform::UrlOpener::Open(url);
    };
    Kestrel::Service::ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(std::move(open), nullptr, nullptr, std::nullopt, Services::CallParentsReference::News);
}

// Height of the item's first corner above the viewport's, in world units. Update reads a negative
// result as reaching below the visible area: an item corner at -50 against a viewport corner at 0
// gives -50.
float NewsWindowController::Offset(const Platform::RectTransform& item, const Platform::RectTransform& viewPort) {
    return item.WorldCorners()[0].y - viewPort.WorldCorners()[0].y;
}

void NewsWindowController::Update() {
    NewsWindowInformer* informer = Informer();
    if (informer == nullptr) return;
    Platform::SceneNode* scrollDown = informer->ScrollDownSceneNode.Get();
    Platform::RectTransform* viewPort = informer->ScrollViewPort.Get();
    // Leaving here also protects the call to back() below, which is undefined on an empty vector.
    if (_news.empty()) {
        if (scrollDown != nullptr) scrollDown->SetActive(false);
        return;
    }
    if (viewPort == nullptr) return;
    if (Platform::RectTransform* last = _news.back()->RectTransform()) {
        const float offset = Offset(*last, *viewPort);
        if (scrollDown != nullptr) scrollDown->SetActive(offset < 0);
        // At exactly 0 neither the hint nor a new page is due. The ban is set before the page is
        // created, so the following frames cannot add another. Once every entry has its item this
        // may still run after each delay, with an empty page.
        if (offset > 0 && _canAddNews) {
            ForbidAddingForAWhile();
            CreateNextPage();
        }
    }
    const auto expanded = _lastExpandedItem.lock();
    Platform::RectTransform* panel = informer->ItemsPanelRectTransform.Get();
    if (!expanded || panel == nullptr) return;
    // Repeated on every update, so an item that grows while it unfolds stays in view. An offset of
    // -30 raises the panel by 30, which brings the corners level; the panel is never moved down.
    // This goes on until the item is gone or the user touches the list.
    if (Platform::RectTransform* rect = expanded->RectTransform()) {
        const float offset = Offset(*rect, *viewPort);
        if (offset < 0) panel->SetPosition(panel->position() + Platform::Vector3(0, -offset, 0));
    }
}

// Stops everything that could still act on the window: the update subscription, the pending timer
// and the items. The items are disposed but stay in _news, so Items() still returns them.
void NewsWindowController::OnClosed() {
    Platform::Debug::Log("[News] NewsWindow Closed");
    if (_engineEvent != nullptr) _engineEvent->Updated.Remove(_updateToken);
    _canAddNews = false;
    _canAddNewsTween.Kill();
    for (const auto& item : _news) item->Dispose();
}

// ---- Bell --------------------------------------------------------------------------------------

NewsButtonController::NewsButtonController(NewsButtonHierarchy& hierarchy)
    : _hierarchy(&hierarchy),
      _uiController(&ServiceContainer::PermanentServices().GetService<UI::IUIController>()),
      _newsProvider(&ServiceContainer::DataServices().GetService<NewsProvider>()) {
    if (Platform::Button* button = hierarchy.Button.Get()) ListenToClicks(*this, *button, [this] { OnClicked(); });
    NewsProvider* provider = _newsProvider;
    const Platform::EventToken added = provider->NewsAdded.Add([this](const std::vector<NewsData>&) { Draw(); });
    const Platform::EventToken read = provider->NewsMarkedRead.Add([this] { Draw(); });
    // Without the removal the provider would go on calling a bell that no longer exists. The
    // stored pointer is used only after it matches the registered provider, so a different
    // provider in a rebuilt layer is left alone, as these tokens do not belong to it.
    AddDisposable([provider, added, read] {
        // The provider may have left with its layer already.
        if (ServiceContainer::DataServices().TryGetService<NewsProvider>() != provider) return;
        provider->NewsAdded.Remove(added);
        provider->NewsMarkedRead.Remove(read);
    });
    Draw();
}

std::shared_ptr<NewsButtonController> NewsButtonController::CreateAndInitNewsController(Platform::SceneNode& node,
                                                                                       std::function<void(bool)> onNewsWindowOpened) {
    auto* hierarchy = node.GetComponentInChildren<NewsButtonHierarchy>(true);
    if (hierarchy == nullptr) return nullptr;
    auto controller = std::make_shared<NewsButtonController>(*hierarchy);
    controller->OnNewsWindowOpened = std::move(onNewsWindowOpened);
    controller->Show();
    return controller;
}

// Brings badge, animation and number in line with the unread count: 3 shows the badge with "3", 0
// hides it, stops the animation and empties the label. Does nothing once the bell's node is gone.
void NewsButtonController::Draw() {
    NewsButtonHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const int count = _newsProvider->NotReadNewsCount();
    if (Platform::SceneNode* badge = hierarchy->Badge.Get()) badge->SetActive(count > 0);
    if (Platform::Animator* animator = hierarchy->Animator.Get()) animator->SetBool(BellAnimated, count > 0);
    if (Platform::RichTextLabel* label = hierarchy->BadgeLabel.Get()) label->SetTextValue(count >= 1 ? std::to_string(count) : std::string());
}

void NewsButtonController::Show() {
    if (NewsButtonHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(true);
    Draw();
}

void NewsButtonController::Hide() {
    if (NewsButtonHierarchy* hierarchy = _hierarchy.Get()) hierarchy->sceneNode().SetActive(false);
}

void NewsButtonController::OnClicked() {
    Platform::Ref<NewsWindowInformer> created;
    // The callback writes to a local variable that is read further down, so it has to run before
    // this method returns.
    _uiController->BeginCreateForm<NewsWindowInformer>([&created](NewsWindowInformer& informer) { created = &informer; },
                                                       UI::FormShowParams{UI::FormShowMode::Foreground},
                                                       NewsWindowController::TemplatePath);
    Clicked.Invoke();
    if (OnNewsWindowOpened) OnNewsWindowOpened(true);
    Analytics::StandardAnalyticTracker::TrackNewsWindowOpened();
    NewsWindowInformer* informer = created.Get();
    if (informer == nullptr) return;
    auto window = Informers::ControllerFactory::Create<NewsWindowController>(*informer);
    window->Initialize();
    _newsWindowController = window;
    // Attached before Show, so a close during Show still clears the bell's reference and reports
    // false.
    window->AddClosed([this](Informers::IWindowController&) {
        _newsWindowController.reset();
        if (OnNewsWindowOpened) OnNewsWindowOpened(false);
    });
    window->Show();
}

void NewsButtonController::OnDispose() {
    // Close runs the handler from OnClicked, which resets this same member. Moving the pointer out
    // first keeps the window alive until Close has returned.
    if (auto window = std::exchange(_newsWindowController, nullptr))
        if (!window->IsClosed()) window->Close();
}

// ---- Update message ----------------------------------------------------------------------------

void NewsUpdateAvailableMessageDrawer::UpdateAvailableMessage(Kestrel::Engine::Localization::LocalizedRichTextLabel& label,
                                                             std::chrono::system_clock::duration timeToUpdate, bool updateAvailable,
                                                             std::int32_t maxDaysShowNextUpdateDetails) {
    std::string key;
    std::vector<std::string> parameters;
    // The cast drops the remainder, so 47 hours count as 1 day, and a moment already past is
    // raised to 0.
    const auto days = std::clamp<std::int64_t>(std::chrono::duration_cast<std::chrono::days>(timeToUpdate).count(), 0, 100);
    if (updateAvailable) {
        key = "News_NewVersionAvailable";
    } else if (days < 1) {
        // Less than an hour, or a time already past, is shown as 1 hour. As days is below 1 here,
        // the value lies between 1 and 23.
        const auto hours = std::clamp<std::int64_t>(std::chrono::duration_cast<std::chrono::hours>(timeToUpdate).count(), 1, 100);
        // Picks the plural form, which repeats after 20: 1 and 21 take the first key, 2 to 4 and
        // 22 to 23 the second, and 5 to 20 the third, since 20 % 20 is 0.
        const auto byHours = hours % 20;
        key = byHours == 1 ? "NewsUpdateComingRight1Hour" : byHours >= 2 && byHours <= 4 ? "NewsUpdateComingRight3Hours"
                                                                                        : "NewsUpdateComingRight5Hours";
        parameters.push_back(std::to_string(hours));
    } else if (days >= maxDaysShowNextUpdateDetails) {
        // With a limit of 3, days 1 and 2 are counted down and day 3 lands here. Less than a day
        // is handled earlier, so the hours are shown whatever the limit is.
        key = "News_YouHaveLastVersion";
    } else {
        key = days == 1 ? "NewsUpdateComingRight1Day" : days >= 2 && days <= 4 ? "NewsUpdateComingRight3Days"
                                                                               : "NewsUpdateComingRight5Days";
        parameters.push_back(std::to_string(days));
    }
    label.SetKey(std::move(key));
    // Empty for the two messages without a time, which replaces parameters left from an earlier
    // call.
    label.SetParameters(std::move(parameters));
    label.UpdateText(true);
}

}  // namespace Corvane::Services
