#pragma once
// Content files: data assets, templates and scenes described in JSON under the content folder
// and made through the type registry (content/README.md describes the format).
//
// - `*.asset.json` under Resources/: one data asset, {"type", "name", "fields"};
// - `*.template.json` under Resources/: a tree of template nodes that code copies;
// - `*.scene.json` elsewhere: a scene's roots, nodes or placed templates.
//
// InstallContentLoader adds these kinds to Resources; Resources::RegisterContentFolder then
// registers the files, data assets and templates lazily by resource path (the first Load reads
// the file, later ones return the same object) and scenes with SceneManager.
//
// Fields are set through the registered members of the object's type (found by name, then by
// former name); afterwards EngineObject::OnAfterLoad runs, before a loaded asset or scene is
// awoken. Bad content is reported on the log as "Content: <file> at <JSON pointer>: <reason>":
// an error when the object cannot be made (Load then returns null; the scene stays empty), a
// warning for a field that is unknown or of the wrong kind (it keeps its default).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/DataAsset.h"
#include "platform/engine/SceneNode.h"

namespace Platform::Content {

inline constexpr std::string_view kAssetEnding = ".asset.json";
inline constexpr std::string_view kTemplateEnding = ".template.json";
inline constexpr std::string_view kSceneEnding = ".scene.json";

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxDepth = 256;

// Adds the three kinds to Resources (again: replaces them by the same).
void InstallContentLoader();

// The data asset or template of file, registered at path before its fields are filled (so that
// objects referring to each other resolve to the same ones); null, with one error line, when it
// cannot be made. A data asset is awoken after its fields and hook; a template never.
DataAsset* LoadAsset(const std::filesystem::path& file, const std::string& path);
SceneNode* LoadTemplate(const std::filesystem::path& file, const std::string& path);
// Builds the scene of file into the scene being loaded (the active one outside a load): every
// root is made inactive, the fields and hooks are set, then the roots are activated in order.
// Nothing is left of it when it is refused.
void BuildScene(const std::filesystem::path& file);

}  // namespace Platform::Content
