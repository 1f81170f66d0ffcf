#pragma once
// Dressing one avatar instance: the part changers (materials swapped on a slot's mesh, an object
// attached at a named point), the records of the changes made so that they can be taken back,
// and the customizer that applies and reverts them and saves what a slot wears. Also the part
// controller that fades a rendered node's detail colour.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/avatar/IAvatarPartChanger.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "foundation/core/services/DisposableBase.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/Color.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Generator.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class IAvatarPartChangeInfo {
public:
    PLATFORM_INTERFACE(IAvatarPartChangeInfo, "Parlorama")

    virtual ~IAvatarPartChangeInfo() = default;
    // Null once the description was destroyed.
    virtual AvatarPartDescription* PartDescription() const = 0;
    virtual IAvatarPartChanger* Changer() const = 0;
    // The slot: the Part of PartDescription, kept from when the change was made.
    virtual AvatarPart Part() const = 0;
};

class AvatarPartMaterialChangeInfo final : public IAvatarPartChangeInfo {
public:
    AvatarPartMaterialChangeInfo(IAvatarPartChanger& changer, AvatarPartDescription& partDescription,
                                 std::vector<Platform::Ref<Platform::Material>> originalMaterials,
                                 std::vector<Platform::Ref<Platform::Material>> settedMaterials);

    AvatarPartDescription* PartDescription() const override { return _partDescription.Get(); }
    IAvatarPartChanger* Changer() const override { return _changer; }
    AvatarPart Part() const override { return _part; }
    const std::vector<Platform::Ref<Platform::Material>>& OriginalMaterials() const noexcept { return _originalMaterials; }
    const std::vector<Platform::Ref<Platform::Material>>& SettedMaterials() const noexcept { return _settedMaterials; }

private:
    IAvatarPartChanger* _changer;
    Platform::Ref<AvatarPartDescription> _partDescription;
    AvatarPart _part;
    std::vector<Platform::Ref<Platform::Material>> _originalMaterials;
    std::vector<Platform::Ref<Platform::Material>> _settedMaterials;
};

class AvatarPartBlueprintChangeInfo final : public IAvatarPartChangeInfo {
public:
    AvatarPartBlueprintChangeInfo(IAvatarPartChanger& changer, AvatarPartDescription& partDescription,
                                  Platform::Ref<Platform::SceneNode> item, Platform::Ref<Platform::Renderer> turnedOffRenderer);

    AvatarPartDescription* PartDescription() const override { return _partDescription.Get(); }
    IAvatarPartChanger* Changer() const override { return _changer; }
    void SetChanger(IAvatarPartChanger& changer) noexcept { _changer = &changer; }
    AvatarPart Part() const override { return _part; }
    Platform::SceneNode* Item() const noexcept { return _item.Get(); }
    Platform::Renderer* TurnedOffRenderer() const noexcept { return _turnedOffRenderer.Get(); }

private:
    IAvatarPartChanger* _changer;
    Platform::Ref<AvatarPartDescription> _partDescription;
    AvatarPart _part;
    Platform::Ref<Platform::SceneNode> _item;
    Platform::Ref<Platform::Renderer> _turnedOffRenderer;
};

// Swaps materials on the mesh of the part's slot: every material showing the same main texture
// as the material to replace becomes the part's material.
class AvatarPartMaterialChanger final : public Platform::DataAssetT<AvatarPartMaterialChanger>, public virtual IAvatarPartChanger {
    PLATFORM_CLASS(AvatarPartMaterialChanger, "Parlorama", PLATFORM_INTERFACES(IAvatarPartChanger),
                   PLATFORM_FIELD(_materialToReplace, PLATFORM_PROTECTED), PLATFORM_FIELD(_material, PLATFORM_PROTECTED))

public:
    AvatarPartMaterialChanger() = default;
    AvatarPartMaterialChanger(const AvatarPartMaterialChanger&) = default;

    std::shared_ptr<IAvatarPartChangeInfo> Apply(AvatarCustomizerController& avatarController,
                                                 AvatarPartDescription& partDescription) override;
    void Revert(IAvatarPartChangeInfo& changeInfo, AvatarCustomizerController& avatarController) override;

    void SetMaterials(Kestrel::Engine::MaterialReference materialToReplace, Kestrel::Engine::MaterialReference material) {
        _materialToReplace = std::move(materialToReplace);
        _material = std::move(material);
    }

protected:
    Kestrel::Engine::MaterialReference _materialToReplace;
    Kestrel::Engine::MaterialReference _material;
};

