/*
 * Asks a sum and lets the user through once the right answer button is pressed. The informer holds
 * the labels and buttons and passes each click to the controller, which makes the question, checks
 * the answer and tells the informer which animation to play. The result is reported only when that
 * animation completes: a right answer raises Solved and closes the gate, a wrong one raises
 * WrongAnswer and brings a new question. Between the click and the next question further answers
 * are locked out.
 */
#include "framework/services/parental/ParentalGateView.h"

#include <exception>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/config/Config.h"
#include "framework/ui/notices/UiNotifications.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Corvane::Services {

using Kestrel::Service::ServiceContainer;

// ---- informer ------------------------------------------------------------------------------

void ParentalGateViewInformer::Awake() { BindButtons(); }

// Adds listeners without removing earlier ones, so a second call on the same buttons would make
// each click count twice. A missing button is skipped. The listener holds a Ref and looks the
// informer up at each click, doing nothing once it is gone.
void ParentalGateViewInformer::BindButtons() {
    const auto bind = [this](Platform::Button* button, std::function<void(ParentalGateViewInformer&)> handler) {
        if (button == nullptr) return;
        button->onClick.AddListener([self = Platform::Ref<ParentalGateViewInformer>(this), handler] {
            if (ParentalGateViewInformer* informer = self.Get()) handler(*informer);
        });
    };
    for (std::size_t i = 0; i < _variantButtons.size(); ++i) {
        // The index is copied into each handler, so every button keeps its own number.
        const int index = static_cast<int>(i);
        bind(_variantButtons[i].Get(), [index](ParentalGateViewInformer& informer) { informer.OnVariantButtonClicked(index); });
    }
    bind(_resetButton.Get(), [](ParentalGateViewInformer& informer) { informer.OnResetButtonClicked(); });
    bind(_userIdButton.Get(), [](ParentalGateViewInformer& informer) { informer.OnUserIdButtonClicked(); });
    bind(_emailButton.Get(), [](ParentalGateViewInformer& informer) { informer.OnEmailButtonClicked(); });
    bind(_closeButton.Get(), [](ParentalGateViewInformer& informer) { informer.OnCloseButtonClicked(); });
}

// Only stores the parts. The buttons react after BindButtons, so they have to be set before it
// runs.
void ParentalGateViewInformer::SetParts(const Parts& parts) {
    _minAnswer = parts.minAnswer;
    _maxAnswer = parts.maxAnswer;
    _userId = parts.userId;
    _questText = parts.questText;
    _answerTextHiden = parts.answerTextHiden;
    _answerTextShown = parts.answerTextShown;
    _variantTexts.assign(parts.variantTexts.begin(), parts.variantTexts.end());
    _title = parts.title;
    _description = parts.description;
    _styles = parts.styles;
    _variantButtons.assign(parts.variantButtons.begin(), parts.variantButtons.end());
    _resetButton = parts.reset;
    _userIdButton = parts.userIdButton;
    _emailButton = parts.email;
    _closeButton = parts.close;
}

// An index out of range gives null, not an exception.
Platform::RichTextLabel* ParentalGateViewInformer::VariantText(int index) const {
    return index >= 0 && index < VariantCount() ? _variantTexts[static_cast<std::size_t>(index)].Get() : nullptr;
}

Platform::Button* ParentalGateViewInformer::VariantButton(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < _variantButtons.size() ? _variantButtons[static_cast<std::size_t>(index)].Get()
                                                                                  : nullptr;
}

// Runs for every new question, so it first ends the old animation and unlocks the answer buttons.
void ParentalGateViewInformer::Init(int left, int right, const std::vector<int>& variants, int answer) {
    StopAnimation();
    _locked = false;
    Platform::RichTextLabel* quest = _questText.Get();
    // The label's first text is the template, with places for the two numbers. It is kept because
    // the label is overwritten with the question; the next call would otherwise find nothing to
    // fill in.
    if (!_answerTemplate) _answerTemplate = quest != nullptr ? quest->text().value_or("") : std::string();
    if (quest != nullptr) {
        try {
            quest->SetTextValue(Platform::Format(Platform::Culture::Invariant(), *_answerTemplate, left, right));
        } catch (const std::exception& e) {
            Platform::Debug::LogError(LogPrefix() + "The question's format is broken: " + e.what());
            // A broken template is shown as it stands, so the gate still opens.
            quest->SetTextValue(*_answerTemplate);
        }
    }
    if (Platform::RichTextLabel* shown = _answerTextShown.Get()) shown->SetTextValue(std::to_string(answer));
    // Stops at the shorter of the two lists, so spare labels keep their text.
    for (std::size_t i = 0; i < _variantTexts.size() && i < variants.size(); ++i)
        if (Platform::RichTextLabel* label = _variantTexts[i].Get()) label->SetTextValue(std::to_string(variants[i]));
}

