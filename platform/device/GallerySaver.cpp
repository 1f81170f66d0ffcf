/*
 * Answers gallery permission questions and saves textures as PNG files, recording the app's calls
 * as it goes. The permissions themselves live in RuntimePermissions and are only translated here
 * to and from GalleryPermission; the folder, forced failure, settings flag and call list share one
 * global that Reset replaces. Record and the setters of that global register the reset hook before
 * changing it. Saving is synchronous: a caught failure becomes an error text that goes into the
 * record and then to the callback or the log.
 */
#include "platform/device/GallerySaver.h"

#include <exception>
#include <utility>

#include "platform/device/DeviceReset.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/imaging/Png.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Platform {

namespace {

struct GalleryState {
    std::optional<std::filesystem::path> folder;
    std::optional<std::string> saveFailure;
    bool canOpenSettings = true;
    std::vector<GalleryCall> calls;
};

GalleryState g_gallery;

const char* NameOf(bool readOnly) noexcept { return readOnly ? GallerySaver::kReadPermission : GallerySaver::kWritePermission; }

// Granted is tested first, so it wins should a name also be marked as denied for good. With
// neither mark the app should ask.
GalleryPermission PermissionOf(const std::string& name) {
    if (RuntimePermissions::IsGranted(name)) return GalleryPermission::Granted;
    return RuntimePermissions::IsDeniedForGood(name) ? GalleryPermission::Denied : GalleryPermission::ShouldAsk;
}

// Appends an entry and returns it for the caller to fill in. The reference holds only until the
// next Record, which may reallocate the vector.
GalleryCall& Record(GalleryCall::Kind kind, bool readOnly = false) {
    Detail::HookDeviceReset();
    GalleryCall& call = g_gallery.calls.emplace_back();
    call.kind = kind;
    call.readOnly = readOnly;
    return call;
}

// The name as one safe segment; ArgumentException for "", "." and "..".
std::filesystem::path Segment(const std::string& name, const char* what) {
    // Dots survive the clean-up, so "." and ".." come through unchanged and would point at the
    // parent or the folder itself; hence the check on the result and not on the given name.
    const std::string safe = Files::SafeFileName(name);
    if (safe.empty() || safe == "." || safe == "..")
        throw ArgumentException("'" + name + "' is not a gallery " + what + " name");
    return safe;
}

}  // namespace

GalleryPermission GallerySaver::CheckPermission(bool readOnly) {
    Record(GalleryCall::Kind::CheckPermission, readOnly);
    return PermissionOf(NameOf(readOnly));
}

void GallerySaver::RequestPermission(bool readOnly, PermissionCallback callback) {
    Record(GalleryCall::Kind::RequestPermission, readOnly);
    // Serves as both the granted and the denied handler. It reads the permission again when the
    // answer arrives, because a refusal alone does not tell Denied from ShouldAsk. An empty
    // callback is allowed.
    auto answer = [callback = std::move(callback)](const std::string& name) {
        if (callback) callback(PermissionOf(name));
    };
    RuntimePermissions::Request({NameOf(readOnly)}, answer, answer);
}

void GallerySaver::SaveImage(const Texture2D& texture, const std::string& album, const std::string& fileName,
                             SaveCallback done) {
    // Recorded before any work, with the names as given, so a failed save shows up in Calls too.
    GalleryCall& call = Record(GalleryCall::Kind::SaveImage);
    call.album = album;
    call.fileName = fileName;
    std::filesystem::path file;
    std::string error;
    try {
        // Thrown inside the try so that a forced failure takes the same path as a real one, before
        // any folder is created.
        if (g_gallery.saveFailure) throw IOException(*g_gallery.saveFailure);
        const std::filesystem::path folder = Files::JoinInside(GalleryFolder(), Segment(album, "album").string());
        file = Files::JoinInside(folder, Segment(fileName, "file").string());
        // Encoding comes before the folders are created, so a texture that cannot be encoded
        // leaves no empty album behind.
        const std::string bytes = EncodePng(texture);
        Files::CreateFolders(folder);
        Files::WriteAtomically(file, bytes);
    } catch (const Exception& failure) {
        // The path may already be set when encoding or writing fails, and a failed save must not
        // name a file.
        file.clear();
        error = failure.Message();
    }
    // The entry is completed before done runs: done may call the gallery again, which can grow the
    // list and leave this reference dangling.
    call.file = file;
    call.error = error;
    if (done) {
        done(error.empty(), error);
    } else if (!error.empty()) {
        Debug::LogWarning("Saving '" + fileName + "' to the gallery album '" + album + "' failed: " + error);
    }
}

bool GallerySaver::CanOpenSettings() {
    Record(GalleryCall::Kind::CanOpenSettings);
    return g_gallery.canOpenSettings;
}

void GallerySaver::OpenSettings() {
    Record(GalleryCall::Kind::OpenSettings);
    RuntimePermissions::OpenAppSettings();
}

void GallerySaver::SetPermission(bool readOnly, GalleryPermission permission) {
    const std::string name = NameOf(readOnly);
    switch (permission) {
        case GalleryPermission::Granted: RuntimePermissions::SetGranted(name, true); break;
        case GalleryPermission::Denied: RuntimePermissions::SetDeniedForGood(name, true); break;
        // Should-ask is the absence of both marks, so both have to be cleared.
        case GalleryPermission::ShouldAsk:
            RuntimePermissions::SetGranted(name, false);
            RuntimePermissions::SetDeniedForGood(name, false);
            break;
        default:
            throw ArgumentOutOfRangeException("GallerySaver: " + std::to_string(static_cast<int>(permission)) +
                                              " is not a permission");
    }
}

void GallerySaver::ScriptNextAnswer(GalleryPermission answer, int frames) {
    PermissionAnswer given = PermissionAnswer::Deny;
    switch (answer) {
        case GalleryPermission::Granted: given = PermissionAnswer::Grant; break;
        case GalleryPermission::Denied: given = PermissionAnswer::DenyForGood; break;
        case GalleryPermission::ShouldAsk: given = PermissionAnswer::Deny; break;
        default:
            throw ArgumentOutOfRangeException("GallerySaver: " + std::to_string(static_cast<int>(answer)) +
                                              " is not a permission");
    }
    // Both names get the same answer, as the next request may be for either permission.
    RuntimePermissions::ScriptNextRequest({{kReadPermission, given}, {kWritePermission, given}}, frames);
}

void GallerySaver::SetCanOpenSettings(bool canOpen) {
    Detail::HookDeviceReset();
    g_gallery.canOpenSettings = canOpen;
}

// Passing nullopt lets saves go through again.
void GallerySaver::SetSaveFailure(std::optional<std::string> error) {
    Detail::HookDeviceReset();
    g_gallery.saveFailure = std::move(error);
}

void GallerySaver::SetGalleryFolder(std::filesystem::path folder) {
    Detail::HookDeviceReset();
    g_gallery.folder = std::move(folder);
}

// The default is worked out at each call, so it follows PersistentDataPath as long as no folder is
// set.
std::filesystem::path GallerySaver::GalleryFolder() {
    return g_gallery.folder ? *g_gallery.folder : AppPaths::PersistentDataPath() / "Gallery";
}

const std::vector<GalleryCall>& GallerySaver::Calls() noexcept { return g_gallery.calls; }

// Leaves the permissions alone; they belong to RuntimePermissions, which the shared reset hook
// resets separately.
void GallerySaver::Reset() { g_gallery = GalleryState{}; }

}  // namespace Platform
