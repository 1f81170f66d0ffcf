/*
 * Funnels two sources into one Upload: results handed to ReportRecognitionResult, and the
 * recognizer's Error event as filtered by HandleError. Initialize has to run first, since it looks
 * up the account, the recognizer and the remote service; before that Upload returns without doing
 * anything. The address is read from the account at each upload, not kept here.
 */
#include "app/conversation/recognition/RecognitionResultUploader.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

void RecognitionResultUploader::Initialize() {
    _account = &PermanentServices().GetService<ParloramaAccount>();
    _recognitionService = &PermanentServices().GetService<IRecognitionManager>();
    const Platform::EventToken token = _recognitionService->Error().Add([this](const RecognitionErrorPtr& error) { HandleError(error); });
    IRecognitionManager* recognizer = _recognitionService;
    // The handler captures this, so it has to leave the event when the uploader is disposed. The
    // recognizer and the token are captured by value for that.
    AddDisposable([recognizer, token] { recognizer->Error().Remove(token); });
    _remoteService = &PermanentServices().GetService<ParloramaRemoteService>();
}

void RecognitionResultUploader::ReportRecognitionResult(const RecognitionErrorPtr& recognitionError) { Upload(recognitionError); }

void RecognitionResultUploader::HandleError(const RecognitionErrorPtr& recognitionError) {
    if (recognitionError && recognitionError->ErrorType() == RecognitionErrorType::ServiceNoVoiceDetected) Upload(recognitionError);
}

void RecognitionResultUploader::Upload(const RecognitionErrorPtr& recognitionError) {
    if (!recognitionError || _account == nullptr || _remoteService == nullptr) return;
    const std::string serverUrl = _account->CurrentRecognitionSettings().RecognitionResultUploadUrl;
    if (serverUrl.empty()) {
        Platform::Debug::Log("RemoteCommandRecognitionResultUpload Skipped");
        return;
    }
    _remoteService->UploadRecognitionResult(serverUrl, recognitionError, [](Corvane::Services::IRemoteCommand& command) {
        // The printed flag is the reverse of IsDone: a finished command logs error = False.
        Platform::Debug::Log(std::string("RemoteCommandRecognitionResultUpload Completed error = ") + (command.IsDone() ? "False" : "True"));
    });
}

}  // namespace Parlorama
