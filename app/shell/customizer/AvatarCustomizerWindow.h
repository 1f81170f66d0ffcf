#pragma once
// The avatar customizer screen: the dressed avatar, spun by a finger; one tab per part slot,
// marked while the slot has new parts; the buttons of the shown slot's parts (locked, new,
// owned, worn); the magic and back buttons. Its controller (AvatarCustomizerWindowController)
// creates and drives it, and carries out what it asks: put a part on, take a slot's part off.

#include <string_view>
#include <vector>

#include "app/conversation/avatar/AvatarCustomizer.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Bindable.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vector3.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace Parlorama {

class AvatarCustomizerWindowController;

// The window's click sounds; each plays as a one-shot of its source's own clip.
struct AvatarCustomizationWindowSounds {
    PLATFORM_STRUCT(AvatarCustomizationWindowSounds, "Parlorama", PLATFORM_FIELD(ActiveItemClickSound),
                    PLATFORM_FIELD(NotActiveItemClickSound), PLATFORM_FIELD(CategoryClickSound), PLATFORM_FIELD(MagicClickSound))

    Platform::Ref<Platform::AudioSource> ActiveItemClickSound;
    Platform::Ref<Platform::AudioSource> NotActiveItemClickSound;
    Platform::Ref<Platform::AudioSource> CategoryClickSound;
    Platform::Ref<Platform::AudioSource> MagicClickSound;

    // Nothing without a source or a clip.
    static void Play(const Platform::Ref<Platform::AudioSource>& source);
};

// One tab: the slot it shows, its toggle, the image shown while on, the new-parts mark.
class AvatarCustomizerCategoryHierarchy final : public Platform::ComponentT<AvatarCustomizerCategoryHierarchy> {
    PLATFORM_CLASS(AvatarCustomizerCategoryHierarchy, "Parlorama", PLATFORM_FIELD(AvatarPart), PLATFORM_FIELD(Toggle),
                   PLATFORM_FIELD(ToggledImage), PLATFORM_FIELD(NewItemSign))

public:
    ::Parlorama::AvatarPart AvatarPart = ::Parlorama::AvatarPart::Hat;
    Platform::Ref<Platform::Toggle> Toggle;
    Platform::Ref<Platform::Image> ToggledImage;
    Platform::Ref<Platform::SceneNode> NewItemSign;
};

// One part's button (the same node carries the UI button).
class AvatarCustomizerPartItem final : public Platform::ComponentT<AvatarCustomizerPartItem> {
    PLATFORM_CLASS(AvatarCustomizerPartItem, "Parlorama", PLATFORM_FIELD(_iconImage, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_backgroundImage, PLATFORM_PRIVATE), PLATFORM_FIELD(_signMark, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_blockItemSprite, PLATFORM_PRIVATE), PLATFORM_FIELD(_openItemSprite, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_openNewItemSprite, PLATFORM_PRIVATE), PLATFORM_FIELD(_openSelectedItemSprite, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_blockedIconColor, PLATFORM_PRIVATE))

public:
    AvatarCustomizerPartItem() = default;
    AvatarCustomizerPartItem(const AvatarCustomizerPartItem&) = default;

    // Keeps the part and shows its icon.
    void Initialize(AvatarPartDescription& avatarPartDescription);
    void SetState(PartState partState);
    void Select();
    void Deselect();
    void Redraw();

    AvatarPartDescription* PartDescription() const noexcept { return _avatarPartDescription.Get(); }
    PartState State() const noexcept { return _partState; }
    bool Selected() const noexcept { return _selected; }
    Platform::Image* IconImage() const noexcept { return _iconImage.Get(); }
    Platform::Image* BackgroundImage() const noexcept { return _backgroundImage.Get(); }
    Platform::SceneNode* SignMark() const noexcept { return _signMark.Get(); }
    Platform::Color BlockedIconColor() const noexcept { return _blockedIconColor; }
    Platform::Sprite* BlockItemSprite() const noexcept { return _blockItemSprite.Get(); }
    Platform::Sprite* OpenItemSprite() const noexcept { return _openItemSprite.Get(); }
    Platform::Sprite* OpenNewItemSprite() const noexcept { return _openNewItemSprite.Get(); }
    Platform::Sprite* OpenSelectedItemSprite() const noexcept { return _openSelectedItemSprite.Get(); }

    // For items built by code.
    void Set(Platform::Image* icon, Platform::Image* background, Platform::SceneNode* signMark, Platform::Sprite* blocked,
             Platform::Sprite* open, Platform::Sprite* openNew, Platform::Sprite* openSelected, Platform::Color blockedIconColor) {
        _iconImage = icon;
        _backgroundImage = background;
        _signMark = signMark;
        _blockItemSprite = blocked;
        _openItemSprite = open;
        _openNewItemSprite = openNew;
        _openSelectedItemSprite = openSelected;
        _blockedIconColor = blockedIconColor;
    }

private:
    Platform::Ref<Platform::Image> _iconImage;
    Platform::Ref<Platform::Image> _backgroundImage;
    Platform::Ref<Platform::SceneNode> _signMark;
    Platform::Ref<Platform::Sprite> _blockItemSprite;
    Platform::Ref<Platform::Sprite> _openItemSprite;
    Platform::Ref<Platform::Sprite> _openNewItemSprite;
    Platform::Ref<Platform::Sprite> _openSelectedItemSprite;
    Platform::Color _blockedIconColor = Platform::Color::white;

