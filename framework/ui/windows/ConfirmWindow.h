#pragma once
// The one dialog for questions and messages: caption, message, optional icon, up to four buttons
// (confirm, cancel, close, OK) and an optional custom confirm button. Callers open it through
// IUIController::BeginShowModal and get the controller in its callback, where they subscribe.
// Pressing a button only raises an event; the caller decides when to close the window.
//
//   ui.BeginShowModal("quit.title", "quit.message", {ConfirmWindowButton::Confirm, ConfirmWindowButton::Cancel},
//                     [](const std::shared_ptr<ConfirmWindowController>& window) {
//                         window->Confirmed.Add([](ConfirmWindowController& w) { w.Close(); });
//                     });

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UIController.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {

struct WindowIcon {
    PLATFORM_STRUCT(WindowIcon, "Corvane.UI", PLATFORM_FIELD(IconType), PLATFORM_FIELD(Icon))

    WindowIconType IconType = WindowIconType::None;
    Platform::Ref<Platform::Sprite> Icon;
};

class ConfirmWindowController;

class ConfirmWindowInformer : public Platform::ComponentT<ConfirmWindowInformer, Informers::WindowInformer<ConfirmWindowController>> {
    PLATFORM_CLASS(ConfirmWindowInformer, "Corvane.UI", PLATFORM_FIELD(_currentCaptionText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_currentMessageText, PLATFORM_PRIVATE), PLATFORM_FIELD(_iconPanel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_closeButton, PLATFORM_PRIVATE), PLATFORM_FIELD(_okButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_confirmButton, PLATFORM_PRIVATE), PLATFORM_FIELD(_cancelButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_confirmButtonLocalizedText, PLATFORM_PRIVATE), PLATFORM_FIELD(_textButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_iconImage, PLATFORM_PRIVATE), PLATFORM_FIELD(_customConfirmButtonTexts, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_customConfirmButton, PLATFORM_PRIVATE), PLATFORM_FIELD(_icons, PLATFORM_PRIVATE))

public:
    ConfirmWindowInformer() = default;
    ConfirmWindowInformer(const ConfirmWindowInformer&) = default;

    // Fills the caption, the message (named parameters put in), the icon; hides the custom
    // confirm button.
    void Initialize(std::shared_ptr<ConfirmWindowController> controller) override;

    // The buttons' handlers (bound by Awake to the template's buttons).
    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    void OnTextClicked();

    // For derived windows: the custom confirm button shown with text in all its labels; the icon
    // panel shown exactly when a sprite is given.
    void SetCustomOKButtonText(std::string_view text);
    void SetIconImage(Platform::Sprite* sprite);

    void Awake() override;

    // The parts a template may lack are null.
    Platform::RichTextLabel* CaptionText() const noexcept { return _currentCaptionText.Get(); }
    Platform::RichTextLabel* MessageText() const noexcept { return _currentMessageText.Get(); }
    Platform::SceneNode* IconPanel() const noexcept { return _iconPanel.Get(); }
    Platform::Image* IconImage() const noexcept { return _iconImage.Get(); }
    Platform::Button* GetButton(ConfirmWindowButton button) const noexcept;
    Platform::Button* CustomConfirmButton() const noexcept { return _customConfirmButton.Get(); }
    Kestrel::Engine::Localization::LocalizedRichTextLabel* ConfirmButtonLocalizedText() const noexcept {
        return _confirmButtonLocalizedText.Get();
    }

    // Sets a template's parts from code (tests, tools); copies bind their buttons when they awake.
    struct Parts {
        Platform::RichTextLabel* caption = nullptr;
        Platform::RichTextLabel* message = nullptr;
        Platform::SceneNode* iconPanel = nullptr;
        Platform::Image* iconImage = nullptr;
        Platform::Button* close = nullptr;
        Platform::Button* ok = nullptr;
        Platform::Button* confirm = nullptr;
        Platform::Button* cancel = nullptr;
        Kestrel::Engine::Localization::LocalizedRichTextLabel* confirmLabel = nullptr;
        Platform::Button* text = nullptr;
        Platform::Button* customConfirm = nullptr;
        std::vector<Platform::RichTextLabel*> customConfirmTexts;
        std::vector<WindowIcon> icons;
    };
    void SetParts(const Parts& parts);

private:
    friend class ConfirmWindowController;

    void BindButtons();

    Platform::Ref<Platform::RichTextLabel> _currentCaptionText;
    Platform::Ref<Platform::RichTextLabel> _currentMessageText;
    Platform::Ref<Platform::SceneNode> _iconPanel;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Button> _okButton;
    Platform::Ref<Platform::Button> _confirmButton;
    Platform::Ref<Platform::Button> _cancelButton;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _confirmButtonLocalizedText;
    Platform::Ref<Platform::Button> _textButton;
    Platform::Ref<Platform::Image> _iconImage;
    std::vector<Platform::Ref<Platform::RichTextLabel>> _customConfirmButtonTexts;
    Platform::Ref<Platform::Button> _customConfirmButton;
    std::vector<WindowIcon> _icons;
};

class ConfirmWindowController final : public Informers::WindowController<ConfirmWindowInformer, ConfirmWindowController> {
    PLATFORM_CLASS(ConfirmWindowController, "Corvane.UI",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<ConfirmWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(ConfirmWindowInformer)))

public:
    std::optional<std::string> ConfirmCaptionTid;
    std::optional<std::string> ConfirmMessageTid;
    std::optional<MessageParams> ConfirmMessageParams;
    WindowIconType Icon = WindowIconType::None;

    Platform::Event<ConfirmWindowController&> Confirmed;
    Platform::Event<ConfirmWindowController&> Cancelled;
    Platform::Event<ConfirmWindowController&> MessageClicked;

    void CommandConfirm() { Confirmed.Invoke(*this); }
    void CommandCancel() { Cancelled.Invoke(*this); }
    void CommandMessageClick() { MessageClicked.Invoke(*this); }
    // Hides the OK, close, cancel, confirm and custom confirm buttons (those the template has).
    void CommandHideButtons();
    // Activates one of the four standard buttons.
    void CommandShowButton(ConfirmWindowButton button);
    // A ready text into the message label, unchanged.
    void CommandSetCustomTextMessage(std::string_view text);
    // The confirm button's label gets a new text id, shown at once.
    void CommandSetCustomConfirmButtonText(std::string tid);
    // The localized label under the OK, cancel or confirm button gets tid and the positional
    // parameters. For Close, or a button without such a label, the engine error
    // "Не найден текстовый компонент для кнопки <button>" and nothing else.
    void CommandSetButtonText(ConfirmWindowButton button, std::string tid, std::vector<std::string> parameters = {});
    // The caption becomes tid's text with the positional parameters put in. A text that does
    // not fit them (a downloaded text with a stray brace or a missing argument) is logged once,
    // naming the text id, and shown unformatted.
    void CommandSetTitle(std::string_view tid, const std::vector<std::string>& parameters = {});

    // The window close; then no Confirmed or Cancelled handler is left.
    void Close() override;

private:
    explicit ConfirmWindowController(ConfirmWindowInformer& informer);
    friend class ConfirmWindowInformer;
};

}  // namespace Corvane::UI
