/*
 * Presents the finished picture behind a white flash, then photographs it and saves it to the
 * gallery on request. Show runs the flash, reveals the panel at its peak and speaks the word
 * afterwards. Share renders the photo camera into a texture and hands it to the saver, whose
 * report leads to HandleSaved, the closing animation and finally BackButtonClicked. Flash and
 * closing animation share _effectSequence, so starting one ends the other. Once disposed, the
 * controller ignores Show, Share and late reports from the saver.
 */
#include "app/minigames/drawing/TakePhotoController.h"

#include <exception>
#include <utility>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/shell/gallery/SaveToGalleryHelper.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rect.h"
#include "platform/rendering/RenderTarget.h"
#include "platform/rendering/Rendering.h"

namespace Parlorama {

namespace {

// Spelled out as ASCII ranges, so the result does not depend on the locale and bytes from 0x80 up
// are refused.
bool IsKept(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
}

// The length of the UTF-8 sequence that starts with lead; a stray byte counts as one character.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    // The lead byte gives the expected length: 0xC3 means 2, 0xE2 means 3. The result is at least
    // 1, so a caller stepping by it moves forward even on malformed text.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Bytes from 0xF8 up start no UTF-8 sequence, yet the choice above gives them 3.
    if (lead >= 0xF8) length = 1;
    // A sequence that is cut off or broken by another character ends at the last byte that belongs
    // to it, so the next character is not swallowed.
    for (std::size_t i = 1; i < length; ++i)
        if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return i;
    return length;
}

// The active target, the temporary one and the camera put back however the rendering ends.
class PhotoRendering {
public:
    // The previous target is noted before the new one becomes active, since the destructor has to
    // put it back. The camera is switched on just for the life of this object and is off
    // afterwards, whatever its state was before.
    PhotoRendering(Platform::Camera& camera, int width, int height)
        : _camera(camera), _previous(Platform::RenderTarget::Active()),
          _target(Platform::RenderTarget::Acquire(width, height, Platform::FilterMode::Trilinear)) {
        _camera->SetEnabled(true);
        Platform::RenderTarget::SetActive(&_target);
    }
    PhotoRendering(const PhotoRendering&) = delete;
    PhotoRendering& operator=(const PhotoRendering&) = delete;
    ~PhotoRendering() {
        Platform::RenderTarget::Release(_target);
        Platform::RenderTarget::SetActive(_previous.Get());
        if (Platform::Camera* camera = _camera.Get()) camera->SetEnabled(false);
    }

    Platform::RenderTarget& Target() noexcept { return _target; }

private:
    Platform::Ref<Platform::Camera> _camera;
    Platform::Ref<Platform::RenderTarget> _previous;
    Platform::RenderTarget& _target;
};

}  // namespace

// The limit counts characters, not bytes, and leaves out the extension. A multi-byte character
// becomes a single underscore: "Café" gives "Caf_.png" and "a/b" gives "a_b.png". An empty name
// gives "Photo.png".
std::string TakePhotoController::PhotoFileName(std::string_view englishName) {
    std::string stem;
    for (std::size_t at = 0, count = 0; at < englishName.size() && count < MaxFileNameLength; ++count) {
        const std::size_t length = SequenceLength(englishName, at);
        stem += length == 1 && IsKept(static_cast<unsigned char>(englishName[at])) ? englishName[at] : '_';
        at += length;
    }
    if (stem.empty()) stem = "Photo";
    return stem + ".png";
}

