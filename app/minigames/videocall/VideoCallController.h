#pragma once
// The pretend video call, in the layer "VideoCallLayer" (before its EngineEventProxy): the
// avatar talks until the call button may be pressed, the camera zooms in, and the second
// character and the avatar talk with the child in a short chain of conversations (hello,
// questions, goodbye), some answered by tapping an emoji. The online or offline set is chosen
// once, at build. The completed call counts, adds the result for its errors and leaves with a
// fade.

#include <memory>
#include <string_view>

#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/MiniGameWindowHierarchy.h"
#include "app/minigames/videocall/VideoCallDescription.h"
#include "app/minigames/videocall/VideoCallStages.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama {

class MainCamera;
class UiManager;

class VideoCallController final : public MiniGameController {
    PLATFORM_CLASS(VideoCallController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view LayerId = "VideoCallLayer";
    static constexpr std::string_view RootName = "GameRoot";
    static constexpr float CameraSize = 5.0f;

    explicit VideoCallController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader);
    ~VideoCallController() override;

    void HandleBackButtonClicked();
    // The chain's end: counts the call and its result, once, then leaves.
    void HandleCompleted();

    // What tests read.
    VideoCallContext* Context() const noexcept { return _context.get(); }
    VideoCallStageBase* Stage() const noexcept { return _context ? _context->Stage.get() : nullptr; }
    MiniGameWindowHierarchy* Window() const noexcept { return _windowHierarchy.Get(); }
    bool Leaving() const noexcept { return _leaving; }

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override {}
    void OnDispose() override;

private:
    void BuildGame();
    void Leave();

    UiManager* _uiManager = nullptr;
    Platform::Ref<Platform::SceneNode> _root;
    Platform::Ref<MiniGameWindowHierarchy> _windowHierarchy;
    std::shared_ptr<VideoCallContext> _context;
    MainCamera* _camera = nullptr;
    ::Parlorama::PlayerModel* _player = nullptr;
    ::Parlorama::RecognitionAvailabilityService* _availability = nullptr;
    Platform::EventToken _okToken{};
    bool _completed = false;
    bool _leaving = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
