/*
 * Shows two kinds of notices in one window: toasts, which queue and appear one at a time, and a
 * single top notification, which replaces the one before it. The service asks for the window in
 * Initialize and gets it through a callback; toasts scheduled earlier wait in the queue, while a
 * top notification needs the window to be there. A toast plays its animation and disposes itself,
 * and its Disposed event makes the service show the next. The service also passes orientation
 * changes on to the window, which sets the bar's font size and paddings.
 */
#include "framework/ui/notices/UiNotifications.h"

#include <algorithm>
#include <utility>

#include "foundation/engine/EngineUtil.h"
#include "framework/ui/windows/UIController.h"
#include "platform/engine/Ease.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI {

namespace {
constexpr float FadeInSeconds = 0.3f;
constexpr float GrowSeconds = 0.3f;
constexpr float FadeOutSeconds = 0.5f;
}  // namespace

// ---- toast ---------------------------------------------------------------------------------

ToastNotificationController::ToastNotificationController(ToastNotificationHierarchy& hierarchy, ToastNotificationData data)
    : _hierarchy(&hierarchy), _data(std::move(data)) {}

// The start state, transparent and scaled to zero, is set before the sequence is built, because
// the tweens run from the current values to their targets.
void ToastNotificationController::Show() {
    ToastNotificationHierarchy& hierarchy = _hierarchy.Value();
    Platform::SceneNode& node = hierarchy.sceneNode();
    node.SetActive(true);
    if (Platform::RichTextLabel* label = hierarchy.Text.Get())
        Kestrel::Engine::Localization::LocalizedRichTextLabel::SetText(*label, _data.Text);
    Platform::CanvasGroup& group = hierarchy.PanelCanvasGroup.Value();
    group.SetAlpha(0.0f);
    node.transform().SetLocalScale(Platform::Vector3(0, 0, 0));
    AddDisposable(Platform::Ref<Platform::SceneNode>(&node));

    // The tween may outlive the panel, so it holds a reference that is checked on each read and
    // write instead of a plain pointer.
    const Platform::Ref<Platform::CanvasGroup> groupRef(&group);
    const auto fade = [groupRef](float to, float seconds) {
        return Platform::Tweens::To<float>([groupRef] { return groupRef ? groupRef->alpha() : 0.0f; },
                                           [groupRef](float alpha) {
                                               if (Platform::CanvasGroup* g = groupRef.Get()) g->SetAlpha(alpha);
                                           },
                                           to, seconds)
            .SetTarget(*groupRef);
    };
    // The wait of Duration - 0.8 s runs from the start of the growth, so the toast is on screen
    // for its Duration in all (from 1.1 s up; shorter ones skip the still part).
    const float wait = std::max(0.0f, _data.Duration - (FadeInSeconds + FadeOutSeconds));
    // The growth is part of the wait. A Duration of 3 gives a wait of 2.2 and a still part of 1.9,
    // and 0.3 + 0.3 + 1.9 + 0.5 is 3 again. A Duration of 1 gives a wait of 0.2 and no still part,
    // so that toast takes 1.1 seconds.
    const float still = std::max(0.0f, wait - GrowSeconds);
    _sequence = Platform::Tweens::Sequence();
    _sequence.Append(fade(1.0f, FadeInSeconds))
        .Append(Platform::Tweens::Scale(node.transform(), 1.0f, GrowSeconds).SetEase(Platform::Ease::OutBack))
        .AppendInterval(still)
        .Append(fade(0.0f, FadeOutSeconds))
        .AppendCallback([this] { Dispose(); });
    // Needed when the toast is disposed before its sequence ends: the callbacks hold this
    // controller's address and must not run later. The field is cleared before the kill.
    AddDisposable([this] { std::exchange(_sequence, nullptr).Kill(); });
    AddDisposable([this] { Disposed.Invoke(*this); });
}

// ---- top notification ----------------------------------------------------------------------

