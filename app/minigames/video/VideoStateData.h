#pragma once
// The video theater's stored state, one set per game ("Cartoons" or "Songs"): the episodes
// watched, where each was left, the last episode that reported progress and the chosen quality.
// Each value is a stored setting under the game's name followed by its suffix.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/video/VideoData.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"

namespace Parlorama {

class VideoStateData : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(VideoStateData, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view ShownEpisodesSuffix = ".ShownEpisodes";
    static constexpr std::string_view SavedVideoTimeSuffix = ".SavedVideoTime";
    static constexpr std::string_view LastShownVideoIndexSuffix = ".LastShownVideoIndex";
    static constexpr std::string_view QualitySuffix = ".VideoQuality";

    template <class T>
    using Setting = std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<T>>;
    using Episodes = std::shared_ptr<std::vector<int>>;
    using Times = std::shared_ptr<std::map<int, int>>;

    explicit VideoStateData(std::string minigame);

    const std::string& MiniGame() const noexcept { return _minigame; }
    // Ids of the episodes watched, in the order first watched.
    const Setting<Episodes>& ShownEpisodes() const noexcept { return _shownEpisodes; }
    // Episode id to the whole second at which it was left.
    const Setting<Times>& SavedVideoTime() const noexcept { return _savedVideoTime; }
    const Setting<int>& LastShownVideoIndex() const noexcept { return _lastShownVideoIndex; }
    // Stored as its number; read it through StoredQuality, which brings it into Low…HD.
    const Setting<int>& Quality() const noexcept { return _quality; }
    VideoQuality StoredQuality() const;

    // Every setting back to its default, in the order above.
    void Reset();

private:
    std::string _minigame;
    Setting<Episodes> _shownEpisodes;
    Setting<Times> _savedVideoTime;
    Setting<int> _lastShownVideoIndex;
    Setting<int> _quality;
};

}  // namespace Parlorama
