/*
 * Runs one open colouring page by tying touches and painter events to sound, particles and
 * progress. The constructor builds the scene, the pencil panel, the painter and the sparkles in
 * that order, because restoring sparkles and choosing the first pencil both need the painter. From
 * then on the painter's EndDraw event brings the filled zones, which feed the burst, the sparkles
 * and the count in _drawnZones. _minimalFilled stops that count once the goal is met, until the
 * eraser resets both. Dispose takes the page down and is also reached from the destructor, where
 * it leaves the services alone.
 */
#include "app/minigames/drawing/DrawingLevelController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/minigames/drawing/DrawingServices.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

using Platform::Vector3;

DrawingLevelController::DrawingLevelController(DrawingLevelDescription& levelDescription, DrawingDescription& drawingDescription,
                                               const Platform::Texture2D* drawingTexture, const DrawingLevelCustomData& customData)
    : _levelDescription(levelDescription), _drawingDescription(drawingDescription) {
    auto& permanent = Kestrel::Service::ServiceContainer::PermanentServices();
    auto& data = Kestrel::Service::ServiceContainer::DataServices();
    _soundManager = &permanent.GetService<SoundsManager>();
    _assetsManager = &permanent.GetService<Corvane::UI::AssetsManager>();
    _phraseProvider = &data.GetService<PhraseProvider>();
    _generalDescriptionAccessor = &data.GetService<GeneralDescriptionAccessor>();

    Platform::SceneNode* location = _assetsManager->LoadAsset<Platform::SceneNode>(drawingDescription.Location.Path());
    if (location == nullptr) throw Platform::ArgumentException("The page template '" + drawingDescription.Location.Path() + "' is not loaded", "drawingDescription");
    Platform::SceneNode& root = Platform::EngineObject::Instantiate(*location);
    _root = root;
    DrawingLevelHierarchy* hierarchy = root.GetComponent<DrawingLevelHierarchy>();
    if (hierarchy == nullptr || !hierarchy->Borders || !hierarchy->PencilPanel) {
        // When a constructor throws, its destructor does not run, so every failure from here on
        // has to destroy the new scene itself before leaving.
        Platform::EngineObject::Destroy(root);
        throw Platform::ArgumentException("The page template has no complete DrawingLevelHierarchy", "drawingDescription");
    }
    _hierarchy = *hierarchy;
    Platform::Sprite* border = levelDescription.BorderSprite.IsNull() ? nullptr : _assetsManager->LoadAsset<Platform::Sprite>(levelDescription.BorderSprite.Path());
    if (border == nullptr) {
        Platform::EngineObject::Destroy(root);
        throw Platform::ArgumentException("The border picture of page " + levelDescription.Id + " is not loaded", "levelDescription");
    }
    // Must come before the painter is built, which is handed this same renderer.
    hierarchy->Borders->SetSprite(*border);
    // Read before the first HandleDraw, which changes the source's volume; later the source would
    // give a half-faded value instead of the editor's maximum.
    if (Platform::AudioSource* sound = hierarchy->DrawingSound.Get()) _drawingSoundMaxVolume = sound->volume();

    // One try block covers the panel, the subscriptions and the painter, so the missing-zone error
    // thrown inside it gets the same scene cleanup as an error from a constructor.
    try {
        _pencilsPanel = std::make_unique<PencilPanelSlider>(drawingDescription, *hierarchy->PencilPanel);
        _pencilsPanel->ColorSelected.Add([this](DrawingLevelPencilController& pencil) { SelectColor(pencil); });

        _subscriptions.Add(hierarchy->EraserButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData&) { HandleEraserClicked(); });
        _subscriptions.Add(hierarchy->CloseButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData&) { HandleCloseButtonClicked(); });
        _subscriptions.Add(hierarchy->TakePhotoButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData&) { HandleTakePhotoClicked(); });

        if (!hierarchy->DrawingZone) throw Platform::ArgumentException("The page template has no drawing zone", "drawingDescription");
        _painter = std::make_unique<FillPainter>(*hierarchy->Borders, *hierarchy->DrawingZone, drawingTexture, levelDescription.BackgroundZones);
    } catch (...) {
        Platform::EngineObject::Destroy(root);
        throw;
    }
    // These handlers capture this, and HandleEndDraw also uses the sparkle controller that is
    // created a few lines below, so nothing may fill a zone before the constructor ends.
    _painter->Draw.Add([this](float volume) { HandleDraw(volume); });
    _painter->EndDraw.Add([this](const std::vector<int>& zones, const std::vector<Vector3>& points) { HandleEndDraw(zones, points); });

    _drawnZones = _painter->GetDrawnZones();
    // A stored picture that already meets the minimum sets only the flag: no hint, event or phrase
    // for work done earlier. With a minimum of 3 and zones 1, 4 and 6 stored, the page starts as
    // filled; a minimum of 0 starts filled even when empty.
    if (static_cast<int>(_drawnZones.size()) >= levelDescription.MinimalZonesDrawen) _minimalFilled = true;
    LogDrawn();

    try {
        _drawingSparkleParticleSystem = std::make_unique<DrawingSparkleParticleSystemController>(hierarchy->SparklesParticleSystem.Get());
    } catch (...) {
        // The painter exists by now, unlike in the catch block above, so it is disposed before its
        // scene is destroyed.
        _painter->Dispose();
        Platform::EngineObject::Destroy(root);
        throw;
    }
    // The record holds zone numbers only; the points to sparkle at are asked from the painter.
    for (const int zone : customData.ZonesWithSparkle) _drawingSparkleParticleSystem->ApplyEffect(zone, _painter->GetZoneWorldPoints(zone), true);

    // Goes through the same path as a tap, so the painter has a pencil and the panel shows which
    // one from the start.
    if (!_pencilsPanel->Pencils().empty()) SelectColor(*_pencilsPanel->Pencils().front());
    else Platform::Debug::LogError("[Drawing] The game's pencil sets hold no pencil");
}

