/*
 * Turns a stored type, a user property or an A/B option into a status, a page list and the sound
 * and video names that go with it. Initialize can pass straight away on the stored type; otherwise
 * the status stays at Wait until UpdateStatusAfterUserLoad decides it. That method tries the user
 * property first and parses the option only when the property does not settle the matter. The type
 * it arrives at is merely cached, and reaches the stored setting through UpdateOnBoardingType.
 * Storing through SetOnBoardingType also reports the type to analytics.
 */
#include "framework/ui/onboarding/OnBoardingService.h"

#include <algorithm>
#include <charconv>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AbTestResetHelper.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/engine/Debug.h"

namespace Corvane::UI {

namespace {

using Kestrel::Service::ServiceContainer;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A whole decimal number and nothing else, spaces around it aside.
bool TryParseInt(std::string_view text, std::int32_t& value) {
    // from_chars does not skip leading spaces, hence the trimming. The end check rejects "12x",
    // yet value already holds 12 by then, so callers must ignore value when the result is false.
    const std::string_view digits = Trimmed(text);
    if (digits.empty()) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

std::string NameOf(OnBoardingStatus status) { return Platform::EnumTraits<OnBoardingStatus>::ToString(status); }
std::string NameOf(OnBoardingType type) { return Platform::EnumTraits<OnBoardingType>::ToString(type); }

bool IsVideoPage(std::string_view pageType) { return pageType == "Video" || pageType == "VideoSkip"; }

}  // namespace

OnBoardingService::OnBoardingService(PageIds supportedPageIds)
    : _logPrefix(Kestrel::LogUtil::CreateLogPrefix("OnBoardingService", Platform::Color(0.0f, 0.6f, 0.6f))),
      _onboardingType(std::make_shared<TypeSetting>(std::string(StoredTypeKey), OnBoardingType::Installation)),
      _supportedPageIds(std::move(supportedPageIds)),
      _analyticService(ServiceContainer::PermanentServices().TryGetService<Analytics::AnalyticService>()) {}

// Both handlers must go: the analytics one captures this, and the setting is shared through
// OnboardingType(), so it can outlive the service.
OnBoardingService::~OnBoardingService() {
    UnsubscribeAnalytics();
    if (_subscribedToType) _onboardingType->OnChanged.Remove(_typeChangedToken);
}

void OnBoardingService::Initialize() {
    _playWelcomeSound = false;
    SetStatus(OnBoardingStatus::Wait);
    // Guards against a second log handler when Initialize runs again.
    if (!_subscribedToType) {
        _typeChangedToken = _onboardingType->OnChanged.Add([](TypeSetting&, const Kestrel::ChangedEventArgument<OnBoardingType>& change) {
            Platform::Debug::Log("[OnBoardingService] OnBoardingType " + NameOf(change.OldValue) + " -> " + NameOf(change.NewValue));
        });
        _subscribedToType = true;
    }
    if (_onboardingType->Value() == OnBoardingType::Installation) return;
    SetStatus(OnBoardingStatus::Pass);
    Analytics::AnalyticService* analytics = _analyticService.Get();
    // Without an analytics service, or with one already started, there is no Started event to wait
    // for, so the type is reported now.
    if (analytics == nullptr || analytics->IsStarted()) {
        UpdateAnalyticProperty();
        return;
    }
    // Drops a subscription left by an earlier Initialize, since only one token is kept.
    UnsubscribeAnalytics();
    _startedToken = analytics->Started.Add([this] { HandleAnalyticsStarted(); });
}

void OnBoardingService::Dispose() { UnsubscribeAnalytics(); }

void OnBoardingService::HandleAnalyticsStarted() {
    // Unsubscribing first makes this a single report, even if Started is raised again.
    UnsubscribeAnalytics();
    UpdateAnalyticProperty();
}

// Harmless to repeat: the token is cleared even when the analytics component is already gone, and
// later calls return at once.
void OnBoardingService::UnsubscribeAnalytics() {
    if (!_startedToken) return;
    if (Analytics::AnalyticService* analytics = _analyticService.Get()) analytics->Started.Remove(*_startedToken);
    _startedToken.reset();
}

void OnBoardingService::SetStatus(OnBoardingStatus status) {
    Platform::Debug::Log("[OnBoardingService] OnBoardingStatus " + NameOf(_status) + " -> " + NameOf(status));
    _status = status;
}

bool OnBoardingService::TryParseOnBoardingType(std::string_view text, OnBoardingType& type) {
    if (Platform::EnumTraits<OnBoardingType>::TryParse(Trimmed(text), type)) return true;
    std::int32_t number = 0;
    // The bounds match the enumerators of OnBoardingType, so the cast always gives a named value:
    // " 2 " becomes OnBoardingShown, while "3" is refused. A new enumerator needs a new upper
    // bound.
    if (!TryParseInt(text, number) || number < 0 || number > 2) return false;
    type = static_cast<OnBoardingType>(number);
    return true;
}

void OnBoardingService::UpdateStatusAfterUserLoad(bool force) {
    if (_statusUpdatedAfterUserLoad && !force) return;
    _statusUpdatedAfterUserLoad = true;

    auto& layer = ServiceContainer::PermanentServices();
    auto* account = layer.TryGetService<Playforge::Account::AccountBase>();
    // The cast of a null account is null too, so having no account leads on to the option below,
    // read as empty.
    if (auto* provider = dynamic_cast<Playforge::Account::IUserPropertiesProvider*>(account)) {
        std::optional<std::string> text;
        if (provider->TryGetUserProperty(std::string(StoredTypeKey), text) && text) {
            OnBoardingType parsed = OnBoardingType::Installation;
            if (TryParseOnBoardingType(*text, parsed)) {
                _onboardingType->SetValue(parsed);
                // Installation is stored but settles nothing, so the A/B option still decides.
                if (parsed != OnBoardingType::Installation) {
                    SetStatus(OnBoardingStatus::Pass);
                    return;
                }
            }
        }
    }

    // No option stored reads as an empty one: the onboarding shows every page of its view.
    const std::string option = account != nullptr ? account->GetAbTestSelectedOptionBySetName(AbTestSetName).value_or("") : "";
    SetStatus(option == PassOption ? OnBoardingStatus::Pass : OnBoardingStatus::Show);
    // Must run before the tracking call, which reads the _playWelcomeSound value set here.
    InitPagesList(option);
    _cachedOnBoardingType = _status == OnBoardingStatus::Show ? OnBoardingType::OnBoardingShown : OnBoardingType::NoOnBoarding;
    Analytics::StandardAnalyticTracker::TrackOnBoardingABTests(option, _playWelcomeSound ? "Enable" : "Disable");
}

// With ids 4 and 9 supported and 9 a video page, "A_{0-hi;4;9-clip}" gives the welcome sound "hi",
// the pages of 4 and 9 in that order, and the video file "clip". An option without an underscore,
// such as "Pass", leaves the list empty.
void OnBoardingService::InitPagesList(const std::string& option) {
    Platform::Debug::Log("onboardingabtest - " + option);
    _pages.clear();
    const auto underscore = option.find('_');
    if (underscore == std::string::npos) return;

    std::string list;
    for (char c : std::string_view(option).substr(underscore + 1))
        if (c != '{' && c != '}') list.push_back(c);
    const std::vector<std::int32_t> videoIds = GetVideoPageId(_supportedPageIds);

    std::string_view rest = list;
    while (true) {
        const auto end = rest.find(';');
        const std::string_view item = rest.substr(0, end);
        // Only the first dash separates, so "9-my-clip" keeps "my-clip" as its argument. An empty
        // item, as after a trailing semicolon, has no number and is logged and skipped.
        const auto dash = item.find('-');
        const std::string_view idPart = item.substr(0, dash);
        const std::string argument(dash == std::string_view::npos ? std::string_view() : item.substr(dash + 1));
        std::int32_t id = 0;
        const bool numbered = TryParseInt(idPart, id);
        const auto page = numbered ? _supportedPageIds.find(id) : _supportedPageIds.end();
        const bool isVideo = numbered && std::find(videoIds.begin(), videoIds.end(), id) != videoIds.end();
        // The welcome sound and a video page name a file: without one the item says nothing usable.
        const bool needsArgument = numbered && (id == 0 || isVideo);
        if (!numbered || (needsArgument && dash == std::string_view::npos) || (id != 0 && page == _supportedPageIds.end())) {
            Platform::Debug::LogError("OnBoarding. Not supported PageId - " + std::string(item) + " ");
        } else if (id == 0) {
            _playWelcomeSound = true;
            _welcomeSoundName = argument;
        } else {
            // There is one file name for the whole list, so the last video item wins.
            if (isVideo) _videoFileName = argument;
            _pages.push_back(page->second);
            Platform::Debug::Log("OnBoarding. Add supported page - " + std::string(item) + " = " + page->second);
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    _usePortrait = option.find("Portrait") != std::string::npos;
}

std::vector<std::int32_t> OnBoardingService::GetVideoPageId(const PageIds& supportedPageIds) {
    std::vector<std::int32_t> ids;
    for (const auto& [id, pageType] : supportedPageIds)
        if (IsVideoPage(pageType)) ids.push_back(id);
    return ids;
}

void OnBoardingService::SetOnBoardingType(OnBoardingType type) {
    Platform::Debug::Log("SetOnBoardingType " + NameOf(type));
    // Stored before reporting, because UpdateAnalyticProperty reads the value back from the
    // setting.
    _onboardingType->SetValue(type);
    UpdateAnalyticProperty();
}

void OnBoardingService::UpdateOnBoardingType() { SetOnBoardingType(_cachedOnBoardingType); }

void OnBoardingService::ReportCompleted() { SetStatus(OnBoardingStatus::Pass); }

// Status and page list stay as they are; once the status update has run, only a forced one decides
// again in this run.
void OnBoardingService::Reset() {
    SetOnBoardingType(OnBoardingType::Installation);
    Playforge::Account::AbTestResetHelper::Reset({std::string(AbTestSetName)});
}

void OnBoardingService::UpdateAnalyticProperty() {
    Analytics::StandardAnalyticTracker::TrackOnBoardingStatus(NameOf(_onboardingType->Value()));
}

}  // namespace Corvane::UI
