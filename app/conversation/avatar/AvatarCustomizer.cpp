/*
 * Puts part descriptions on an avatar through changers and takes them off again through the
 * records those changers return. SetAvatar has to come first, since the changers find meshes and
 * attachment points through the markers it collects. ApplyCustomization clears the slot, runs the
 * description's changers and keeps their records in _customizations; ClearCustomization takes the
 * slot's records out and hands them back to their changers. AvatarPartController works apart from
 * this and fades a detail colour on one node's materials.
 */
#include "app/conversation/avatar/AvatarCustomizer.h"

#include <algorithm>

#include "app/conversation/progress/CustomizationModel.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

namespace {

// From the loaded bundles; else the reference's own object or resource (materials, which
// bundles do not carry here, and content built by code).
template <class T>
T* LoadPartAsset(const Kestrel::Engine::AssetReferenceT<T>& reference) {
    if (reference.IsNull()) return nullptr;
    if (auto* manager = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Corvane::UI::AssetsManager>())
        if (T* asset = manager->LoadAsset<T>(reference.Path())) return asset;
    return reference.LoadFromResources();
}

}  // namespace

// ---- Change records.

AvatarPartMaterialChangeInfo::AvatarPartMaterialChangeInfo(IAvatarPartChanger& changer, AvatarPartDescription& partDescription,
                                                           std::vector<Platform::Ref<Platform::Material>> originalMaterials,
                                                           std::vector<Platform::Ref<Platform::Material>> settedMaterials)
    : _changer(&changer),
      _partDescription(partDescription),
      _part(partDescription.Part()),
      _originalMaterials(std::move(originalMaterials)),
      _settedMaterials(std::move(settedMaterials)) {}

// The changer is kept as a bare pointer and has to outlive the record, because ClearCustomization
// calls Revert through it. The slot is copied out of the description so that the record can still
// be found by slot after the description is destroyed.
AvatarPartBlueprintChangeInfo::AvatarPartBlueprintChangeInfo(IAvatarPartChanger& changer, AvatarPartDescription& partDescription,
                                                             Platform::Ref<Platform::SceneNode> item,
                                                             Platform::Ref<Platform::Renderer> turnedOffRenderer)
    : _changer(&changer),
      _partDescription(partDescription),
      _part(partDescription.Part()),
      _item(std::move(item)),
      _turnedOffRenderer(std::move(turnedOffRenderer)) {}

// ---- Changers.

std::shared_ptr<IAvatarPartChangeInfo> AvatarPartMaterialChanger::Apply(AvatarCustomizerController& avatarController,
                                                                        AvatarPartDescription& partDescription) {
    Platform::Renderer* renderer = avatarController.SlotRenderer(partDescription.Part(), &partDescription);
    if (renderer == nullptr) return nullptr;
    // Taken before the swap, since Revert puts this whole list back rather than undoing single
    // materials.
    std::vector<Platform::Ref<Platform::Material>> before = renderer->materials();
    const Platform::Material* toReplace = LoadPartAsset(_materialToReplace);
    Platform::Material* material = LoadPartAsset(_material);
    const Platform::EngineObject* texture = toReplace != nullptr ? toReplace->mainTexture() : nullptr;
    // By the texture shown: two materials without a main texture count as the same.
    Kestrel::Engine::EngineUtil::ReplaceMaterial(
        *renderer, [texture](Platform::Material* m) { return m != nullptr && m->mainTexture() == texture; }, material);
    return std::make_shared<AvatarPartMaterialChangeInfo>(*this, partDescription, std::move(before), renderer->materials());
}

// The renderer is looked up again through the slot marker. The description may be gone by now,
// which SlotRenderer accepts, as it uses it just for the warning text.
void AvatarPartMaterialChanger::Revert(IAvatarPartChangeInfo& changeInfo, AvatarCustomizerController& avatarController) {
    auto* record = dynamic_cast<AvatarPartMaterialChangeInfo*>(&changeInfo);
    if (record == nullptr) return;
    if (Platform::Renderer* renderer = avatarController.SlotRenderer(record->Part(), record->PartDescription()))
        renderer->SetMaterials(record->OriginalMaterials());
}

