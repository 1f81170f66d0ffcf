// The game's own activity entries, in the building table's order: every washing hierarchy of a
// blueprint, then the first hierarchy of each other kind, one controller each.

#include <memory>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomCream.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/minigames/items/bathroom/BathroomShower.h"
#include "app/minigames/items/bathroom/BathroomSmallTools.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "app/minigames/items/bathroom/ToothCleaning.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {

// Left unscoped so the values convert to the int order of an entry. Washing comes first.
enum TableOrder { Washing = 0, Tooth = 1, Spray = 2, Cut = 3, HairMake = 4, Handkerchief = 5, CottonSwabs = 6, Cream = 7 };

// Lets a maker give up with a null result when the avatar is missing and leaves a warning that
// names the activity, such as "[Bathroom] No avatar for the washing".
bool HasAvatar(const BathroomActivityBuild& build, const char* what) {
    if (build.Avatar != nullptr) return true;
    Platform::Debug::LogWarning(std::string("[Bathroom] No avatar for the ") + what);
    return false;
}

// Makes one controller per washing hierarchy and links them through build.Shared, which carries
// one dryer and one shower between the calls.
std::shared_ptr<IBathroomActivityController> MakeWashing(const BathroomActivityBuild& build) {
    auto* hierarchy = dynamic_cast<BathroomWashActivityHierarchy*>(build.Hierarchy);
    // The order of the tests matters: a hierarchy of another kind is refused silently, and the
    // avatar warning appears only for a real washing hierarchy.
    if (hierarchy == nullptr || !HasAvatar(build, "washing")) return nullptr;
    std::shared_ptr<BathroomDryerController> dryer;
    BathroomShowerController* shower = nullptr;
    if (build.Shared) {
        // Gives null while no dryer has been made. Suppose three washing hierarchies of which only
        // the second has a Dryer: the first controller gets none, the second call makes and stores
        // it, and the third reuses it.
        dryer = std::dynamic_pointer_cast<BathroomDryerController>(build.Shared->Dryer);
        // The first washing hierarchy of the game gives the dryer.
        if (!dryer && hierarchy->Dryer) {
            dryer = std::make_shared<BathroomDryerController>(*hierarchy->Dryer, build.HintController, build.Description);
            build.Shared->Dryer = dryer;
        }
        // A borrowed pointer: build.Shared keeps the ownership. The shower is stored under a
        // general type, so it is cast back here, and an empty slot gives null.
        shower = dynamic_cast<BathroomShowerController*>(build.Shared->Shower.get());
    }
    // Only a warning; the controller is still made, with a null shower.
    if (shower == nullptr) Platform::Debug::LogWarning("[Bathroom] A washing activity without a shower cannot be rinsed");
    auto wash = std::make_shared<BathroomWashController>(*hierarchy, build.HintController, build.Avatar, dryer, shower, build.Description);
    // The callback is copied because the handler runs long after this call, when the build
    // reference may no longer be valid. The copy may be empty, hence the test before calling it.
    auto handle = build.HandleCompleted;
    wash->Completed().Add([handle] {
        if (handle) handle(true);
    });
    // The dirt is put on while the activity is being made, and each washing hierarchy marks its
    // own DirtyParts.
    build.Avatar->SetDirtyBody(true, 0.0f, hierarchy->DirtyParts);
    return wash;
}

// Completion has two stages here. Completed cleans the teeth and plays the praise, but the game is
// told only when ZoomAfterCompleteFinished fires, so it does not move on during the closing zoom.
std::shared_ptr<IBathroomActivityController> MakeTooth(const BathroomActivityBuild& build) {
    auto* hierarchy = dynamic_cast<ToothCleaningActivityHierarchy*>(build.Hierarchy);
    if (hierarchy == nullptr || !HasAvatar(build, "tooth cleaning")) return nullptr;
    auto tooth = std::make_shared<ToothCleaningController>(*hierarchy, *build.Avatar, build.HintController, build.Description);
    AvatarController* avatar = build.Avatar;
    BathroomHintController* hints = build.HintController;
    BathroomDescription* description = build.Description;
    // The handler keeps plain pointers, so avatar, hints and description must live as long as this
    // controller can raise Completed. Hints and description may be null, which skips the praise
    // but still cleans the teeth.
    tooth->Completed().Add([avatar, hints, description] {
        avatar->SetDirtyTooth(false);
        if (hints != nullptr && description != nullptr) hints->Play(description->TidSayBathroomGoodJob, LocalizatorQzr::Gizmotalk(), 0.0f);
    });
    auto handle = build.HandleCompleted;
    tooth->ZoomAfterCompleteFinished.Add([handle] {
        // Reports false, whereas the other makers report true, and does so from the zoom event
        // instead of Completed.
        if (handle) handle(false);
    });
    return tooth;
}

