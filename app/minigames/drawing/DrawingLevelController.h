#pragma once
// One colouring page while it is open: the page's scene from the game's template with the
// page's border picture, the pencil panel, a FillPainter starting from the stored picture, and
// the reactions to the child: a pencil tap chooses the colour, a tap on the picture fills a zone
// (drawing sound, particle burst, paint sound, sparkles for sparkle pencils), the eraser empties
// the page, the photo button opens the photo frame over the page and, like the close button,
// hands over to the game. The first time the page holds its minimum of distinct coloured zones
// it lights the photo hint, raises MinimalAreaDrawn and says the good-result phrase.

#include <memory>
#include <vector>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/DrawingDataProvider.h"
#include "app/minigames/drawing/DrawingSparkles.h"
#include "app/minigames/drawing/Painters.h"
#include "app/minigames/drawing/PencilPanel.h"
#include "app/minigames/drawing/ProxySubscriptions.h"
#include "app/minigames/drawing/TakePhotoController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"

namespace Corvane::UI {
class AssetsManager;
}  // namespace Corvane::UI

namespace Parlorama {

class SoundsManager;
class PhraseProvider;
class GeneralDescriptionAccessor;

// The editor-set references of a page's scene.
class DrawingLevelHierarchy : public Platform::ComponentT<DrawingLevelHierarchy> {
    PLATFORM_CLASS(DrawingLevelHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Borders), PLATFORM_FIELD(DrawingZone),
                   PLATFORM_FIELD(DrawingSound), PLATFORM_FIELD(DisappearParticleSystem), PLATFORM_FIELD(SparklesParticleSystem),
                   PLATFORM_FIELD(EraserButton), PLATFORM_FIELD(CloseButton), PLATFORM_FIELD(TakePhotoButton),
                   PLATFORM_FIELD(TakePhotoButtonHintAnimator), PLATFORM_FIELD(PencilPanel))

public:
    Platform::Ref<Platform::SpriteRenderer> Borders;
    Platform::Ref<PointerEventProxyComponent> DrawingZone;
    // Its volume as set in the editor is the maximum.
    Platform::Ref<Platform::AudioSource> DrawingSound;
    Platform::Ref<Platform::ParticleSystem> DisappearParticleSystem;
    Platform::Ref<Platform::ParticleSystem> SparklesParticleSystem;
    Platform::Ref<PointerEventProxyComponent> EraserButton;
    Platform::Ref<PointerEventProxyComponent> CloseButton;
    Platform::Ref<PointerEventProxyComponent> TakePhotoButton;
    Platform::Ref<Platform::Animator> TakePhotoButtonHintAnimator;
    Platform::Ref<DrawingPencilPanelHierarchy> PencilPanel;
};

class DrawingLevelController {
public:
    static constexpr std::string_view ShowButtonHintParameter = "ShowButtonHint";
    static constexpr float DrawSoundFadeSeconds = 0.3f;

    // ArgumentException when the page template, its hierarchy or the border picture is missing;
    // InvalidOperationException for a border picture that cannot be read.
    DrawingLevelController(DrawingLevelDescription& levelDescription, DrawingDescription& drawingDescription,
                           const Platform::Texture2D* drawingTexture, const DrawingLevelCustomData& customData);
    DrawingLevelController(const DrawingLevelController&) = delete;
    DrawingLevelController& operator=(const DrawingLevelController&) = delete;
    ~DrawingLevelController();

    Platform::Event<> MinimalAreaDrawn;
    Platform::Event<> Exit;
    Platform::Event<> TakePhotoClicked;

    DrawingLevelDescription& LevelDescription() const noexcept { return *_levelDescription; }
    DrawingLevelHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    FillPainter& Painter() noexcept { return *_painter; }
    PencilPanelSlider& PencilPanel() noexcept { return *_pencilsPanel; }
    const std::vector<int>& DrawnZones() const noexcept { return _drawnZones; }
    bool MinimalFilled() const noexcept { return _minimalFilled; }

    Platform::Texture2D* GetDrawingImage() const noexcept { return _painter->DrawingTexture(); }
    Platform::Texture2D* GetBorderImage() const noexcept;
    std::vector<int> GetZonesWithSparkle() const { return _drawingSparkleParticleSystem->GetZones(); }
    DrawingSparkleParticleSystemController& Sparkles() noexcept { return *_drawingSparkleParticleSystem; }
    // The open photo frame, or null.
    TakePhotoController* PhotoFrame() const noexcept { return _takePhotoController.get(); }

    void SelectColor(DrawingLevelPencilController& pencil);
    void SetLockDrawingAndPencils(bool locked);

    void HandleDraw(float volume);
    void HandleEndDraw(const std::vector<int>& zones, const std::vector<Platform::Vector3>& points);
    void HandleEraserClicked();
    void HandleCloseButtonClicked();
    void HandleTakePhotoClicked();

    // Destroys the page's scene and stops its sounds; a second call does nothing.
    void Dispose();

private:
    void Spawn(const std::vector<Platform::Vector3>& points);
    void SetButtonHint(bool shown);
    void LogDrawn() const;
    void ClosePhotoFrame();

    Platform::Ref<DrawingLevelDescription> _levelDescription;
    SoundsManager* _soundManager = nullptr;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    GeneralDescriptionAccessor* _generalDescriptionAccessor = nullptr;
    Platform::Ref<DrawingLevelHierarchy> _hierarchy;
    Platform::Ref<Platform::SceneNode> _root;
    std::unique_ptr<FillPainter> _painter;
    Platform::Ref<DrawingDescription> _drawingDescription;
    std::vector<int> _drawnZones;
    Platform::TweenSequence _animatePencilSequence;
    Platform::TweenSequence _drawPlaySoundSequence;
    float _drawingSoundMaxVolume = 1.0f;
    bool _minimalFilled = false;
    std::unique_ptr<PencilPanelSlider> _pencilsPanel;
    std::unique_ptr<DrawingSparkleParticleSystemController> _drawingSparkleParticleSystem;
    std::shared_ptr<TakePhotoController> _takePhotoController;
    ProxySubscriptions _subscriptions;
    bool _disposed = false;
};

}  // namespace Parlorama
