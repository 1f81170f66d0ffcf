#pragma once
// Two promotion strips a screen can carry, each driven by its own A/B test set: the top bar
// promotes the first app named by the option of "CrossPromoTopBarTests" and makes room by moving
// the home button and the app-icon strip up; the main-menu bar item shows the server's bottom-bar
// entry named by the option of "CrossPromoBottomBarTests". Both open their target only after the
// parental gate and report the click. An option that names nothing simply hides the bar.

#include <optional>
#include <string>

#include "foundation/components/input/DragBehaviours.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/account/ServerSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::UI {

// The top bar's references on the screen.
class CrossPromoTopBarHierarchy : public Platform::ComponentT<CrossPromoTopBarHierarchy> {
    PLATFORM_CLASS(CrossPromoTopBarHierarchy, "Corvane.UI", PLATFORM_FIELD(CrossPromoContainer), PLATFORM_FIELD(CrossPromoText),
                   PLATFORM_FIELD(CrossPromoButtonText), PLATFORM_FIELD(CrossPromoButton), PLATFORM_FIELD(HomeBtn),
                   PLATFORM_FIELD(HomeBtnDeltaY), PLATFORM_FIELD(PromoApps), PLATFORM_FIELD(PromoAppsBtnDeltaY))

public:
    Platform::Ref<Platform::SceneNode> CrossPromoContainer;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> CrossPromoText;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> CrossPromoButtonText;
    Platform::Ref<Platform::Button> CrossPromoButton;
    // Either may be absent.
    Platform::Ref<Platform::RectTransform> HomeBtn;
    float HomeBtnDeltaY = 0.0f;
    Platform::Ref<Platform::RectTransform> PromoApps;
    float PromoAppsBtnDeltaY = 0.0f;
};

class CrossPromoTopBarController {
public:
    CrossPromoTopBarController() = default;
    ~CrossPromoTopBarController();
    CrossPromoTopBarController(const CrossPromoTopBarController&) = delete;
    CrossPromoTopBarController& operator=(const CrossPromoTopBarController&) = delete;

    // Lays the bar out and fills it, or hides it (after a click in this run, or without an app).
    void InitCrossPromo(CrossPromoTopBarHierarchy& hierarchy);
    // The remembered positions, or those moved up by the deltas.
    void MoveHomeBtnAndPromoApps(bool defaultPos);
    // Behind the parental gate: hidden for the run, buttons back, the click reported, the store.
    void Clicked();

    // A top bar was clicked in this run (forgotten by Engine::Reset).
    static bool WasClicked() noexcept;
    const std::optional<Playforge::Account::CrossPromoApp>& App() const noexcept { return _app; }
    const std::string& AbTestVariant() const noexcept { return _abTestVariant; }

private:
    void Hide();
    void Unbind();

    Platform::Ref<CrossPromoTopBarHierarchy> _hierarchy;
    std::optional<Playforge::Account::CrossPromoApp> _app;
    std::string _abTestVariant;
    Platform::Vector2 _homeBtnDefaultPos;
    Platform::Vector2 _promoAppsDefaultPos;
    Platform::Ref<Platform::Button> _boundButton;
    Platform::EventToken _clickToken{};
};

// The main menu's promotion item (its promotion part).
class MainMenuAdsView : public Platform::ComponentT<MainMenuAdsView> {
    PLATFORM_CLASS(MainMenuAdsView, "Corvane.UI", PLATFORM_FIELD(_crossPromoButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_crossPromoText, PLATFORM_PRIVATE), PLATFORM_FIELD(_crossPromoSubtitleText, PLATFORM_PRIVATE))

public:
    using Entry = Playforge::Account::CrossPromoBottomBarItemSettings;

    void SetParts(Corvane::Lib::Util::SimpleDraggableBehaviour* button, Kestrel::Engine::Localization::LocalizedRichTextLabel* text,
                  Kestrel::Engine::Localization::LocalizedRichTextLabel* subtitle);
    // Shows the chosen entry (when initCrossPromo), else hides the button.
    void Init(bool initCrossPromo);
    // The enabled settings' entry named by the option, with the option's variant; none otherwise.
    static std::optional<Entry> GetCrossPromoItem();
    // Behind the parental gate: the click reported, the entry's address opened.
    void OnCrossPromoClicked(const Entry& entry);
    static void InitText(Kestrel::Engine::Localization::LocalizedRichTextLabel* label, const std::string& tid);

    void OnDestroy() override;

private:
    void Unbind();

    Platform::Ref<Corvane::Lib::Util::SimpleDraggableBehaviour> _crossPromoButton;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _crossPromoText;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _crossPromoSubtitleText;
    Platform::EventToken _clickToken{};
    bool _bound = false;
};

}  // namespace Corvane::UI
