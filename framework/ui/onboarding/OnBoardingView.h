#pragma once
// The parts of the onboarding view: its configuration (templates and welcome sounds), what its
// owner hands the window, the references on the view template, the progress bar, the page
// counters and the base of every page.
//
// A page is a scene component of the view template: the window shows it with a fresh set of
// show parameters and hides it when the user moves on; it fades itself and its extra parts in
// and out over 0.3 s, and tells the window what the user chose through CollectData.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/components/ui/ProgressBars.h"
#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/audio/SoundsSet.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {

class OnBoardingConfig : public Platform::DataAssetT<OnBoardingConfig> {
    PLATFORM_CLASS(OnBoardingConfig, "Corvane.UI", PLATFORM_FIELD(OnBoardingSounds), PLATFORM_FIELD(OnboardingView),
                   PLATFORM_FIELD(OnboardingViewPortrait))

public:
    static constexpr std::string_view AssetMenuName = "Data/OnBoardingConfig";
    static constexpr std::string_view AssetFileName = "OnBoardingConfig";

    OnBoardingConfig() = default;
    OnBoardingConfig(const OnBoardingConfig&) = default;

    // The welcome sounds by name.
    Platform::Ref<SoundsSet> OnBoardingSounds;
    // Asset paths of the landscape and portrait view templates, loaded through the asset loader.
    Kestrel::Engine::SceneNodeReference OnboardingView;
    Kestrel::Engine::SceneNodeReference OnboardingViewPortrait;
};

// Filled by the window's owner.
struct OnBoardingViewInitArgs {
    std::shared_ptr<IAssetLoader> AssetLoader;
    Platform::Ref<UI::OnBoardingConfig> OnBoardingConfig;
    Platform::Ref<Platform::Transform> OnBoardingViewPanel;
    bool NeedPlayWelcomeSound = false;
    std::string WelcomeSoundName;
    // Not read by the window.
    std::string VideoFileName;
    std::vector<std::string> PageIds;
    std::function<void(float)> SetBackgroundSoundVolume;
    std::function<void(Platform::AudioClip*)> PlaySound;
    bool UsePortrait = false;
};

// What the pages collected, by key: texts, numbers, lists of texts.
using OnBoardingCollectedData = std::map<std::string, std::any>;

struct OnboardingPageShowParams {
    std::optional<std::string> ChildName;
    // The page calls it after each choice of the user.
    std::function<void()> UserDoneSomethingCallback;
    // Moves on as the continue button does.
    std::function<void()> ContinueClickCallback;
    const OnBoardingViewInitArgs* InitArgs = nullptr;
};

class OnBoardingPageCounterBase : public Platform::ComponentT<OnBoardingPageCounterBase> {
    PLATFORM_CLASS(OnBoardingPageCounterBase, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_ABSTRACT)

public:
    void SetVisible(bool visible);
    virtual void SetValue(int currentPageNumber, int totalPageCount) = 0;

protected:
    OnBoardingPageCounterBase() = default;
    OnBoardingPageCounterBase(const OnBoardingPageCounterBase&) = default;
};

// "<current>/<total>", the current number in white.
class OnBoardingPageCounter : public Platform::ComponentT<OnBoardingPageCounter, OnBoardingPageCounterBase> {
    PLATFORM_CLASS(OnBoardingPageCounter, "Corvane.UI", PLATFORM_BASE(OnBoardingPageCounterBase),
                   PLATFORM_FIELD(OnBoardingPagesCounterText))

public:
    Platform::Ref<Platform::RichTextLabel> OnBoardingPagesCounterText;
    void SetValue(int currentPageNumber, int totalPageCount) override;
};

class OnBoardingPageCounterWithPointsItemHierarchy : public Platform::ComponentT<OnBoardingPageCounterWithPointsItemHierarchy> {
    PLATFORM_CLASS(OnBoardingPageCounterWithPointsItemHierarchy, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Selected))

public:
    Platform::Ref<Platform::SceneNode> Selected;
};

// One point per page, the current one marked. The template point is the first; the points are
// made once, by the first total.
class OnBoardingPageCounterWithPoints : public Platform::ComponentT<OnBoardingPageCounterWithPoints, OnBoardingPageCounterBase> {
    PLATFORM_CLASS(OnBoardingPageCounterWithPoints, "Corvane.UI", PLATFORM_BASE(OnBoardingPageCounterBase),
                   PLATFORM_FIELD(_blueprint, PLATFORM_PRIVATE))

public:
    void SetValue(int currentPageNumber, int totalPageCount) override;
    void SetBlueprint(OnBoardingPageCounterWithPointsItemHierarchy* blueprint) { _blueprint = blueprint; }
    std::size_t PointCount() const noexcept { return _points.size(); }
    void RemapReferences(Platform::ReferenceRemap& remap) override { remap(_points); }

private:
    Platform::Ref<OnBoardingPageCounterWithPointsItemHierarchy> _blueprint;
    std::vector<Platform::Ref<OnBoardingPageCounterWithPointsItemHierarchy>> _points;
};

class ProgressBarHierarchy : public Platform::ComponentT<ProgressBarHierarchy> {
    PLATFORM_CLASS(ProgressBarHierarchy, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Slider), PLATFORM_FIELD(ProgressText))

public:
    Platform::Ref<Kestrel::Components::ProgressBarWithAnimatedTexture> Slider;
    Platform::Ref<Platform::RichTextLabel> ProgressText;
};

class ProgressBarController {
public:
    explicit ProgressBarController(ProgressBarHierarchy* hierarchy) : _hierarchy(hierarchy) {}
    void SetVisible(bool visible);
    // The fill, and the text "<Loading> <percent>%".
    void SetProgress(float progress);

private:
    Platform::Ref<ProgressBarHierarchy> _hierarchy;
};

