/*
 * Plays the system's permission question from scripted answers. Request settles the answer for
 * each name at once, using up the oldest script, and queues the result with a due frame.
 * DeliverDue, hooked to the start of the frame, later hands the queued answers to the callbacks.
 * The granted and denied-for-good sets in g_state are what both the queries and later requests
 * read, and the setters for tests and the settings page edit the same sets.
 */
#include "platform/device/RuntimePermissions.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <iterator>
#include <set>
#include <utility>

#include "platform/device/DeviceReset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// An untouched Script is what a request gets when none is queued: no answers, so the names it asks
// about are denied, one frame later.
struct Script {
    std::map<std::string, PermissionAnswer> answers;
    int frames = 1;
};

// A request whose answers are decided and wait for their frame.
struct Pending {
    // An absolute frame number, not a delay: a request made in frame 10 with a script of 2 frames
    // is due in frame 12.
    int dueFrame = 0;
    std::vector<std::pair<std::string, bool>> answers;  // name, granted
    RuntimePermissions::Callback onGranted, onDenied;
};

struct PermissionState {
    std::set<std::string> granted;
    std::set<std::string> deniedForGood;
    std::deque<Script> scripts;
    std::vector<std::string> settingsGrants;
    std::vector<PermissionRequestRecord> requests;
    std::size_t settingsOpenCount = 0;
    std::vector<Pending> pending;
};

PermissionState g_state;

void Answer(const RuntimePermissions::Callback& callback, const std::string& name) {
    if (!callback) return;
    try {
        callback(name);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void DeliverDue() {
    // Taken out first: a callback may request again.
    auto& pending = g_state.pending;
    const int frame = Time::frameCount();
    // Moves the requests still waiting to the front and keeps the order within both groups. In
    // frame 12, due frames 12, 13, 11 become 13 | 12, 11, so the due ones are answered in the
    // order they were requested, not by due frame.
    const auto split = std::stable_partition(pending.begin(), pending.end(), [frame](const Pending& p) { return p.dueFrame > frame; });
    const std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
    pending.erase(split, pending.end());
    for (const Pending& request : due) {
        for (const auto& [name, granted] : request.answers) {
            // Recorded before the callback runs, so IsGranted is already true inside it. A grant
            // thus takes effect only on delivery.
            if (granted) g_state.granted.insert(name);
            Answer(granted ? request.onGranted : request.onDenied, name);
        }
    }
}

void HookFrames() {
    // The static initializer runs once, so DeliverDue is added a single time however many requests
    // are made. The comma expression only supplies a value to store.
    static const bool hooked = (FrameHooks::Add(FramePhase::FrameStart, DeliverDue), true);
    (void)hooked;
    Detail::HookDeviceReset();
}

}  // namespace

bool RuntimePermissions::IsGranted(const std::string& name) { return g_state.granted.contains(name); }
bool RuntimePermissions::IsDeniedForGood(const std::string& name) { return g_state.deniedForGood.contains(name); }

void RuntimePermissions::Request(std::vector<std::string> names, Callback onGranted, Callback onDenied) {
    HookFrames();
    Script script;
    // The script is used up even when no name needs asking, so a request for names already granted
    // still takes one from the queue.
    if (!g_state.scripts.empty()) {
        script = std::move(g_state.scripts.front());
        g_state.scripts.pop_front();
    }
    PermissionRequestRecord record{names, {}};
    Pending pending{Time::frameCount() + script.frames, {}, std::move(onGranted), std::move(onDenied)};
    for (const std::string& name : names) {
        // Decided from the sets as they stand now. A name listed twice in one request is asked
        // twice if the script grants it, because the grant is not in the set yet; if the script
        // denies it for good, the second entry is no longer asked.
        bool granted = g_state.granted.contains(name);
        if (!granted && !g_state.deniedForGood.contains(name)) {
            record.asked.push_back(name);
            const auto answer = script.answers.find(name);
            const PermissionAnswer given = answer == script.answers.end() ? PermissionAnswer::Deny : answer->second;
            granted = given == PermissionAnswer::Grant;
            // Unlike a grant, this holds from the moment of the request, before onDenied is
            // called.
            if (given == PermissionAnswer::DenyForGood) g_state.deniedForGood.insert(name);
        }
        pending.answers.emplace_back(name, granted);
    }
    g_state.requests.push_back(std::move(record));
    g_state.pending.push_back(std::move(pending));
}

void RuntimePermissions::OpenAppSettings() {
    Detail::HookDeviceReset();
    ++g_state.settingsOpenCount;
    for (const std::string& name : g_state.settingsGrants) {
        g_state.granted.insert(name);
        g_state.deniedForGood.erase(name);
    }
    // One visit uses the list up; opening the settings again grants nothing new.
    g_state.settingsGrants.clear();
}

void RuntimePermissions::SetGranted(const std::string& name, bool granted) {
    Detail::HookDeviceReset();
    if (granted) {
        g_state.granted.insert(name);
        g_state.deniedForGood.erase(name);
    } else {
        // Takes back the grant only. A denial for good is left as it is, so the next request asks
        // again unless there is one.
        g_state.granted.erase(name);
    }
}

void RuntimePermissions::SetDeniedForGood(const std::string& name, bool denied) {
    Detail::HookDeviceReset();
    if (denied) {
        g_state.deniedForGood.insert(name);
        g_state.granted.erase(name);
    } else {
        g_state.deniedForGood.erase(name);
    }
}

void RuntimePermissions::ScriptNextRequest(std::map<std::string, PermissionAnswer> answers, int frames) {
    if (frames < 1) throw ArgumentOutOfRangeException("frames: a request is answered in a later frame (1 or more)");
    Detail::HookDeviceReset();
    g_state.scripts.push_back({std::move(answers), frames});
}

void RuntimePermissions::GrantInSettings(std::vector<std::string> names) {
    Detail::HookDeviceReset();
    // Replaces the names of an earlier call that no visit has used yet; the lists do not add up.
    g_state.settingsGrants = std::move(names);
}

const std::vector<PermissionRequestRecord>& RuntimePermissions::Requests() noexcept { return g_state.requests; }
std::size_t RuntimePermissions::SettingsOpenCount() noexcept { return g_state.settingsOpenCount; }

void RuntimePermissions::Reset() { g_state = PermissionState{}; }

}  // namespace Platform