// Without Dispose first (the game's layer went first), the services may be gone: only the page's
// own objects are released.
DrawingLevelController::~DrawingLevelController() {
    // Tells Dispose to skip stopping the sounds and closing the photo frame. If Dispose has
    // already run, its flag makes the next call return at once.
    _soundManager = nullptr;
    Dispose();
}

// Walks from the scene to the renderer, sprite and texture, and gives null as soon as one of them
// is missing.
Platform::Texture2D* DrawingLevelController::GetBorderImage() const noexcept {
    const DrawingLevelHierarchy* h = _hierarchy.Get();
    const Platform::SpriteRenderer* borders = h != nullptr ? h->Borders.Get() : nullptr;
    const Platform::Sprite* sprite = borders != nullptr ? borders->sprite() : nullptr;
    return sprite != nullptr ? sprite->texture() : nullptr;
}

void DrawingLevelController::LogDrawn() const {
    Platform::Debug::Log(Platform::Format("Drawn {0}/{1}", _drawnZones.size(), _levelDescription ? _levelDescription->MinimalZonesDrawen : 0));
}

// Moves all pencils in one sequence, the chosen one with true and the rest with false. The running
// sequence is killed first, or a quick second tap would leave two animations pulling at the same
// pencils.
void DrawingLevelController::SelectColor(DrawingLevelPencilController& pencil) {
    _painter->SetPencil(pencil.Pencil());
    _animatePencilSequence.Kill();
    _animatePencilSequence = Platform::Tweens::Sequence();
    for (const auto& each : _pencilsPanel->Pencils()) _animatePencilSequence.Join(each->Move(each.get() == &pencil));
}

// Locks the painter and the pencils together; the eraser, close and photo buttons are not touched
// here.
void DrawingLevelController::SetLockDrawingAndPencils(bool locked) {
    _painter->SetLocked(locked);
    for (const auto& pencil : _pencilsPanel->Pencils()) pencil->SetLocked(locked);
}

