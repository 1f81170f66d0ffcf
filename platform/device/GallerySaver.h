#pragma once
// The phone's photo gallery: its read and write permissions and saving pictures into albums.
//
// The permissions are the phone's runtime permissions kReadPermission and kWritePermission
// (RuntimePermissions): granted, denied for good ("don't ask again"), or neither, which the app
// should ask for. Headless, tests set them here or there, script the user's answer to the next
// request (unscripted: a plain refusal, after which the app may ask again), and decide whether
// the app's settings page can be opened and whether saves fail; every call is recorded. Pictures are written as PNG files to
// <gallery folder>/<album>/<file name>, the gallery folder being "Gallery" in the persistent data
// folder unless a test sets another. Album and file name are each made one safe segment (every
// character outside A-Z a-z 0-9 . _ - becomes "_"); "", "." and ".." are refused. Engine::Reset
// forgets all of it and drops answers not given yet.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Texture2D.h"
#include "platform/runtime/Type.h"

namespace Platform {

enum class GalleryPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };
PLATFORM_ENUM(GalleryPermission, "Platform", Denied, Granted, ShouldAsk)

struct GalleryCall {
    enum class Kind { CheckPermission, RequestPermission, SaveImage, CanOpenSettings, OpenSettings };

    Kind kind = Kind::CheckPermission;
    bool readOnly = false;  // the permission calls
    // SaveImage: the names as given, the file written ("" when the save failed) or why it failed.
    std::string album, fileName;
    std::filesystem::path file;
    std::string error;
};

class GallerySaver {
public:
    static constexpr const char* kReadPermission = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* kWritePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    using PermissionCallback = std::function<void(GalleryPermission)>;
    using SaveCallback = std::function<void(bool saved, const std::string& error)>;

    GallerySaver() = delete;

    // Read-only: viewing the gallery; otherwise adding to it.
    static GalleryPermission CheckPermission(bool readOnly);
    // Answers in the FrameStart of a later frame: a granted or denied permission as it stands, a
    // "should ask" one with the user's answer (granted; a refusal for good: denied; a plain
    // refusal: should ask). A callback that throws is logged.
    static void RequestPermission(bool readOnly, PermissionCallback callback);
    // Writes the texture's PNG (InvalidOperationException's text as the error when it is not
    // readable) and calls done, when given, before returning; a failure without done is logged.
    static void SaveImage(const Texture2D& texture, const std::string& album, const std::string& fileName,
                          SaveCallback done = {});
    static bool CanOpenSettings();
    // The app's page in the phone's settings (RuntimePermissions::OpenAppSettings).
    static void OpenSettings();

    // ---- For tests ----
    static void SetPermission(bool readOnly, GalleryPermission permission);
    // The user's answer to the next permission request (of any name), given `frames` (>= 1)
    // frames after it: Granted, Denied (for good) or ShouldAsk (a plain refusal).
    static void ScriptNextAnswer(GalleryPermission answer, int frames = 1);
    static void SetCanOpenSettings(bool canOpen);
    // While set, every save fails with this error and writes nothing.
    static void SetSaveFailure(std::optional<std::string> error);
    static void SetGalleryFolder(std::filesystem::path folder);
    static std::filesystem::path GalleryFolder();
    static const std::vector<GalleryCall>& Calls() noexcept;

    static void Reset();
};

}  // namespace Platform
