#pragma once
// The photo frame over a colouring page: a white flash, then the page's picture (empty zones
// white, the outlines on top) with the page's word under it while the avatar says it. Share
// renders the frame through its own camera into a 670 x 750 picture and hands it to the gallery
// saver (album "TobiPhotos", named by the word's English name); once saved, the picture flies
// spinning into the share button and the frame asks to close. Back asks to close at any time.

#include <memory>
#include <string>
#include <string_view>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/ProxySubscriptions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama {

class SoundsManager;
class PhraseProvider;

// The editor-set references of the frame (the root of a page's TakePhotoSceneNode).
class TakePhotoHierarchy : public Platform::ComponentT<TakePhotoHierarchy> {
    PLATFORM_CLASS(TakePhotoHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(ImageRenderer),
                   PLATFORM_FIELD(BorderRenderer), PLATFORM_FIELD(Title), PLATFORM_FIELD(BackButton), PLATFORM_FIELD(ShareButton),
                   PLATFORM_FIELD(ShareButtonTransform), PLATFORM_FIELD(ShareButtonIcon), PLATFORM_FIELD(EffectRenderer),
                   PLATFORM_FIELD(TakePhotoPanel), PLATFORM_FIELD(PhotoPanelTransform), PLATFORM_FIELD(TakePhotoCamera),
                   PLATFORM_FIELD(GrayScaledMaterial))

public:
    Platform::Ref<Platform::SpriteRenderer> ImageRenderer;
    Platform::Ref<Platform::SpriteRenderer> BorderRenderer;
    Platform::Ref<Platform::RichTextLabel> Title;
    Platform::Ref<PointerEventProxyComponent> BackButton;
    Platform::Ref<PointerEventProxyComponent> ShareButton;
    Platform::Ref<Platform::Transform> ShareButtonTransform;
    Platform::Ref<Platform::SpriteRenderer> ShareButtonIcon;
    // The flash.
    Platform::Ref<Platform::SpriteRenderer> EffectRenderer;
    // The framed picture, shown after the flash.
    Platform::Ref<Platform::SceneNode> TakePhotoPanel;
    // What flies into the share button after saving.
    Platform::Ref<Platform::Transform> PhotoPanelTransform;
    // Switched off; it sees the frame and renders only for the photo.
    Platform::Ref<Platform::Camera> TakePhotoCamera;
    // Carried by the content; the frame does not use it.
    Platform::Ref<Platform::Material> GrayScaledMaterial;
};

class TakePhotoController {
public:
    static constexpr const char* AlbumName = "TobiPhotos";
    static constexpr int PhotoWidth = 670;
    static constexpr int PhotoHeight = 750;
    static constexpr std::size_t MaxFileNameLength = 64;
    static constexpr float FlashSeconds = 0.3f;
    static constexpr float FlySeconds = 1.0f;
    static constexpr float FadeSeconds = 0.25f;

    // The gallery file of a word: every character but ASCII letters, digits, space, "-" and "_"
    // becomes "_", at most 64 of them, then ".png"; an empty name gives "Photo.png".
    static std::string PhotoFileName(std::string_view englishName);

    // Takes the "Permanent" sounds manager and the "Data" phrase provider (KeyNotFoundException
    // without them). The sprites may be null (nothing shown).
    TakePhotoController(TakePhotoHierarchy& hierarchy, DrawingLevelDescription& level, Platform::Sprite* imageSprite,
                        Platform::Sprite* borderSprite);
    TakePhotoController(const TakePhotoController&) = delete;
    TakePhotoController& operator=(const TakePhotoController&) = delete;
    // Without Dispose first the services may be gone: only the frame's own objects are released.
    ~TakePhotoController();

    // The frame wants to close (back, or the end of the save animation).
    Platform::Event<> BackButtonClicked;

    // The opening flash.
    void Show();
    // Renders the frame and hands the picture to the gallery; nothing once a save was reported.
    void Share();
    // The gallery's report that the picture is saved: the share button stops saving and the
    // picture flies into it; a later report does nothing.
    void HandleSaved();
    // Destroys the frame's scene and its photo, stops the sounds and the running animation; a
    // second call does nothing.
    void Dispose();

    TakePhotoHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    // The rendered picture; null before the first share.
    Platform::Texture2D* Photo() const noexcept { return _photo.Get(); }
    const Platform::TweenSequence& EffectSequence() const noexcept { return _effectSequence; }
    bool Saved() const noexcept { return _saved; }

private:
    Platform::Texture2D& RenderPhoto(Platform::Camera& camera);
    void SetEffectVisible(bool visible);
    std::string WordNameTid() const;

    Platform::Ref<TakePhotoHierarchy> _hierarchy;
    SoundsManager* _soundsManager = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    Platform::Ref<DrawingLevelDescription> _level;
    Platform::TweenSequence _effectSequence;
    Platform::Ref<Platform::Texture2D> _photo;
    ProxySubscriptions _subscriptions;
    ProxySubscriptions _shareSubscription;
    // What a late report of the gallery finds gone once the frame is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _saved = false;
    bool _disposed = false;
};

}  // namespace Parlorama
