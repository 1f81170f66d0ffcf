#pragma once
// Saves a rendered picture into an album of the phone's gallery, taking care of the write
// permission on the way: granted, it saves at once; when the system still has to ask, the app's
// own window explains why first; when refused, a window leads behind the parental gate to the
// app's page of the system settings. The windows are asynchronous: TrySaveImageToGallery may
// return before anything is saved.

#include <functional>
#include <string>

#include "platform/device/GallerySaver.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"
#include "framework/services/debug/DebugFlags.h"

namespace Parlorama {

class SaveToGalleryDebugFlags : public Platform::Object {
    PLATFORM_CLASS(SaveToGalleryDebugFlags, "Parlorama",
                   PLATFORM_FIELD(OverrideAccessToGalleryPermission,
                                  PLATFORM_ATTRIBUTES(Corvane::Services::DebugFlag("Gallery permission from the flag below"))),
                   PLATFORM_FIELD(GalleryPermission, PLATFORM_ATTRIBUTES(Corvane::Services::DebugFlag("Gallery permission when overridden"))))

public:
    static inline bool OverrideAccessToGalleryPermission = false;
    static inline Platform::GalleryPermission GalleryPermission = Platform::GalleryPermission::Denied;
};

class SaveToGalleryHelper {
public:
    static constexpr const char* PermissionMessageTid = "MediaLibrary_PermissionRequest_Message";
    static constexpr const char* GoToSettingsTid = "CheckPermissions_GoToSettings";

    // A request carried across the permission window.
    struct SaveImageData {
        std::string AlbumName;
        std::string FileName;
        Platform::Ref<Platform::Texture2D> Texture;
        std::function<void()> OnSaved;  // may be empty
    };

    SaveToGalleryHelper() = delete;

    // onSaved runs once the saver reports the picture saved, never after a refusal or failure.
    static void TrySaveImageToGallery(Platform::Texture2D& texture, const std::string& albumName, const std::string& fileName,
                                      std::function<void()> onSaved);
    static Platform::GalleryPermission GetPermissionToGallery();
    static void AskPermissionAndSave(SaveImageData data);
    static void ShowNoPermissionWindow();

private:
    static void Save(const SaveImageData& data);
};

}  // namespace Parlorama