void ParentalGateViewInformer::SetUserId(const std::string& userId) {
    if (Platform::RichTextLabel* label = _userId.Get()) label->SetTextValue("UserID: " + userId);
}

// The first style that lists the reference wins. If none does, or either label is missing, both
// keep their texts.
void ParentalGateViewInformer::SetStyle(CallParentsReference reference) {
    auto* title = _title.Get();
    auto* description = _description.Get();
    if (title == nullptr || description == nullptr) return;
    for (const ParentalGateStyle& style : _styles) {
        if (std::find(style.References.begin(), style.References.end(), reference) == style.References.end()) continue;
        title->SetKey(style.TitleTid);
        description->SetKey(style.DescriptionTid);
        return;
    }
}

void ParentalGateViewInformer::PlaySolvedAnimation(std::function<void()> onComplete) {
    StopAnimation();
    _locked = true;
    if (Platform::RichTextLabel* hidden = _answerTextHiden.Get()) _animation.push_back(Platform::Tweens::Fade(*hidden, 0.0f, 0.5f));
    Platform::RichTextLabel* shown = _answerTextShown.Get();
    if (shown == nullptr) {
        // Without the label there is nothing to wait for, so the answer is reported at once;
        // otherwise the gate would never finish.
        if (onComplete) onComplete();
        return;
    }
    _animation.push_back(Platform::Tweens::Fade(*shown, 1.0f, 0.5f));
    Platform::Transform& transform = shown->transform();
    // The jump's target is the label's own position, so it ends where it began. Completion hangs
    // on this tween, not on the fades.
    Platform::Tween jump = Platform::Tweens::Jump(transform, transform.position(), 0.3f, 1, 0.5f, false);
    jump.OnComplete(std::move(onComplete));
    _animation.push_back(jump);
}

