#pragma once
// The video theater's controller, one code path for the cartoons ("CartoonsLayer") and the songs
// ("SongsLayer"), after which its layer holds a VideoStateData and a ConnectionAvailabilityService.
// The child picks an episode in a carousel and watches it streamed from the video server; the
// game gives no experience and ends only when its window is closed.
//
// Without server settings for the game (a fresh install offline) there is no server address: the
// connection counts as lost from the start, episodes cannot open and the margins are 0.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/video/ConnectionAvailabilityService.h"
#include "app/minigames/video/IVideoGameController.h"
#include "app/minigames/video/VideoData.h"
#include "app/minigames/video/VideoScreens.h"
#include "app/minigames/video/VideoStateData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"

namespace Parlorama {

class ParloramaAccount;
class SoundsManager;
class UiManager;

class VideoGameController final : public MiniGameController, public virtual IVideoGameController {
    PLATFORM_CLASS(VideoGameController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view RootName = "VideoRoot";
    static constexpr std::string_view CartoonsLayerId = "CartoonsLayer";
    static constexpr std::string_view SongsLayerId = "SongsLayer";

    explicit VideoGameController(Platform::Ref<MiniGameHeaderDescription> miniGameHeaderHeader);
    ~VideoGameController() override;

    // ---- IVideoGameController ----
    Platform::Event<bool>& OnConnectionAvailableChanged() override { return _onConnectionAvailableChanged; }
    std::shared_ptr<VideoViewController> WindowController() const override;
    std::shared_ptr<::Parlorama::VideoController> VideoController() const override;
    std::string MiniGame() const override;
    std::vector<VideoData*> Videos() const override;
    Platform::Sprite* Background() const override;
    std::string TitleLocalizationKey() const override;
    std::string DescriptionLocalizationKey() const override;
    int LastShownVideoIndex() const override;
    ::Parlorama::VideoQuality VideoQuality() const override;
    bool IsSoundEnabled() const override;
    Platform::Transform* VideoTransform() const override { return _videoTransform.Get(); }
    Platform::SceneNode* SelectionBlueprint() const override;
    Platform::SceneNode* TheaterBlueprint() const override;
    std::string ServerUrl() const override { return _videoSettings ? _videoSettings->ServerUrl : std::string(); }
    int MinStartSeconds() const override { return _videoSettings ? _videoSettings->MinStartSeconds : 0; }
    int MinEndSeconds() const override { return _videoSettings ? _videoSettings->MinEndSeconds : 0; }
    void SaveVideoQuality(::Parlorama::VideoQuality quality) override;
    void SaveShownVideo(int episode) override;
    void SaveLastShownVideoIndex(int index) override;
    void ExitButtonClicked() override { InvokeExit(); }
    bool VideoIsShown(int episode) const override;
    float GetSavedVideoTime(int id) const override;
    void SaveVideoTime(int id, int seconds) override;
    void RemoveSavedVideoTime(int id) override;

    void SetVideoTransform(Platform::Transform* transform) noexcept { _videoTransform = transform; }

    // What tests read.
    VideoDescription* Description() const noexcept { return _videoDescription.Get(); }
    VideoInformer* Location() const noexcept { return _videoInformer.Get(); }
    VideoViewInformer* Window() const noexcept { return _windowInformer.Get(); }
    const std::optional<VideoSettings>& Settings() const noexcept { return _videoSettings; }
    Platform::SceneNode* Root() const noexcept { return _root.Get(); }

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override {}
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    void DetachTheater();
    void ReadSettings();
    void UpdateConfigs();
    const std::vector<int>& Shown() const;
    const std::map<int, int>& Times() const;

    SoundsManager* _soundsManager = nullptr;
    UiManager* _uiManager = nullptr;
    ParloramaAccount* _account = nullptr;
    std::optional<VideoSettings> _videoSettings;
    VideoStateData* _videoStateData = nullptr;
    Platform::Ref<Platform::SceneNode> _root;
    ConnectionAvailabilityService* _connectionAvailabilityService = nullptr;
    Platform::Ref<VideoInformer> _videoInformer;
    Platform::Ref<VideoViewInformer> _windowInformer;
    Platform::Ref<VideoDescription> _videoDescription;
    Platform::Event<bool> _onConnectionAvailableChanged;
    Platform::Ref<Platform::Transform> _videoTransform;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
