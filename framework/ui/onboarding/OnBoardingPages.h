#pragma once
// The kinds of onboarding page: the child's age, level or school year (with the child's name),
// the parent's e-mail address with the policy links, the closing list of ticks, the maker's
// other apps and the interface language; and the selectable list item of the last two.
//
// Pages set their keys in the window's collected data (a page shown twice, or two pages of one
// key, leave the later value). The toggles of a page are listed on it and bound when it wakes;
// list items bind their own toggle when they are initialized.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/onboarding/ILocalizationService.h"
#include "framework/ui/onboarding/OnBoardingView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"

namespace Corvane::UI {

// The name field's text without its zero-width spaces (U+200B).
std::string WithoutZeroWidthSpaces(std::string_view text);

// Age and level pages: four toggles choose one value of the page's table.
class OnboardingPageInformerAges : public Platform::ComponentT<OnboardingPageInformerAges, OnboardingPageInformerBase> {
    PLATFORM_CLASS(OnboardingPageInformerAges, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerBase),
                   PLATFORM_FIELD(_ages, PLATFORM_PRIVATE), PLATFORM_FIELD(_inputText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_ageToggles, PLATFORM_PRIVATE))

public:
    OnboardingPageInformerAges() = default;
    OnboardingPageInformerAges(const OnboardingPageInformerAges&) = default;

    void On2PlusSelected(bool isOn) { AgeToggle(0, isOn); }
    void On3PlusSelected(bool isOn) { AgeToggle(1, isOn); }
    void On4PlusSelected(bool isOn) { AgeToggle(2, isOn); }
    void On5PlusSelected(bool isOn) { AgeToggle(3, isOn); }
    // The name field's text, none without a field.
    std::optional<std::string> ChildName() const;
    int ChildAge() const noexcept { return _childAge; }

    void Show(OnboardingPageShowParams showParams) override;
    bool CanContinue() override { return _childAge != -1; }
    void CollectData(OnBoardingCollectedData& data) override;
    void Awake() override;

    void SetParts(std::vector<std::int32_t> ages, Platform::InputField* input, std::vector<Platform::Ref<Platform::Toggle>> toggles);

private:
    // An index outside the table is an ArgumentOutOfRangeException.
    void AgeToggle(int index, bool isOn);

    std::vector<std::int32_t> _ages;
    Platform::Ref<Platform::InputField> _inputText;
    // Bound in order to On2PlusSelected … On5PlusSelected.
    std::vector<Platform::Ref<Platform::Toggle>> _ageToggles;
    int _childAge = -1;
};

class OnboardingPageInformerLevels : public Platform::ComponentT<OnboardingPageInformerLevels, OnboardingPageInformerBase> {
    PLATFORM_CLASS(OnboardingPageInformerLevels, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerBase),
                   PLATFORM_FIELD(_levels, PLATFORM_PRIVATE), PLATFORM_FIELD(_levelToggles, PLATFORM_PRIVATE))

public:
    OnboardingPageInformerLevels() = default;
    OnboardingPageInformerLevels(const OnboardingPageInformerLevels&) = default;

    void On1Selected(bool isOn) { LevelToggle(0, isOn); }
    void On2Selected(bool isOn) { LevelToggle(1, isOn); }
    void On3Selected(bool isOn) { LevelToggle(2, isOn); }
    void On4Selected(bool isOn) { LevelToggle(3, isOn); }
    int ChildLevel() const noexcept { return _childLevel; }

    void Show(OnboardingPageShowParams showParams) override;
    bool CanContinue() override { return _childLevel != -1; }
    void CollectData(OnBoardingCollectedData& data) override;
    void Awake() override;

    void SetParts(std::vector<std::int32_t> levels, std::vector<Platform::Ref<Platform::Toggle>> toggles);

private:
    void LevelToggle(int index, bool isOn);

    std::vector<std::int32_t> _levels;
    std::vector<Platform::Ref<Platform::Toggle>> _levelToggles;
    int _childLevel = -1;
};

enum class Curriculum : std::int32_t { None = 0, PreReception = 1, Reception = 2, FirstGrade = 3 };
PLATFORM_ENUM(Curriculum, "Corvane.UI", None, PreReception, Reception, FirstGrade)

class OnboardingPageInformerQuillmeadCurriculum
    : public Platform::ComponentT<OnboardingPageInformerQuillmeadCurriculum, OnboardingPageInformerBase> {
    PLATFORM_CLASS(OnboardingPageInformerQuillmeadCurriculum, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerBase),
                   PLATFORM_FIELD(_inputText, PLATFORM_PRIVATE), PLATFORM_FIELD(_curriculumToggles, PLATFORM_PRIVATE))

