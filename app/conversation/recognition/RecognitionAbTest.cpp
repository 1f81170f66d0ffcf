/*
 * Reads the user's stored A/B option into audio settings, reports the group's id to analytics and
 * can have the option drawn again. Settings parses the account's text on each call and keeps no
 * copy, so a changed option takes effect at the next read. Initialize must run first, as the
 * account pointer comes from there; until then Settings gives defaults and Reset does nothing.
 */
#include "app/conversation/recognition/RecognitionAbTest.h"

#include <algorithm>
#include <memory>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {

bool IsTidCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Cuts the tid out of the option text. In "{TweakAudioForAlternativeLanguageTid=Say_Hello}" there
// is no ";", so the "}" ends it and the result is Say_Hello. A text that breaks off before either
// mark gives the default without a warning.
std::string TidOf(std::string_view option) {
    constexpr std::string_view key = "TweakAudioForAlternativeLanguageTid=";
    const auto at = option.find(key);
    if (at == std::string_view::npos) return std::string(RecognitionAbTestSettings::DefaultTweakAudioTid);
    const auto start = at + key.size();
    auto end = option.find(';', start);
    if (end == std::string_view::npos) end = option.find('}', start);
    if (end == std::string_view::npos) return std::string(RecognitionAbTestSettings::DefaultTweakAudioTid);
    const std::string_view tid = option.substr(start, end - start);
    // The tid names a phrase file; anything else is no tid of ours.
    if (tid.empty() || !std::all_of(tid.begin(), tid.end(), IsTidCharacter)) {
        Platform::Debug::LogWarning("RecognitionAbTest: no usable phrase tid in the option; Say_General_ThisIs is used");
        return std::string(RecognitionAbTestSettings::DefaultTweakAudioTid);
    }
    return std::string(tid);
}

}  // namespace

void RecognitionAbTest::Initialize() {
    _account = &PermanentServices().GetService<ParloramaAccount>();
    _debug = PermanentServices().TryGetService<DebugMenuController>();
    if (DebugMenuController* menu = _debug) {
        _resetButton = menu->AddButton(std::string(DebugMenuController::DebugResetGroup), std::string(ResetButtonName),
                                       [this](DebugButtonController&) { Reset(); });
        // The button's callback captures this, so the button leaves the menu when the service is
        // disposed.
        AddDisposable([menu, button = _resetButton] {
            if (button) menu->RemoveButton(*button);
        });
    }
}

RecognitionAbTestSettings RecognitionAbTest::Parse(std::string_view option) {
    RecognitionAbTestSettings settings;
    settings.UseAlternativeLanguages = option.find("UseAlternativeLanguages=True") != std::string_view::npos;
    // The "=" in the search text matters: it keeps the longer key ending in "Tid=" from being
    // taken for this flag.
    settings.TweakAudioForAlternativeLanguage = option.find("TweakAudioForAlternativeLanguage=True") != std::string_view::npos;
    settings.TweakAudioNormalizeAndDuplicate = option.find("TweakAudioNormalizeAndDuplicate=True") != std::string_view::npos;
    settings.TweakAudioForAlternativeLanguageTid = TidOf(option);
    return settings;
}

// An account without a stored option is parsed as an empty text, which gives all three flags off
// and the default tid.
RecognitionAbTestSettings RecognitionAbTest::Settings() const {
    if (_account == nullptr) return {};
    return Parse(_account->GetAbTestSelectedOptionBySetName(RecognitionAbTestName).value_or(std::string()));
}

void RecognitionAbTest::UpdateStatusAfterUserLoad() {
    Platform::Debug::Log("UpdateStatusAfterUserLoad");
    const auto id = _account != nullptr ? _account->GetAbTestId(RecognitionAbTestName) : std::nullopt;
    // Without an id the tracker is left alone, so it keeps the id it had.
    if (!id) {
        Platform::Debug::Log("Set RecognitionAbTestId unavailable");
        return;
    }
    Platform::Debug::Log("Set RecognitionAbTestId " + *id);
    if (ParloramaAnalyticTracker* tracker = ParloramaAnalyticTracker::Instance()) tracker->SetRecognitionAbTestId(*id);
}

void RecognitionAbTest::Reset() {
    if (_account == nullptr) return;
    // The old option is removed before the update is requested, so the answer can bring a new one.
    _account->RemoveAbTest(RecognitionAbTestName);
    ParloramaAccount* account = _account;
    // The answer may arrive after this service is disposed. The callback therefore captures the
    // account and a weak pointer instead of this, and stops once _alive is gone.
    const std::weak_ptr<bool> alive = _alive;
    PermanentServices().GetService<ParloramaRemoteService>().ForceUpdateUser([account, alive](Corvane::Services::IRemoteCommand&) {
        if (alive.expired()) return;
        Platform::Debug::Log("Recognition AbTest: " +
                             account->GetAbTestSelectedOptionBySetName(RecognitionAbTestName).value_or(std::string()));
    });
}

}  // namespace Parlorama
