#pragma once
// The app's backend service: the framework's backend client with the app's start sequence (the
// settings command, the login and the user-properties load, each retried or skipped as the
// loading step allows), its reactions to a new user record (the A/B options "Onboarding" and
// "Recognition" evaluated again) and the user-property uploads.

#include <memory>
#include <string>
#include <string_view>

#include "framework/services/backend/RemoteService.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ParloramaAccount;
class RecognitionError;

class ParloramaRemoteService : public Corvane::Services::RemoteService {
    PLATFORM_CLASS(ParloramaRemoteService, "Parlorama")

public:
    using Callback = Corvane::Services::IRemoteCommand::Callback;
    using Context = std::shared_ptr<Corvane::Services::LoadingRemoteDataContext>;

    static constexpr std::string_view OnboardingTestSet = "Onboarding";
    static constexpr std::string_view RecognitionTestSet = "Recognition";

    ParloramaRemoteService() = default;

    // The start sequence, run once by the loading step: the client's loops, then (unless offline)
    // the settings, the login and the user properties, with progress 0.2, 0.4, 0.6 and 0.8; at
    // last the upload loop. Ends early when the service is gone.
    Platform::Routine Start(Context remoteDataContext);

    using RemoteService::ForceUpdateUser;
    // The user update, then the login handling, then onComplete.
    void ForceUpdateUser(Callback onComplete) override;
    // The user update with onComplete as its only handling.
    Platform::Routine ForceUpdateUserAndWait(Callback onComplete) override;
    // Uploads the whole user-properties map.
    void ProcessUserPropertiesUpdate() override;
    // The upload collects every source, this one included.
    void SendCustomProperty(const std::string& key, const std::string& value) override;
    // Stores the value in the account's user properties and schedules their upload.
    void SendUserProperty(const std::string& key, const std::string& value) override;

    // The upload of one recognition record to serverUrl (not the backend's endpoint).
    void UploadRecognitionResult(const std::string& serverUrl, std::shared_ptr<RecognitionError> recognitionError, Callback callback);

protected:
    void OnInitialize() override;

private:
    static Platform::Routine RunStart(std::weak_ptr<ParloramaRemoteService> weak, Context context);
    ParloramaAccount& Account() const;
    // After a login or user update: the server's A/B options for a first run, then both sets
    // checked; a changed option is sent back with a user update.
    void HandleLogin(Corvane::Services::IRemoteCommand& command);
    void HandleUserPropertiesLoaded(Corvane::Services::IRemoteCommand& command);
    // Development only: bundles from the local bundle folder.
    void ApplyLocalBundles();
};

}  // namespace Parlorama
