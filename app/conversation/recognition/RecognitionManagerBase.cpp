/*
 * Turns a recognizer's calls into events: each raiser passes its arguments to RaiseEach along with
 * its own event, and RaiseEach gives LogListenerException to the walk over the listeners.
 */
#include "app/conversation/recognition/RecognitionManagerBase.h"

#include "platform/engine/Debug.h"

namespace Parlorama {

// Static because RaiseEach is a static template and passes this by address, with no recognizer at
// hand.
void RecognitionManagerBase::LogListenerException(std::exception_ptr error) { Platform::Debug::LogException(error); }

void RecognitionManagerBase::RaiseRecognitionStarted(float durationSeconds, const std::string& tag) {
    RaiseEach(_recognitionStarted, durationSeconds, tag);
}
void RecognitionManagerBase::RaiseFinalResultReceived(const RecognitionErrorPtr& result) { RaiseEach(_finalResultReceived, result); }
void RecognitionManagerBase::RaiseRetryOnNetworkErrorStarted() { RaiseEach(_retryOnNetworkErrorStarted); }
void RecognitionManagerBase::RaiseError(const RecognitionErrorPtr& error) { RaiseEach(_error, error); }
void RecognitionManagerBase::RaiseRecordingStarted() { RaiseEach(_recordingStarted); }
void RecognitionManagerBase::RaiseRecordingFinished() { RaiseEach(_recordingFinished); }
void RecognitionManagerBase::RaiseRecordingProcessing(float amplitude) { RaiseEach(_recordingProcessing, amplitude); }

}  // namespace Parlorama