class OnboardingPageInformerBase : public Platform::ComponentT<OnboardingPageInformerBase> {
public:
    enum class Mode : std::int32_t { Progress = 0, Button = 1, Nothing = 2 };

    PLATFORM_CLASS(OnboardingPageInformerBase, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_pageCanvasGroup, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_additionalCanvasGroups, PLATFORM_PROTECTED), PLATFORM_FIELD(_messageText, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_mode, PLATFORM_PROTECTED), PLATFORM_FIELD(_pageType, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_namedTid, PLATFORM_PROTECTED), PLATFORM_FIELD(_unnamedTid, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_analiticsName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_continueButtonLocalizedTextKey, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_hidePageCounter, PLATFORM_PROTECTED))

public:
    static constexpr float FadeSeconds = 0.3f;

    OnboardingPageInformerBase() = default;
    OnboardingPageInformerBase(const OnboardingPageInformerBase&) = default;

    Mode PageMode() const noexcept { return _mode; }
    const std::string& PType() const noexcept { return _pageType; }
    const std::string& AnaliticsName() const noexcept { return _analiticsName; }
    const std::string& ContinueButtonLocalizedTextKey() const noexcept { return _continueButtonLocalizedTextKey; }
    bool HidePageCounter() const noexcept { return _hidePageCounter; }
    // Whole seconds between the last Show and Hide.
    int TimeToComplete() const noexcept { return _timeToComplete; }
    const OnboardingPageShowParams& ShowParams() const noexcept { return _showParams; }

    // Seconds the page needs.
    virtual float PageDuration() const { return 0.0f; }
    // Keeps the parameters and the start time, sets the message, fades the page in.
    virtual void Show(OnboardingPageShowParams showParams);
    // Fixes TimeToComplete and fades the page out.
    virtual void Hide();
    virtual bool CanCompletePage() { return true; }
    virtual bool CanContinue() { return true; }
    virtual void CollectData(OnBoardingCollectedData& data) { (void)data; }

    // Content setters.
    void Configure(Mode mode, std::string pageType, std::string analiticsName) {
        _mode = mode;
        _pageType = std::move(pageType);
        _analiticsName = std::move(analiticsName);
    }
    void SetPageCanvasGroup(Platform::CanvasGroup* group) { _pageCanvasGroup = group; }
    void SetAdditionalCanvasGroups(std::vector<Platform::Ref<Platform::CanvasGroup>> groups) {
        _additionalCanvasGroups = std::move(groups);
    }
    void SetMessage(Kestrel::Engine::Localization::LocalizedRichTextLabel* label, std::string namedTid, std::string unnamedTid) {
        _messageText = label;
        _namedTid = std::move(namedTid);
        _unnamedTid = std::move(unnamedTid);
    }
    void SetContinueButtonLocalizedTextKey(std::string key) { _continueButtonLocalizedTextKey = std::move(key); }
    void SetHidePageCounter(bool hide) { _hidePageCounter = hide; }

    // Fades the group in (from alpha 0, its node switched on) or out (the node switched off once
    // the fade completes).
    static void FadeIn(Platform::CanvasGroup& group, float seconds);
    static void FadeOut(Platform::CanvasGroup& group, float seconds);

protected:
    Platform::Ref<Platform::CanvasGroup> _pageCanvasGroup;
    std::vector<Platform::Ref<Platform::CanvasGroup>> _additionalCanvasGroups;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _messageText;
    Mode _mode = Mode::Button;
    std::string _pageType = "Base";
    std::string _namedTid;
    std::string _unnamedTid;
    std::string _analiticsName;
    std::string _continueButtonLocalizedTextKey;
    bool _hidePageCounter = false;

private:
    OnboardingPageShowParams _showParams;
    int _timeToComplete = 0;
    float _startPageTime = 0.0f;
};
PLATFORM_ENUM(OnboardingPageInformerBase::Mode, "Corvane.UI.OnboardingPageInformerBase", Progress, Button, Nothing)

class OnBoardingViewHierarchy : public Platform::ComponentT<OnBoardingViewHierarchy> {
    PLATFORM_CLASS(OnBoardingViewHierarchy, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(ItemSound), PLATFORM_FIELD(ContinueSound),
                   PLATFORM_FIELD(OnBoardingPages), PLATFORM_FIELD(PageCounter), PLATFORM_FIELD(ContinueButton),
                   PLATFORM_FIELD(ContinueButtonText), PLATFORM_FIELD(ContinueButtonLocalizedText),
                   PLATFORM_FIELD(ContinueButtonTextNormalColor), PLATFORM_FIELD(ContinueButtonTextDisabledColor),
                   PLATFORM_FIELD(ProgressBarHierarchy))

public:
    Platform::Ref<Platform::AudioClip> ItemSound;
    Platform::Ref<Platform::AudioClip> ContinueSound;
    // In view order.
    std::vector<Platform::Ref<OnboardingPageInformerBase>> OnBoardingPages;
    Platform::Ref<OnBoardingPageCounterBase> PageCounter;
    Platform::Ref<Platform::Button> ContinueButton;
    Platform::Ref<Platform::RichTextLabel> ContinueButtonText;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> ContinueButtonLocalizedText;
    Platform::Color ContinueButtonTextNormalColor = Platform::Color::white;
    Platform::Color ContinueButtonTextDisabledColor = Platform::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Platform::Ref<UI::ProgressBarHierarchy> ProgressBarHierarchy;
};

}  // namespace Corvane::UI
