/*
 * Keeps the app's folders in one process-wide set of optional paths, each unset until its setter
 * runs. Getters go through State and Read, which throws for an unset folder; setters go through
 * Mutable and Write, which refuses an empty path. There is no locking, so setting a folder must
 * not overlap with other use.
 */
#include "platform/storage/AppPaths.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct Folders {
    std::optional<AppPaths::Path> persistent, preferences, data, streamingAssets;
};

Folders& State() noexcept {
    static Folders folders;
    return folders;
}

Folders& Mutable() {
    // The static makes the first setter call register the reset hook, and no later one. Reads use
    // State directly, since there is nothing to forget until something was set.
    static const bool resetHooked = (FrameHooks::AddReset([] { AppPaths::Reset(); }), true);
    (void)resetHooked;
    return State();
}

const AppPaths::Path& Read(const std::optional<AppPaths::Path>& folder, const char* name) {
    if (!folder) throw InvalidOperationException(std::string("The ") + name + " folder is not set");
    return *folder;
}

void Write(std::optional<AppPaths::Path>& slot, AppPaths::Path folder, const char* name) {
    // Checked before the move, so a refused path leaves the earlier folder in place.
    if (folder.empty()) throw ArgumentException(std::string("The ") + name + " folder cannot be empty");
    slot = std::move(folder);
}

}  // namespace

const AppPaths::Path& AppPaths::PersistentDataPath() { return Read(State().persistent, "persistent data"); }
const AppPaths::Path& AppPaths::PreferencesPath() { return Read(State().preferences, "preferences"); }
const AppPaths::Path& AppPaths::DataPath() { return Read(State().data, "data"); }

AppPaths::Path AppPaths::StreamingAssetsPath() {
    const Folders& folders = State();
    // With neither folder set, the exception names the data folder, not the streaming assets.
    return folders.streamingAssets ? *folders.streamingAssets : Read(folders.data, "data") / "streaming-assets";
}

std::string AppPaths::StreamingAssetsUrl() {
    // A relative folder is resolved against the current directory at the time of the call.
    // Normalizing keeps a final separator, which the loop then strips, though never the lone "/"
    // of the root.
    std::string folder = std::filesystem::absolute(StreamingAssetsPath()).lexically_normal().generic_string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return "file://" + folder;
}

void AppPaths::SetPersistentDataPath(Path folder) { Write(Mutable().persistent, std::move(folder), "persistent data"); }
void AppPaths::SetPreferencesPath(Path folder) { Write(Mutable().preferences, std::move(folder), "preferences"); }
void AppPaths::SetDataPath(Path folder) { Write(Mutable().data, std::move(folder), "data"); }
void AppPaths::SetStreamingAssetsPath(Path folder) { Write(Mutable().streamingAssets, std::move(folder), "streaming assets"); }

void AppPaths::Reset() noexcept { State() = Folders{}; }

}  // namespace Platform