TakePhotoController::TakePhotoController(TakePhotoHierarchy& hierarchy, DrawingLevelDescription& level, Platform::Sprite* imageSprite,
                                         Platform::Sprite* borderSprite)
    : _hierarchy(hierarchy), _level(level) {
    _soundsManager = &Kestrel::Service::ServiceContainer::PermanentServices().GetService<SoundsManager>();
    _phraseProvider = &Kestrel::Service::ServiceContainer::DataServices().GetService<PhraseProvider>();

    if (Platform::RichTextLabel* title = hierarchy.Title.Get()) {
        const auto english = LocalizatorQzr::Gizmotalk();
        const std::string tid = WordNameTid();
        title->SetTextValue(english != nullptr && !tid.empty() ? english->GetString(tid) : std::string());
    }
    if (Platform::SpriteRenderer* image = hierarchy.ImageRenderer.Get()) image->SetSprite(Platform::Ref<Platform::Sprite>(imageSprite));
    if (Platform::SpriteRenderer* border = hierarchy.BorderRenderer.Get()) border->SetSprite(Platform::Ref<Platform::Sprite>(borderSprite));

    _subscriptions.Add(hierarchy.BackButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData&) { BackButtonClicked.Invoke(); });
    // Kept apart from the back button's subscription so that HandleSaved can end sharing while the
    // back button goes on working.
    _shareSubscription.Add(hierarchy.ShareButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData&) { Share(); });

    if (Platform::SceneNode* panel = hierarchy.TakePhotoPanel.Get()) panel->SetActive(false);
}

// With the sounds manager cleared, Dispose skips StopAll: an explicit Dispose silences the sounds,
// mere destruction leaves them playing.
TakePhotoController::~TakePhotoController() {
    _soundsManager = nullptr;
    Dispose();
}

std::string TakePhotoController::WordNameTid() const {
    const WordDescription* word = _level ? _level->Word.Get() : nullptr;
    return word != nullptr ? word->FirstNameTid() : std::string();
}

void TakePhotoController::SetEffectVisible(bool visible) {
    if (Platform::SpriteRenderer* effect = _hierarchy ? _hierarchy->EffectRenderer.Get() : nullptr) effect->sceneNode().SetActive(visible);
}

// A second call restarts the flash from transparent. Without an effect renderer, intervals of the
// same length take the place of the fades, so the panel and the sound keep their timing.
void TakePhotoController::Show() {
    TakePhotoHierarchy* hierarchy = _hierarchy.Get();
    if (_disposed || hierarchy == nullptr) return;
    _effectSequence.Kill();
    Platform::SpriteRenderer* effect = hierarchy->EffectRenderer.Get();
    if (effect != nullptr) {
        SetEffectVisible(true);
        effect->SetColor(Platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    _effectSequence = Platform::Tweens::Sequence();
    if (effect != nullptr) _effectSequence.Append(Platform::Tweens::Fade(*effect, 1.0f, FlashSeconds));
    else _effectSequence.AppendInterval(FlashSeconds);
    // The callbacks look the view up again when they run, because it may have been destroyed since
    // the sequence was built.
    _effectSequence.AppendCallback([this] {
        if (Platform::SceneNode* panel = _hierarchy ? _hierarchy->TakePhotoPanel.Get() : nullptr) panel->SetActive(true);
    });
    if (effect != nullptr) _effectSequence.Append(Platform::Tweens::Fade(*effect, 0.0f, FlashSeconds));
    else _effectSequence.AppendInterval(FlashSeconds);
    _effectSequence.AppendCallback([this] {
        SetEffectVisible(false);
        const std::string tid = WordNameTid();
        if (tid.empty() || _soundsManager == nullptr) return;
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, LocalizatorQzr::Gizmotalk())) _soundsManager->Play(clip);
    });
}

// The returned texture stays owned by _photo and lives until Dispose; the next call overwrites it.
Platform::Texture2D& TakePhotoController::RenderPhoto(Platform::Camera& camera) {
    PhotoRendering rendering(camera, PhotoWidth, PhotoHeight);
    Platform::RenderOnce(camera, rendering.Target());
    // One picture per frame: a second press after a refusal renders into it again.
    if (!_photo) _photo = Platform::Texture2D::Create(PhotoWidth, PhotoHeight, "Photo");
    // This reads from whichever target is active, so it has to happen while the rendering object
    // is still alive.
    Platform::CopyFromActiveTarget(*_photo, Platform::Rect(0, 0, static_cast<float>(PhotoWidth), static_cast<float>(PhotoHeight)), 0, 0);
    _photo->Upload();
    return *_photo;
}