// Each call sets the volume afresh and starts a new fade to silence, so the sound lasts only while
// calls keep coming. With a maximum of 0.8 and a volume of 0.5 it starts at 0.4 and reaches 0
// after 0.3 seconds. The fade does not stop the source, which is why it is started only when it is
// not playing.
void DrawingLevelController::HandleDraw(float volume) {
    _drawPlaySoundSequence.Kill();
    Platform::AudioSource* sound = _hierarchy ? _hierarchy->DrawingSound.Get() : nullptr;
    if (sound == nullptr) return;
    if (!sound->playing()) sound->Play();
    sound->SetVolume(_drawingSoundMaxVolume * volume);
    // The tween can outlive the scene, so its lambdas hold a reference they can test rather than
    // the raw pointer.
    Platform::Ref<Platform::AudioSource> ref(*sound);
    _drawPlaySoundSequence = Platform::Tweens::Sequence();
    _drawPlaySoundSequence.Append(Platform::Tweens::To<float>([ref] { return ref ? ref->volume() : 0.0f; },
                                                              [ref](float v) {
                                                                  if (Platform::AudioSource* s = ref.Get()) s->SetVolume(v);
                                                              },
                                                              0.0f, DrawSoundFadeSeconds));
}

void DrawingLevelController::HandleEndDraw(const std::vector<int>& zones, const std::vector<Vector3>& points) {
    if (!zones.empty()) {
        Spawn(points);
        // Runs for plain pencils too, with false, and credits all the points to the first zone of
        // the list.
        _drawingSparkleParticleSystem->ApplyEffect(zones.front(), points, _painter->Pencil().HasSparkles);
    }
    // Zones are no longer collected after the minimum is met, so _drawnZones may then hold fewer
    // zones than the picture has.
    if (_minimalFilled) return;
    // Repainting a zone does not count twice. With a minimum of 3 and zones 1 and 2 known, a fill
    // of 2 and 5 adds only 5 and meets the minimum.
    for (const int zone : zones)
        if (std::find(_drawnZones.begin(), _drawnZones.end(), zone) == _drawnZones.end()) _drawnZones.push_back(zone);
    LogDrawn();
    if (static_cast<int>(_drawnZones.size()) < _levelDescription->MinimalZonesDrawen) return;
    // Set before the event goes out, so a listener that causes another EndDraw cannot raise it
    // again.
    _minimalFilled = true;
    SetButtonHint(true);
    MinimalAreaDrawn.Invoke();
    if (const GeneralDescription* general = GeneralDescriptionOf(*_generalDescriptionAccessor))
        PlayPhrase(*_soundManager, *_phraseProvider, general->TidGoodResult, true);
}

// Throws a burst of particles from the filled points and plays one random paint sound. The two are
// independent: a page without a particle system still gets the sound.
void DrawingLevelController::Spawn(const std::vector<Vector3>& points) {
    Platform::ParticleSystem* system = _hierarchy ? _hierarchy->DisappearParticleSystem.Get() : nullptr;
    const int n = static_cast<int>(points.size());
    const int m = system != nullptr ? system->maxParticles() : 0;
    // A system that holds no particle gets no burst.
    if (n > 0 && m >= 1) {
        // Spreads the burst over the whole zone without asking for more particles than the system
        // holds. With 250 points and room for 100 the step is 3, giving 84 particles; with 99
        // points the step is 1 and each point gets one. The check on m above also prevents a
        // division by zero.
        const int step = n / m + 1;
        for (int i = 0; i < n; i += step) {
            Platform::ParticleSystem::EmitParams params;
            params.position = points[static_cast<std::size_t>(i)];
            Platform::Random::value();  // the colour setting's time: the range has no time axis
            params.color = Platform::Color::Lerp(system->startColorMin(), system->startColorMax(), Platform::Random::value());
            // Drawn into separate variables because C++ leaves the evaluation order of function
            // arguments open, and the random numbers should be used in a fixed order.
            const float vx = Platform::Random::Range(-1.5f, 1.5f);
            const float vy = Platform::Random::Range(-1.5f, 1.5f);
            params.velocity = Vector3(vx, vy, 0.0f);
            system->Emit(params, 1);
        }
    }
    const std::vector<Kestrel::Engine::AudioClipReference>& sounds = _drawingDescription->PaintSound;
    if (sounds.empty()) return;
    const auto& clip = sounds[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(sounds.size())))];
    PlayOneShot(*_soundManager, clip);
}

