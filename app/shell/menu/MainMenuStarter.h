#pragma once
// The short queue that runs each time the main-menu view is shown, before the welcome flow: the
// microphone permission, a once-per-process low-volume warning, then the e-mail sharing and the
// cross-promotion windows when the framework has something to show, each waited for until it
// closes. Completed is raised by its last step.

#include <memory>
#include <string_view>

#include "foundation/engine/tasks/ProgressQueue.h"
#include "platform/engine/Component.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class MainMenuStarter {
public:
    static constexpr std::string_view QueueName = "MainMenuBeforeStartQueue";
    static constexpr std::string_view CheckDynamicsMessageTid = "CheckDynamics_Message";
    static constexpr float LowVolume = 0.1f;

    struct WaitToken {
        bool Completed = false;
    };

    Platform::Event<> Completed;

    // Builds the queue and runs it as a routine of host, so it ends with the host.
    void Start(Platform::Behaviour& host);

    const std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue>& Queue() const noexcept { return _queue; }
    const std::shared_ptr<WaitToken>& CurrentToken() const noexcept { return _waitToken; }

    // Whether the low-volume check ran in this process.
    static bool SoundVolumeChecked();
    static void ResetStatics();

private:
    std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue> BuildQueue();
    void CheckSoundVolume();
    void ShowEmailSharing();
    void ShowCrossPromo();
    Platform::Routine WaitForToken();

    std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue> _queue;
    std::shared_ptr<WaitToken> _waitToken = std::make_shared<WaitToken>();
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Parlorama
