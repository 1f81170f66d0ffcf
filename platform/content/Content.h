#pragma once
// Content files: data assets, templates and scenes described in JSON under the content folder
// and made through the type registry (content/README.md describes the format).
//
// - `*.asset.json` under Resources/: one data asset, {"type", "name", "fields"};
// - `*.template.json` under Resources/: a tree of template nodes that code copies;
// - `*.scene.json` elsewhere: a scene's roots, nodes or placed templates;
// - under Resources/ also the engine objects that are no data assets: `*.png` textures (decoded
//   by platform/imaging) and `*.sprite.json`, `*.material.json`, `*.clip.json` files of their
//   settings.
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

namespace Platform {
class AudioClip;
class Material;
class Sprite;
class Texture2D;
}  // namespace Platform

namespace Platform::Content {

inline constexpr std::string_view kAssetEnding = ".asset.json";
inline constexpr std::string_view kTemplateEnding = ".template.json";
inline constexpr std::string_view kSceneEnding = ".scene.json";
inline constexpr std::string_view kTextureEnding = ".png";
// Beside a texture's PNG: its settings ("Dots.png.json": {"readable": false, "filter": "Point"}).
inline constexpr std::string_view kTextureSettingsEnding = ".json";
inline constexpr std::string_view kSpriteEnding = ".sprite.json";
inline constexpr std::string_view kMaterialEnding = ".material.json";
inline constexpr std::string_view kClipEnding = ".clip.json";

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxDepth = 256;

// Adds the kinds to Resources (again: replaces them by the same).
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

// The object of a file of the other kinds, named after the file; null, with one error line, when
// it cannot be made. Each value is read before the object is made.
// A PNG file as a readable texture.
Texture2D* LoadTexture(const std::filesystem::path& file);
// {"texture", "rect" (pixels; the whole texture by default), "pivot" (fractions of the rect, the
// centre by default), "pixelsPerUnit" (100), "border", "padding"}; without a texture the sprite
// stands for a texture of exactly its rect (which it then needs), without border and padding.
Sprite* LoadSprite(const std::filesystem::path& file);
// {"shader" ("Standard"), "renderQueue" (-1: the shader's), "color" (the main colour), "floats",
// "colors", "vectors", "textures" (each an object of values by property name)}.
Material* LoadMaterial(const std::filesystem::path& file);
// {"length": seconds}: a clip known by name and length, without samples.
AudioClip* LoadAudioClip(const std::filesystem::path& file);

}  // namespace Platform::Content
