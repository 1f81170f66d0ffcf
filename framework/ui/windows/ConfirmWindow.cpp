/*
 * Fills a confirmation window from its controller and passes button clicks back to that
 * controller. Awake connects the buttons to handlers, Initialize then writes caption, message and
 * icon, and a click reaches the controller's Command methods. The controller in turn changes the
 * shown window through the informer's parts, such as button visibility and labels. Parts may be
 * left unwired: a missing one is skipped, or reported in the case of a button label. Initialize
 * rewrites the texts and the icon, so custom changes belong after it.
 */
#include "framework/ui/windows/ConfirmWindow.h"

#include <utility>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Corvane::UI {

using Kestrel::Engine::Localization::LocalizedRichTextLabel;
using Kestrel::Engine::Localization::Localizator;

namespace {

// Shared by informer and controller; an unwired button is passed over without notice.
void SetActive(const Platform::Ref<Platform::Button>& button, bool active) {
    if (Platform::Button* b = button.Get()) b->sceneNode().SetActive(active);
}

// Every "{name}" of each entry in turn, so a placeholder brought in by an earlier value is
// replaced by a later entry; each pass resumes after what it put in (a value holding its own
// placeholder does not loop).
std::string ReplaceNamed(std::string text, const MessageParams& parameters) {
    for (const auto& [name, value] : parameters) {
        // For the text "{a}", the entry a = "{b}" followed by b = "x" gives "x". With b first, its
        // pass finds nothing and "{b}" stays in the text.
        const std::string placeholder = "{" + name + "}";
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

}  // namespace

// ---- informer ------------------------------------------------------------------------------

void ConfirmWindowInformer::Awake() { BindButtons(); }

// Ok, confirm and custom confirm all lead to the same handler. Each call adds listeners without
// removing earlier ones, so a second call on the same buttons would add the handlers again.
void ConfirmWindowInformer::BindButtons() {
    const auto bind = [this](const Platform::Ref<Platform::Button>& button, void (ConfirmWindowInformer::*handler)()) {
        Platform::Button* b = button.Get();
        if (b == nullptr) return;
        // The listener keeps a reference and not a bare pointer, and looks the informer up at the
        // moment of the click; when the lookup gives null, the click does nothing.
        b->onClick.AddListener([self = Platform::Ref<ConfirmWindowInformer>(this), handler] {
            if (ConfirmWindowInformer* informer = self.Get()) (informer->*handler)();
        });
    };
    bind(_okButton, &ConfirmWindowInformer::OnConfirmButtonClicked);
    bind(_confirmButton, &ConfirmWindowInformer::OnConfirmButtonClicked);
    bind(_customConfirmButton, &ConfirmWindowInformer::OnConfirmButtonClicked);
    bind(_cancelButton, &ConfirmWindowInformer::OnCancelButtonClicked);
    bind(_textButton, &ConfirmWindowInformer::OnTextClicked);
    bind(_closeButton, &ConfirmWindowInformer::OnCloseButtonClicked);
}

// Only stores the parts and connects no button, so it has to run before BindButtons for the clicks
// to arrive.
void ConfirmWindowInformer::SetParts(const Parts& parts) {
    _currentCaptionText = parts.caption;
    _currentMessageText = parts.message;
    _iconPanel = parts.iconPanel;
    _iconImage = parts.iconImage;
    _closeButton = parts.close;
    _okButton = parts.ok;
    _confirmButton = parts.confirm;
    _cancelButton = parts.cancel;
    _confirmButtonLocalizedText = parts.confirmLabel;
    _textButton = parts.text;
    _customConfirmButton = parts.customConfirm;
    // Cleared first so that a repeated call replaces the labels and does not append to them.
    _customConfirmButtonTexts.clear();
    for (Platform::RichTextLabel* label : parts.customConfirmTexts) _customConfirmButtonTexts.emplace_back(label);
    _icons = parts.icons;
}

// The base class is given the controller even when it is null; only the filling of the window is
// skipped then.
void ConfirmWindowInformer::Initialize(std::shared_ptr<ConfirmWindowController> controller) {
    WindowInformer::Initialize(controller);
    if (!controller) return;

    if (Platform::RichTextLabel* caption = _currentCaptionText.Get()) {
        // A missing id and an empty one are treated alike: the caption node is switched off.
        if (!controller->ConfirmCaptionTid || controller->ConfirmCaptionTid->empty())
            caption->sceneNode().SetActive(false);
        else
            LocalizedRichTextLabel::SetText(*caption, Localizator::GetFormattedString(*controller->ConfirmCaptionTid));
    }

    // Stays empty without a message id and is still written to the label below, so no earlier text
    // remains visible.
    std::string message;
    if (controller->ConfirmMessageTid) {
        message = Localizator::GetFormattedString(*controller->ConfirmMessageTid);
        if (controller->ConfirmMessageParams && !controller->ConfirmMessageParams->empty())
            message = ReplaceNamed(std::move(message), *controller->ConfirmMessageParams);
    }
    if (Platform::RichTextLabel* label = _currentMessageText.Get()) LocalizedRichTextLabel::SetText(*label, message);

    if (Platform::SceneNode* panel = _iconPanel.Get()) {
        const WindowIconType icon = controller->Icon;
        panel->SetActive(icon != WindowIconType::None);
        if (icon != WindowIconType::None) {
            const WindowIcon* found = nullptr;
            // The first entry with the wanted type wins, so a later duplicate in the list has no
            // effect. A type without an entry hides the panel, just as None does.
            for (const WindowIcon& candidate : _icons)
                if (candidate.IconType == icon) {
                    found = &candidate;
                    break;
                }
            if (found == nullptr) {
                panel->SetActive(false);
            } else if (Platform::Image* image = _iconImage.Get()) {
                image->SetSprite(found->Icon.Get());
            }
        }
    }

    // The custom button starts hidden and is shown by SetCustomOKButtonText. GetButton has no
    // value for it, so CommandShowButton cannot bring it up.
    SetActive(_customConfirmButton, false);
}

void ConfirmWindowInformer::OnConfirmButtonClicked() {
    // A click that comes while no controller is set is ignored; the two handlers below keep the
    // same rule.
    if (const auto& controller = Controller()) controller->CommandConfirm();
}

void ConfirmWindowInformer::OnCancelButtonClicked() {
    if (const auto& controller = Controller()) controller->CommandCancel();
}

void ConfirmWindowInformer::OnTextClicked() {
    if (const auto& controller = Controller()) controller->CommandMessageClick();
}

void ConfirmWindowInformer::SetCustomOKButtonText(std::string_view text) {
    SetActive(_customConfirmButton, true);
    for (const auto& label : _customConfirmButtonTexts)
        if (Platform::RichTextLabel* l = label.Get()) LocalizedRichTextLabel::SetText(*l, text);
}

// Sets a sprite directly, without the icon list. Null hides the panel and also clears the image,
// so the old sprite is not kept.
void ConfirmWindowInformer::SetIconImage(Platform::Sprite* sprite) {
    if (Platform::SceneNode* panel = _iconPanel.Get()) panel->SetActive(sprite != nullptr);
    if (Platform::Image* image = _iconImage.Get()) image->SetSprite(sprite);
}

// Null means either an unwired button or a value outside the four cases, so callers must check the
// result.
Platform::Button* ConfirmWindowInformer::GetButton(ConfirmWindowButton button) const noexcept {
    switch (button) {
        case ConfirmWindowButton::Confirm: return _confirmButton.Get();
        case ConfirmWindowButton::Cancel: return _cancelButton.Get();
        case ConfirmWindowButton::Close: return _closeButton.Get();
        case ConfirmWindowButton::Ok: return _okButton.Get();
    }
    return nullptr;
}

// ---- controller ----------------------------------------------------------------------------

ConfirmWindowController::ConfirmWindowController(ConfirmWindowInformer& informer) : WindowController(informer) {}

// Switches off the custom button as well, but leaves the clickable text as it is. Usually paired
// with CommandShowButton to pick the buttons wanted.
void ConfirmWindowController::CommandHideButtons() {
    ConfirmWindowInformer& informer = InformerRef();
    SetActive(informer._okButton, false);
    SetActive(informer._closeButton, false);
    SetActive(informer._cancelButton, false);
    SetActive(informer._confirmButton, false);
    SetActive(informer._customConfirmButton, false);
}

void ConfirmWindowController::CommandShowButton(ConfirmWindowButton button) {
    if (Platform::Button* b = InformerRef().GetButton(button)) b->sceneNode().SetActive(true);
}

// The text is used as given, with no lookup by id and no placeholder replacement, unlike the
// message written by Initialize.
void ConfirmWindowController::CommandSetCustomTextMessage(std::string_view text) {
    if (Platform::RichTextLabel* label = InformerRef()._currentMessageText.Get()) LocalizedRichTextLabel::SetText(*label, text);
}

void ConfirmWindowController::CommandSetCustomConfirmButtonText(std::string tid) {
    if (LocalizedRichTextLabel* label = InformerRef()._confirmButtonLocalizedText.Get()) {
        label->SetKey(std::move(tid));
        label->UpdateText(true);
    }
}

void ConfirmWindowController::CommandSetButtonText(ConfirmWindowButton button, std::string tid, std::vector<std::string> parameters) {
    // Close is treated as a button without a label, so asking for it ends in the logged error
    // below, as an unwired button does.
    Platform::Button* target = button == ConfirmWindowButton::Close ? nullptr : InformerRef().GetButton(button);
    LocalizedRichTextLabel* label = target != nullptr ? target->GetComponentInChildren<LocalizedRichTextLabel>(true) : nullptr;
    if (label == nullptr) {
        Platform::Debug::LogError(Platform::Format(Platform::Culture::Invariant(), "Не найден текстовый компонент для кнопки {0}",
                                                   Platform::EnumTraits<ConfirmWindowButton>::ToString(button)));
        return;
    }
    label->SetKey(std::move(tid));
    label->SetParameters(std::move(parameters));
}

void ConfirmWindowController::CommandSetTitle(std::string_view tid, const std::vector<std::string>& parameters) {
    Platform::RichTextLabel* caption = InformerRef()._currentCaptionText.Get();
    if (caption == nullptr) return;
    std::string text = Localizator::GetString(tid);
    // The parameters here are positional, not named as in the message. Without any, the text skips
    // formatting, so braces in it are shown literally.
    if (!parameters.empty()) {
        std::vector<Platform::Any> args(parameters.begin(), parameters.end());
        try {
            text = Platform::FormatArgs(Platform::Culture::Invariant(), text, args);
        } catch (const Platform::FormatException& error) {
            // The failed call assigned nothing, so text still holds the unformatted string and the
            // caption shows that instead of staying stale.
            Platform::Debug::LogError(InformerRef().LogPrefix() + "The text of " + std::string(tid) +
                                      " does not fit its parameters: " + error.Message());
        }
    }
    LocalizedRichTextLabel::SetText(*caption, text);
}

void ConfirmWindowController::Close() {
    // The base closes first, while the listeners are still connected. Clearing them afterwards
    // releases whatever they captured and keeps a later raise from reaching them.
    WindowController::Close();
    Confirmed.Clear();
    Cancelled.Clear();
}

}  // namespace Corvane::UI
