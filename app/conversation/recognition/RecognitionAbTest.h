#pragma once
// The user's recognition A/B group: the option of the set "Recognition" read into the audio
// options every recording carries, the group's id reported to analytics after a login changed
// it, and a reset that draws a new option.

#include <memory>
#include <string>
#include <string_view>

#include "app/conversation/recognition/RecognitionRecords.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class DebugButtonController;
class DebugMenuController;
class ParloramaAccount;

class RecognitionAbTest : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RecognitionAbTest, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view RecognitionAbTestName = "Recognition";
    static constexpr std::string_view ResetButtonName = "RecognitionAbTest Reset";

    RecognitionAbTest() = default;

    void Initialize() override;

    // A new record from the stored option on every read.
    RecognitionAbTestSettings Settings() const;
    // The option text read into a record: the three flags by exact, case-sensitive containment,
    // the tid between "TweakAudioForAlternativeLanguageTid=" and the next ";" (else "}"). A tid
    // that is missing or not made of [A-Za-z0-9_] gives "Say_General_ThisIs" (the latter warned).
    static RecognitionAbTestSettings Parse(std::string_view option);

    // After a login changed the option: the group's id to analytics.
    void UpdateStatusAfterUserLoad();
    // Forgets the option and asks the backend to draw it anew.
    void Reset();

protected:
    void OnDispose() override { _alive.reset(); }

private:
    ParloramaAccount* _account = nullptr;
    DebugMenuController* _debug = nullptr;
    std::shared_ptr<DebugButtonController> _resetButton;
    // Gone once disposed: a reset answered later logs nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
