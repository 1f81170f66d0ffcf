#pragma once
// The folders the app keeps its files in. Nothing is chosen here: the app sets them from its
// command line (--data DIR) and tests point them at temporary folders. Reading one that was never
// set is a programming error (InvalidOperationException naming it). Engine::Reset unsets all.
//
// - persistent data: files that must survive launches (stores, downloads, saved drawings);
// - preferences: where the preference store keeps its file;
// - data: the app's own read-only content.

#include <filesystem>

namespace Platform {

class AppPaths {
public:
    using Path = std::filesystem::path;

    AppPaths() = delete;

    static const Path& PersistentDataPath();
    static const Path& PreferencesPath();
    static const Path& DataPath();

    static void SetPersistentDataPath(Path folder);
    static void SetPreferencesPath(Path folder);
    static void SetDataPath(Path folder);

    // Forgets all three (Engine::Reset calls it).
    static void Reset() noexcept;
};

}  // namespace Platform