// An activity over its own hierarchy, made with the shared context.
template <class THierarchy, class TController>
std::shared_ptr<IBathroomActivityController> MakeWithContext(const BathroomActivityBuild& build) {
    // Serves the kinds that need no wiring beyond the completion callback. It does not look at
    // build.Avatar: the pointer goes into the context as it is, null included. A hierarchy of
    // another type gives null without a warning.
    auto* hierarchy = dynamic_cast<THierarchy*>(build.Hierarchy);
    if (hierarchy == nullptr) return nullptr;
    auto activity = std::make_shared<TController>(
        BathroomActivityBaseContext<THierarchy>{hierarchy, build.Avatar, build.HintController, build.Description});
    auto handle = build.HandleCompleted;
    activity->Completed().Add([handle] {
        if (handle) handle(true);
    });
    return activity;
}

}  // namespace

// Fills the registry that the game builds its activities from, so it has to run before a blueprint
// is built. A new kind needs a value in TableOrder and an entry here; if its controller takes the
// shared context, MakeWithContext can serve as its maker.
void RegisterBathroomActivities() {
    auto entry = [](std::string name, int order, bool every, BathroomActivityRegistry::Match match, BathroomActivityRegistry::Make make) {
        BathroomActivityRegistry::Entry e;
        e.Name = std::move(name);
        e.Order = order;
        // True for washing alone. For the other kinds only the first matching hierarchy of a
        // blueprint gets a controller.
        e.EveryHierarchy = every;
        e.Matches = std::move(match);
        e.Create = std::move(make);
        BathroomActivityRegistry::Register(std::move(e));
    };
    // The hierarchy type given to Of should be the one the maker casts to. If they differ, the
    // entry matches but its maker returns null.
    entry("Washing", Washing, true, BathroomActivityRegistry::Of<BathroomWashActivityHierarchy>(), MakeWashing);
    entry("ToothCleaning", Tooth, false, BathroomActivityRegistry::Of<ToothCleaningActivityHierarchy>(), MakeTooth);
    entry("Spray", Spray, false, BathroomActivityRegistry::Of<BathroomSprayActivityHierarchy>(),
          MakeWithContext<BathroomSprayActivityHierarchy, BathroomSprayActivityController>);
    entry("Cut", Cut, false, BathroomActivityRegistry::Of<BathroomCutActivityHierarchy>(),
          MakeWithContext<BathroomCutActivityHierarchy, BathroomCutActivityController>);
    entry("HairMaking", HairMake, false, BathroomActivityRegistry::Of<BathroomHairMakeActivityHierarchy>(),
          MakeWithContext<BathroomHairMakeActivityHierarchy, BathroomHairMakeActivityController>);
    entry("Handkerchief", Handkerchief, false, BathroomActivityRegistry::Of<HandkerchiefBathroomActivityHierarchy>(),
          MakeWithContext<HandkerchiefBathroomActivityHierarchy, HandkerchiefBathroomActivityController>);
    entry("CottonSwabs", CottonSwabs, false, BathroomActivityRegistry::Of<BathroomCottonSwabsActivityHierarchy>(),
          MakeWithContext<BathroomCottonSwabsActivityHierarchy, BathroomCottonSwabsActivityController>);
    entry("Cream", Cream, false, BathroomActivityRegistry::Of<BathroomCreamActivityHierarchy>(),
          MakeWithContext<BathroomCreamActivityHierarchy, BathroomCreamActivityController>);
    // The shower is no table entry, as it is one object shared by the washing activities. It takes
    // avatar and hints by reference, so both must exist, and it returns null for a behaviour that
    // is not a shower hierarchy. The result is handed over as IDisposable, which is why
    // MakeWashing casts it back.
    BathroomActivityRegistry::SetShower(
        [](Platform::Behaviour& showerHierarchy, AvatarController& avatar, BathroomHintController& hints) -> std::shared_ptr<Platform::IDisposable> {
            auto* hierarchy = dynamic_cast<BathroomShowerHierarchy*>(&showerHierarchy);
            if (hierarchy == nullptr) return nullptr;
            return std::make_shared<BathroomShowerController>(*hierarchy, &avatar, &hints);
        });
}

}  // namespace Parlorama