TopNotificationController::TopNotificationController(TopNotificationHierarchy& hierarchy, std::string message)
    : _hierarchy(&hierarchy) {
    // A click on the close button ends the notification the same way as disposing the returned
    // token.
    if (Platform::Button* close = hierarchy.CloseButton.Get())
        _closeToken = close->onClick.AddListener([this] { Dispose(); });
    if (auto* label = hierarchy.Message.Get()) {
        label->SetKey(std::move(message));
        label->UpdateText(true);
    }
    // The bar belongs to the window and serves later notifications too, so it is hidden and not
    // destroyed. The click listener has to go, or the button would still call this controller when
    // a later notification is closed.
    AddDisposable([this] {
        if (TopNotificationHierarchy* bar = _hierarchy.Get()) {
            if (Platform::Button* close = bar->CloseButton.Get()) close->onClick.RemoveListener(std::exchange(_closeToken, {}));
            bar->sceneNode().SetActive(false);
        }
        _hierarchy.Reset();
        IDisposableToken::Disposed.Invoke(*this);
    });
}

void TopNotificationController::Show() { _hierarchy.Value().sceneNode().SetActive(true); }

// ---- window --------------------------------------------------------------------------------

UiNotificationWindowController::UiNotificationWindowController(UiNotificationWindowInformer& informer) : WindowController(informer) {
    // The blueprint stays hidden because it is only a source for copies; the bar stays hidden
    // until a notification shows it.
    if (Platform::SceneNode* toast = informer.ToastBlueprint.Get()) toast->SetActive(false);
    if (TopNotificationHierarchy* bar = informer.TopNotificationHierarchy.Get()) bar->sceneNode().SetActive(false);
    if (Platform::Canvas* canvas = informer.Canvas.Get()) canvas->SetEnabled(true);
}

// Landscape has one set of values for phones and tablets; only portrait tells them apart.
void UiNotificationWindowController::SwitchVisualParameters(UiOrientationService::Orientation currentOrientation, bool isTablet) {
    const TopNotificationHierarchy& bar = InformerRef().TopNotificationHierarchy.Value();
    if (currentOrientation == UiOrientationService::Orientation::Landscape)
        ApplyVisualParameters(bar.LandscapeVisualParameters);
    else
        ApplyVisualParameters(isTablet ? bar.PortraitTabletVisualParameters : bar.PortraitPhoneVisualParameters);
}

void UiNotificationWindowController::ApplyVisualParameters(const TopNotificationVisualParameters& parameters) {
    TopNotificationHierarchy& bar = InformerRef().TopNotificationHierarchy.Value();
    if (Platform::RichTextLabel* text = bar.MessageText.Get()) text->SetFontSize(static_cast<float>(parameters.MessageFontSize));
    if (Platform::LayoutGroup* group = bar.VerticalLayoutGroup.Get()) {
        // The padding is read, changed and written back, so left and right keep their values.
        Platform::RectOffset padding = group->padding();
        padding.top = parameters.VerticalPaddings;
        padding.bottom = parameters.VerticalPaddings;
        group->SetPadding(padding);
    }
}

// The copy is placed under the blueprint's own parent, so it shows up in the same part of the
// window.
std::shared_ptr<ToastNotificationController> UiNotificationWindowController::CreateToastNotification(std::string text, float duration) {
    const Platform::SceneNode& blueprint = InformerRef().ToastBlueprint.Value();
    Platform::SceneNode& copy = Kestrel::Engine::EngineUtil::Clone(blueprint, blueprint.transform().parent(), false);
    // The blueprint was switched off in the constructor, so the copy is switched on here.
    copy.SetActive(true);
    auto* hierarchy = copy.GetComponent<ToastNotificationHierarchy>();
    if (hierarchy == nullptr) {
        // Without this, the unusable copy would stay in the window after the throw.
        Platform::EngineObject::Destroy(copy);
        throw Platform::InvalidOperationException("The toast blueprint has no ToastNotificationHierarchy");
    }
    return std::make_shared<ToastNotificationController>(*hierarchy, ToastNotificationData{std::move(text), duration});
}

// Each controller made here drives the same bar, so the previous one has to be disposed before the
// next is created.
std::shared_ptr<TopNotificationController> UiNotificationWindowController::CreateTopNotification(std::string message) {
    return std::make_shared<TopNotificationController>(InformerRef().TopNotificationHierarchy.Value(), std::move(message));
}

// ---- service -------------------------------------------------------------------------------

UiNotificationService::UiNotificationService(std::string toastNotificationWindowBlueprintPath)
    : _toastNotificationWindowBlueprintPath(std::move(toastNotificationWindowBlueprintPath)) {}

