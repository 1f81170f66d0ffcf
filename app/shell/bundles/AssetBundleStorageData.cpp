/*
 * Looks up and loads assets from a content bundle on behalf of the catalogue's entries, answering
 * a miss with an error line and null. Both loaders take the bundle as a raw pointer, which may be
 * null, and hand back an untyped object that the header's Resolve template then narrows to the
 * requested type.
 */
#include "app/shell/bundles/AssetBundleStorageData.h"

#include <algorithm>
#include <filesystem>

#include "foundation/core/collections/ArrayExtConversions.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {
// Only A to Z change, whatever the locale; other bytes, such as those of UTF-8 letters, pass
// through.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

Platform::EngineObject* Loaded(Platform::EngineObject* asset, std::string_view path) {
    if (asset == nullptr) {
        Platform::Debug::LogError("Asset doesn't exist:" + std::string(path));
        return nullptr;
    }
    Platform::Debug::Log("Asset loaded:" + asset->GetType().Name());
    return asset;
}
}  // namespace

// Compares whole names, case included; an empty list embeds nothing.
bool AssetBundleStorageDataEntry::IsEmbedded(std::string_view bundleName, const std::vector<std::string>& defaultBundleNames) {
    return std::find(defaultBundleNames.begin(), defaultBundleNames.end(), bundleName) != defaultBundleNames.end();
}

namespace BundleAssetLoading {

Platform::EngineObject* FindByName(Platform::ContentBundle* bundle, std::string_view name) {
    const std::string lower = Lower(name);
    if (bundle == nullptr) {
        Platform::Debug::LogError("Asset doesn't exist, can not find asset for name: " + lower + " (no bundle loaded)");
        return nullptr;
    }
    const std::vector<std::string> paths = bundle->AssetPaths();
    // The first match in the bundle's own order wins. The name may sit anywhere in the path,
    // folders included, and an empty name matches the first path. Only the name was lower-cased;
    // paths are compared as they stand.
    const auto path = std::find_if(paths.begin(), paths.end(), [&](const std::string& p) { return p.find(lower) != std::string::npos; });
    if (path == paths.end()) {
        Platform::Debug::LogError("Asset doesn't exist, can not find asset for name: " + lower + " in assets:" +
                                  Kestrel::Collections::ArrayExt::ToLogStringWithComma<std::string>(
                                      paths, [](const std::string& p) { return p; }, ","));
        return nullptr;
    }
    // The stem drops folders and extension, so "assets/bundle/words/cat.asset" is loaded as "cat";
    // the full path goes along only for the error line.
    return Loaded(bundle->Load(std::filesystem::path(*path).stem().string()), *path);
}

Platform::EngineObject* LoadByPath(Platform::ContentBundle* bundle, std::string_view path, bool isFull) {
    const std::string full = isFull ? std::string(path) : "assets/assetbundle/" + std::string(path);
    if (bundle == nullptr) {
        Platform::Debug::LogError("Asset doesn't exist:" + full + " (no bundle loaded)");
        return nullptr;
    }
    Platform::EngineObject* asset = bundle->Load(full);
    if (asset == nullptr) {
        Platform::Debug::LogError("Asset doesn't exist:" + full);
        return nullptr;
    }
    return asset;
}

}  // namespace BundleAssetLoading

}  // namespace Parlorama
