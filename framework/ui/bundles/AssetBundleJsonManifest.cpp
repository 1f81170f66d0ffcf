/*
 * Turns manifest bytes into a list of bundle items and looks them up by name. Read filters the
 * items through IsSafeBundleText, so code that builds paths from a manifest it returned need not
 * check names and hashes again.
 */
#include "framework/ui/bundles/AssetBundleJsonManifest.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace Corvane::UI {

bool IsSafeBundleText(std::string_view text) noexcept {
    // Dots are allowed characters, so "." and ".." would pass the test below and have to be
    // refused here.
    if (text.empty() || text == "." || text == "..") return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

AssetBundleJsonManifest AssetBundleJsonManifest::Read(std::string_view bytes) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    while (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    auto manifest = Platform::Json::Deserialize<AssetBundleJsonManifest>(bytes);
    // A bad item goes alone; the others stay in their order, which decides what Find returns for a
    // repeated name.
    std::erase_if(manifest.Items, [](const AssetBundleJsonManifestItem& item) {
        const auto& d = item.Description;
        if (IsSafeBundleText(d.Name) && IsSafeBundleText(d.Hash128)) return false;
        Platform::Debug::LogError("[AssetsManager] Manifest item dropped: its name or hash is not a plain file name (Name='" +
                                  d.Name.substr(0, 64) + "', Hash128='" + d.Hash128.substr(0, 64) + "')");
        return true;
    });
    return manifest;
}

const AssetBundleJsonManifestItem* AssetBundleJsonManifest::Find(std::string_view name) const {
    // The result points into Items and is valid only while that vector is unchanged.
    const auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& item) { return item.Description.Name == name; });
    return it == Items.end() ? nullptr : &*it;
}

}  // namespace Corvane::UI
