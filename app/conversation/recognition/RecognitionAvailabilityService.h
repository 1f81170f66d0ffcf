#pragma once
// Whether cloud speech can be used right now: an error counter, 0 meaning available. Fed by the
// speech address probe and the recognizer's outcomes (HandleConnectionChecked,
// HandleRecognitionOutcome); every change raises AvailableChanged.

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class RecognitionAvailabilityService final : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RecognitionAvailabilityService, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    Platform::Event<> OkButtonPressed;
    Platform::Event<> AvailableChanged;

    bool Available() const noexcept { return _errorCounter == 0; }

    // A probe report: success sets the counter to 0, failure adds 1.
    void HandleConnectionChecked(bool ok);
    // A recognizer's result or error: the counter goes back to 0.
    void HandleRecognitionOutcome();

private:
    int _errorCounter = 0;
};

}  // namespace Parlorama
