#pragma once
// The parental gate's window: the sum of two numbers to find among several buttons. The right
// one lets the action through (the answer shown, then Solved and the close); a wrong one shakes
// the answer's placeholder and brings a new question. The user id and the support address can be
// copied, at most once per 1.5 s of game time each.

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::Playforge::Account {
class AccountBase;
}
namespace Corvane::UI {
class UiNotificationService;
}

namespace Corvane::Services {

class IParentalGateWindowController {
public:
    PLATFORM_INTERFACE(IParentalGateWindowController, "Corvane.Services")

    virtual ~IParentalGateWindowController() = default;
    virtual Platform::Event<>& Solved() = 0;
    virtual Platform::Event<>& WrongAnswer() = 0;
    virtual void CommandCheckAnswer(int index) = 0;
    virtual void CommandResetQuestion() = 0;
};

// The gate's title and description for the references it lists.
struct ParentalGateStyle {
    PLATFORM_STRUCT(ParentalGateStyle, "Corvane.Services", PLATFORM_FIELD(References), PLATFORM_FIELD(TitleTid),
                    PLATFORM_FIELD(DescriptionTid))
    std::vector<CallParentsReference> References;
    std::string TitleTid;
    std::string DescriptionTid;
};

class ParentalGateViewController;

class ParentalGateViewInformer
    : public Platform::ComponentT<ParentalGateViewInformer, Informers::WindowInformer<ParentalGateViewController>> {
    PLATFORM_CLASS(ParentalGateViewInformer, "Corvane.Services", PLATFORM_FIELD(_minAnswer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_maxAnswer, PLATFORM_PRIVATE), PLATFORM_FIELD(_userId, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_questText, PLATFORM_PRIVATE), PLATFORM_FIELD(_answerTextHiden, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_answerTextShown, PLATFORM_PRIVATE), PLATFORM_FIELD(_variantTexts, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_title, PLATFORM_PRIVATE), PLATFORM_FIELD(_description, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_styles, PLATFORM_PRIVATE), PLATFORM_FIELD(_variantButtons, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_resetButton, PLATFORM_PRIVATE), PLATFORM_FIELD(_userIdButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_emailButton, PLATFORM_PRIVATE), PLATFORM_FIELD(_closeButton, PLATFORM_PRIVATE))

public:
    ParentalGateViewInformer() = default;
    ParentalGateViewInformer(const ParentalGateViewInformer&) = default;

    int MinAnswer() const noexcept { return _minAnswer; }
    int MaxAnswer() const noexcept { return _maxAnswer; }
    int VariantCount() const noexcept { return static_cast<int>(_variantTexts.size()); }

    // Shows a question; the question label's first text is its format ({0} + {1}).
    void Init(int left, int right, const std::vector<int>& variants, int answer);
    void SetUserId(const std::string& userId);
    void SetStyle(CallParentsReference reference);
    void PlaySolvedAnimation(std::function<void()> onComplete);
    void PlayWrongAnimation(std::function<void()> onComplete);
    bool IsLocked() const noexcept { return _locked; }

    // The buttons' handlers (bound by Awake to the template's buttons).
    void OnVariantButtonClicked(int index);
    void OnResetButtonClicked();
    void OnUserIdButtonClicked();
    void OnEmailButtonClicked();
    void Awake() override;

    // Sets a template's parts from code (tests, tools); copies bind their buttons when they awake.
    struct Parts {
        int minAnswer = 0;
        int maxAnswer = 0;
        Platform::RichTextLabel* userId = nullptr;
        Platform::RichTextLabel* questText = nullptr;
        Platform::RichTextLabel* answerTextHiden = nullptr;
        Platform::RichTextLabel* answerTextShown = nullptr;
        std::vector<Platform::RichTextLabel*> variantTexts;
        Kestrel::Engine::Localization::LocalizedRichTextLabel* title = nullptr;
        Kestrel::Engine::Localization::LocalizedRichTextLabel* description = nullptr;
        std::vector<ParentalGateStyle> styles;
        std::vector<Platform::Button*> variantButtons;
        Platform::Button* reset = nullptr;
        Platform::Button* userIdButton = nullptr;
        Platform::Button* email = nullptr;
        Platform::Button* close = nullptr;
    };
    void SetParts(const Parts& parts);

    Platform::RichTextLabel* QuestText() const noexcept { return _questText.Get(); }
    Platform::RichTextLabel* UserIdText() const noexcept { return _userId.Get(); }
    Platform::RichTextLabel* AnswerTextHiden() const noexcept { return _answerTextHiden.Get(); }
    Platform::RichTextLabel* AnswerTextShown() const noexcept { return _answerTextShown.Get(); }
    Platform::RichTextLabel* VariantText(int index) const;
    Platform::Button* VariantButton(int index) const;

private:
    void BindButtons();
    // Kills the running animation (a new question or the close).
    void StopAnimation();

    int _minAnswer = 0;
    int _maxAnswer = 0;
    Platform::Ref<Platform::RichTextLabel> _userId;
    Platform::Ref<Platform::RichTextLabel> _questText;
    Platform::Ref<Platform::RichTextLabel> _answerTextHiden;
    Platform::Ref<Platform::RichTextLabel> _answerTextShown;
    std::vector<Platform::Ref<Platform::RichTextLabel>> _variantTexts;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _title;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _description;
    std::vector<ParentalGateStyle> _styles;
    std::vector<Platform::Ref<Platform::Button>> _variantButtons;
    Platform::Ref<Platform::Button> _resetButton;
    Platform::Ref<Platform::Button> _userIdButton;
    Platform::Ref<Platform::Button> _emailButton;
    Platform::Ref<Platform::Button> _closeButton;

    std::optional<std::string> _answerTemplate;
    bool _locked = false;
    std::vector<Platform::Tween> _animation;
};

class ParentalGateViewController final
    : public Informers::WindowController<ParentalGateViewInformer, ParentalGateViewController>,
      public virtual IParentalGateWindowController {
    PLATFORM_CLASS(ParentalGateViewController, "Corvane.Services", PLATFORM_INTERFACES(IParentalGateWindowController),
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<ParentalGateViewInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(ParentalGateViewInformer)))

public:
    static constexpr float CopyInterval = 1.5f;

    Platform::Event<>& Solved() override { return _solved; }
    Platform::Event<>& WrongAnswer() override { return _wrongAnswer; }

    // A new question.
    void Init();
    void CommandCheckAnswer(int index) override;
    void CommandResetQuestion() override { Init(); }
    void CommandUserIdClicked();
    void CommandEmailClicked();
    void SetStyle(CallParentsReference reference) { InformerRef().SetStyle(reference); }
    // Copies text and shows tid's toast unless lastCopiedTime is less than 1.5 s of game time
    // ago; the game time of the copy, else -1.
    float CopyTextToBuffer(const std::string& text, const std::string& tid, float lastCopiedTime);

    int Answer() const noexcept { return _answer; }
    const std::vector<int>& Variants() const noexcept { return _variants; }

private:
    explicit ParentalGateViewController(ParentalGateViewInformer& informer);

    Platform::Event<> _solved;
    Platform::Event<> _wrongAnswer;
    int _answer = 0;
    int _lastUserVariantIndex = 0;
    std::vector<int> _variants;
    Playforge::Account::AccountBase* _account = nullptr;
    UI::UiNotificationService* _uiNotifications = nullptr;
    float _lastCopiedTimeUserId = 0.0f;
    float _lastCopiedTimeEmail = 0.0f;
};

}  // namespace Corvane::Services
