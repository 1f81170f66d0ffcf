#pragma once
// The video theater's two screens and the flow of an episode. The window (VideoViewInformer)
// shows the selection panel with the carousel or the theater panel with the player; beside it the
// location (VideoInformer) holds a scene-side selection or a scene-side theater, one at a time.
// The theater (TheaterInformer) starts an episode, moves to the next or previous one, saves the
// position when it is left and turns the player's progress reports into stored state and the
// "VideoWatched" event. Everything reaches the game only through IVideoGameController.

#include <memory>
#include <string>
#include <vector>

#include "app/minigames/video/Carousel.h"
#include "app/minigames/video/IVideoGameController.h"
#include "app/minigames/video/MediaKitView.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/windows/ControllerBase.h"
#include "framework/ui/windows/SceneInformerBase.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Image.h"

namespace Parlorama {

class VideoController;
class SelectionController;
class TheaterController;
class VideoViewController;

// ---- the location ---------------------------------------------------------------------------

class VideoInformer final : public Platform::ComponentT<VideoInformer, Corvane::Informers::SceneControllerInformerBase<VideoController>> {
    PLATFORM_CLASS(VideoInformer, "Parlorama", PLATFORM_BASE(Corvane::Informers::SceneControllerInformerBase<VideoController>))

public:
    VideoInformer() = default;
    VideoInformer(const VideoInformer&) = default;

    // Makes the location's controller, which opens the scene-side selection.
    void Initialize(IVideoGameController& gameController);
    using SceneControllerInformerBase::Initialize;
};

class SelectionController;
class SelectionInformer final
    : public Platform::ComponentT<SelectionInformer, Corvane::Informers::SceneControllerInformerBase<SelectionController>> {
    PLATFORM_CLASS(SelectionInformer, "Parlorama", PLATFORM_BASE(Corvane::Informers::SceneControllerInformerBase<SelectionController>))

public:
    SelectionInformer() = default;
    SelectionInformer(const SelectionInformer&) = default;
};

class SelectionController final : public Corvane::Informers::ControllerInformerBase<SelectionInformer, SelectionController> {
    PLATFORM_CLASS(SelectionController, "Parlorama")

public:
    explicit SelectionController(SelectionInformer& informer) : ControllerInformerBase(informer) {}
};

class TheaterInformer final : public Platform::ComponentT<TheaterInformer, Corvane::Informers::SceneControllerInformerBase<TheaterController>> {
    PLATFORM_CLASS(TheaterInformer, "Parlorama", PLATFORM_BASE(Corvane::Informers::SceneControllerInformerBase<TheaterController>))

public:
    TheaterInformer() = default;
    // A copy starts without an episode and makes its own controller when it wakes.
    TheaterInformer(const TheaterInformer& other) : ComponentT(other) {}

    void StartTheater(VideoData& videoData, IVideoGameController& gameController);
    void StartVideo(VideoData& videoData);
    // Saves where the episode was left, or removes the saved place (see the rule in the .cpp).
    void TrySaveVideoTime();
    bool CanListNext() const;
    bool CanListPrev() const;

    VideoData* Video() const noexcept { return _videoData.Get(); }
    int VideoIndex() const noexcept { return _videoIndex; }
    // The controller, made when the component wakes (or on first use).
    TheaterController& EnsureController();
    // The game goes: nothing of it is reached from now on.
    void Detach();

    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Routine StartVideoAtEndOfFrame(Platform::Ref<TheaterInformer> self, Platform::Ref<VideoData> video);
    void Unsubscribe();
    void HandleNext();
    void HandlePrev();
    void HandleBack();
    void HandleProgress(int id, int progress, VideoQuality quality);
    VideoViewController* WindowController() const;
    MediaKitView* PlayerView() const;

    IVideoGameController* _gameController = nullptr;
    Platform::Ref<VideoData> _videoData;
    int _videoIndex = -1;
    Platform::Ref<VideoData> _nextVideoData;
    Platform::Ref<VideoData> _prevVideoData;
    std::string _serverUrl;
    Platform::RoutineHandle _start;
    Platform::Ref<MediaKitView> _subscribedView;
    std::vector<Platform::EventToken> _viewTokens;
    Platform::EventToken _connectionToken{};
    bool _connectionSubscribed = false;
};

class TheaterController final : public Corvane::Informers::ControllerInformerBase<TheaterInformer, TheaterController> {
    PLATFORM_CLASS(TheaterController, "Parlorama")

public:
    explicit TheaterController(TheaterInformer& informer) : ControllerInformerBase(informer) {}

