/*
 * Keeps the process-wide table of activity entries and the shower maker, and turns one blueprint
 * instance into its controllers. Registration fills a single lazily made state; Build reads it
 * through Entries, which sorts a copy, so the stored order stays that of registration.
 */
#include <algorithm>
#include <utility>

#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "platform/engine/FrameHooks.h"

namespace Parlorama {
namespace {

struct RegistryState {
    std::vector<BathroomActivityRegistry::Entry> entries;
    BathroomActivityRegistry::MakeShower shower;
};

RegistryState& State() {
    // The hook is added once, on first use. A reset assigns an empty state to the same object, so
    // the hook stays in place and references to the state remain valid.
    static RegistryState state;
    static const bool hooked = [] {
        Platform::FrameHooks::AddReset([] { state = RegistryState{}; });
        return true;
    }();
    (void)hooked;
    return state;
}

}  // namespace

void BathroomActivityRegistry::Register(Entry entry) {
    auto& entries = State().entries;
    std::erase_if(entries, [&](const Entry& e) { return e.Name == entry.Name; });
    entries.push_back(std::move(entry));
}

bool BathroomActivityRegistry::Unregister(const std::string& name) {
    return std::erase_if(State().entries, [&](const Entry& e) { return e.Name == name; }) > 0;
}

void BathroomActivityRegistry::SetShower(MakeShower makeShower) { State().shower = std::move(makeShower); }

const BathroomActivityRegistry::MakeShower& BathroomActivityRegistry::Shower() { return State().shower; }

std::vector<BathroomActivityRegistry::Entry> BathroomActivityRegistry::Entries() {
    std::vector<Entry> entries = State().entries;
    // Every-hierarchy entries win over Order: one with Order 9 precedes a first-only one with
    // Order 1. Equal keys keep registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.EveryHierarchy != b.EveryHierarchy) return a.EveryHierarchy;
        return a.Order < b.Order;
    });
    return entries;
}

BathroomActivityList BathroomActivityRegistry::Build(Platform::SceneNode& instance, const BathroomActivityBuild& shared) {
    const std::vector<BathroomActivityHierarchy*> hierarchies = instance.GetComponentsInChildren<BathroomActivityHierarchy>(false);
    BathroomActivityList made;
    for (const Entry& entry : Entries()) {
        if (!entry.Matches || !entry.Create) continue;
        for (BathroomActivityHierarchy* hierarchy : hierarchies) {
            if (!entry.Matches(*hierarchy)) continue;
            BathroomActivityBuild build = shared;
            build.Hierarchy = hierarchy;
            if (auto activity = entry.Create(build)) made.push_back(std::move(activity));
            // Ends a first-only entry at its first match, even when Create gave null there.
            if (!entry.EveryHierarchy) break;
        }
    }
    return made;
}

}  // namespace Parlorama
