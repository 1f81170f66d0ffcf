#pragma once
// Decides once per run whether the onboarding pages are shown while the app loads, and which.
// A stored onboarding type (mirrored in the user property "OnBoardingType") answers for a known
// install or user; otherwise the user's option of the A/B test set "Onboarding" does: "Pass"
// switches the onboarding off, "<variant>_{<id>;<id>-<argument>;...}" lists the pages (id 0 is
// the welcome sound, a video page's argument its file name; "Portrait" anywhere in the option
// asks for the portrait layout).
//
// A permanent service: the loading pipeline waits on Status (Wait → Show → Pass, or Wait →
// Pass) and the onboarding window reads the pages and stores the type once its second page
// shows. The status update runs once per run unless forced; the app calls it when the user
// properties have loaded, and must call it after an offline start too, else a first run left
// on its first page keeps every later offline run waiting.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/IService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/analytics/AnalyticService.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

enum class OnBoardingStatus : std::int32_t { Wait = 0, Show = 1, Pass = 2 };
PLATFORM_ENUM(OnBoardingStatus, "Corvane.UI", Wait, Show, Pass)

// The persistent fact about this install; its name is the user property's text.
enum class OnBoardingType : std::int32_t { Installation = 0, NoOnBoarding = 1, OnBoardingShown = 2 };
PLATFORM_ENUM(OnBoardingType, "Corvane.UI", Installation, NoOnBoarding, OnBoardingShown)

class OnBoardingService : public Platform::Object, public virtual Kestrel::Service::IService {
    PLATFORM_CLASS(OnBoardingService, "Corvane.UI", PLATFORM_INTERFACES(Kestrel::Service::IService),
                   PLATFORM_READONLY_PROPERTY(OnboardingType, OnboardingType))

public:
    using TypeSetting = Kestrel::Engine::Settings::StoredSetting<UI::OnBoardingType>;
    using PageIds = std::map<std::int32_t, std::string>;

    static constexpr std::string_view StoredTypeKey = "OnBoardingType";
    static constexpr std::string_view AbTestSetName = "Onboarding";
    static constexpr std::string_view PassOption = "Pass";

    // Takes the analytics service of the "Permanent" layer when there is one.
    explicit OnBoardingService(PageIds supportedPageIds);
    ~OnBoardingService() override;
    OnBoardingService(const OnBoardingService&) = delete;
    OnBoardingService& operator=(const OnBoardingService&) = delete;

    // ---- IService.
    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    std::optional<std::string> LogName() const override { return _logPrefix; }
    // Wait; Pass at once when the stored type is known (then the type is reported once
    // analytics has started).
    void Initialize() override;
    void Dispose() override;

    // Decides the status from the user property "OnBoardingType", else from the A/B option.
    // Once per run unless forced.
    void UpdateStatusAfterUserLoad(bool force);
    // Stores the type and reports it.
    void SetOnBoardingType(UI::OnBoardingType type);
    // Stores the type the last status update settled on.
    void UpdateOnBoardingType();
    void ReportCompleted();
    // Back to a first install: the type and the "Onboarding" option are forgotten.
    void Reset();
    void UpdateAnalyticProperty();

    // The ids whose page type is "Video" or "VideoSkip".
    static std::vector<std::int32_t> GetVideoPageId(const PageIds& supportedPageIds);
    // The option's names, or a whole number 0 to 2.
    static bool TryParseOnBoardingType(std::string_view text, UI::OnBoardingType& type);

    OnBoardingStatus Status() const noexcept { return _status; }
    // Logged on every call, also when unchanged.
    void SetStatus(OnBoardingStatus status);
    const std::vector<std::string>& Pages() const noexcept { return _pages; }
    const std::string& WelcomeSoundName() const noexcept { return _welcomeSoundName; }
    bool PlayWelcomeSound() const noexcept { return _playWelcomeSound; }
    const std::string& VideoFileName() const noexcept { return _videoFileName; }
    bool UsePortrait() const noexcept { return _usePortrait; }
    std::shared_ptr<TypeSetting> OnboardingType() const { return _onboardingType; }
    // The type the window stores when its second page shows.
    UI::OnBoardingType CachedOnBoardingType() const noexcept { return _cachedOnBoardingType; }

private:
    void InitPagesList(const std::string& option);
    void HandleAnalyticsStarted();
    void UnsubscribeAnalytics();

    std::string _layer;
    std::string _logPrefix;
    OnBoardingStatus _status = OnBoardingStatus::Wait;
    bool _playWelcomeSound = false;
    std::string _welcomeSoundName;
    std::string _videoFileName;
    std::shared_ptr<TypeSetting> _onboardingType;
    std::vector<std::string> _pages;
    bool _usePortrait = false;
    PageIds _supportedPageIds;
    // The component is the engine's; a weak handle counts as gone once it is destroyed.
    Platform::Ref<Analytics::AnalyticService> _analyticService;
    std::optional<Platform::EventToken> _startedToken;
    Platform::EventToken _typeChangedToken{};
    bool _subscribedToType = false;
    bool _statusUpdatedAfterUserLoad = false;
    UI::OnBoardingType _cachedOnBoardingType = UI::OnBoardingType::Installation;
};

}  // namespace Corvane::UI
