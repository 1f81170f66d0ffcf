#pragma once
// File downloads and image loads for callers that only want the file or the picture.

#include <concepts>
#include <functional>
#include <string>

#include "foundation/engine/downloads/ICurrentDownloadOperationState.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/RawImage.h"

namespace Kestrel::Downloads {

class DownloadUtils {
public:
    using PathCallback = std::function<void(const std::string&)>;
    using TextureCallback = std::function<void(Platform::Texture2D*)>;

    DownloadUtils() = delete;

    // Downloads url into folder under the persistent data folder (created when missing). The
    // file name is the last segment of the URL's path (without query and fragment), with every
    // character outside A-Z, a-z, 0-9, ".", "_" and "-" replaced by "_". onPathCreated (which
    // must be given: ArgumentNullException) hears the target path first; an existing file is
    // success at once. A URL that is not absolute http(s), or whose name is empty, "." or "..",
    // ends with an error before anything is created and without onPathCreated.
    static void DownloadFile(const std::string& url, const std::string& folder, const PathCallback& onPathCreated,
                             EndDownloadCallback onDownloadComplete = {});

    // Downloads url to filePath; with checkForExist an existing file is success at once, with
    // no request. The download cannot be cancelled.
    template <std::same_as<bool> Bool>
    static void DownloadFile(const std::string& url, const std::string& filePath, Bool checkForExist,
                             EndDownloadCallback onDownloadComplete = {}) {
        DownloadToPath(url, filePath, checkForExist, std::move(onDownloadComplete));
    }

    // A routine that loads the PNG file at path ("file://" + path) and hands a new texture of it
    // to onComplete (which must be given), or null with an info line of the reason.
    static Platform::Routine LoadTexture(std::string path, TextureCallback onComplete);
    // The same, putting the texture (or null) into the raw image while it lives.
    static Platform::Routine LoadTexture(std::string path, Platform::Ref<Platform::RawImage> rawImage);

    // The file name DownloadFile gives url; "" when it has none.
    static std::string FileNameOf(const std::string& url);

private:
    static void DownloadToPath(const std::string& url, const std::string& filePath, bool checkForExist,
                               EndDownloadCallback onDownloadComplete);
    static Platform::Routine LoadTextureSteps(std::string path, TextureCallback onComplete);
};

}  // namespace Kestrel::Downloads
