#include "app/conversation/recognition/RecognitionAvailabilityService.h"

namespace Parlorama {

void RecognitionAvailabilityService::HandleConnectionChecked(bool ok) {
    _errorCounter = ok ? 0 : _errorCounter + 1;
    AvailableChanged.Invoke();
}

void RecognitionAvailabilityService::HandleRecognitionOutcome() {
    _errorCounter = 0;
    AvailableChanged.Invoke();
}

}  // namespace Parlorama