public:
    OnboardingPageInformerQuillmeadCurriculum() = default;
    OnboardingPageInformerQuillmeadCurriculum(const OnboardingPageInformerQuillmeadCurriculum&) = default;

    void PreReceptionSelectedHandler(bool isOn) { CurriculumToggle(UI::Curriculum::PreReception, isOn); }
    void ReceptionSelectedHandler(bool isOn) { CurriculumToggle(UI::Curriculum::Reception, isOn); }
    void FirstGradeSelectedHandler(bool isOn) { CurriculumToggle(UI::Curriculum::FirstGrade, isOn); }
    std::optional<std::string> ChildName() const;
    UI::Curriculum SelectedCurriculum() const noexcept { return _curriculum; }

    void Show(OnboardingPageShowParams showParams) override;
    bool CanContinue() override { return _curriculum != UI::Curriculum::None; }
    void CollectData(OnBoardingCollectedData& data) override;
    void Awake() override;

    // The toggles of pre-reception, reception and first grade, in this order.
    void SetParts(Platform::RichTextLabel* input, std::vector<Platform::Ref<Platform::Toggle>> toggles);

private:
    void CurriculumToggle(UI::Curriculum value, bool isOn);

    Platform::Ref<Platform::RichTextLabel> _inputText;
    std::vector<Platform::Ref<Platform::Toggle>> _curriculumToggles;
    UI::Curriculum _curriculum = UI::Curriculum::None;
};

// Links to the maker's privacy policy and terms of use, behind the parental gate.
class OnboardingPageInformerWithPolicy : public Platform::ComponentT<OnboardingPageInformerWithPolicy, OnboardingPageInformerBase> {
    PLATFORM_CLASS(OnboardingPageInformerWithPolicy, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerBase),
                   PLATFORM_FIELD(_privacyPolicyUrl, PLATFORM_PROTECTED), PLATFORM_FIELD(_termsOfUseUrl, PLATFORM_PROTECTED))

public:
    static constexpr std::string_view DefaultPrivacyPolicyUrl = "https://brindlewick.example/privacy";
    static constexpr std::string_view DefaultTermsOfUseUrl = "https://brindlewick.example/terms";

    OnboardingPageInformerWithPolicy() = default;
    OnboardingPageInformerWithPolicy(const OnboardingPageInformerWithPolicy&) = default;

    void CommandOpenPolicy() { OpenUrl(_privacyPolicyUrl); }
    void CommandOpenTermsOfUse() { OpenUrl(_termsOfUseUrl); }

protected:
    std::string _privacyPolicyUrl{DefaultPrivacyPolicyUrl};
    std::string _termsOfUseUrl{DefaultTermsOfUseUrl};

private:
    // Once the parental gate is solved, in the system browser.
    static void OpenUrl(const std::string& url);
};

// Sends a valid typed address at once and lets the user go on in every case.
class OnboardingPageInformerEmail : public Platform::ComponentT<OnboardingPageInformerEmail, OnboardingPageInformerWithPolicy> {
    PLATFORM_CLASS(OnboardingPageInformerEmail, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerWithPolicy),
                   PLATFORM_FIELD(_inputText, PLATFORM_PRIVATE))

public:
    OnboardingPageInformerEmail() = default;
    OnboardingPageInformerEmail(const OnboardingPageInformerEmail&) = default;

    std::string InputText() const { return _inputText ? _inputText->text() : std::string(); }
    bool CanCompletePage() override;
    bool CanContinue() override { return true; }
    void SetInput(Platform::InputField* input) { _inputText = input; }

private:
    Platform::Ref<Platform::InputField> _inputText;
};

class OnboardingPageInformerEmailRichText
    : public Platform::ComponentT<OnboardingPageInformerEmailRichText, OnboardingPageInformerWithPolicy> {
    PLATFORM_CLASS(OnboardingPageInformerEmailRichText, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerWithPolicy),
                   PLATFORM_FIELD(_inputText, PLATFORM_PRIVATE))

public:
    OnboardingPageInformerEmailRichText() = default;
    OnboardingPageInformerEmailRichText(const OnboardingPageInformerEmailRichText&) = default;

    std::string InputText() const { return _inputText ? _inputText->textOrEmpty() : std::string(); }
    bool CanCompletePage() override;
    bool CanContinue() override { return true; }
    void SetInput(Platform::RichTextLabel* input) { _inputText = input; }

