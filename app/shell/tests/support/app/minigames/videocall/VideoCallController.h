#pragma once
// Shell tests only: a stand-in of the game's controller until the game exists (its constructor
// as the real one's); it logs its construction, Initialize and Dispose.

#include "app/minigames/frame/StandInGame.h"

namespace Parlorama {

class VideoCallController final : public Testing::StandInGame {
    PLATFORM_CLASS(VideoCallController, "Parlorama", PLATFORM_BASE(Testing::StandInGame))

public:
    explicit VideoCallController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader) : StandInGame(std::move(miniGameHeader), "VideoCallController") {}
};

}  // namespace Parlorama