// Whatever can return null is settled before the first change to the scene, so a null return
// leaves the avatar as it was. The record is filed under the description's own part, even when the
// mesh it hides belongs to another slot.
std::shared_ptr<IAvatarPartChangeInfo> AvatarPartBlueprintChanger::Apply(AvatarCustomizerController& avatarController,
                                                                         AvatarPartDescription& partDescription) {
    AvatarCustomPartSlotBehaviour* slot = avatarController.GetCustomSlotPart(_slotName);
    if (slot == nullptr) return nullptr;
    Platform::Renderer* hidden = nullptr;
    if (_turnOffPartRender != AvatarPart::None) {
        hidden = avatarController.SlotRenderer(_turnOffPartRender, &partDescription);
        // A slot to hide that the avatar does not mark: nothing is changed at all.
        if (hidden == nullptr) return nullptr;
    }
    Platform::SceneNode* blueprint = LoadPartAsset(_blueprint);
    if (blueprint == nullptr) {
        Platform::Debug::LogWarning("[AvatarCustomizer] No template " + _blueprint.Path() + " for part " + partDescription.PartName());
        return nullptr;
    }
    if (hidden != nullptr) hidden->SetEnabled(false);
    Platform::Transform& template_ = blueprint->transform();
    Platform::SceneNode& item = Platform::EngineObject::Instantiate(*blueprint, &slot->transform(), false);
    // The template's local values act as an offset from the attachment point: a template at local
    // (0, 0.1, 0) ends up 0.1 along the slot's own y axis.
    item.transform().SetLocalPosition(template_.localPosition());
    item.transform().SetLocalRotation(template_.localRotation());
    item.transform().SetLocalScale(template_.localScale());
    return std::make_shared<AvatarPartBlueprintChangeInfo>(*this, partDescription, Platform::Ref<Platform::SceneNode>(item),
                                                           Platform::Ref<Platform::Renderer>(hidden));
}

// The two objects are tested separately, so an item that is already destroyed does not keep the
// hidden mesh from coming back.
void AvatarPartBlueprintChanger::Revert(IAvatarPartChangeInfo& changeInfo, AvatarCustomizerController&) {
    auto* record = dynamic_cast<AvatarPartBlueprintChangeInfo*>(&changeInfo);
    if (record == nullptr) return;
    if (Platform::Renderer* hidden = record->TurnedOffRenderer()) hidden->SetEnabled(true);
    if (Platform::SceneNode* item = record->Item()) Platform::EngineObject::Destroy(*item);
}

// ---- Customizer.

void AvatarCustomizerController::SetAvatar(Platform::SceneNode& avatarSceneNode) {
    _avatarSceneNode = avatarSceneNode;
    _hierarchy = avatarSceneNode.GetComponent<AvatarHierarchy>();
    _customMeshParts.clear();
    _customSlotParts.clear();
    for (AvatarCustomPartMeshBehaviour* marker : avatarSceneNode.GetComponentsInChildren<AvatarCustomPartMeshBehaviour>())
        _customMeshParts.emplace_back(*marker);
    for (AvatarCustomPartSlotBehaviour* marker : avatarSceneNode.GetComponentsInChildren<AvatarCustomPartSlotBehaviour>())
        _customSlotParts.emplace_back(*marker);
}

void AvatarCustomizerController::LoadPlayerCustomizations() {
    auto* model = Kestrel::Service::ServiceContainer::DataServices().TryGetService<CustomizationModel>();
    if (model == nullptr) return;
    LoadCustomizationSet(model->AssignedParts()->Value().get());
}

// Slots the set does not name keep what they wear, as nothing is cleared up front.
void AvatarCustomizerController::LoadCustomizationSet(const CustomizationSet* customizationSet) {
    const AvatarHierarchy* hierarchy = _hierarchy.Get();
    const AvatarPartCategory* category = hierarchy != nullptr ? hierarchy->PartsCustomizations.Get() : nullptr;
    if (customizationSet == nullptr || category == nullptr) return;
    for (const auto& [slot, partName] : *customizationSet) {
        // Name and slot both have to match, so a part of the same name made for another slot is
        // passed over. Saving is off because the set may be the model's own, still being walked
        // here.
        for (AvatarPartDescription* description : category->Assets())
            if (description != nullptr && description->PartName() == partName && AvatarPartName(description->Part()) == slot)
                ApplyCustomization(*description, false);
    }
}

void AvatarCustomizerController::ApplyCustomization(AvatarPartDescription& description, bool save) {
    // Clearing first lets the new records capture the slot without the old part, so a later clear
    // does not bring that part back. It is done unsaved, leaving the one write to the end.
    ClearCustomization(description.Part(), false);
    if (const auto changers = description.Logic().Items()) {
        for (IAvatarPartChanger* changer : *changers) {
            if (changer == nullptr) continue;
            // Kept in the order applied, which ClearCustomization relies on when it goes
            // backwards. A null record means that changer did nothing, and the rest still run.
            if (auto record = changer->Apply(*this, description)) _customizations.push_back(std::move(record));
        }
    }
    if (!save) return;
    if (auto* model = Kestrel::Service::ServiceContainer::DataServices().TryGetService<CustomizationModel>())
        model->SetCustomization(AvatarPartName(description.Part()), description.PartName());
}