// Attaches a copy of a template at a named attachment point, optionally hiding a slot's mesh
// while it is worn.
class AvatarPartBlueprintChanger final : public Platform::DataAssetT<AvatarPartBlueprintChanger>, public virtual IAvatarPartChanger {
    PLATFORM_CLASS(AvatarPartBlueprintChanger, "Parlorama", PLATFORM_INTERFACES(IAvatarPartChanger),
                   PLATFORM_FIELD(_turnOffPartRender, PLATFORM_PROTECTED), PLATFORM_FIELD(_slotName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_blueprint, PLATFORM_PROTECTED))

public:
    AvatarPartBlueprintChanger() = default;
    AvatarPartBlueprintChanger(const AvatarPartBlueprintChanger&) = default;

    std::shared_ptr<IAvatarPartChangeInfo> Apply(AvatarCustomizerController& avatarController,
                                                 AvatarPartDescription& partDescription) override;
    void Revert(IAvatarPartChangeInfo& changeInfo, AvatarCustomizerController& avatarController) override;

    void Set(AvatarPart turnOffPartRender, std::string slotName, Kestrel::Engine::SceneNodeReference blueprint) {
        _turnOffPartRender = turnOffPartRender;
        _slotName = std::move(slotName);
        _blueprint = std::move(blueprint);
    }

protected:
    AvatarPart _turnOffPartRender = AvatarPart::None;
    std::string _slotName;
    Kestrel::Engine::SceneNodeReference _blueprint;
};

class AvatarCustomizerController final : public Kestrel::Disposable::DisposableBase {
    PLATFORM_CLASS(AvatarCustomizerController, "Parlorama", PLATFORM_BASE(Kestrel::Disposable::DisposableBase))

public:
    // Slot name → part name.
    using CustomizationSet = Platform::Dictionary<std::string, std::string>;

    AvatarCustomizerController() = default;

    // Takes the instance and its hierarchy, and collects the markers of it and its active
    // descendants.
    void SetAvatar(Platform::SceneNode& avatarSceneNode);
    // Puts on what the customization model's worn parts name, without saving.
    void LoadPlayerCustomizations();
    void LoadCustomizationSet(const CustomizationSet* customizationSet);
    void ApplyCustomization(AvatarPartDescription& description, bool save);
    void ClearCustomization(AvatarPart part, bool save);
    // Null when absent (or destroyed).
    AvatarCustomPartMeshBehaviour* GetCustomMeshPart(AvatarPart part) const;
    AvatarCustomPartSlotBehaviour* GetCustomSlotPart(const std::string& name) const;
    // The slot's records in the order they were made, read live.
    Platform::Sequence<IAvatarPartChangeInfo*> GetCustomPartChangeInfos(AvatarPart part) const;
    AvatarHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }

    // The first renderer of the slot's mesh node or its active descendants; null, with a warning
    // naming the part and the slot, when the avatar has no marker for the slot.
    Platform::Renderer* SlotRenderer(AvatarPart slot, const AvatarPartDescription* part) const;

private:
    Platform::Ref<Platform::SceneNode> _avatarSceneNode;
    Platform::Ref<AvatarHierarchy> _hierarchy;
    std::vector<Platform::Ref<AvatarCustomPartMeshBehaviour>> _customMeshParts;
    std::vector<Platform::Ref<AvatarCustomPartSlotBehaviour>> _customSlotParts;
    std::vector<std::shared_ptr<IAvatarPartChangeInfo>> _customizations;
};

// Fades the detail colour ("_DetailColor") of one rendered node of an avatar.
class AvatarPartController final : public Kestrel::Disposable::DisposableBase {
    PLATFORM_CLASS(AvatarPartController, "Parlorama", PLATFORM_BASE(Kestrel::Disposable::DisposableBase))

public:
    static constexpr std::string_view DetailColorProperty = "_DetailColor";

    explicit AvatarPartController(Platform::SceneNode& sceneNode);
    ~AvatarPartController() override { _fadeDetailsTween.Kill(); }

    const std::string& Name() const noexcept { return _name; }
    // To opaque white (enabled) or transparent white, over duration; at once for 0.001 s or less.
    void SetDetails(bool enabled, float duration);
    void UpdateColor(Platform::Color color);
    Platform::Color CurrentColor() const noexcept { return _currentColor; }
    bool DetailsEnabled() const noexcept { return _detailsEnabled; }

protected:
    // Kills the fade and destroys the node.
    void OnDispose() override;

private:
    std::string _name;
    Platform::Ref<Platform::Renderer> _renderer;
    std::vector<Platform::Ref<Platform::Material>> _materials;
    Platform::Ref<Platform::SceneNode> _sceneNode;
    Platform::TweenSequence _fadeDetailsTween;
    bool _detailsEnabled = true;
    Platform::Color _targetColor = Platform::Color::white;
    Platform::Color _currentColor = Platform::Color::white;
};

}  // namespace Parlorama
