/*
 * Drives the app's start against the backend and reacts to new user data. Start hands over to a
 * coroutine that starts the client's loops, waits in turn for the settings, the login and the user
 * properties unless the app is offline, and at the end starts the user-data upload loop. The
 * settings go first because the login handling evaluates the A/B options against them. Coroutine
 * and callbacks hold the service weakly and lock it for one step at a time, so a waiting sequence
 * does not keep it alive. What is learned is kept in the ParloramaAccount of the Permanent layer.
 */
#include "app/shell/backend/ParloramaRemoteService.h"

#include "framework/ui/onboarding/OnBoardingService.h"

#include <utility>

#include "app/shell/account/ParloramaAccount.h"
#include "app/conversation/recognition/RecognitionAbTest.h"
#include "app/conversation/recognition/RemoteCommandRecognitionResultUpload.h"
#include "app/shell/backend/RemoteCommandGetSettings.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/services/backend/UserCommands.h"
#include "framework/services/config/Config.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"

namespace Parlorama {

namespace {

using Corvane::Services::IRemoteCommand;
using Corvane::Services::RemoteCommandUserLogin;
using Corvane::Services::RemoteCommandUserPropertiesLoad;
using Corvane::Services::RemoteCommandUserPropertiesUpdate;
using Corvane::Services::RemoteCommandUserUpdate;

// A missing configuration or environment counts as online.
bool OfflineMode() {
    const Corvane::Services::Config* config = Corvane::Services::Config::Instance();
    const Corvane::Services::EnvSpecificConfig* env = config != nullptr ? config->EnvConfig() : nullptr;
    return env != nullptr && env->OfflineMode();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since it would match at
    // every position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace

// The account is fetched only for the exception thrown when it is missing, so a wrong set-up shows
// at initialization and not at the first login.
void ParloramaRemoteService::OnInitialize() {
    // Both come before this service in the "Permanent" layer.
    static_cast<void>(Account());
}

ParloramaAccount& ParloramaRemoteService::Account() const {
    auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<ParloramaAccount>();
    if (account == nullptr) throw Platform::InvalidOperationException("ParloramaRemoteService needs the ParloramaAccount of the Permanent layer");
    return *account;
}

// ---- Start sequence.

Platform::Routine ParloramaRemoteService::Start(Context remoteDataContext) {
    // Checked here and not in RunStart, because a coroutine body may not run before it is first
    // resumed, and the caller should get the exception at once.
    Platform::ThrowIfNull(remoteDataContext, "remoteDataContext");
    return RunStart(std::dynamic_pointer_cast<ParloramaRemoteService>(WeakSelf().lock()), std::move(remoteDataContext));
}

// Static, with its arguments taken by value, so that the coroutine frame owns all it needs between
// waits; a member coroutine would keep a bare this that could dangle once the service is gone.
Platform::Routine ParloramaRemoteService::RunStart(std::weak_ptr<ParloramaRemoteService> weak, Context context) {
    {
        const Platform::WaitEndOfFrame first;
        co_yield first;
    }
    {
        // The strong reference ends with this block, before the next wait. The loops below are
        // started offline too, since the offline check comes after them.
        const std::shared_ptr<ParloramaRemoteService> self = weak.lock();
        if (!self) co_return;
        self->ProcessAccessTokenAsync();
        self->ProcessCommandQueueV3Async();
        self->ProcessDelayedCommandsAsync();
    }
    if (!OfflineMode()) {
        // Each step runs while the service lives; a step that may be left ends at once.
        const auto step = [&weak, &context](auto create) -> Platform::Routine {
            // A null routine ends the step at once, so when the service has gone the sequence runs
            // through to the next check instead of waiting.
            const std::shared_ptr<ParloramaRemoteService> self = weak.lock();
            if (!self) return nullptr;
            // StartAndWait gets a factory and not a finished command, because a repeated run needs
            // a new command. The factory can be called after this lambda has returned, so it
            // copies weak and create, while the outer lambda may use references into the coroutine
            // frame.
            return self->StartAndWait(context, [weak, create] {
                const std::shared_ptr<ParloramaRemoteService> service = weak.lock();
                return service ? create(*service) : Platform::Routine(nullptr);
            });
        };
        const auto report = [&context](float progress) {
            // The loading step may leave Progress unset.
            if (context->Progress) context->Progress(progress);
        };
        {
            const Platform::Routine settings =
                step([](ParloramaRemoteService& s) { return s.CreateStartAndWaitRemoteCommand<RemoteCommandGetSettings>({}, {}); });
            co_yield settings;
        }
        // Reported as well when the step was left after a failure, so the listener gets the full
        // series in every online start.
        report(0.2f);
        {
            const Platform::Routine login = step([](ParloramaRemoteService& s) {
                // The callback runs later than this factory, when the reference s need not be
                // valid any more, so it captures a weak pointer.
                const std::weak_ptr<ParloramaRemoteService> owner = std::dynamic_pointer_cast<ParloramaRemoteService>(s.WeakSelf().lock());
                return s.CreateStartAndWaitRemoteCommand<RemoteCommandUserLogin<UserData>>({}, [owner](IRemoteCommand& command) {
                    if (const auto service = owner.lock()) service->HandleLogin(command);
                });
            });
            co_yield login;
        }
        report(0.4f);
        {
            const Platform::Routine properties = step([](ParloramaRemoteService& s) {
                const std::weak_ptr<ParloramaRemoteService> owner = std::dynamic_pointer_cast<ParloramaRemoteService>(s.WeakSelf().lock());
                return s.CreateStartAndWaitRemoteCommand<RemoteCommandUserPropertiesLoad>({}, [owner](IRemoteCommand& command) {
                    if (const auto service = owner.lock()) service->HandleUserPropertiesLoaded(command);
                });
            });
            co_yield properties;
        }
        report(0.6f);
        report(0.8f);
    }
    {
        const std::shared_ptr<ParloramaRemoteService> self = weak.lock();
        if (!self) co_return;
        // Has to follow the settings command, which replaces the whole version settings record and
        // would wipe out an address set earlier. Offline it works on the stored record.
        self->ApplyLocalBundles();
    }
    {
        const Platform::WaitEndOfFrame last;
        co_yield last;
    }
    if (const std::shared_ptr<ParloramaRemoteService> self = weak.lock()) self->ProcessUploadToServerUserDataAsync();
}

void ParloramaRemoteService::ApplyLocalBundles() {
    if (Corvane::Services::Config::BundleAssetsSourceInEditor() != Corvane::Services::BundleAssetsSourceInEditor::LocalBundles) return;
    const auto& setting = Account().VersionSettings();
    const ParloramaAccount::VersionSettingsPtr& settings = setting->Value();
    if (!settings) return;
    std::string folder = "file://" + Platform::AppPaths::DataPath().string();
    // Backslashes are turned first, or the next search for /Assets would miss a Windows path:
    // C:\Work\App\Assets becomes C:/Work/App/Assets and then C:/Work/App/AssetBundles/. The slash
    // below is added only when the path holds no such folder.
    ReplaceAll(folder, "\\", "/");
    ReplaceAll(folder, "/Assets", "/AssetBundles/");
    if (!folder.ends_with('/')) folder += '/';
    if (!settings->UpdateSettings) settings->UpdateSettings.emplace();
    settings->UpdateSettings->UpdateURL = folder + std::string(Kestrel::Engine::EngineUtil::PlatformName());
    // The record was changed in place through the shared pointer and not with SetValue, so the
    // change event is raised by hand.
    setting->InvokeChangedEvent();
}

// ---- Reactions.

void ParloramaRemoteService::HandleLogin(IRemoteCommand& command) {
    // After a failed login or update the options must stay as they are, which on a first run means
    // none.
    if (!command.IsDone()) return;
    ParloramaAccount& account = Account();
    const auto& selected = account.ABTestSelectedOptions();
    // The server's options are taken only when no list is stored at all; a stored list wins, even
    // an empty one. The list is copied, so later changes to the selection leave the user record
    // alone.
    if (!selected->Value()) {
        const std::shared_ptr<UserData>& record = account.UserServerData()->Value();
        if (record && record->SelectedABTestOptionIds)
            selected->SetValue(std::make_shared<std::vector<Corvane::Playforge::Account::ABTestOptionId>>(*record->SelectedABTestOptionIds));
    }
    // Both checks run before their results are joined. Written as one condition with a logical or,
    // a change in the first set would skip the check of the second.
    const bool onboardingChanged = account.CheckAbTestOption(OnboardingTestSet);
    const bool recognitionChanged = account.CheckAbTestOption(RecognitionTestSet);
    if (recognitionChanged) {
        if (auto* abTest = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<RecognitionAbTest>())
            abTest->UpdateStatusAfterUserLoad();
    }
    // When both sets have changed, one update still carries them both.
    if (onboardingChanged || recognitionChanged) ScheduleUserUpdate();
}

void ParloramaRemoteService::HandleUserPropertiesLoaded(IRemoteCommand& command) {
    if (!command.IsDone()) return;
    if (auto* onBoarding = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Corvane::UI::OnBoardingService>())
        onBoarding->UpdateStatusAfterUserLoad(false);
}

// ---- The framework's slots.

void ParloramaRemoteService::ForceUpdateUser(Callback onComplete) {
    const std::weak_ptr<ParloramaRemoteService> weak = std::dynamic_pointer_cast<ParloramaRemoteService>(WeakSelf().lock());
    CreateAndStartRemoteCommand<RemoteCommandUserUpdate<UserData>>({}, [weak, onComplete = std::move(onComplete)](IRemoteCommand& command) {
        // The options are settled before onComplete runs, so the caller sees the new state.
        // onComplete is called even if the service has gone by then.
        if (const auto self = weak.lock()) self->HandleLogin(command);
        if (onComplete) onComplete(command);
    });
}

Platform::Routine ParloramaRemoteService::ForceUpdateUserAndWait(Callback onComplete) {
    return CreateStartAndWaitRemoteCommand<RemoteCommandUserUpdate<UserData>>({}, std::move(onComplete));
}

void ParloramaRemoteService::UploadRecognitionResult(const std::string& serverUrl, std::shared_ptr<RecognitionError> recognitionError,
                                                     Callback callback) {
    Corvane::Services::IRemoteCommand::ParameterMap parameters;
    // The map holds the shared pointer itself and not a copy of the record, so the command shares
    // the record with any other owner.
    parameters.Set(std::string(RemoteCommandRecognitionResultUpload::RecognitionDataParameter), Platform::Any(std::move(recognitionError)));
    CreateAndStartRemoteCommand<RemoteCommandRecognitionResultUpload>(std::move(parameters), std::move(callback), serverUrl);
}

void ParloramaRemoteService::ProcessUserPropertiesUpdate() { CreateAndStartRemoteCommand<RemoteCommandUserPropertiesUpdate>({}, {}); }

// Key and value are not read; the call only sets off an upload, and the pair itself is not added
// to the stored map.
void ParloramaRemoteService::SendCustomProperty(const std::string& /*key*/, const std::string& /*value*/) { ProcessUserPropertiesUpdate(); }

void ParloramaRemoteService::SendUserProperty(const std::string& key, const std::string& value) {
    // Stored before the upload is scheduled, so that the upload finds the new value in the map.
    Account().StoreUserProperty(key, value);
    ScheduleUserPropertiesUpdate();
}

}  // namespace Parlorama
