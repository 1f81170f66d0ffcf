#pragma once
// For tests whose "Data" layer needs the general description's bundles: the shipped "general"
// and "loc-general" of the content folder (as archives, with the embedded manifest, before the
// start) and, once started, the manifest check the loading would run, against the fake backend.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/account/VersionSettings.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/bundles/Tar.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneNode.h"
#include "platform/storage/Files.h"
#include "platform/testing/FakeHttpService.h"

namespace Parlorama::Testing {

struct ManifestCheckHost : Platform::ComponentT<ManifestCheckHost> {};

// Before app.Start(): the content's shipped bundles (and extra ones) listed as shipped.
inline void ShipContentBundles(TestApp& app, const std::vector<std::string>& names, const std::filesystem::path& contentFolder,
                               const std::vector<std::pair<std::string, std::vector<Platform::Tar::File>>>& extra = {}) {
    std::string manifest = R"({"Items": [)";
    for (std::size_t i = 0; i < extra.size(); ++i) {
        Platform::Files::WriteText(app.DataFolder() / "streaming-assets" / (extra[i].first + ".bundle"), Platform::Tar::Write(extra[i].second));
        manifest += R"({"Description": {"Name": ")" + extra[i].first + R"(", "Hash128": "x)" + std::to_string(i + 1) + R"("}}, )";
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<Platform::Tar::File> files;
        const std::filesystem::path folder = contentFolder / "streaming-assets" / (names[i] + ".bundle");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) {
                const Platform::Files::Bytes bytes = Platform::Files::ReadBytes(entry.path());
                files.emplace_back(std::filesystem::relative(entry.path(), folder).generic_string(), std::string(bytes.begin(), bytes.end()));
            }
        Platform::Files::WriteText(app.DataFolder() / "streaming-assets" / (names[i] + ".bundle"), Platform::Tar::Write(files));
        manifest += std::string(i ? ", " : "") + R"({"Description": {"Name": ")" + names[i] + R"(", "Hash128": "h)" + std::to_string(i + 1) + R"("}})";
    }
    if (manifest.ends_with(", ")) manifest.resize(manifest.size() - 2);
    manifest += "]}";
    Platform::Files::WriteText(app.DataFolder() / "streaming-assets" / std::string(Corvane::UI::AssetsManager::EmbeddedManifestName), manifest);
    app.Backend().Route(Platform::HttpMethod::Get, "/bundles/1.0.0/Android/Android.manifest.json",
                        [manifest](const Platform::Testing::FakeRequest&) { return Platform::Testing::FakeResponse{200, "", {}, manifest}; });
}

// After app.Start(): the bundles' address, as the settings the loading asks for would give it.
inline void SetBundlesAddress() {
    using Kestrel::Service::ServiceContainer;
    auto settings = std::make_shared<Brindlewick::Core::VersionSettings>();
    settings->UpdateSettings.emplace();
    settings->UpdateSettings->UpdateURL = "https://cdn.test/bundles/1.0.0/Android/";
    ServiceContainer::GetService<ParloramaAccount>(ServiceContainer::PermanentLayerId).VersionSettings()->SetValue(settings);
}

// After app.Start(): the manifest check, run to its end (throws when it does not end).
inline void CheckManifest(TestApp& app) {
    using Kestrel::Service::ServiceContainer;
    SetBundlesAddress();
    auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
    auto& host = Platform::SceneNode::Create("ManifestCheck").AddComponent<ManifestCheckHost>();
    auto checked = std::make_shared<bool>(false);
    auto task = assets.GetCheckManifestTask(Corvane::UI::NetworkTaskContext{});
    task->Finished().Add([checked](const auto&) { *checked = true; });
    host.StartRoutine(task->Process());
    for (int frame = 0; frame < 300 && !*checked; ++frame) app.RunFrames(1);
    if (!*checked || assets.CurrentManifest() == nullptr) throw std::runtime_error("The manifest check did not finish");
}

}  // namespace Parlorama::Testing
