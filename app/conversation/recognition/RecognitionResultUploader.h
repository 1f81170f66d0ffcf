#pragma once
// Sends the recognitions that say something about the child's speech to the recognition-log
// service: every result the listening step compared with its answers (ReportRecognitionResult)
// and every ServiceNoVoiceDetected error; time-outs, network and other service errors are not
// sent. Without an upload address in the account's recognition settings nothing is sent
// ("RemoteCommandRecognitionResultUpload Skipped"). A failed upload is only logged.

#include "app/conversation/recognition/IRecognitionManager.h"
#include "app/conversation/recognition/RecognitionRecords.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ParloramaAccount;
class ParloramaRemoteService;

class RecognitionResultUploader : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RecognitionResultUploader, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    RecognitionResultUploader() = default;

    void Initialize() override;

    // A result after its CheckAnswerResult was set.
    void ReportRecognitionResult(const RecognitionErrorPtr& recognitionError);

private:
    void HandleError(const RecognitionErrorPtr& recognitionError);
    void Upload(const RecognitionErrorPtr& recognitionError);

    ParloramaAccount* _account = nullptr;
    IRecognitionManager* _recognitionService = nullptr;
    ParloramaRemoteService* _remoteService = nullptr;
};

}  // namespace Parlorama
