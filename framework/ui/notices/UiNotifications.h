#pragma once
// Short notices above everything: toasts (a text that fades in, stays and fades out by itself;
// those asked for meanwhile wait in line) and the top notification (a bar with a close button
// that stays until closed or disposed; a new one replaces the old). Both live in one window the
// service makes at Initialize under the UI root's front panel; the bar's font size and paddings
// follow the orientation and the screen's shape.
//
//   auto& notices = ServiceContainer::GetService<UiNotificationService>("Permanent");
//   notices.ScheduleToastNotification("Copied", 1.5f);
//   std::shared_ptr<IDisposableToken> bar = notices.CreateTopNotification("login.error");

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/services/DisposableBase.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UiOrientationService.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {

class IUIController;

struct ToastNotificationData {
    PLATFORM_STRUCT(ToastNotificationData, "Corvane.UI", PLATFORM_FIELD(Text), PLATFORM_FIELD(Duration))

    std::string Text;
    float Duration = 0.0f;  // the whole time on screen, seconds
};

struct TopNotificationVisualParameters {
    PLATFORM_STRUCT(TopNotificationVisualParameters, "Corvane.UI", PLATFORM_FIELD(MessageFontSize),
                    PLATFORM_FIELD(VerticalPaddings))

    int MessageFontSize = 0;
    int VerticalPaddings = 0;  // top and bottom
};

// On the toast template.
class ToastNotificationHierarchy : public Platform::ComponentT<ToastNotificationHierarchy> {
    PLATFORM_CLASS(ToastNotificationHierarchy, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Text),
                   PLATFORM_FIELD(PanelCanvasGroup))

public:
    Platform::Ref<Platform::RichTextLabel> Text;
    Platform::Ref<Platform::CanvasGroup> PanelCanvasGroup;
};

// The window's one top bar.
class TopNotificationHierarchy : public Platform::ComponentT<TopNotificationHierarchy> {
    PLATFORM_CLASS(TopNotificationHierarchy, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(CloseButton),
                   PLATFORM_FIELD(Message), PLATFORM_FIELD(MessageText), PLATFORM_FIELD(VerticalLayoutGroup),
                   PLATFORM_FIELD(LandscapeVisualParameters), PLATFORM_FIELD(PortraitTabletVisualParameters),
                   PLATFORM_FIELD(PortraitPhoneVisualParameters))

public:
    Platform::Ref<Platform::Button> CloseButton;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> Message;
    Platform::Ref<Platform::RichTextLabel> MessageText;
    Platform::Ref<Platform::LayoutGroup> VerticalLayoutGroup;
    TopNotificationVisualParameters LandscapeVisualParameters;
    TopNotificationVisualParameters PortraitTabletVisualParameters;
    TopNotificationVisualParameters PortraitPhoneVisualParameters;
};

// A disposable that tells when it was disposed.
class IDisposableToken : public virtual Platform::IDisposable {
public:
    PLATFORM_INTERFACE(IDisposableToken, "Corvane.UI", PLATFORM_INTERFACES(Platform::IDisposable))

    Platform::Event<IDisposableToken&> Disposed;
};

// One toast on screen: 0.3 s fading in, 0.3 s growing (back ease-out), the rest of its duration
// still, 0.5 s fading out; then it disposes itself (its node goes with it).
class ToastNotificationController final : public Kestrel::Disposable::DisposableBase {
    PLATFORM_CLASS(ToastNotificationController, "Corvane.UI")

public:
    ToastNotificationController(ToastNotificationHierarchy& hierarchy, ToastNotificationData data);

    Platform::Event<ToastNotificationController&> Disposed;

    void Show();
    ToastNotificationHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    const ToastNotificationData& Data() const noexcept { return _data; }

private:
    Platform::Ref<ToastNotificationHierarchy> _hierarchy;
    ToastNotificationData _data;
    Platform::TweenSequence _sequence;
};