    // Music off, then the informer starts the episode.
    void StartTheater(VideoData& videoData, IVideoGameController& gameController);
    void VideoWatchingProgressHandler(int index, int id, int progress, VideoQuality quality);
    void Detach() noexcept { _gameController = nullptr; }
    // The theater object goes, and the music follows the account's sound setting again.
    void Close();

private:
    IVideoGameController* _gameController = nullptr;
};

class VideoController final : public Corvane::Informers::ControllerInformerBase<VideoInformer, VideoController> {
    PLATFORM_CLASS(VideoController, "Parlorama")

public:
    VideoController(VideoInformer& informer, IVideoGameController& gameController)
        : ControllerInformerBase(informer), _gameController(&gameController) {}

    void StartSelection();
    void StartTheater(VideoData& videoData);
    void ShowVideo(VideoData& videoData) { StartTheater(videoData); }
    void CommandBack();
    // The game leaves.
    void Close();

    SelectionInformer* Selection() const noexcept { return _selectionInformer.Get(); }
    TheaterInformer* Theater() const noexcept { return _theaterInformer.Get(); }
    TheaterController* _theaterController() const;

protected:
    void OnInitialized() override;

private:
    IVideoGameController* _gameController;
    Platform::Ref<SelectionInformer> _selectionInformer;
    Platform::Ref<TheaterInformer> _theaterInformer;
};

// ---- the window -----------------------------------------------------------------------------

class VideoViewInformer final : public Platform::ComponentT<VideoViewInformer, Corvane::Informers::WindowInformer<VideoViewController>> {
    PLATFORM_CLASS(VideoViewInformer, "Parlorama", PLATFORM_BASE(Corvane::Informers::WindowInformer<VideoViewController>),
                   PLATFORM_FIELD(_selection, PLATFORM_PRIVATE), PLATFORM_FIELD(_background, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_title, PLATFORM_PRIVATE), PLATFORM_FIELD(_description, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_videoButtons, PLATFORM_PRIVATE), PLATFORM_FIELD(_carousel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_videoButtonBlueprint, PLATFORM_PRIVATE), PLATFORM_FIELD(_theater, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_playerView, PLATFORM_PRIVATE), PLATFORM_FIELD(_closeButton, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(ShowSelection, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(ShowTheater, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(MoveNext, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(MovePrevious, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnBackButtonPressed, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    VideoViewInformer() = default;
    VideoViewInformer(const VideoViewInformer&) = default;

    IVideoGameController* GameController() const noexcept { return _gameController; }
    void SetGameController(IVideoGameController* gameController) noexcept { _gameController = gameController; }

    // Makes the window's controller and initializes it as a window (which calls the next).
    void Initialize(IVideoGameController& gameController);
    void Initialize(std::shared_ptr<VideoViewController> controller) override;

    void CreateVideoButtons();
    VideoButton& CreateVideoButton(VideoData& video, int index);
    void ShowScreen(bool selection);
    void ShowSelection() { ShowScreen(true); }
    void ShowTheater() { ShowScreen(false); }
    void ShowVideo(VideoData& video);
    void MoveToVideoButton(VideoButton& videoButton);
    void MoveNext();
    void MovePrevious();
    void OnBackButtonPressed();
    void OnBackButtonPressedHandler() { ShowScreen(true); }
    void OnErrorHandler() { ShowScreen(true); }

    MediaKitView* PlayerView() const noexcept { return _playerView.Get(); }
    Carousel* carousel() const noexcept { return _carousel.Get(); }
    const std::vector<Platform::Ref<VideoButton>>& Buttons() const noexcept { return _buttons; }
    Platform::SceneNode* SelectionPanel() const noexcept { return _selection.Get(); }
    Platform::SceneNode* TheaterPanel() const noexcept { return _theater.Get(); }

    void Awake() override;

private:
    Platform::Ref<Platform::SceneNode> _selection;
    Platform::Ref<Platform::Image> _background;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _title;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _description;
    Platform::Ref<Platform::Transform> _videoButtons;
    Platform::Ref<Carousel> _carousel;
    Platform::Ref<VideoButton> _videoButtonBlueprint;
    Platform::Ref<Platform::SceneNode> _theater;
    Platform::Ref<MediaKitView> _playerView;
    // The window's close button, wired to OnCloseButtonClicked.
    Platform::Ref<Platform::Button> _closeButton;
    IVideoGameController* _gameController = nullptr;
    std::vector<Platform::Ref<VideoButton>> _buttons;
};

class VideoViewController final : public Corvane::Informers::WindowController<VideoViewInformer, VideoViewController> {
    PLATFORM_CLASS(VideoViewController, "Parlorama")

public:
    VideoViewController(VideoViewInformer& informer, std::shared_ptr<VideoController> videoController)
        : WindowController(informer), _videoController(std::move(videoController)) {}

    void ShowVideo(VideoData& videoData);
    void OnBackButtonPressed();
    void OnErrorHandler() { OnBackButtonPressed(); }
    // The game leaves, then the window closes.
    void Close() override;

    VideoController* videoController() const noexcept { return _videoController.get(); }

private:
    std::shared_ptr<VideoController> _videoController;
};

}  // namespace Parlorama