void DrawingLevelController::SetButtonHint(bool shown) {
    if (DrawingLevelHierarchy* h = _hierarchy.Get())
        if (Platform::Animator* animator = h->TakePhotoButtonHintAnimator.Get()) animator->SetBool(ShowButtonHintParameter, shown);
}

void DrawingLevelController::HandleEraserClicked() {
    SetButtonHint(false);
    _drawnZones.clear();
    // Clearing the flag and the zones lets the goal be met again, so listeners can receive
    // MinimalAreaDrawn more than once for one open page.
    _minimalFilled = false;
    _painter->Clear();
    _drawingSparkleParticleSystem->Clear();
}

// Only raises the event; the page stays alive until Dispose is called.
void DrawingLevelController::HandleCloseButtonClicked() { Exit.Invoke(); }

void DrawingLevelController::HandleTakePhotoClicked() {
    SetButtonHint(false);
    const std::string& path = _levelDescription->TakePhotoSceneNode.Path();
    Platform::SceneNode* blueprint = path.empty() ? nullptr : _assetsManager->LoadAsset<Platform::SceneNode>(path);
    Platform::SceneNode* frame = blueprint != nullptr ? &Platform::EngineObject::Instantiate(*blueprint) : nullptr;
    TakePhotoHierarchy* photo = frame != nullptr ? frame->GetComponent<TakePhotoHierarchy>() : nullptr;
    if (photo == nullptr) {
        // The page is still saved: only the frame is missing.
        Platform::Debug::LogError("[Drawing] The photo frame '" + path + "' of page " + _levelDescription->Id + " is not loaded or has no TakePhotoHierarchy");
        if (frame != nullptr) Platform::EngineObject::Destroy(*frame);
    } else {
        // A frame still open is replaced (and disposed) by the new one.
        ClosePhotoFrame();
        // ClosePhotoFrame has moved the old controller out, so if the constructor throws, the
        // pointer stays empty and the check below skips Show. The new frame's scene node is then
        // destroyed here, as no controller owns it.
        try {
            _takePhotoController = std::make_shared<TakePhotoController>(*photo, *_levelDescription, &_painter->GetSpriteWithWhiteZones(),
                                                                         _hierarchy->Borders->sprite());
        } catch (const std::exception& e) {
            Platform::Debug::LogException(e);
            Platform::EngineObject::Destroy(*frame);
        }
        if (_takePhotoController) {
            _takePhotoController->BackButtonClicked.Add([this] { ClosePhotoFrame(); });
            _takePhotoController->Show();
        }
    }
    // Reached with or without a frame, so the shutter sound and the event do not depend on the
    // frame's asset.
    PlayOneShot(*_soundManager, _drawingDescription->TakePhotoSound);
    TakePhotoClicked.Invoke();
}

void DrawingLevelController::ClosePhotoFrame() {
    if (!_takePhotoController) return;
    // Released after the frame's own event that called here has returned.
    std::shared_ptr<TakePhotoController> closing = std::move(_takePhotoController);
    if (_soundManager != nullptr) closing->Dispose();
    // The callback is empty on purpose: its capture keeps the controller alive until the tween has
    // run.
    Platform::Tweens::DelayedCall(0.0f, [closing] {});
}

void DrawingLevelController::Dispose() {
    if (_disposed) return;
    // Set before any teardown, so a call that comes back here during the cleanup does nothing.
    _disposed = true;
    if (_root) Platform::EngineObject::Destroy(_root);
    if (_soundManager != nullptr) StopAllSounds(*_soundManager);
    _animatePencilSequence.Kill();
    _drawPlaySoundSequence.Kill();
    // The button handlers capture this and must be gone before the controller is.
    _subscriptions.Clear();
    if (_painter) _painter->Dispose();
    // Only the panel is freed here; the painter and sparkle objects stay allocated. After Dispose,
    // PencilPanel, SelectColor and SetLockDrawingAndPencils must therefore not be called.
    _pencilsPanel.reset();
    if (_drawingSparkleParticleSystem) {
        _drawingSparkleParticleSystem->Dispose();
        _drawingSparkleParticleSystem->Clear();
    }
    if (_soundManager != nullptr) ClosePhotoFrame();
    else _takePhotoController.reset();
}

}  // namespace Parlorama