// The top bar's message until disposed (by its owner or the close button).
class TopNotificationController final : public Kestrel::Disposable::DisposableBase, public virtual IDisposableToken {
    PLATFORM_CLASS(TopNotificationController, "Corvane.UI", PLATFORM_INTERFACES(IDisposableToken))

public:
    TopNotificationController(TopNotificationHierarchy& hierarchy, std::string message);

    void Show();
    void Dispose() override { DisposableBase::Dispose(); }

private:
    Platform::Ref<TopNotificationHierarchy> _hierarchy;
    Platform::EventToken _closeToken;
};

class UiNotificationWindowController;

class UiNotificationWindowInformer
    : public Platform::ComponentT<UiNotificationWindowInformer, Informers::WindowInformer<UiNotificationWindowController>> {
    PLATFORM_CLASS(UiNotificationWindowInformer, "Corvane.UI", PLATFORM_FIELD(ToastBlueprint),
                   PLATFORM_FIELD(TopNotificationHierarchy), PLATFORM_FIELD(Canvas))

public:
    Platform::Ref<Platform::SceneNode> ToastBlueprint;
    Platform::Ref<UI::TopNotificationHierarchy> TopNotificationHierarchy;
    Platform::Ref<Platform::Canvas> Canvas;
};

class UiNotificationWindowController final
    : public Informers::WindowController<UiNotificationWindowInformer, UiNotificationWindowController> {
    PLATFORM_CLASS(UiNotificationWindowController, "Corvane.UI",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<UiNotificationWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(UiNotificationWindowInformer)))

public:
    // The parameter set for the orientation and screen shape, applied to the bar.
    void SwitchVisualParameters(UiOrientationService::Orientation currentOrientation, bool isTablet);
    void ApplyVisualParameters(const TopNotificationVisualParameters& parameters);
    // A toast on a new copy of the toast template, beside it.
    std::shared_ptr<ToastNotificationController> CreateToastNotification(std::string text, float duration);
    // A top notification on the window's bar.
    std::shared_ptr<TopNotificationController> CreateTopNotification(std::string message);

private:
    // Hides the toast template and the bar, enables the window's canvas.
    explicit UiNotificationWindowController(UiNotificationWindowInformer& informer);
    friend class UiNotificationWindowInformer;
};

class UiNotificationService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(UiNotificationService, "Corvane.UI")

public:
    // The app gives "Blueprints/UI/UiNotificationView".
    explicit UiNotificationService(std::string toastNotificationWindowBlueprintPath);

    // Makes the notification window (under the front panel) before returning.
    void Initialize() override;
    // Disposes the notices on screen (the queued ones are dropped), closes the window and leaves
    // the orientation service.
    void Dispose() override;

    // Queues a toast; it shows at once when nothing is on screen (and the window exists).
    void ScheduleToastNotification(std::string text, float duration);
    // Replaces any top notification by one showing the text id message. InvalidOperationException
    // "UiNotificationService is not initialized" before Initialize made the window.
    std::shared_ptr<IDisposableToken> CreateTopNotification(std::string message);

    ToastNotificationController* CurrentToast() const noexcept { return _currentToastNotification.get(); }
    std::size_t QueuedToasts() const noexcept { return _notifications.size(); }
    UiNotificationWindowController* Window() const noexcept { return _uiNotificationWindowController.get(); }

private:
    void HandleToastNotificationWindowCreated(UiNotificationWindowInformer& informer);
    void HandleUiOrientationChanged(UiOrientationService::Orientation orientation);
    void ShowNextToastNotification();

    std::deque<ToastNotificationData> _notifications;
    std::string _toastNotificationWindowBlueprintPath;
    std::shared_ptr<ToastNotificationController> _currentToastNotification;
    std::shared_ptr<TopNotificationController> _topNotificationController;
    IUIController* _uiController = nullptr;
    UiOrientationService* _uiOrientationService = nullptr;
    std::shared_ptr<UiNotificationWindowController> _uiNotificationWindowController;
    bool _disposing = false;
};

}  // namespace Corvane::UI
