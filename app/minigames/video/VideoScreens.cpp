/*
 * Switches between choosing a video and watching it, in the scene and in the window together.
 * Choosing one goes from VideoViewInformer::ShowVideo through VideoController to a new theater,
 * which subscribes to the window's player view and opens the stream at the end of the frame. The
 * player's events come back to TheaterInformer, which saves progress through IVideoGameController.
 * Going back runs through the window controller to VideoController::CommandBack, which builds a
 * new selection and then closes the theater.
 */
#include "app/minigames/video/VideoScreens.h"

#include <exception>

#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Transform.h"

namespace Parlorama {

using Corvane::Informers::Owned;

namespace {

// A failing sound player is logged and no more, so it cannot stop the theater from opening or
// closing.
void SetMusicEnabled(bool enabled) {
    try {
        Kestrel::Sound::SoundPlayer::Instance().SetMusicEnabled(enabled);
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
    }
}

// The component of type T on the copy of blueprint made under parent.
template <class T>
T* InstantiateUnder(Platform::SceneNode* blueprint, Platform::Transform* parent) {
    if (blueprint == nullptr) return nullptr;
    Platform::SceneNode& copy = Platform::EngineObject::Instantiate(*blueprint, parent);
    return copy.GetComponent<T>();
}

}  // namespace

// ---- the location ---------------------------------------------------------------------------

void VideoInformer::Initialize(IVideoGameController& gameController) {
    Owned(std::make_shared<VideoController>(*this, gameController))->Initialize();
}

void VideoController::OnInitialized() { StartSelection(); }

// Does nothing while a selection is up. The theater is closed last, so when the template is
// unusable the early return leaves an open theater in place.
void VideoController::StartSelection() {
    if (_selectionInformer.Get() != nullptr) return;
    SelectionInformer* selection = InstantiateUnder<SelectionInformer>(_gameController->SelectionBlueprint(), _gameController->VideoTransform());
    if (selection == nullptr) {
        Platform::Debug::LogError("[VideoController] The selection template carries no SelectionInformer");
        return;
    }
    _selectionInformer = selection;
    Owned(std::make_shared<SelectionController>(*selection))->Initialize();
    if (TheaterController* theater = _theaterController()) theater->Close();
}

void VideoController::StartTheater(VideoData& videoData) {
    if (_theaterInformer.Get() != nullptr) return;
    TheaterInformer* theater = InstantiateUnder<TheaterInformer>(_gameController->TheaterBlueprint(), _gameController->VideoTransform());
    if (theater == nullptr) {
        Platform::Debug::LogError("[VideoController] The theater template carries no TheaterInformer");
        return;
    }
    _theaterInformer = theater;
    theater->EnsureController().StartTheater(videoData, *_gameController);
    if (SelectionInformer* selection = _selectionInformer.Get()) {
        // Forgotten before Close, so the selection no longer counts as shown even if its node
        // lingers, and CommandBack can build a new one.
        _selectionInformer = nullptr;
        selection->Close();
    }
}

void VideoController::CommandBack() {
    if (_selectionInformer.Get() == nullptr) StartSelection();
}

void VideoController::Close() { _gameController->ExitButtonClicked(); }

TheaterController* VideoController::_theaterController() const {
    TheaterInformer* theater = _theaterInformer.Get();
    return theater == nullptr ? nullptr : theater->Controller().get();
}

// ---- the theater ----------------------------------------------------------------------------

void TheaterController::StartTheater(VideoData& videoData, IVideoGameController& gameController) {
    _gameController = &gameController;
    SetMusicEnabled(false);
    InformerRef().StartTheater(videoData, gameController);
}

// index is the place in the video list and id the episode; they are saved separately. Any progress
// marks the episode as shown, and repeated reports write nothing new because both saves check for
// a change, while each report is still tracked.
void TheaterController::VideoWatchingProgressHandler(int index, int id, int progress, VideoQuality quality) {
    if (_gameController == nullptr) return;
    _gameController->SaveLastShownVideoIndex(index);
    _gameController->SaveShownVideo(id);
    Corvane::Analytics::StandardAnalyticTracker::TrackVideoWatched(_gameController->MiniGame(), id, progress, VideoQualityName(quality));
}

void TheaterController::Close() {
    // Music comes back if the account has sound on. A theater without a game counts as sound on.
    const bool sound = _gameController == nullptr || _gameController->IsSoundEnabled();
    if (TheaterInformer* informer = Informer()) informer->Close();
    SetMusicEnabled(sound);
}

void TheaterInformer::Awake() { EnsureController(); }

// Awake and VideoController::StartTheater both come through here, so the controller exists
// whichever runs first and is made once.
TheaterController& TheaterInformer::EnsureController() {
    if (!Controller()) Owned(std::make_shared<TheaterController>(*this))->Initialize();
    return *Controller();
}

void TheaterInformer::OnDestroy() { Unsubscribe(); }

void TheaterInformer::Detach() {
    // Unsubscribe needs _gameController to remove the connection handler, so the pointer is
    // cleared after it. Stopping the routine keeps a waiting start from opening a stream.
    Unsubscribe();
    if (_start) StopRoutine(_start);
    _start = {};
    _gameController = nullptr;
    if (TheaterController* controller = Controller().get()) controller->Detach();
}

VideoViewController* TheaterInformer::WindowController() const {
    return _gameController == nullptr ? nullptr : _gameController->WindowController().get();
}

// The player belongs to the window, not to the theater's node, and is looked up through the game
// on each call. A missing link on the way gives null.
MediaKitView* TheaterInformer::PlayerView() const {
    const VideoViewController* window = WindowController();
    const VideoViewInformer* informer = window == nullptr ? nullptr : window->Informer();
    return informer == nullptr ? nullptr : informer->PlayerView();
}

void TheaterInformer::StartTheater(VideoData& videoData, IVideoGameController& gameController) {
    _gameController = &gameController;
    _serverUrl = gameController.ServerUrl();
    // Drops the handlers of an earlier start, which would otherwise handle each event twice.
    Unsubscribe();
    const Platform::Ref<TheaterInformer> self(this);
    _connectionToken = gameController.OnConnectionAvailableChanged().Add([self](bool available) {
        if (TheaterInformer* theater = self.Get())
            if (MediaKitView* view = theater->PlayerView()) view->ConnectionAvailabilityChanged(available);
    });
    _connectionSubscribed = true;
    if (MediaKitView* view = PlayerView()) {
        // Kept so that Unsubscribe reaches the view that holds the handlers without looking it up
        // again.
        _subscribedView = view;
        _viewTokens.push_back(view->OnBackClicked.Add([self] {
            if (TheaterInformer* theater = self.Get()) theater->HandleBack();
        }));
        _viewTokens.push_back(view->OnNextVideoClicked.Add([self] {
            if (TheaterInformer* theater = self.Get()) theater->HandleNext();
        }));
        _viewTokens.push_back(view->OnPrevVideoClicked.Add([self] {
            if (TheaterInformer* theater = self.Get()) theater->HandlePrev();
        }));
        _viewTokens.push_back(view->OnVideoQualityChanged.Add([self](VideoQuality quality) {
            if (TheaterInformer* theater = self.Get(); theater != nullptr && theater->_gameController != nullptr)
                theater->_gameController->SaveVideoQuality(quality);
        }));
        _viewTokens.push_back(view->OnVideoWatchingProgressChanged.Add([self](int id, int progress, VideoQuality quality) {
            if (TheaterInformer* theater = self.Get()) theater->HandleProgress(id, progress, quality);
        }));
    }
    StartVideo(videoData);
}

// Can be called repeatedly: the flag and the emptied token list turn a second call into nothing,
// as when OnDestroy follows HandleBack.
void TheaterInformer::Unsubscribe() {
    if (_connectionSubscribed && _gameController != nullptr) _gameController->OnConnectionAvailableChanged().Remove(_connectionToken);
    _connectionSubscribed = false;
    // Five matches the handlers added in StartTheater, in the same order; another player event
    // needs a change in both places.
    if (MediaKitView* view = _subscribedView.Get(); view != nullptr && _viewTokens.size() == 5) {
        view->OnBackClicked.Remove(_viewTokens[0]);
        view->OnNextVideoClicked.Remove(_viewTokens[1]);
        view->OnPrevVideoClicked.Remove(_viewTokens[2]);
        view->OnVideoQualityChanged.Remove(_viewTokens[3]);
        view->OnVideoWatchingProgressChanged.Remove(_viewTokens[4]);
    }
    _viewTokens.clear();
    _subscribedView = nullptr;
}

void TheaterInformer::StartVideo(VideoData& videoData) {
    _videoData = &videoData;
    _videoIndex = -1;
    const std::vector<VideoData*> videos = _gameController != nullptr ? _gameController->Videos() : std::vector<VideoData*>{};
    for (std::size_t i = 0; i < videos.size(); ++i)
        if (videos[i]->Id() == videoData.Id()) {
            _videoIndex = static_cast<int>(i);
            break;
        }
    // A signed count makes the empty list work: count - 1 is then -1, and -1 < -1 is false, so
    // nothing is indexed. With three videos, index 2 has no next and videos[1] as previous, while
    // an id not in the list keeps -1 and gets videos[0] as next.
    const int count = static_cast<int>(videos.size());
    _nextVideoData = _videoIndex < count - 1 ? videos[static_cast<std::size_t>(_videoIndex + 1)] : nullptr;
    _prevVideoData = _videoIndex >= 1 ? videos[static_cast<std::size_t>(_videoIndex - 1)] : nullptr;
    // Stepping twice within one frame would otherwise leave two starts waiting.
    if (_start) StopRoutine(_start);
    // The theater panel, shown in this frame, comes up before the stream opens.
    _start = StartRoutine(StartVideoAtEndOfFrame(Platform::Ref<TheaterInformer>(this), Platform::Ref<VideoData>(&videoData)));
}

// Takes references rather than relying on this, because the theater or the video may be gone when
// the frame ends; both are tested after the wait.
Platform::Routine TheaterInformer::StartVideoAtEndOfFrame(Platform::Ref<TheaterInformer> self, Platform::Ref<VideoData> video) {
    co_yield Platform::WaitEndOfFrame{};
    TheaterInformer* theater = self.Get();
    VideoData* data = video.Get();
    if (theater == nullptr || data == nullptr || theater->_gameController == nullptr) co_return;
    theater->_start = {};
    MediaKitView* view = theater->PlayerView();
    if (view == nullptr) co_return;
    IVideoGameController& game = *theater->_gameController;
    view->StartVideo(*data, theater->_serverUrl, game.VideoQuality(), game.GetSavedVideoTime(data->Id()), theater->CanListNext(),
                     theater->CanListPrev());
}

// A coming-soon neighbour blocks the step and is not jumped over: with 1, 2 (coming soon) and 3,
// episode 1 has no next even though 3 could be watched.
bool TheaterInformer::CanListNext() const {
    const VideoData* next = _nextVideoData.Get();
    return next != nullptr && !next->ComingSoon;
}

bool TheaterInformer::CanListPrev() const {
    const VideoData* prev = _prevVideoData.Get();
    return prev != nullptr && !prev->ComingSoon;
}

void TheaterInformer::TrySaveVideoTime() {
    MediaKitView* view = PlayerView();
    const VideoData* video = _videoData.Get();
    if (view == nullptr || video == nullptr || _gameController == nullptr) return;
    if (!view->IsEndReached()) {
        const int seconds = static_cast<int>(view->CurrentTime());
        // Keeps the position when it lies between the two margins. With 10 at the start, 15 at the
        // end and a duration of 100, seconds 10 to 85 are saved, while 9 and 86 fall through to
        // the removal. The fraction is cut off first, so 85.9 counts as 85.
        if (seconds >= _gameController->MinStartSeconds() && view->VideoDuration() - static_cast<float>(_gameController->MinEndSeconds()) >= static_cast<float>(seconds)) {
            _gameController->SaveVideoTime(video->Id(), seconds);
            return;
        }
    }
    _gameController->RemoveSavedVideoTime(video->Id());
}

void TheaterInformer::HandleNext() {
    if (!CanListNext()) return;
    // Must come before StartVideo, which replaces _videoData; afterwards the position would be
    // stored under the wrong episode.
    TrySaveVideoTime();
    StartVideo(*_nextVideoData);
}

void TheaterInformer::HandlePrev() {
    if (!CanListPrev()) return;
    TrySaveVideoTime();
    StartVideo(*_prevVideoData);
}

void TheaterInformer::HandleBack() {
    TrySaveVideoTime();
    VideoViewController* window = WindowController();
    Unsubscribe();
    // This leads through CommandBack to the closing of this theater, so it comes last, after the
    // position is saved and the handlers are removed.
    if (window != nullptr) window->OnBackButtonPressed();
}

void TheaterInformer::HandleProgress(int id, int progress, VideoQuality quality) {
    if (_gameController == nullptr) return;
    if (progress == 100) _gameController->RemoveSavedVideoTime(id);
    if (TheaterController* controller = Controller().get()) controller->VideoWatchingProgressHandler(_videoIndex, id, progress, quality);
}

// ---- the window -----------------------------------------------------------------------------

void VideoViewInformer::Awake() {
    const Platform::Ref<VideoViewInformer> self(this);
    if (auto* close = _closeButton.Get())
        close->onClick.AddListener([self] {
            if (VideoViewInformer* informer = self.Get()) informer->OnCloseButtonClicked();
        });
}

void VideoViewInformer::Initialize(IVideoGameController& gameController) {
    // Stored before the controller is set up, since the other overload reads it for the texts and
    // the buttons.
    _gameController = &gameController;
    Owned(std::make_shared<VideoViewController>(*this, gameController.VideoController()))->Initialize();
}

void VideoViewInformer::Initialize(std::shared_ptr<VideoViewController> controller) {
    WindowInformer::Initialize(std::move(controller));
    ShowScreen(true);
    if (_gameController == nullptr) return;
    if (auto* background = _background.Get()) background->SetSprite(_gameController->Background());
    if (auto* title = _title.Get()) title->SetKey(_gameController->TitleLocalizationKey());
    if (auto* description = _description.Get()) description->SetKey(_gameController->DescriptionLocalizationKey());
    CreateVideoButtons();
}

void VideoViewInformer::CreateVideoButtons() {
    const std::vector<VideoData*> videos = _gameController->Videos();
    for (std::size_t i = 0; i < videos.size(); ++i) CreateVideoButton(*videos[i], static_cast<int>(i));
    if (Carousel* carousel = _carousel.Get()) carousel->UpdateButtons(*this, true);
}

VideoButton& VideoViewInformer::CreateVideoButton(VideoData& video, int index) {
    VideoButton& blueprint = _videoButtonBlueprint.Value();
    VideoButton& button = Platform::EngineObject::Instantiate(blueprint, _videoButtons.Get());
    button.sceneNode().SetActive(true);
    button.Initialization(*this, video, index);
    _buttons.emplace_back(&button);
    if (Carousel* carousel = _carousel.Get()) carousel->AddVideoButton(button);
    return button;
}

void VideoViewInformer::ShowScreen(bool selection) {
    // The theater panel's active state tells which screen is up. Asking for the selection while
    // the panel is inactive compares false with true and returns; with no theater panel there is
    // nothing to compare and the switch goes on.
    Platform::SceneNode* theater = _theater.Get();
    // The asked screen is already shown.
    if (theater != nullptr && theater->activeSelf() != selection) return;
    if (theater != nullptr) theater->SetActive(!selection);
    if (auto* panel = _selection.Get()) panel->SetActive(selection);
    if (selection)
        if (Carousel* carousel = _carousel.Get()) carousel->UpdateButtons(*this, false);
}

void VideoViewInformer::ShowVideo(VideoData& video) {
    // The theater is made first but opens its stream at the end of the frame, when the panel shown
    // below is already active.
    if (const auto& controller = Controller())
        if (VideoController* videoController = controller->videoController()) videoController->StartTheater(video);
    ShowScreen(false);
}

void VideoViewInformer::MoveToVideoButton(VideoButton& videoButton) {
    if (Carousel* carousel = _carousel.Get()) carousel->MoveToVideoButton(&videoButton);
}

void VideoViewInformer::MoveNext() {
    if (Carousel* carousel = _carousel.Get()) carousel->MoveNext();
}

void VideoViewInformer::MovePrevious() {
    if (Carousel* carousel = _carousel.Get()) carousel->MovePrevious();
}

void VideoViewInformer::OnBackButtonPressed() {
    if (const auto& controller = Controller()) controller->OnBackButtonPressed();
}

void VideoViewController::ShowVideo(VideoData& videoData) { _videoController->StartTheater(videoData); }

// Restores the selection panel and then the selection in the scene. With the selection already up
// in the scene, CommandBack does nothing.
void VideoViewController::OnBackButtonPressed() {
    if (VideoViewInformer* informer = Informer()) informer->ShowScreen(true);
    _videoController->CommandBack();
}

void VideoViewController::Close() {
    if (IsClosed()) return;
    // The copy keeps the video controller alive during its Close, which asks the game to exit.
    const std::shared_ptr<VideoController> videoController = _videoController;
    if (videoController) videoController->Close();
    WindowController::Close();
}

}  // namespace Parlorama