private:
    Platform::Ref<Platform::RichTextLabel> _inputText;
};

// Ticks its items one after another, each after its own duration.
class OnboardingPageInformerEnding : public Platform::ComponentT<OnboardingPageInformerEnding, OnboardingPageInformerBase> {
public:
    struct ListItem {
        PLATFORM_STRUCT(ListItem, "Corvane.UI.OnboardingPageInformerEnding", PLATFORM_FIELD(CheckObject), PLATFORM_FIELD(Duration))
        Platform::Ref<Platform::CanvasGroup> CheckObject;
        float Duration = 0.0f;
    };

private:
    PLATFORM_CLASS(OnboardingPageInformerEnding, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerBase),
                   PLATFORM_FIELD(_items, PLATFORM_PRIVATE), PLATFORM_FIELD(_showPushRequest, PLATFORM_PRIVATE))

public:
    static constexpr float CheckFadeSeconds = 0.3f;

    OnboardingPageInformerEnding() = default;
    OnboardingPageInformerEnding(const OnboardingPageInformerEnding&) = default;

    float PageDuration() const override;
    void Show(OnboardingPageShowParams showParams) override;
    bool CanContinue() override { return _currentItemIndex >= static_cast<int>(_items.size()); }

    void SetParts(std::vector<ListItem> items, bool showPushRequest) {
        _items = std::move(items);
        _showPushRequest = showPushRequest;
    }

private:
    void StartItem(int index);

    std::vector<ListItem> _items;
    bool _showPushRequest = false;
    int _currentItemIndex = 0;
    Platform::Tween _itemCall;
};

// One selectable item of the apps and language pages, with a shine across its icon.
class OnboardingListItemInformer : public Platform::ComponentT<OnboardingListItemInformer> {
    PLATFORM_CLASS(OnboardingListItemInformer, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_icon, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_texts, PLATFORM_PRIVATE), PLATFORM_FIELD(_toggle, PLATFORM_PRIVATE))

public:
    using SelectedAction = std::function<void(const std::any& value, bool isOn)>;
    static constexpr std::string_view BlinkProperty = "_Position";

    OnboardingListItemInformer() = default;
    OnboardingListItemInformer(const OnboardingListItemInformer&) = default;

    Platform::Image* Icon() const noexcept { return _icon.Get(); }
    const std::vector<Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel>>& Texts() const noexcept { return _texts; }
    Platform::Toggle* ItemToggle() const noexcept { return _toggle.Get(); }
    const std::any& Data() const noexcept { return _data; }

    // Keeps both, gives the icon its own material and binds the item's toggle.
    void Init(std::any value, SelectedAction onSelected);
    float BlinkPosition() const noexcept { return _blinkPosition; }
    // Also the icon material's "_Position".
    void SetBlinkPosition(float position);
    void DoBlink(float duration);
    void StopBlink();
    void ToggleChanged(bool isOn);

    void SetParts(Platform::Image* icon, std::vector<Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel>> texts,
                  Platform::Toggle* toggle);
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Image> _icon;
    std::vector<Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel>> _texts;
    Platform::Ref<Platform::Toggle> _toggle;
    std::any _data;
    SelectedAction _onSelectedAction;
    Platform::Tween _blinkTweener;
    float _blinkPosition = 0.0f;
    std::optional<Platform::EventToken> _toggleToken;
};

// What the apps and language pages share: items copied from a template beside it, and a blink
// running over them one after another until the page hides.
class OnboardingListPageBase : public Platform::ComponentT<OnboardingListPageBase, OnboardingPageInformerBase> {
    PLATFORM_CLASS(OnboardingListPageBase, "Corvane.UI", PLATFORM_BASE(OnboardingPageInformerBase), PLATFORM_ABSTRACT,
                   PLATFORM_FIELD(_itemBlueprint, PLATFORM_PROTECTED), PLATFORM_FIELD(_blinkTimout, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_blinkItemDuration, PLATFORM_PROTECTED), PLATFORM_FIELD(_blinkItemTimeout, PLATFORM_PROTECTED))

public:
    const std::vector<Platform::Ref<OnboardingListItemInformer>>& Items() const noexcept { return _items; }
    int BlinkItemIndex() const noexcept { return _blinkItemIndex; }
    void Hide() override;
    void OnDestroy() override;