// The lock set here stays on after the shake, until Init clears it with the next question.
void ParentalGateViewInformer::PlayWrongAnimation(std::function<void()> onComplete) {
    StopAnimation();
    _locked = true;
    Platform::RichTextLabel* hidden = _answerTextHiden.Get();
    if (hidden == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    Platform::Tween shake = Platform::Tweens::Shake(hidden->transform(), 1.0f, 20.0f, 10, 90.0f, false, true);
    shake.OnComplete(std::move(onComplete));
    _animation.push_back(shake);
}

// Called before each animation and question, so that old tweens do not keep moving or fading the
// same labels.
void ParentalGateViewInformer::StopAnimation() {
    for (Platform::Tween& tween : _animation) tween.Kill();
    _animation.clear();
}

void ParentalGateViewInformer::OnVariantButtonClicked(int index) {
    // The lock covers the answer buttons only; reset, copy and close still work during an
    // animation.
    if (_locked) return;
    if (const auto& controller = Controller()) controller->CommandCheckAnswer(index);
}

void ParentalGateViewInformer::OnResetButtonClicked() {
    if (const auto& controller = Controller()) controller->CommandResetQuestion();
}

void ParentalGateViewInformer::OnUserIdButtonClicked() {
    if (const auto& controller = Controller()) controller->CommandUserIdClicked();
}

void ParentalGateViewInformer::OnEmailButtonClicked() {
    if (const auto& controller = Controller()) controller->CommandEmailClicked();
}

// ---- controller ----------------------------------------------------------------------------

ParentalGateViewController::ParentalGateViewController(ParentalGateViewInformer& informer)
    : WindowController(informer),
      _account(&ServiceContainer::GetService<Playforge::Account::AccountBase>("Permanent")),
      _uiNotifications(&ServiceContainer::GetService<UI::UiNotificationService>("Permanent")) {
    // Asks the first question during construction, which is why the account has to be fetched in
    // the initializer list.
    Init();
}

void ParentalGateViewController::Init() {
    ParentalGateViewInformer& informer = InformerRef();
    const int min = informer.MinAnswer();
    const int max = informer.MaxAnswer();
    _answer = Platform::Random::Range(min, max);
    // The answer is drawn first and then split, so the sum is right by construction: with a
    // minimum of 5 and an answer of 15, left is 5 or 6 and right 10 or 9.
    const int left = Platform::Random::Range(min, _answer / 2);
    const int right = _answer - left;

    const int count = informer.VariantCount();
    _variants.assign(static_cast<std::size_t>(count), 0);
    if (count > 0) {
        int rightIndex = Platform::Random::Range(0, count);
        // Keeps the right answer off the button pressed last, so pressing one button again and
        // again does not pass. With three buttons and the last press on 2, a draw of 2 moves to 0.
        if (rightIndex == _lastUserVariantIndex) rightIndex = (rightIndex + 1) % count;
        for (int i = 0; i < count; ++i) {
            int value = _answer;
            if (i != rightIndex) {
                value = Platform::Random::Range(min, max);
                // A wrong variant that happens to equal the answer is raised by at least 1, so 15
                // becomes 16 or more, possibly above the maximum. Wrong variants may still equal
                // one another.
                if (value == _answer) value += Platform::Random::Range(1, value);
            }
            _variants[static_cast<std::size_t>(i)] = value;
        }
    }
    informer.Init(left, right, _variants, _answer);
    informer.SetUserId(std::to_string(_account->UserId()));
}

void ParentalGateViewController::CommandCheckAnswer(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _variants.size())
        throw Platform::ArgumentOutOfRangeException("index", "No answer button " + std::to_string(index));
    // Noted before the check, because the Init after a wrong answer reads it.
    _lastUserVariantIndex = index;
    // The animation ends later, when the gate may be closed or gone. A weak pointer lets the
    // callbacks notice this without keeping the controller alive.
    const std::weak_ptr<ParentalGateViewController> weak = SharedAs<ParentalGateViewController>();
    if (_variants[static_cast<std::size_t>(index)] == _answer) {
        InformerRef().PlaySolvedAnimation([weak] {
            const auto self = weak.lock();
            if (!self || self->IsClosed()) return;
            // Solved is raised before closing, so its listeners still find the gate open.
            self->_solved.Invoke();
            self->CommandClose();
        });
    } else {
        InformerRef().PlayWrongAnimation([weak] {
            const auto self = weak.lock();
            if (!self || self->IsClosed()) return;
            self->_wrongAnswer.Invoke();
            // A listener may have closed the gate, so this is checked again before a new question.
            if (!self->IsClosed()) self->Init();
        });
    }
}

void ParentalGateViewController::CommandUserIdClicked() {
    const float copied = CopyTextToBuffer(std::to_string(_account->UserId()), "Account_UserId_Copied", _lastCopiedTimeUserId);
    // A refused copy returns -1 and leaves the time alone, so repeated clicks do not prolong the
    // wait. User id and address have separate times.
    if (copied > 0.0f) _lastCopiedTimeUserId = copied;
}

void ParentalGateViewController::CommandEmailClicked() {
    const Config* config = Config::Instance();
    // A missing configuration and an empty address end alike: an error is logged and the clipboard
    // stays as it was.
    if (config == nullptr || config->SupportEmail().empty()) {
        Platform::Debug::LogError(InformerRef().LogPrefix() + "No support address is configured");
        return;
    }
    const float copied = CopyTextToBuffer(config->SupportEmail(), "Email_Copied", _lastCopiedTimeEmail);
    if (copied > 0.0f) _lastCopiedTimeEmail = copied;
}

// Returns the time of the copy, or -1 if less than CopyInterval has passed since the last one. An
// empty tid copies without a notice.
float ParentalGateViewController::CopyTextToBuffer(const std::string& text, const std::string& tid, float lastCopiedTime) {
    const float now = Platform::Time::time();
    if (now - lastCopiedTime < CopyInterval) return -1.0f;
    Platform::Clipboard::SetText(text);
    if (!tid.empty()) _uiNotifications->ScheduleToastNotification(Kestrel::Engine::Localization::Localizator::GetString(tid), CopyInterval);
    return now;
}

}  // namespace Corvane::Services
