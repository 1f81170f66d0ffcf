/*
 * Saves a picture to the device's gallery, dealing with the permission on the way.
 * TrySaveImageToGallery is the entry: the current permission decides between saving at once, a
 * window that asks first, and a window that leads to the system settings. The picture's data
 * travels through the callbacks of the asking path, and Save checks the texture again at the end,
 * as it may be gone by then. The caller's callback runs only after a successful save; failures go
 * to the log, and a refusal is not reported back.
 */
#include "app/shell/gallery/SaveToGalleryHelper.h"

#include <memory>
#include <optional>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {

using Corvane::UI::ConfirmWindowButton;
using Corvane::UI::ConfirmWindowController;
using Corvane::UI::IUIController;

IUIController& Ui() { return Kestrel::Service::ServiceContainer::PermanentServices().GetService<IUIController>(); }

// The shared confirm window in front, only its confirm button shown; a cancel closes it.
void ShowWindow(std::vector<ConfirmWindowButton> buttons, const std::function<void(const std::shared_ptr<ConfirmWindowController>&)>& setUp) {
    IUIController& ui = Ui();
    ui.BeginShowModal(
        std::nullopt, std::string(SaveToGalleryHelper::PermissionMessageTid), buttons,
        [&ui, &setUp](const std::shared_ptr<ConfirmWindowController>& window) {
            // Hiding everything first makes the caller's button list irrelevant to what is
            // visible: ShowNoPermissionWindow also passes Cancel, and it stays hidden.
            window->CommandHideButtons();
            window->CommandShowButton(ConfirmWindowButton::Confirm);
            if (Corvane::UI::ConfirmWindowInformer* informer = window->Informer())
                ui.ChangeShowMode(informer->sceneNode(), Corvane::UI::FormShowMode::Front);
            window->Cancelled.Add([](ConfirmWindowController& w) { w.Close(); });
            // Runs last, on a window that is already arranged, so a caller adds only its own texts
            // and confirm handler.
            setUp(window);
        },
        std::nullopt, Corvane::UI::WindowIconType::MediaGallery);
}

}  // namespace

// With the override on, the debug value replaces the device's answer for this check alone; asking
// for the permission and saving still go to the device.
Platform::GalleryPermission SaveToGalleryHelper::GetPermissionToGallery() {
    if (SaveToGalleryDebugFlags::OverrideAccessToGalleryPermission) return SaveToGalleryDebugFlags::GalleryPermission;
    return Platform::GallerySaver::CheckPermission(false);
}

void SaveToGalleryHelper::Save(const SaveImageData& data) {
    Platform::Texture2D* texture = data.Texture.Get();
    if (texture == nullptr) {
        Platform::Debug::LogError("[SaveToGallery] Cannot save " + data.FileName + " to album " + data.AlbumName +
                                  ": the picture is gone");
        return;
    }
    // The callback copies the names and the caller's function, because the data it was given may
    // no longer exist when the result arrives.
    Platform::GallerySaver::SaveImage(*texture, data.AlbumName, data.FileName,
                                      [album = data.AlbumName, file = data.FileName, onSaved = data.OnSaved](bool saved, const std::string& error) {
                                          if (!saved) {
                                              Platform::Debug::LogError("[SaveToGallery] Cannot save " + file + " to album " + album + ": " + error);
                                              return;
                                          }
                                          // The function is optional, and calling an empty
                                          // std::function would throw.
                                          if (onSaved) onSaved();
                                      });
}

void SaveToGalleryHelper::TrySaveImageToGallery(Platform::Texture2D& texture, const std::string& albumName, const std::string& fileName,
                                                std::function<void()> onSaved) {
    SaveImageData data{albumName, fileName, &texture, std::move(onSaved)};
    switch (GetPermissionToGallery()) {
        case Platform::GalleryPermission::ShouldAsk:
            AskPermissionAndSave(std::move(data));
            break;
        case Platform::GalleryPermission::Granted:
            Save(data);
            break;
        // Any answer other than ShouldAsk or Granted counts as a refusal.
        default:
            ShowNoPermissionWindow();
            break;
    }
}

void SaveToGalleryHelper::AskPermissionAndSave(SaveImageData data) {
    // Shared, because the window's handler and the pending permission answer both need the data,
    // and it must outlive this call.
    auto request = std::make_shared<SaveImageData>(std::move(data));
    ShowWindow({ConfirmWindowButton::Confirm}, [request](const std::shared_ptr<ConfirmWindowController>& window) {
        // The window owns the handler below, so a strong pointer inside it would form a cycle and
        // keep the window alive.
        const std::weak_ptr<ConfirmWindowController> weak = window;
        window->Confirmed.Add([request, weak](ConfirmWindowController&) {
            Platform::GallerySaver::RequestPermission(false, [request, weak](Platform::GalleryPermission answer) {
                // Saving does not depend on the window, which may already be closed when the
                // answer comes. Any other answer just closes it, with nothing saved.
                if (answer == Platform::GalleryPermission::Granted) Save(*request);
                if (const auto open = weak.lock()) open->Close();
            });
        });
    });
}

void SaveToGalleryHelper::ShowNoPermissionWindow() {
    ShowWindow({ConfirmWindowButton::Confirm, ConfirmWindowButton::Cancel}, [](const std::shared_ptr<ConfirmWindowController>& window) {
        window->CommandSetCustomConfirmButtonText(GoToSettingsTid);
        window->Confirmed.Add([](ConfirmWindowController& w) {
            // The settings open only once the parental gate is passed, and only if the device can
            // open them. No picture data is kept here, so the save has to be started again
            // afterwards.
            Kestrel::Service::ServiceContainer::GetService<Corvane::Services::CallParentsService>("Permanent")
                .ShowParentalGate(
                    [] {
                        if (Platform::GallerySaver::CanOpenSettings()) Platform::GallerySaver::OpenSettings();
                    },
                    nullptr, nullptr, std::nullopt, Corvane::Services::CallParentsReference::None);
            // Closes without waiting for the outcome of the gate.
            w.Close();
        });
    });
}

}  // namespace Parlorama
