#pragma once
// What every bathroom activity shares: the interface the controller counts and asks for hints,
// the base most activities derive from with its context, and the registry through which the
// activity controllers join the game (one entry per hierarchy type, in the game's table order).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class AvatarController;
class BathroomHintController;

class IBathroomActivityController : public virtual Platform::IDisposable {
public:
    ~IBathroomActivityController() override = default;
    virtual Platform::Event<>& Completed() = 0;
    virtual bool IsCompleted() const = 0;
    // Plays the activity's hint when it has one now; true when it did.
    virtual bool PlayHint() = 0;
    virtual bool HasHint() const = 0;
    // The type name the hint lines name.
    virtual std::string TypeName() const = 0;
};

using BathroomActivityList = std::vector<std::shared_ptr<IBathroomActivityController>>;

template <class TActivityHierarchy>
struct BathroomActivityBaseContext {
    TActivityHierarchy* Hierarchy = nullptr;
    AvatarController* Avatar = nullptr;
    BathroomHintController* HintController = nullptr;
    ::Parlorama::BathroomDescription* BathroomDescription = nullptr;
};

template <class TActivityHierarchy>
class BathroomActivityBase : public IBathroomActivityController {
public:
    Platform::Event<>& Completed() final { return _completed; }
    bool IsCompleted() const final { return _isCompleted; }
    bool HasHint() const final {
        const TActivityHierarchy* hierarchy = Context.Hierarchy;
        return !_isCompleted && hierarchy != nullptr && hierarchy->Enabled;
    }
    bool PlayHint() final {
        if (!HasHint()) return false;
        OnPlayHint();
        return true;
    }
    void Dispose() final { OnDispose(); }

protected:
    explicit BathroomActivityBase(BathroomActivityBaseContext<TActivityHierarchy> context) : Context(context) {}
    virtual void OnDispose() = 0;
    virtual void OnPlayHint() = 0;
    // Called once by the derived class when its goal is reached.
    void Complete() {
        _isCompleted = true;
        _completed.Invoke();
    }

    TActivityHierarchy* Hierarchy() const noexcept { return Context.Hierarchy; }
    ::Parlorama::BathroomDescription* BathroomDescription() const noexcept { return Context.BathroomDescription; }
    AvatarController* Avatar() const noexcept { return Context.Avatar; }
    BathroomHintController* HintController() const noexcept { return Context.HintController; }

    BathroomActivityBaseContext<TActivityHierarchy> Context;

private:
    Platform::Event<> _completed;
    bool _isCompleted = false;
};

// What the activities of one game share: the shower and the one dryer of every washing activity.
struct BathroomActivityShared {
    std::shared_ptr<Platform::IDisposable> Shower;
    std::shared_ptr<Platform::IDisposable> Dryer;
};

// What an activity entry is handed when the controller builds the activities of a blueprint.
struct BathroomActivityBuild {
    BathroomActivityHierarchy* Hierarchy = nullptr;
    AvatarController* Avatar = nullptr;
    BathroomHintController* HintController = nullptr;
    BathroomDescription* Description = nullptr;
    // The controller's completion handler (with or without the good-job phrase).
    std::function<void(bool playGoodJob)> HandleCompleted;
    // The game's; null outside a game.
    std::shared_ptr<BathroomActivityShared> Shared;
};

// The game's own entries (one per activity kind) and the shower; an entry of the
// same name registered before is replaced.
void RegisterBathroomActivities();

// The hierarchy types that make activities, in the order the game builds them: an entry made
// for every matching hierarchy of a blueprint (washing) comes before those made for the first
// one only, each at its place of the table. Later parts of the game register their entries; a
// blueprint with no registered type adds no activity. The shower has one slot of its own.
class BathroomActivityRegistry {
public:
    using Match = std::function<bool(const BathroomActivityHierarchy&)>;
    // The controller, with its completion already wired to build.HandleCompleted; null for none.
    using Make = std::function<std::shared_ptr<IBathroomActivityController>(const BathroomActivityBuild& build)>;
    struct Entry {
        std::string Name;
        // Its place in the table: lower first.
        int Order = 0;
        // Every matching hierarchy of a blueprint gets one, not only the first.
        bool EveryHierarchy = false;
        Match Matches;
        Make Create;
    };
    // The shower, made from the location's shower hierarchy; its controller is disposed with the game.
    using MakeShower = std::function<std::shared_ptr<Platform::IDisposable>(
        Platform::Behaviour& showerHierarchy, AvatarController& avatar, BathroomHintController& hints)>;

    BathroomActivityRegistry() = delete;

    // Replaces an entry of the same name. Engine::Reset forgets every entry and the shower.
    static void Register(Entry entry);
    static bool Unregister(const std::string& name);
    static void SetShower(MakeShower makeShower);
    static const MakeShower& Shower();
    // In build order.
    static std::vector<Entry> Entries();

    // For a matching type, T derived from BathroomActivityHierarchy.
    template <class T>
    static Match Of() {
        return [](const BathroomActivityHierarchy& h) { return dynamic_cast<const T*>(&h) != nullptr; };
    }

    // The controllers of one blueprint instance: its hierarchies on active nodes, in
    // component order, every-hierarchy entries first, then one per first-only entry.
    static BathroomActivityList Build(Platform::SceneNode& instance, const BathroomActivityBuild& shared);
};

}  // namespace Parlorama
