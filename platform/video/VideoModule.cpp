#include "platform/video/VideoModule.h"

#include <string>

#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/video/SubRip.h"
#include "platform/video/VideoMediaCatalog.h"
#include "platform/video/VideoPlayer.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterVideoModule() {
    if (FindModule(EngineVideoModuleName) != nullptr) return;
    RegisterModule(std::string(EngineVideoModuleName),
                   {TypeOf<SubtitleCue>(), TypeOf<VideoMedia>(), TypeOf<VideoSubtitleTrack>(), TypeOf<VideoMediaCatalogAsset>(),
                    TypeOf<VideoLocation>(), TypeOf<VideoEventType>(), TypeOf<VideoErrorCode>(), TypeOf<VideoPlayer>()});
}

}  // namespace Platform
