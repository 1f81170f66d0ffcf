/*
 * Builds the video game from its loaded description and gives the location, theater and window one
 * place to read settings and saved progress. OnInitialize finds the services, OnBundlesLoaded then
 * reads the settings and builds the location and the window in that order, and OnDispose takes
 * them down. Getters resting on the description or the server settings fall back to empty values
 * while these are missing, whereas those reading _videoStateData or _account need OnInitialize to
 * have run.
 */
#include "app/minigames/video/VideoGameController.h"

#include <algorithm>
#include <exception>

#include "app/conversation/sound/SoundsManager.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/ui/bundles/AssetBundlesUtil.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

VideoGameController::VideoGameController(Platform::Ref<MiniGameHeaderDescription> miniGameHeaderHeader)
    : MiniGameController(std::move(miniGameHeaderHeader)) {}

VideoGameController::~VideoGameController() {
    *_alive = false;
    DetachTheater();
}

// Called from both OnDispose and the destructor, so the theater lets go of this game whichever
// comes first; with no location or theater left it does nothing.
void VideoGameController::DetachTheater() {
    // The theater's node may outlive the game by a frame (destruction is deferred).
    if (const auto location = VideoController())
        if (TheaterInformer* theater = location->Theater()) theater->Detach();
}

void VideoGameController::OnInitialize() {
    auto& permanent = PermanentServices();
    _soundsManager = &permanent.GetService<SoundsManager>();
    _uiManager = &permanent.GetService<UiManager>();
    _account = &permanent.GetService<ParloramaAccount>();
    _videoStateData = &CurrentServices().GetService<VideoStateData>();
    _connectionAvailabilityService = &CurrentServices().GetService<ConnectionAvailabilityService>();
    // OnDispose does not remove the handler, so it has to cope with being called after this object
    // is gone. The weak pointer expires together with _alive, and the handler checks it before
    // using this.
    const std::weak_ptr<bool> alive = _alive;
    _connectionAvailabilityService->OnAvailableChanged.Add([this, alive](bool available) {
        if (alive.expired()) return;
        _onConnectionAvailableChanged.InvokeEach([](const std::exception_ptr& e) { Platform::Debug::LogException(e); }, available);
    });
}

void VideoGameController::OnBundlesLoaded() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    VideoDescription* description = AssetsManager->LoadAsset<VideoDescription>(path);
    if (description == nullptr) {
        ExitWithError("[Video] The game's description '" + path + "' is not loaded");
        return;
    }
    _videoDescription = *description;
    // Both calls need _videoDescription, and UpdateConfigs needs what ReadSettings stored. They
    // come before the window is built because its buttons are made from the same video records
    // whose flags change here.
    ReadSettings();
    UpdateConfigs();
    try {
        Platform::SceneNode* location = Corvane::UI::AssetBundlesUtil::LoadFromBundle(description->Location);
        VideoInformer* informer = nullptr;
        if (location != nullptr) informer = Platform::EngineObject::Instantiate(*location, &_root->transform()).GetComponent<VideoInformer>();
        if (informer == nullptr) throw Platform::InvalidOperationException("The location '" + description->Location.Path() + "' carries no VideoInformer");
        _videoInformer = informer;
        // The transform has to be set before Initialize, since VideoController::OnInitialized
        // places the selection under VideoTransform().
        _videoTransform = &informer->transform();
        informer->Initialize(*this);

        // The window comes after the location: its Initialize takes VideoController(), which is
        // null until _videoInformer is set.
        VideoViewInformer& window = _uiManager->CreateWindow<VideoViewInformer>(description->VideoWindow.Path(), Corvane::UI::FormShowMode::Usual);
        _windowInformer = window;
        window.Initialize(*this);
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("[Video] The theater cannot be built");
        return;
    }
    _connectionAvailabilityService->SetUrl(ServerUrl());
}

void VideoGameController::ReadSettings() {
    // Cleared first, so each early return below leaves no settings, and ServerUrl and the margins
    // use their fallbacks.
    _videoSettings.reset();
    const auto versionSettings = _account->VersionSettings()->Value();
    if (!versionSettings) return;
    const bool cartoons = _videoDescription->miniGameType == MiniGameType::Cartoons;
    const std::optional<Platform::Json::Value>& record = cartoons ? versionSettings->CartoonsSettings : versionSettings->SongsSettings;
    if (!record || !record->is_object()) return;
    try {
        _videoSettings = Platform::Json::FromValue<VideoSettings>(*record);
    } catch (const std::exception& e) {
        Platform::Debug::LogWarning(std::string("[Video] The server's video settings cannot be read: ") + e.what());
        _videoSettings.reset();
    }
}

// Copies the server's flags onto the loaded video records, matching by id. A video without an
// entry keeps its own flags: with videos 7 and 8 and an entry for 7, only 7 changes. ComingSoon
// later decides whether the theater may step to a video.
void VideoGameController::UpdateConfigs() {
    if (!_videoSettings || !_videoSettings->Videos || _videoSettings->Videos->empty()) return;
    const std::map<int, VideoItemSettings>& flags = *_videoSettings->Videos;
    for (VideoData* video : _videoDescription->Videos()) {
        const auto entry = flags.find(video->Id());
        if (entry == flags.end()) continue;
        video->ComingSoon = entry->second.ComingSoon;
        video->IsNew = entry->second.IsNew;
    }
}

void VideoGameController::OnResetButtonClicked() { _videoStateData->Reset(); }

