#pragma once
// The folders the app keeps its files in. Nothing is chosen here: the app sets them from its
// command line (--data DIR) and tests point them at temporary folders. Reading one that was never
// set is a programming error (InvalidOperationException naming it). Engine::Reset unsets all.
//
// - persistent data: files that must survive launches (stores, downloads, saved drawings);
// - preferences: where the preference store keeps its file;
// - data: the app's own read-only content;
// - streaming assets: files shipped with the app that are read by address rather than through
//   Resources (bundles and their manifest, videos); the "streaming-assets" folder of the data
//   folder unless set (content/streaming-assets/ for the app's default content). Its address is
//   "file://" + the absolute folder, so shipped copies are read where they lie, never downloaded.

#include <filesystem>
#include <string>

namespace Platform {

class AppPaths {
public:
    using Path = std::filesystem::path;

    AppPaths() = delete;

    static const Path& PersistentDataPath();
    static const Path& PreferencesPath();
    static const Path& DataPath();
    // The set folder, else DataPath() / "streaming-assets".
    static Path StreamingAssetsPath();
    // "file://" + the absolute streaming-assets folder, "/"-separated, without a final "/".
    static std::string StreamingAssetsUrl();

    static void SetPersistentDataPath(Path folder);
    static void SetPreferencesPath(Path folder);
    static void SetDataPath(Path folder);
    static void SetStreamingAssetsPath(Path folder);

    // Forgets all of them (Engine::Reset calls it).
    static void Reset() noexcept;
};

}  // namespace Platform
