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
#include <functional>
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

// Where the {"asset": path} references of a document are looked up before Resources; null, or
// nothing found there, leaves them to Resources.
using AssetLookup = std::function<EngineObject*(std::string_view path)>;

// A document that is no file of the content folder (an entry of an asset bundle), read as a file
// of its kind is, under the same limits (16 MiB, 256 levels).
struct Document {
    std::string name;        // in the log lines, in place of the file
    std::string_view text;   // the JSON
    std::string objectName;  // the asset's or the template root's unless the document names one
    // Told of the object as soon as it is made, before its fields are set, so that documents
    // referring to each other in a cycle find it (what Resources::Register does for files).
    std::function<void(EngineObject&)> made;
    AssetLookup assets;
};

// The data asset or template of file, registered at path before its fields are filled (so that
// objects referring to each other resolve to the same ones); null, with one error line, when it
// cannot be made. A data asset is awoken after its fields and hook; a template never.
DataAsset* LoadAsset(const std::filesystem::path& file, const std::string& path);
SceneNode* LoadTemplate(const std::filesystem::path& file, const std::string& path);
DataAsset* LoadAsset(const Document& document);
SceneNode* LoadTemplate(const Document& document);
// Builds the scene of file into the scene being loaded (the active one outside a load): every
// root is made inactive, the fields and hooks are set, then the roots are activated in order.
// Nothing is left of it when it is refused.
void BuildScene(const std::filesystem::path& file);

}  // namespace Platform::Content