// The theater is detached while _videoInformer can still lead to it, then the scene root and the
// window go, and the base class comes last. The null checks allow for a build that stopped
// partway.
void VideoGameController::OnDispose() {
    DetachTheater();
    if (Platform::SceneNode* root = _root.Get()) Platform::EngineObject::Destroy(*root);
    if (_soundsManager != nullptr) _soundsManager->StopAll();
    if (VideoViewInformer* window = _windowInformer.Get()) Kestrel::Engine::EngineUtil::DestroyWithSceneNode(window);
    MiniGameController::OnDispose();
}

std::shared_ptr<VideoViewController> VideoGameController::WindowController() const {
    VideoViewInformer* window = _windowInformer.Get();
    return window == nullptr ? nullptr : window->Controller();
}

std::shared_ptr<::Parlorama::VideoController> VideoGameController::VideoController() const {
    VideoInformer* location = _videoInformer.Get();
    return location == nullptr ? nullptr : location->Controller();
}

std::string VideoGameController::MiniGame() const { return _videoDescription ? _videoDescription->MiniGameName : std::string(); }

std::vector<VideoData*> VideoGameController::Videos() const {
    return _videoDescription ? _videoDescription->Videos() : std::vector<VideoData*>{};
}

Platform::Sprite* VideoGameController::Background() const { return _videoDescription ? _videoDescription->Background() : nullptr; }

std::string VideoGameController::TitleLocalizationKey() const {
    return _videoDescription ? _videoDescription->TitleLocalizationKey() : std::string();
}

std::string VideoGameController::DescriptionLocalizationKey() const {
    return _videoDescription ? _videoDescription->DescriptionLocalizationKey() : std::string();
}

int VideoGameController::LastShownVideoIndex() const { return _videoStateData->LastShownVideoIndex()->Value(); }

::Parlorama::VideoQuality VideoGameController::VideoQuality() const { return _videoStateData->StoredQuality(); }

bool VideoGameController::IsSoundEnabled() const { return _account->IsSoundEnabled()->Value(); }

Platform::SceneNode* VideoGameController::SelectionBlueprint() const {
    return _videoDescription ? Corvane::UI::AssetBundlesUtil::LoadFromBundle(_videoDescription->Selection) : nullptr;
}

Platform::SceneNode* VideoGameController::TheaterBlueprint() const {
    return _videoDescription ? Corvane::UI::AssetBundlesUtil::LoadFromBundle(_videoDescription->Theater) : nullptr;
}

// Returns a reference, so the case with nothing saved needs an object that outlives the call,
// hence the static empty list. Otherwise the reference points into the stored list and must not be
// kept across a save that replaces it.
const std::vector<int>& VideoGameController::Shown() const {
    static const std::vector<int> none;
    const auto& shown = _videoStateData->ShownEpisodes()->Value();
    return shown ? *shown : none;
}

const std::map<int, int>& VideoGameController::Times() const {
    static const std::map<int, int> none;
    const auto& times = _videoStateData->SavedVideoTime()->Value();
    return times ? *times : none;
}

void VideoGameController::SaveVideoQuality(::Parlorama::VideoQuality quality) {
    const int value = static_cast<int>(quality);
    if (_videoStateData->Quality()->Value() != value) _videoStateData->Quality()->SetValue(value);
}

// Keeps an episode at most once: saving 3, 5 and 3 again leaves 3 and 5.
void VideoGameController::SaveShownVideo(int episode) {
    if (VideoIsShown(episode)) return;
    auto& setting = *_videoStateData->ShownEpisodes();
    if (!setting.Value()) {
        setting.SetValue(std::make_shared<std::vector<int>>(std::vector<int>{episode}));
        return;
    }
    setting.Value()->push_back(episode);
    // push_back edits the list through its pointer without going through SetValue, so the change
    // is stored by an explicit Save.
    setting.Save();
}

void VideoGameController::SaveLastShownVideoIndex(int index) {
    if (_videoStateData->LastShownVideoIndex()->Value() != index) _videoStateData->LastShownVideoIndex()->SetValue(index);
}

bool VideoGameController::VideoIsShown(int episode) const {
    const std::vector<int>& shown = Shown();
    return std::find(shown.begin(), shown.end(), episode) != shown.end();
}

// Seconds to resume from; an unknown id gives 0, the same as a start from the beginning.
float VideoGameController::GetSavedVideoTime(int id) const {
    const std::map<int, int>& times = Times();
    const auto entry = times.find(id);
    return entry == times.end() ? 0.0f : static_cast<float>(entry->second);
}

// One time is kept per id, the latest replacing the earlier. As with the episodes, the first save
// creates the map, and later ones edit it in place and call Save.
void VideoGameController::SaveVideoTime(int id, int seconds) {
    auto& setting = *_videoStateData->SavedVideoTime();
    if (!setting.Value()) {
        setting.SetValue(std::make_shared<std::map<int, int>>(std::map<int, int>{{id, seconds}}));
        return;
    }
    (*setting.Value())[id] = seconds;
    setting.Save();
}

void VideoGameController::RemoveSavedVideoTime(int id) {
    auto& setting = *_videoStateData->SavedVideoTime();
    const auto& times = setting.Value();
    // erase reports 0 for an id that has no time, so removing it twice writes the setting once.
    if (!times || times->erase(id) == 0) return;
    setting.Save();
}

}  // namespace Parlorama