    void SetList(OnboardingListItemInformer* blueprint, float blinkTimeout, float blinkItemDuration, float blinkItemTimeout) {
        _itemBlueprint = blueprint;
        _blinkTimout = blinkTimeout;
        _blinkItemDuration = blinkItemDuration;
        _blinkItemTimeout = blinkItemTimeout;
    }

protected:
    OnboardingListPageBase() = default;
    OnboardingListPageBase(const OnboardingListPageBase&) = default;

    // Destroys the items of an earlier showing.
    void ClearItems();
    // A copy of the template beside it, initialized; null without a template.
    OnboardingListItemInformer* AddItem(std::any value, OnboardingListItemInformer::SelectedAction onSelected);
    void HideBlueprint();
    void BeginBlinking();
    void StopBlinking();
    void UserDone() const;

    Platform::Ref<OnboardingListItemInformer> _itemBlueprint;
    float _blinkTimout = 3.0f;
    float _blinkItemDuration = 0.5f;
    float _blinkItemTimeout = 0.5f;
    std::vector<Platform::Ref<OnboardingListItemInformer>> _items;
    Platform::Tween _blinkTimeoutTween;
    int _blinkItemIndex = -1;

private:
    void BlinkStep();
};

class OnboardingPageInformerApps : public Platform::ComponentT<OnboardingPageInformerApps, OnboardingListPageBase> {
public:
    struct AppInfo {
        PLATFORM_STRUCT(AppInfo, "Corvane.UI.OnboardingPageInformerApps", PLATFORM_FIELD(GameId), PLATFORM_FIELD(Icon),
                        PLATFORM_FIELD(TitleTid), PLATFORM_FIELD(DescriptionTid), PLATFORM_FIELD(IsSelected))
        std::string GameId;
        Platform::Ref<Platform::Sprite> Icon;
        std::string TitleTid;
        std::string DescriptionTid;
        bool IsSelected = false;
    };

private:
    PLATFORM_CLASS(OnboardingPageInformerApps, "Corvane.UI", PLATFORM_BASE(OnboardingListPageBase),
                   PLATFORM_FIELD(_apps, PLATFORM_PRIVATE), PLATFORM_FIELD(_collectDataKeyName, PLATFORM_PRIVATE))

public:
    OnboardingPageInformerApps() = default;
    OnboardingPageInformerApps(const OnboardingPageInformerApps&) = default;

    const std::vector<AppInfo>& Apps() const noexcept { return _apps; }
    void Show(OnboardingPageShowParams showParams) override;
    bool CanContinue() override { return true; }
    void CollectData(OnBoardingCollectedData& data) override;

    void SetApps(std::vector<AppInfo> apps, std::string collectDataKeyName) {
        _apps = std::move(apps);
        _collectDataKeyName = std::move(collectDataKeyName);
    }

private:
    // Centres a strip narrower than its parent through its layout group's padding.
    void CenterItems() const;

    std::vector<AppInfo> _apps;
    std::string _collectDataKeyName;
};

class OnboardingPageInformerLanguage : public Platform::ComponentT<OnboardingPageInformerLanguage, OnboardingListPageBase> {
    PLATFORM_CLASS(OnboardingPageInformerLanguage, "Corvane.UI", PLATFORM_BASE(OnboardingListPageBase),
                   PLATFORM_FIELD(_itemPanelRectTransform, PLATFORM_PRIVATE), PLATFORM_FIELD(_viewPanelRectTransform, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view LanguageTidPrefix = "LanguageSelect_";

    OnboardingPageInformerLanguage() = default;
    OnboardingPageInformerLanguage(const OnboardingPageInformerLanguage&) = default;

    const std::string& SelectedLanguage() const noexcept { return _selectedLanguage; }
    void Show(OnboardingPageShowParams showParams) override;
    bool CanContinue() override { return !_selectedLanguage.empty(); }
    void CollectData(OnBoardingCollectedData& data) override;

    void SetPanels(Platform::RectTransform* items, Platform::RectTransform* view) {
        _itemPanelRectTransform = items;
        _viewPanelRectTransform = view;
    }

private:
    // The "Permanent" layer's, looked up on each use.
    static ILocalizationService* LocalizationService();
    // Moves the strip left until the item and a margin of 15 % of its width are in view.
    void FocusOn(OnboardingListItemInformer& item) const;

    Platform::Ref<Platform::RectTransform> _itemPanelRectTransform;
    Platform::Ref<Platform::RectTransform> _viewPanelRectTransform;
    std::string _selectedLanguage;
};

}  // namespace Corvane::UI
