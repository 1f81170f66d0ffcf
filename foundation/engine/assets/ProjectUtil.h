#pragma once
// Project paths of the editor's layout: the project folder holds "Assets/", and project paths
// ("Assets/Game/Resources/Configs/Main.asset") are relative to the project folder. The project
// folder is the app's data folder (AppPaths::DataPath) less its last six characters, where the
// data folder ends in "Assets". Only LocalPathToResourcePath is used at run time; the rest serves
// tools.
//
// Cuts past the end of a text give "" rather than failing. The project folder is taken on first
// use and forgotten by Engine::Reset.

#include <string>
#include <string_view>

namespace Kestrel::EngineEditorOnly {

class ProjectUtil {
public:
    ProjectUtil() = delete;

    static constexpr std::string_view AssetsLocalPath = "Assets/";

    // The project folder with a closing separator.
    static const std::string& ProjectPath();
    // ProjectPath + "Assets/Resources/".
    static std::string ResourcesPath();
    // The data folder.
    static std::string AssetsPath();
    // The folder that holds the project folder.
    static std::string ProjectParentDirectory();
    static std::string GetOuterNeighborPath(std::string_view path);
    // Creates the folder of the file ProjectPath + localPath when it does not exist.
    static void BuildDirectoryToFile(std::string_view localPath);
    static std::string LocalPathToGlobal(std::string_view localPath);
    static std::string AssetsPathToGlobal(std::string_view localPath);
    // localPath under the project folder, with "Assets/" put in front when it does not start so.
    static std::string LocalAssetsPathToGlobal(std::string_view localPath);
    // The absolute form of localPath (against the working folder).
    static std::string LocalPathToExternalGlobalPath(std::string_view localPath);
    // globalPath less as many characters as ProjectPath has.
    static std::string GlobalPathToLocal(std::string_view globalPath);
    // From the first "Assets/" on; the whole path when it holds none.
    static std::string GlobalPathToAssets(std::string_view globalPath);
    // Behind the first "Assets/"; "" when the path holds none.
    static std::string GlobalPathToAssetsExcluded(std::string_view globalPath);
    // localPath less its first six characters and the "/" characters after them.
    static std::string LocalAssetsPathStripAssets(std::string_view localPath);
    static bool ProjectDirectoryExists(std::string_view localPath);
    // The text behind the first "Resources/" up to its first ".": "Assets/Game/Resources/
    // Configs/Main.asset" gives "Configs/Main". "" for a path without "Resources/", which no
    // resource has.
    static std::string LocalPathToResourcePath(std::string_view localPath);
};

}  // namespace Kestrel::EngineEditorOnly
