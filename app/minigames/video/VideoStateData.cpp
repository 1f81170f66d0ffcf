/*
 * Keeps one game's video state in four stored settings, built together, reset together and keyed
 * by the game's name plus a suffix.
 */
#include "app/minigames/video/VideoStateData.h"

namespace Parlorama {

using Kestrel::Engine::Settings::StoredSetting;

// _minigame has to be declared before the settings, since members initialize in declaration order
// and each key reads it: "Songs" gives "Songs.ShownEpisodes".
VideoStateData::VideoStateData(std::string minigame)
    : _minigame(std::move(minigame)),
      _shownEpisodes(std::make_shared<StoredSetting<Episodes>>(_minigame + std::string(ShownEpisodesSuffix),
                                                                std::make_shared<std::vector<int>>())),
      _savedVideoTime(std::make_shared<StoredSetting<Times>>(_minigame + std::string(SavedVideoTimeSuffix),
                                                              std::make_shared<std::map<int, int>>())),
      _lastShownVideoIndex(std::make_shared<StoredSetting<int>>(_minigame + std::string(LastShownVideoIndexSuffix), -1)),
      _quality(std::make_shared<StoredSetting<int>>(_minigame + std::string(QualitySuffix), static_cast<int>(VideoQuality::HD))) {}

// Clamped on reading, so a stored 7 comes back as HD.
VideoQuality VideoStateData::StoredQuality() const { return ClampVideoQuality(_quality->Value()); }

void VideoStateData::Reset() {
    _shownEpisodes->Reset();
    _savedVideoTime->Reset();
    _lastShownVideoIndex->Reset();
    _quality->Reset();
}

}  // namespace Parlorama