// Two material changers on one slot show why the order matters: the first records A and sets B,
// the second records B and sets C. Going backwards restores B, then A; going forwards would end on
// B.
void AvatarCustomizerController::ClearCustomization(AvatarPart part, bool save) {
    std::vector<std::shared_ptr<IAvatarPartChangeInfo>> slot;
    for (const auto& record : _customizations)
        if (record->Part() == part) slot.push_back(record);
    // The shared pointers copied into slot keep the records alive after this erase, until their
    // changes are reverted.
    std::erase_if(_customizations, [part](const auto& record) { return record->Part() == part; });
    // The last change first.
    for (auto it = slot.rbegin(); it != slot.rend(); ++it)
        if (IAvatarPartChanger* changer = (*it)->Changer()) changer->Revert(**it, *this);
    if (!save) return;
    if (auto* model = Kestrel::Service::ServiceContainer::DataServices().TryGetService<CustomizationModel>())
        model->SetCustomization(AvatarPartName(part), std::nullopt);
}

// The first live marker wins when several carry the same part; a destroyed one reads as null and
// is skipped.
AvatarCustomPartMeshBehaviour* AvatarCustomizerController::GetCustomMeshPart(AvatarPart part) const {
    for (const auto& marker : _customMeshParts)
        if (AvatarCustomPartMeshBehaviour* m = marker.Get(); m != nullptr && m->Part() == part) return m;
    return nullptr;
}

AvatarCustomPartSlotBehaviour* AvatarCustomizerController::GetCustomSlotPart(const std::string& name) const {
    for (const auto& marker : _customSlotParts)
        if (AvatarCustomPartSlotBehaviour* m = marker.Get(); m != nullptr && m->SlotName() == name) return m;
    return nullptr;
}

// The walk reads _customizations as it goes, so the controller has to outlive it. Finish it before
// clearing a slot, as erasing moves later records down: with records 0 and 1 gone, the former
// record 2 sits at 0 and a walk resuming at 2 misses it.
Platform::Sequence<IAvatarPartChangeInfo*> AvatarCustomizerController::GetCustomPartChangeInfos(AvatarPart part) const {
    return Platform::Sequence<IAvatarPartChangeInfo*>([this, part]() -> Platform::Generator<IAvatarPartChangeInfo*> {
        for (std::size_t i = 0; i < _customizations.size(); ++i)
            if (_customizations[i]->Part() == part) co_yield _customizations[i].get();
    });
}

Platform::Renderer* AvatarCustomizerController::SlotRenderer(AvatarPart slot, const AvatarPartDescription* part) const {
    AvatarCustomPartMeshBehaviour* marker = GetCustomMeshPart(slot);
    if (marker == nullptr) {
        Platform::Debug::LogWarning("[AvatarCustomizer] No mesh marker of slot " + AvatarPartName(slot) + " for part " +
                                    (part != nullptr ? part->PartName() : std::string("(gone)")));
        return nullptr;
    }
    // Can be null as well, without a warning, when the marked node has no renderer.
    return marker->sceneNode().GetComponentInChildren<Platform::Renderer>();
}

// ---- Part controller.

AvatarPartController::AvatarPartController(Platform::SceneNode& sceneNode) : _name(sceneNode.name()), _sceneNode(sceneNode) {
    if (Platform::Renderer* renderer = sceneNode.GetComponentInChildren<Platform::Renderer>()) {
        _renderer = *renderer;
        _materials = renderer->sharedMaterials();
    }
}

void AvatarPartController::SetDetails(bool enabled, float duration) {
    // Starting from the colour now shown keeps a reversal in mid-fade from jumping: with alpha at
    // 0.5, a fade out passes 0.25 when t is 0.5.
    const Platform::Color start = _currentColor;
    _fadeDetailsTween.Kill();
    _targetColor = enabled ? Platform::Color(1, 1, 1, 1) : Platform::Color(1, 1, 1, 0);
    _detailsEnabled = enabled;
    if (duration > 0.001f) {
        const Platform::Color target = _targetColor;
        _fadeDetailsTween = Platform::Tweens::Sequence();
        // The callback holds this, which is why OnDispose and the destructor kill the tween.
        _fadeDetailsTween.Append(Platform::Tweens::Value<float>(0.0f, 1.0f, duration, [this, start, target](float t) {
            UpdateColor(Platform::Color::Lerp(start, target, t));
        }));
    } else {
        UpdateColor(_targetColor);
    }
}

void AvatarPartController::UpdateColor(Platform::Color color) {
    _currentColor = color;
    Platform::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    // Read anew on each call, so materials put on the renderer since the last one are coloured
    // too.
    _materials = renderer->sharedMaterials();
    for (const auto& material : _materials)
        if (Platform::Material* m = material.Get(); m != nullptr && m->HasProperty(DetailColorProperty))
            m->SetColor(DetailColorProperty, color);
}

void AvatarPartController::OnDispose() {
    // Killed before the node is destroyed, so that no later step of the fade runs on a disposed
    // controller.
    _fadeDetailsTween.Kill();
    if (Platform::SceneNode* node = _sceneNode.Get()) Platform::EngineObject::Destroy(*node);
}

}  // namespace Parlorama
