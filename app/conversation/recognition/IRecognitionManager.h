#pragma once
// The speech interface every conversation uses: one recording at a time, answered by one
// RecognitionError record. Only the conversation runner starts and stops recordings; the other
// users listen to the events.
//
// One recording, as every implementation raises it:
//   1. StartRecording(args): RecordingStarted at once; args is the current request until the next.
//   2. No voice within VoiceDetectingTimeout: RecordingFinished, then Error (RecordingTimeout,
//      message empty, duration 0). End.
//   3. The recording ends after voice: RecordingFinished, then RecognitionStarted(seconds of
//      audio sent, args.Tag); the request goes to the service.
//   4. Success: FinalResultReceived (type None). End.
//   5. A network error while RetryOnNetworkConnections is set: RetryOnNetworkErrorStarted, the
//      request is repeated and 4 to 6 follow again.
//   6. Any other failure: Error (Network, ServiceNoVoiceDetected or Service), then
//      RecordingFinished. End.
//   7. StopRecording() at any time: the recording and any pending request are dropped and
//      RecordingFinished is raised; nothing follows.
// RecordingProcessing(amplitude) comes between 1 and 3 whenever the microphone level changes.
//
// Listeners run in the order they subscribed; one that throws is logged and the others (and the
// recording) go on.

#include <string>

#include "app/conversation/recognition/RecognitionRecords.h"
#include "foundation/core/services/IService.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class IRecognitionManager : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IRecognitionManager, "Parlorama", PLATFORM_INTERFACES(Kestrel::Service::IService))

    // Seconds of audio sent to the service, and the request's Tag.
    virtual Platform::Event<float, const std::string&>& RecognitionStarted() = 0;
    // A recognition that succeeded (type None).
    virtual Platform::Event<const RecognitionErrorPtr&>& FinalResultReceived() = 0;
    // A request that failed on the network is being repeated.
    virtual Platform::Event<>& RetryOnNetworkErrorStarted() = 0;
    // A failed recording or recognition.
    virtual Platform::Event<const RecognitionErrorPtr&>& Error() = 0;
    // The microphone is open.
    virtual Platform::Event<>& RecordingStarted() = 0;
    // The microphone is closed (ended, timed out, stopped, or its request failed).
    virtual Platform::Event<>& RecordingFinished() = 0;
    // The microphone's amplitude, on every change while it is open.
    virtual Platform::Event<float>& RecordingProcessing() = 0;

    // Starts one recording; a null request is an ArgumentNullException.
    virtual void StartRecording(StartRecordingArgsPtr args) = 0;
    // Ends the current recording without a result; RecordingFinished even when none runs.
    virtual void StopRecording() = 0;
};

}  // namespace Parlorama
