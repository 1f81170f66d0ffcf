/*
 * Turns a URL into a file on disk, or a local image file into a texture, and reports the result by
 * callback. A folder download checks the URL, derives a file name, creates the folder, announces
 * the path and then takes the same step as a download to a given path. That step answers at once
 * for an existing file or hands the work to a shared download state.
 */
#include "foundation/engine/downloads/DownloadUtils.h"

#include <memory>

#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"
#include "platform/engine/Debug.h"
#include "platform/net/TextureRequest.h"
#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {

using Platform::Files;

namespace {

// Ends a download refused before it began, as a download state ends one.
void Refuse(std::string_view reason, const std::string& url, const EndDownloadCallback& onDownloadComplete) {
    // The query can carry tokens, so neither the log nor the callback gets it.
    const std::string shown(Platform::WithoutQuery(url));
    const std::string error = "DownloadError: " + std::string(reason) + " URl: " + shown;
    Platform::Debug::LogError("DownloadAsync.Error = " + error + " URl: " + shown);
    if (onDownloadComplete) onDownloadComplete(error);
}

}  // namespace

std::string DownloadUtils::FileNameOf(const std::string& url) {
    const auto parts = Platform::UrlParts::Parse(url);
    if (!parts) return {};
    const std::string name = Files::SafeFileName(parts->LastSegment());
    // Dots are allowed characters, so "." and ".." can come out of SafeFileName and would name a
    // folder; they count as no name.
    return name == "." || name == ".." ? std::string() : name;
}

void DownloadUtils::DownloadFile(const std::string& url, const std::string& folder, const PathCallback& onPathCreated,
                                 EndDownloadCallback onDownloadComplete) {
    if (!onPathCreated) throw Platform::ArgumentNullException("onPathCreated");
    const auto parts = Platform::UrlParts::Parse(url);
    if (!parts || !parts->IsHttp()) return Refuse("Unsupported Url", url, onDownloadComplete);
    const std::string name = FileNameOf(url);
    if (name.empty()) return Refuse("Url has no valid file name", url, onDownloadComplete);
    const std::filesystem::path folderPath = Platform::AppPaths::PersistentDataPath() / folder;
    Files::CreateFolders(folderPath);
    const std::string target = Files::JoinInside(folderPath, name).string();
    // Announced first, because DownloadToPath can call onDownloadComplete before it returns when
    // the file exists.
    onPathCreated(target);
    DownloadToPath(url, target, true, std::move(onDownloadComplete));
}

void DownloadUtils::DownloadToPath(const std::string& url, const std::string& filePath, bool checkForExist,
                                   EndDownloadCallback onDownloadComplete) {
    Platform::Debug::Log("DownloadFilePath: " + filePath);
    Platform::Debug::Log("DownloadFileUrl: " + std::string(Platform::WithoutQuery(url)));
    if (checkForExist && Files::Exists(filePath)) {
        if (onDownloadComplete) onDownloadComplete(std::nullopt);
        return;
    }
    // This local pointer goes at the end of the call, so the state has to keep itself alive until
    // its download ends.
    auto state = std::make_shared<CurrentDownloadOperationStateHttpPro>();
    state->Init(url, filePath);
    state->SetOnEndDownload(std::move(onDownloadComplete));
    state->DownloadAsync();
}

Platform::Routine DownloadUtils::LoadTexture(std::string path, TextureCallback onComplete) {
    // Checked here and not in LoadTextureSteps: that is a coroutine, where a throw goes to the
    // routine's promise and not straight to the caller.
    if (!onComplete) throw Platform::ArgumentNullException("onComplete");
    return LoadTextureSteps(std::move(path), std::move(onComplete));
}

// Both arguments are taken by value, since the coroutine frame outlives the call and references
// could dangle after the co_yield.
Platform::Routine DownloadUtils::LoadTextureSteps(std::string path, TextureCallback onComplete) {
    const auto request = Platform::TextureRequest::Get("file://" + path);
    co_yield Platform::WaitForOperation(request);
    if (!request->error().empty()) {
        onComplete(nullptr);
        Platform::Debug::Log(request->error());
        co_return;
    }
    onComplete(request->texture());
}

Platform::Routine DownloadUtils::LoadTexture(std::string path, Platform::Ref<Platform::RawImage> rawImage) {
    return LoadTexture(std::move(path), [rawImage](Platform::Texture2D* texture) {
        // The raw image may be gone by the time the load ends, so the reference is resolved only
        // now.
        if (Platform::RawImage* image = rawImage.Get()) image->SetTexture(texture);
    });
}

}  // namespace Kestrel::Downloads
