/*
 * Puts the mini-games' own types into the platform's module table under one name, then has the
 * video, emotions and video call modules register theirs. The table itself is the only state: a
 * lookup by name decides whether the type list still has to be added, so no flag here can fall out
 * of step with it.
 */
#include "app/minigames/MiniGamesModule.h"

#include <string>

#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/LevelItemWithWord.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/minigames/frame/MiniGameWindowHierarchy.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/minigames/frame/WordDescription.h"
#include "app/minigames/emotions/EmotionsModule.h"
#include "app/minigames/video/VideoModule.h"
#include "app/minigames/videocall/VideoCallModule.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterMiniGamesModule() {
    using Platform::TypeOf;
    // The lookup makes a repeated call skip the type list, and lets the list be added again once
    // the table no longer holds this name. The three dependent registrations run on this path too,
    // so they do not hinge on whether this module was new.
    if (Platform::FindModule(MiniGamesModuleName) != nullptr) {
        RegisterVideoModule();
        RegisterEmotionsModule();
        RegisterVideoCallModule();
        return;
    }
    // The shared frame types go in before the modules of the single games. The name constant is a
    // string_view, hence the explicit std::string. A type added here needs its header among the
    // includes above.
    Platform::RegisterModule(std::string(MiniGamesModuleName),
                             {
                                 // frame: content records
                                 TypeOf<MiniGameType>(),
                                 TypeOf<MiniGameResultStatus>(),
                                 TypeOf<MiniGameResult>(),
                                 TypeOf<WordsSoundsLike>(),
                                 TypeOf<WordDescription>(),
                                 TypeOf<WordDescriptionReference>(),
                                 TypeOf<MiniGameDescription>(),
                                 TypeOf<MiniGameDescriptionReference>(),
                                 TypeOf<MiniGameHeaderDescription>(),
                                 TypeOf<WelcomeDescriptionConversation>(),
                                 TypeOf<WelcomeDescription>(),
                                 TypeOf<ColorSound>(),
                                 TypeOf<GeneralDescription>(),
                                 TypeOf<LevelItemWithWord>(),
                                 TypeOf<MiniGameWindowHierarchy>(),
                                 // frame: services
                                 TypeOf<GeneralDescriptionAccessor>(),
                                 TypeOf<MiniGamesPlayHistoryModel>(),
                                 TypeOf<MiniGameController>(),
                             });
    // The video theater, "Parlorama.Video".
    RegisterVideoModule();
    // The emotions game and the video call, "Parlorama.Emotions" and "Parlorama.VideoCall".
    RegisterEmotionsModule();
    RegisterVideoCallModule();
}

}  // namespace Parlorama
