#pragma once
// The video theater on the mini-game testbed: the sample "video" bundle shipped, the server's
// settings seeded into the account's stored version settings, the server's probe route on the
// fake backend, and the game started as its app state starts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/video/ConnectionAvailabilityService.h"
#include "app/minigames/video/VideoGameController.h"
#include "app/minigames/video/VideoStateData.h"
#include "app/shell/account/ParloramaAccount.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/testing/FakeBackend.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/testing/FakeHttpService.h"
#include "platform/video/ActivityIndicator.h"
#include "platform/video/VideoMediaCatalog.h"

namespace Parlorama::Testing {

inline constexpr const char* CartoonsServer = "https://video.example/cartoons/";
inline constexpr const char* CartoonsDescriptionPath = "Assets/Bundle/Video/CartoonsDescription.asset";
inline constexpr const char* SongsDescriptionPath = "Assets/Bundle/Video/SongsDescription.asset";

class RecordingCallParents final : public Corvane::Services::CallParentsService {
    PLATFORM_CLASS(RecordingCallParents, "Parlorama.Tests", PLATFORM_BASE(Corvane::Services::CallParentsService))

public:
    void CallParentStart(Corvane::Services::CallParentsReference reference) override {
        calls.push_back("start " + std::to_string(static_cast<int>(reference)));
    }
    void CallParentStop() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

// A test episode asset: id, order, qualities, flags.
inline std::string EpisodeJson(const std::string& name, int id, int order, const std::vector<std::string>& qualities, bool comingSoon = false,
                               bool isNew = false) {
    std::string list;
    for (const auto& q : qualities) list += (list.empty() ? "\"" : ", \"") + q + "\"";
    return R"({"type": "Parlorama.VideoData", "name": ")" + name + R"(", "fields": {"_id": )" + std::to_string(id) +
           R"(, "_order": )" + std::to_string(order) + R"(, "_titleKey": "T)" + std::to_string(id) + R"(", "ComingSoon": )" +
           (comingSoon ? "true" : "false") + R"(, "IsNew": )" + (isNew ? "true" : "false") + R"(, "_type": "Cartoon", "_qualities": [)" +
           list + "]}}";
}

class VideoGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed.reset();
        Platform::Engine::Reset();
        _versionSettings.clear();
        bed = std::make_unique<MiniGameTestbed>();
        bed->ShipFolder("video", std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/video.bundle");
    }
    void TearDown() override {
        bed.reset();
        Platform::Engine::Reset();
    }

    // The server settings of the cartoons ("cartoonsSettings") and the songs, as the backend sent
    // them; stored into the account once the app has started.
    void SeedSettings(const std::string& cartoons, const std::string& songs = "") {
        std::string text = "{";
        if (!cartoons.empty()) text += "\"cartoonsSettings\": " + cartoons;
        if (!songs.empty()) text += std::string(cartoons.empty() ? "" : ", ") + "\"songsSettings\": " + songs;
        _versionSettings = text + "}";
    }
    static std::string Settings(const std::string& serverUrl = CartoonsServer, const std::string& videos = "{}", int minStart = 10,
                                int minEnd = 20) {
        return R"({"serverUrl": ")" + serverUrl + R"(", "videos": )" + videos + R"(, "minStartSeconds": )" + std::to_string(minStart) +
               R"(, "minEndSeconds": )" + std::to_string(minEnd) + "}";
    }
    // Before Start: the probe's route and the parent prompt.
    void Prepare() {
        prompt = std::make_shared<RecordingCallParents>();
        Kestrel::Service::ServiceContainer::PermanentServices().Add<Corvane::Services::CallParentsService>(prompt);
        bed->App().Backend().Route(Platform::HttpMethod::Get, "/cartoons/",
                                   [](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse::Text(200, "ok"); });
        bed->App().Backend().Route(Platform::HttpMethod::Get, "/songs/",
                                   [](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse::Text(200, "ok"); });
        bed->Start();
        if (!_versionSettings.empty()) {
            auto& account = Kestrel::Service::ServiceContainer::PermanentServices().GetService<ParloramaAccount>();
            account.VersionSettings()->SetValue(std::make_shared<Brindlewick::Core::VersionSettings>(
                Platform::Json::Deserialize<Brindlewick::Core::VersionSettings>(_versionSettings)));
        }
    }
    // The game as its app state starts it; extra bundles (a test's own description) may follow "video".
    VideoGameController& StartGame(const std::string& game = "Cartoons", const std::string& descriptionPath = CartoonsDescriptionPath,
                                   std::vector<std::string> bundles = {"video"}, int frames = 2) {
        auto header = MiniGameTestbed::Header(game, std::move(bundles));
        header->miniGameType = game == "Songs" ? MiniGameType::Songs : MiniGameType::Cartoons;
        header->MiniGameDescription = MiniGameDescriptionReference(game + "Description", "", descriptionPath);
        const std::string layer = game + "Layer";
        VideoGameController& controller = bed->StartGame<VideoGameController>(layer, header, [game](Kestrel::Service::ServiceContainerLayer& l) {
            l.Add<VideoStateData>(std::make_shared<VideoStateData>(game));
            l.Add<ConnectionAvailabilityService>(std::make_shared<ConnectionAvailabilityService>());
        });
        bed->RunFrames(frames);
        return controller;
    }
    template <class T>
    static T& Layer(const std::string& layer) {
        return Kestrel::Service::ServiceContainer::GetService<T>(layer);
    }
    // Every episode of the sample cartoons catalogued with the same duration.
    static void Catalogue(double durationMs, const std::vector<std::string>& addresses) {
        for (const auto& a : addresses) Platform::VideoMediaCatalog::Add(Platform::VideoMedia{a, durationMs, 1, false, -1.0});
    }
    static std::shared_ptr<Corvane::UI::ConfirmWindowController> Message() {
        auto* informer = Platform::EngineObject::FindFirst<Corvane::UI::ConfirmWindowInformer>();
        return informer != nullptr ? informer->Controller() : nullptr;
    }
    static MediaKitView& Player(VideoGameController& game) { return *game.Window()->PlayerView(); }
    // Opens the episode at index from the selection, as its play control does, and lets the
    // stream come up and play.
    void Open(VideoGameController& game, int index, int frames = 5) {
        game.Window()->Buttons().at(static_cast<std::size_t>(index)).Get()->ShowVideo();
        bed->RunFrames(frames);
    }

    std::unique_ptr<MiniGameTestbed> bed;
    std::shared_ptr<RecordingCallParents> prompt;
    std::string _versionSettings;
};

}  // namespace Parlorama::Testing