    bool _selected = false;
    PartState _partState = PartState::Blocked;
    Platform::Ref<AvatarPartDescription> _avatarPartDescription;
};

class AvatarCustomizerWindow final : public Platform::ComponentT<AvatarCustomizerWindow> {
    PLATFORM_CLASS(AvatarCustomizerWindow, "Parlorama", PLATFORM_FIELD(_avatarView, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_avatarScale, PLATFORM_PRIVATE), PLATFORM_FIELD(_avatarViewOffset, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_partItemBlueprint, PLATFORM_PRIVATE), PLATFORM_FIELD(_customizationPanel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_avatarOffset, PLATFORM_PRIVATE), PLATFORM_FIELD(_avatarRotationDumping, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_categories, PLATFORM_PRIVATE), PLATFORM_FIELD(Sounds),
                   PLATFORM_METHOD(OnMagicRandomize, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(OnBackButtonClicked, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    static constexpr std::string_view RobotModelName = "RobotModel";
    // Below this the spin counts as stopped.
    static constexpr float MinAngularVelocity = 0.00001f;

    AvatarCustomizerWindow() = default;
    // A copy takes the editor's fields only.
    AvatarCustomizerWindow(const AvatarCustomizerWindow& other);

    AvatarCustomizationWindowSounds Sounds;
    Platform::Event<AvatarCustomizerWindow&> OnBackClicked;
    // Not owned: the controller owns the window and clears this when it goes.
    AvatarCustomizerWindowController* Controller = nullptr;

    // An instance of the avatar template under the avatar view, placed and scaled.
    Platform::SceneNode& CreateAvatar(const Platform::SceneNode& blueprint);
    // The Hat items and every tab's new mark.
    void Initialize();
    // After every put-on or take-off the controller carries out; description null for a take-off.
    void OnPartSelected(AvatarPart category, AvatarPartDescription* description);
    void OnMagicRandomize();
    void OnBackButtonClicked();
    void OnDrag(Platform::PointerEventData& pointerEventData);
    void OnEndDrag(Platform::PointerEventData& pointerEventData);
    void CreateUiItems(AvatarPart part);
    bool HasNewItemsInCategory(AvatarPart part) const;
    void OnItemClicked(AvatarPartDescription& description, AvatarCustomizerPartItem& partItem);
    // Destroys the window's node.
    void Dispose();

    const std::vector<Platform::Ref<AvatarCustomizerPartItem>>& PartButtons() const noexcept { return _partButtons; }
    const std::vector<Platform::Ref<AvatarCustomizerCategoryHierarchy>>& Categories() const noexcept { return _categories; }
    AvatarPart CurrentCategory() const noexcept { return _currentCategory; }
    float AngularVelocity() const noexcept { return _angularVelocity; }
    Platform::Transform* AvatarModel() const noexcept { return _avatarModel.Get(); }
    Platform::SceneNode* AvatarSceneNode() const noexcept { return _avatarSceneNode.Get(); }
    float AvatarRotationDumping() const noexcept { return _avatarRotationDumping; }

    // For windows built by code.
    void Set(Platform::RectTransform* avatarView, AvatarCustomizerPartItem* partItemBlueprint, Platform::RectTransform* customizationPanel,
             std::vector<Platform::Ref<AvatarCustomizerCategoryHierarchy>> categories) {
        _avatarView = avatarView;
        _partItemBlueprint = partItemBlueprint;
        _customizationPanel = customizationPanel;
        _categories = std::move(categories);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void HandleCategoryToggled(AvatarCustomizerCategoryHierarchy& category, bool isOn);
    // The slot's change records of the controller's customizer; none without one.
    std::vector<IAvatarPartChangeInfo*> SlotRecords(AvatarPart part) const;
    const AvatarPartCategory* Parts() const;
    CustomizationModel* Model() const;

    Platform::Ref<Platform::RectTransform> _avatarView;
    float _avatarScale = 1.0f;
    Platform::Vector3 _avatarViewOffset;
    Platform::Ref<AvatarCustomizerPartItem> _partItemBlueprint;
    Platform::Ref<Platform::RectTransform> _customizationPanel;
    Platform::Vector3 _avatarOffset;
    float _avatarRotationDumping = 0.1f;
    std::vector<Platform::Ref<AvatarCustomizerCategoryHierarchy>> _categories;

    std::vector<Platform::Ref<AvatarCustomizerPartItem>> _partButtons;
    Platform::Ref<Platform::SceneNode> _avatarSceneNode;
    Platform::Ref<Platform::Transform> _avatarModel;
    float _angularVelocity = 0.0f;
    AvatarPart _currentCategory = AvatarPart::Hat;
    CustomizationModel* _customizationModel = nullptr;
};

}  // namespace Parlorama