void UiNotificationService::Initialize() {
    _uiController = &PermanentServices().GetService<IUIController>();
    _uiOrientationService = &PermanentServices().GetService<UiOrientationService>();
    // Subscribed before the window is there; the handler does nothing until its controller exists.
    const Platform::EventToken token =
        _uiOrientationService->OrientationChanged.Add([this](UiOrientationService::Orientation o) { HandleUiOrientationChanged(o); });
    AddDisposable([this, token] {
        if (UiOrientationService* orientation = _uiOrientationService) orientation->OrientationChanged.Remove(token);
    });
    // The window is handed over in the callback, and until then _uiNotificationWindowController is
    // null.
    _uiController->BeginCreateForm<UiNotificationWindowInformer>(
        [this](UiNotificationWindowInformer& informer) { HandleToastNotificationWindowCreated(informer); },
        FormShowParams{FormShowMode::Front}, _toastNotificationWindowBlueprintPath);
}

void UiNotificationService::Dispose() {
    _disposing = true;  // a toast going now must not bring on the next
    ServiceBase::Dispose();
}

void UiNotificationService::HandleToastNotificationWindowCreated(UiNotificationWindowInformer& informer) {
    _uiNotificationWindowController = Informers::ControllerFactory::Create<UiNotificationWindowController>(informer);
    // Orientation changes that came before the window had no effect, so the current one is applied
    // now.
    HandleUiOrientationChanged(_uiOrientationService->CurrentOrientation());
    AddDisposable([this] {
        // The field is emptied before Close, so code that runs during the closing already finds no
        // window.
        if (auto window = std::exchange(_uiNotificationWindowController, nullptr)) window->Close();
    });
    // Starts on toasts that were scheduled while the window was still being created.
    ShowNextToastNotification();
}

void UiNotificationService::HandleUiOrientationChanged(UiOrientationService::Orientation orientation) {
    if (_uiNotificationWindowController)
        _uiNotificationWindowController->SwitchVisualParameters(orientation, UiOrientationService::IsTablet());
}

// Two toasts scheduled in a row: the first is shown at once if the window is ready and no toast is
// up, and the second waits until the first is disposed.
void UiNotificationService::ScheduleToastNotification(std::string text, float duration) {
    _notifications.push_back(ToastNotificationData{std::move(text), duration});
    ShowNextToastNotification();
}

void UiNotificationService::ShowNextToastNotification() {
    // Safe to call at any time: it does nothing while disposing, without a window, while a toast
    // is up or with an empty queue. That lets scheduling, window creation and the end of a toast
    // all call it unconditionally.
    if (_disposing || !_uiNotificationWindowController || _currentToastNotification || _notifications.empty()) return;
    ToastNotificationData next = std::move(_notifications.front());
    _notifications.pop_front();
    auto toast = _uiNotificationWindowController->CreateToastNotification(std::move(next.Text), next.Duration);
    // Set before Show, so a call arriving in the meantime sees a toast in progress and leaves the
    // queue alone.
    _currentToastNotification = toast;
    // The ended toast is taken off the service's own list and the slot is freed before the next is
    // asked for; with the slot still taken, the call would return at once and the queue would
    // stall.
    toast->Disposed.Add([this](ToastNotificationController& disposed) {
        RemoveDisposable(&disposed);
        if (_currentToastNotification.get() == &disposed) _currentToastNotification.reset();
        ShowNextToastNotification();
    });
    toast->Show();
    AddDisposable(toast);
}

std::shared_ptr<IDisposableToken> UiNotificationService::CreateTopNotification(std::string message) {
    // Toasts can wait for the window, but this method has to return a token for a visible
    // notification, so it throws instead.
    if (!_uiNotificationWindowController) throw Platform::InvalidOperationException("UiNotificationService is not initialized");
    // The old notification goes first, because its disposal hides the shared bar and would hide
    // the new message if it came later. The local copy keeps the controller alive while its
    // Disposed handler resets the field.
    if (auto previous = _topNotificationController) previous->Dispose();
    auto top = _uiNotificationWindowController->CreateTopNotification(std::move(message));
    top->IDisposableToken::Disposed.Add([this](IDisposableToken& disposed) {
        RemoveDisposable(&disposed);
        // Cleared only if the field still holds the notification being disposed, so a newer one is
        // not dropped.
        if (_topNotificationController.get() == &disposed) _topNotificationController.reset();
    });
    _topNotificationController = top;
    top->Show();
    AddDisposable(top);
    // The caller can take the notification down by disposing this token.
    return top;
}

}  // namespace Corvane::UI
