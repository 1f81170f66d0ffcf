#pragma once
// What every recognizer shares: the seven events of IRecognitionManager and their raising. Each
// Raise runs every listener: one that throws is logged as an exception and the walk goes on, so a
// bad listener never stops a recording's later listeners or its request.

#include <string>

#include "app/conversation/recognition/IRecognitionManager.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class RecognitionManagerBase : public Kestrel::Service::ServiceBase, public virtual IRecognitionManager {
    PLATFORM_CLASS(RecognitionManagerBase, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase),
                   PLATFORM_INTERFACES(IRecognitionManager), PLATFORM_ABSTRACT)

public:
    Platform::Event<float, const std::string&>& RecognitionStarted() override { return _recognitionStarted; }
    Platform::Event<const RecognitionErrorPtr&>& FinalResultReceived() override { return _finalResultReceived; }
    Platform::Event<>& RetryOnNetworkErrorStarted() override { return _retryOnNetworkErrorStarted; }
    Platform::Event<const RecognitionErrorPtr&>& Error() override { return _error; }
    Platform::Event<>& RecordingStarted() override { return _recordingStarted; }
    Platform::Event<>& RecordingFinished() override { return _recordingFinished; }
    Platform::Event<float>& RecordingProcessing() override { return _recordingProcessing; }

protected:
    RecognitionManagerBase() = default;

    void RaiseRecognitionStarted(float durationSeconds, const std::string& tag);
    void RaiseFinalResultReceived(const RecognitionErrorPtr& result);
    void RaiseRetryOnNetworkErrorStarted();
    void RaiseError(const RecognitionErrorPtr& error);
    void RaiseRecordingStarted();
    void RaiseRecordingFinished();
    void RaiseRecordingProcessing(float amplitude);

    // Every handler of the event, each exception logged.
    template <class... Args, class... Given>
    static void RaiseEach(const Platform::Event<Args...>& event, Given&&... args) {
        event.InvokeEach(&LogListenerException, std::forward<Given>(args)...);
    }

private:
    static void LogListenerException(std::exception_ptr error);

    Platform::Event<float, const std::string&> _recognitionStarted;
    Platform::Event<const RecognitionErrorPtr&> _finalResultReceived;
    Platform::Event<> _retryOnNetworkErrorStarted;
    Platform::Event<const RecognitionErrorPtr&> _error;
    Platform::Event<> _recordingStarted;
    Platform::Event<> _recordingFinished;
    Platform::Event<float> _recordingProcessing;
};

}  // namespace Parlorama
