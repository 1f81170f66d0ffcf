#pragma once
// The bundle manifests: the one shipped with the app and the current one of the bundle server.
// Names and hashes end up in file names and addresses, so an item whose Name or Hash128 is
// empty, "." or "..", or holds anything but A-Z a-z 0-9 . _ -, is dropped with an error line.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/storage/Json.h"

namespace Corvane::UI {

struct AssetBundleJsonDescription {
    std::string Name;
    std::string Hash128;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("Name", &AssetBundleJsonDescription::Name),
                          Member("Hash128", &AssetBundleJsonDescription::Hash128)};
    }
};

struct AssetBundleJsonManifestItem {
    AssetBundleJsonDescription Description;
    // Read and kept; nothing loads them.
    std::vector<AssetBundleJsonDescription> Dependencies;
    // The bundle file's MD5 digest (Base64 in JSON); a download is checked against it when it
    // has 16 bytes.
    std::vector<std::uint8_t> MD5Hash;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("Description", &AssetBundleJsonManifestItem::Description),
                          Member("Dependencies", &AssetBundleJsonManifestItem::Dependencies),
                          Member("MD5", &AssetBundleJsonManifestItem::MD5Hash)};
    }
};

struct AssetBundleJsonManifest {
    std::vector<AssetBundleJsonManifestItem> Items;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("Items", &AssetBundleJsonManifest::Items)};
    }

    // The manifest in a file's bytes: UTF-8 JSON after any leading byte order marks.
    // JsonException when it is no JSON object.
    static AssetBundleJsonManifest Read(std::string_view bytes);

    // The first item of the name (compared exactly), or null.
    const AssetBundleJsonManifestItem* Find(std::string_view name) const;
};

// Text fit for a file name and an address segment.
bool IsSafeBundleText(std::string_view text) noexcept;

}  // namespace Corvane::UI
