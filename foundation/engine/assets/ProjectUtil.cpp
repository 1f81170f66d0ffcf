/*
 * Derives the project folder from the app's data folder and turns editor paths into one another by
 * joining and cutting text. The first ProjectPath call keeps its result, and the functions that
 * need the project folder go through it, so a later change of the data path shows there only after
 * a reset. AssetsPath instead reads the data path on each call. The cuts at "Assets/" and
 * "Resources/" look at their argument alone.
 */
#include "foundation/engine/assets/ProjectUtil.h"

#include <filesystem>
#include <optional>

#include "platform/engine/FrameHooks.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Kestrel::EngineEditorOnly {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ResourcesFolder = "Resources/";

// Holds the kept folder, empty until ProjectPath fills it. The static flag adds the reset hook
// once, on the first call, however often this runs.
std::optional<std::string>& ProjectFolder() {
    static std::optional<std::string> folder;
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { folder.reset(); }), true);
    static_cast<void>(forgetOnReset);
    return folder;
}

// text from position start on; "" past its end.
std::string From(std::string_view text, std::size_t start) {
    // substr throws for a start beyond the end, so short texts are caught here first.
    return start >= text.size() ? std::string() : std::string(text.substr(start));
}

// An absolute path replaces folder instead of being put below it, as the path operator / does.
std::string Combine(std::string_view folder, std::string_view path) {
    return (fs::path(folder) / fs::path(path)).string();
}

}  // namespace

// The reference points into the kept value: copy it if it must outlive a reset.
const std::string& ProjectUtil::ProjectPath() {
    auto& folder = ProjectFolder();
    if (!folder) {
        const std::string data = Platform::AppPaths::DataPath().string();
        // Cuts "Assets" but leaves the separator: "/work/Game/Assets" has 17 characters, and the
        // first 11 are "/work/Game/". A data path under six characters gives "", which is kept
        // like any other result.
        folder = data.substr(0, data.size() < 6 ? 0 : data.size() - 6);
    }
    return *folder;
}

std::string ProjectUtil::ResourcesPath() { return ProjectPath() + "Assets/Resources/"; }

std::string ProjectUtil::AssetsPath() { return Platform::AppPaths::DataPath().string(); }

std::string ProjectUtil::ProjectParentDirectory() {
    // The project path ends in a separator: its parent path is the project folder itself.
    return fs::absolute(fs::path(ProjectPath())).parent_path().parent_path().string();
}

std::string ProjectUtil::GetOuterNeighborPath(std::string_view path) { return Combine(ProjectParentDirectory(), path); }

void ProjectUtil::BuildDirectoryToFile(std::string_view localPath) {
    // Joined as text, so a leading "/" in localPath still ends up below the project folder.
    const fs::path folder = fs::path(ProjectPath() + std::string(localPath)).parent_path();
    if (!folder.empty() && !Platform::Files::FolderExists(folder)) Platform::Files::CreateFolders(folder);
}

std::string ProjectUtil::LocalPathToGlobal(std::string_view localPath) { return Combine(ProjectPath(), localPath); }

std::string ProjectUtil::AssetsPathToGlobal(std::string_view localPath) { return LocalPathToGlobal(localPath); }

std::string ProjectUtil::LocalAssetsPathToGlobal(std::string_view localPath) {
    if (localPath.starts_with(AssetsLocalPath)) return Combine(ProjectPath(), localPath);
    return Combine(Combine(ProjectPath(), AssetsLocalPath), localPath);
}

std::string ProjectUtil::LocalPathToExternalGlobalPath(std::string_view localPath) {
    return fs::absolute(fs::path(localPath)).string();
}

// Only the length counts; the start is not compared with ProjectPath, so pass paths inside the
// project folder.
std::string ProjectUtil::GlobalPathToLocal(std::string_view globalPath) { return From(globalPath, ProjectPath().size()); }

std::string ProjectUtil::GlobalPathToAssets(std::string_view globalPath) {
    const std::size_t at = globalPath.find(AssetsLocalPath);
    return at == std::string_view::npos ? std::string(globalPath) : std::string(globalPath.substr(at));
}

std::string ProjectUtil::GlobalPathToAssetsExcluded(std::string_view globalPath) {
    const std::size_t at = globalPath.find(AssetsLocalPath);
    return at == std::string_view::npos ? std::string() : From(globalPath, at + AssetsLocalPath.size());
}

std::string ProjectUtil::LocalAssetsPathStripAssets(std::string_view localPath) {
    std::string rest = From(localPath, 6);
    // With nothing but slashes left, or nothing at all, the search gives npos and erase clears the
    // whole text.
    rest.erase(0, rest.find_first_not_of('/'));
    return rest;
}

bool ProjectUtil::ProjectDirectoryExists(std::string_view localPath) {
    return Platform::Files::FolderExists(fs::path(LocalPathToGlobal(localPath)));
}

std::string ProjectUtil::LocalPathToResourcePath(std::string_view localPath) {
    const std::size_t at = localPath.find(ResourcesFolder);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = localPath.substr(at + ResourcesFolder.size());
    // Without a "." find gives npos, and substr then takes the whole rest.
    return std::string(rest.substr(0, rest.find('.')));
}

}  // namespace Kestrel::EngineEditorOnly
