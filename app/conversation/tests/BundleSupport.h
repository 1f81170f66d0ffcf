#pragma once
// Shared by the conversation tests on the started test app: files written into a shipped bundle
// (a folder under the streaming-assets folder), loaded through the "Permanent" asset manager, and
// WAVE bytes of a given length (which the bundle reader measures whatever the file's ending).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Parlorama::Testing {

// A mono WAVE of 1,000 bytes a second.
inline std::string WaveBytes(float seconds) {
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return out;
    };
    const auto size = static_cast<std::uint32_t>(std::lround(seconds * 1000.0f));
    return "RIFF" + le(36 + size, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(1000, 4) + le(1000, 4) + le(1, 2) +
           le(8, 2) + "data" + le(size, 4) + std::string(size, '\x80');
}

// The file at the asset path ("Assets/Bundle/...") of the shipped bundle of that name.
inline void WriteBundleFile(const std::string& bundle, const std::string& assetPath, const std::string& bytes) {
    const std::filesystem::path file = Platform::AppPaths::StreamingAssetsPath() / (bundle + ".bundle") / assetPath;
    Platform::Files::CreateFolders(file.parent_path());
    Platform::Files::WriteText(file, bytes);
}

// Every file of a shipped bundle folder of the content, copied into the app's streaming assets.
inline void CopyShippedBundle(const std::string& bundle) {
    const std::filesystem::path from = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / "streaming-assets" / (bundle + ".bundle");
    std::filesystem::copy(from, Platform::AppPaths::StreamingAssetsPath() / (bundle + ".bundle"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Loads the shipped bundle through the asset manager, running the app's frames until it is ready.
inline void LoadShippedBundle(TestApp& app, const std::string& bundle) {
    auto& assets = Kestrel::Service::ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    const auto handler = assets.GetStreamingAssetsBundle(bundle);
    bool ready = false;
    handler->Start([&ready](auto&) { ready = true; });
    for (int i = 0; i < 120 && !ready; ++i) app.RunFrames(1);
    ASSERT_TRUE(ready) << bundle << " did not load";
}

}  // namespace Parlorama::Testing