// A missing camera or a failed rendering is logged and leaves _saved false and the button
// subscribed, so the user can press again.
void TakePhotoController::Share() {
    TakePhotoHierarchy* hierarchy = _hierarchy.Get();
    if (_disposed || _saved || hierarchy == nullptr) return;
    Platform::Camera* camera = hierarchy->TakePhotoCamera.Get();
    if (camera == nullptr) {
        Platform::Debug::LogError("[Drawing] The photo frame has no camera; nothing is saved");
        return;
    }
    Platform::Texture2D* photo = nullptr;
    try {
        photo = &RenderPhoto(*camera);
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        return;
    }
    const std::string englishName = _level && _level->Word ? _level->Word->EnglishName : std::string();
    // The report may come after this controller is gone. Dispose resets _alive, so the weak
    // pointer is checked before anything is reached through this.
    SaveToGalleryHelper::TrySaveImageToGallery(*photo, AlbumName, PhotoFileName(englishName), [alive = std::weak_ptr<bool>(_alive), this] {
        if (!alive.expired()) HandleSaved();
    });
}

void TakePhotoController::HandleSaved() {
    // A second report of the saver finds the animation already running.
    TakePhotoHierarchy* hierarchy = _hierarchy.Get();
    if (_saved || _disposed || hierarchy == nullptr) return;
    _saved = true;
    _shareSubscription.Clear();
    // A flash still running ends first, so that nothing of it stays over the flying picture.
    _effectSequence.Kill(true);
    _effectSequence = Platform::Tweens::Sequence();
    // The two intervals fix the total at FlySeconds + FadeSeconds, and the tweens are inserted at
    // absolute times within it. The final callback therefore comes at the same moment even when
    // parts of the view are missing.
    _effectSequence.AppendInterval(FlySeconds);
    Platform::Transform* share = hierarchy->ShareButtonTransform.Get();
    if (Platform::Transform* panel = hierarchy->PhotoPanelTransform.Get()) {
        if (share != nullptr) _effectSequence.Insert(0.0f, Platform::Tweens::Move(*panel, share->position(), FlySeconds));
        // Two full turns end in the same orientation as none, so the mode that counts beyond 360
        // degrees is needed for the spin to show.
        _effectSequence.Insert(0.0f, Platform::Tweens::Rotate(*panel, Platform::Vector3(0.0f, 0.0f, -720.0f), FlySeconds, Platform::RotateMode::FastBeyond360));
        _effectSequence.Insert(0.0f, Platform::Tweens::Scale(*panel, 0.0f, FlySeconds));
    }
    if (share != nullptr) _effectSequence.Insert(0.0f, Platform::Tweens::Scale(*share, 1.5f, FlySeconds).SetEase(Platform::Ease::InCubic));
    _effectSequence.AppendInterval(FadeSeconds);
    if (share != nullptr) _effectSequence.Insert(FlySeconds, Platform::Tweens::Scale(*share, 0.5f, FadeSeconds));
    if (Platform::SpriteRenderer* icon = hierarchy->ShareButtonIcon.Get()) _effectSequence.Insert(FlySeconds, Platform::Tweens::Fade(*icon, 0.0f, FadeSeconds));
    // Raises the same event as the back button, so listeners leave the screen the same way in both
    // cases.
    _effectSequence.AppendCallback([this] { BackButtonClicked.Invoke(); });
}

// Safe to repeat, as the destructor calls it again after an explicit call. The sequence is killed
// without being completed, so a closing animation cut off here does not raise BackButtonClicked.
void TakePhotoController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _alive.reset();
    if (TakePhotoHierarchy* hierarchy = _hierarchy.Get()) Platform::EngineObject::Destroy(hierarchy->sceneNode());
    if (_soundsManager != nullptr) _soundsManager->StopAll();
    _effectSequence.Kill();
    _subscriptions.Clear();
    _shareSubscription.Clear();
    // The photo was created by this controller and is not part of the view destroyed above, so it
    // needs its own release.
    if (_photo) Platform::EngineObject::Destroy(_photo);
}

}  // namespace Parlorama
