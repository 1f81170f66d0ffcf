/*
 * Fills the customizer screen with one button per part of the shown slot and turns the avatar
 * under the finger. A tab toggle rebuilds the buttons from the part catalogue and the model's
 * states; a click on an assignable part goes to the controller, and the result comes back through
 * OnPartSelected, which corrects the tab mark and the selection. Controller has to be set before
 * Initialize, since the catalogue and the worn parts are reached through it. Dragging turns the
 * model directly, while the end of a drag leaves a speed that Update spends frame by frame.
 */
#include "app/shell/customizer/AvatarCustomizerWindow.h"

#include <algorithm>
#include <cmath>

#include "app/conversation/customizer/AvatarCustomizerWindowController.h"
#include "foundation/components/input/DragBehaviours.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"

namespace Parlorama {

// ---- Sounds.

void AvatarCustomizationWindowSounds::Play(const Platform::Ref<Platform::AudioSource>& source) {
    Platform::AudioSource* s = source.Get();
    if (s == nullptr || s->clip() == nullptr) return;
    s->PlayOneShot(Platform::Ref<Platform::AudioClip>(s->clip()));
}

// ---- One item.

void AvatarCustomizerPartItem::Initialize(AvatarPartDescription& avatarPartDescription) {
    // Sets the icon's sprite but does not redraw; tint, background and sign come with the SetState
    // call that CreateUiItems makes next.
    _avatarPartDescription = avatarPartDescription;
    if (Platform::Image* icon = _iconImage.Get()) icon->SetSprite(avatarPartDescription.ShopSprite());
}

// State and selection are kept apart. On a selected item a new state changes only the sign at
// once; its tint and background appear after Deselect.
void AvatarCustomizerPartItem::SetState(PartState partState) {
    _partState = partState;
    Redraw();
}

void AvatarCustomizerPartItem::Select() {
    _selected = true;
    Redraw();
}

void AvatarCustomizerPartItem::Deselect() {
    _selected = false;
    Redraw();
}

// Works out the whole look from _partState and _selected, so it can be called again at will. A
// selected OpenedNew item, for example, shows the sign, a white icon and the selected background.
void AvatarCustomizerPartItem::Redraw() {
    // Set before the selection check, so the sign follows the state on selected items too.
    if (Platform::SceneNode* sign = _signMark.Get()) sign->SetActive(_partState == PartState::OpenedNew);
    auto show = [this](Platform::Color tint, Platform::Sprite* background) {
        if (Platform::Image* icon = _iconImage.Get()) icon->SetColor(tint);
        if (Platform::Image* back = _backgroundImage.Get()) back->SetSprite(background);
    };
    if (_selected) {
        show(Platform::Color::white, _openSelectedItemSprite.Get());
        return;
    }
    switch (_partState) {
        case PartState::Blocked: show(_blockedIconColor, _blockItemSprite.Get()); break;
        // Award shares the background of OpenedNew but not its sign, which tests for OpenedNew
        // alone.
        case PartState::Award:
        case PartState::OpenedNew: show(Platform::Color::white, _openNewItemSprite.Get()); break;
        case PartState::Opened: show(Platform::Color::white, _openItemSprite.Get()); break;
        // An unlisted value keeps the last tint and background, though the sign has already been
        // switched off above.
        default: break;
    }
}

// ---- The window.

AvatarCustomizerWindow::AvatarCustomizerWindow(const AvatarCustomizerWindow& other)
    : ComponentT(other),
      Sounds(other.Sounds),
      _avatarView(other._avatarView),
      _avatarScale(other._avatarScale),
      _avatarViewOffset(other._avatarViewOffset),
      _partItemBlueprint(other._partItemBlueprint),
      _customizationPanel(other._customizationPanel),
      _avatarOffset(other._avatarOffset),
      _avatarRotationDumping(other._avatarRotationDumping),
      _categories(other._categories) {}

// Listeners are added here and nowhere else, so a tab put into _categories after this runs gets
// none.
void AvatarCustomizerWindow::Awake() {
    if (Platform::RectTransform* view = _avatarView.Get()) {
        if (auto* drag = view->GetComponent<Corvane::Lib::Util::SimpleDraggableBehaviour>()) {
            // The handlers hold a Ref instead of this and look it up at each event; when it yields
            // null, the event is dropped.
            const Platform::Ref<AvatarCustomizerWindow> self(this);
            drag->Drag.Add([self](Platform::PointerEventData& e) {
                if (AvatarCustomizerWindow* w = self.Get()) w->OnDrag(e);
            });
            drag->EndDrag.Add([self](Platform::PointerEventData& e) {
                if (AvatarCustomizerWindow* w = self.Get()) w->OnEndDrag(e);
            });
        }
    }
    for (const auto& category : _categories) {
        AvatarCustomizerCategoryHierarchy* tab = category.Get();
        if (tab == nullptr) continue;
        Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Category {0}", AvatarPartName(tab->AvatarPart)));
        if (Platform::Toggle* toggle = tab->Toggle.Get()) {
            const Platform::Ref<AvatarCustomizerWindow> self(this);
            const Platform::Ref<AvatarCustomizerCategoryHierarchy> tabRef(tab);
            toggle->onValueChanged.AddListener([self, tabRef](bool isOn) {
                AvatarCustomizerWindow* w = self.Get();
                AvatarCustomizerCategoryHierarchy* t = tabRef.Get();
                if (w != nullptr && t != nullptr) w->HandleCategoryToggled(*t, isOn);
            });
        }
    }
}

// Runs for a toggle going off as well as on. Both switch the tab's image, but only going on
// rebuilds the items and plays the sound, so leaving a tab costs no rebuild.
void AvatarCustomizerWindow::HandleCategoryToggled(AvatarCustomizerCategoryHierarchy& category, bool isOn) {
    if (Platform::Image* image = category.ToggledImage.Get()) image->SetEnabled(isOn);
    if (!isOn) return;
    CreateUiItems(category.AvatarPart);
    AvatarCustomizationWindowSounds::Play(Sounds.CategoryClickSound);
}

Platform::SceneNode& AvatarCustomizerWindow::CreateAvatar(const Platform::SceneNode& blueprint) {
    Platform::Transform* parent = _avatarView.Get();
    Platform::SceneNode& instance = Platform::EngineObject::Instantiate(blueprint, parent, false);
    Platform::Transform& transform = instance.transform();
    // The two offsets add up in the view's local space: (0, 1, 0) and (0, 0, 2) place the avatar
    // at (0, 1, 2).
    transform.SetLocalPosition(_avatarViewOffset + _avatarOffset);
    // Multiplies the template's own scale instead of replacing it: a template at 2 with
    // _avatarScale 1.5 ends at 3.
    transform.SetLocalScale(transform.localScale() * _avatarScale);
    _avatarSceneNode = instance;
    // Cleared before the search, so an avatar without the named node does not leave the previous
    // avatar's model to be spun.
    _avatarModel = nullptr;
    // The true argument takes in inactive nodes as well; the first node with the name wins.
    for (Platform::Transform* node : instance.GetComponentsInChildren<Platform::Transform>(true))
        if (node->sceneNode().name() == RobotModelName) {
            _avatarModel = *node;
            break;
        }
    // A missing model is not fatal: the avatar is still returned, and OnDrag and Update skip the
    // rotation when the reference is null.
    if (!_avatarModel)
        Platform::Debug::LogWarning("[AvatarCustomizerWindow] The avatar " + instance.name() + " has no node " + std::string(RobotModelName) +
                                    ": it does not spin");
    return instance;
}

// Before Initialize has cached the model this asks the services with the Try form, which may give
// null, so callers check the result.
CustomizationModel* AvatarCustomizerWindow::Model() const {
    if (_customizationModel != nullptr) return _customizationModel;
    return Kestrel::Service::ServiceContainer::DataServices().TryGetService<CustomizationModel>();
}

// Without a Controller, or without its hierarchy, Parts gives null: no items are built and the
// tabs' marks are switched off.
void AvatarCustomizerWindow::Initialize() {
    _customizationModel = &Kestrel::Service::ServiceContainer::DataServices().GetService<CustomizationModel>();
    // Called directly and not through the tab's toggle, so opening the window plays no click
    // sound.
    CreateUiItems(AvatarPart::Hat);
    for (const auto& category : _categories)
        if (AvatarCustomizerCategoryHierarchy* tab = category.Get())
            if (Platform::SceneNode* sign = tab->NewItemSign.Get()) sign->SetActive(HasNewItemsInCategory(tab->AvatarPart));
}

// Null when the controller, its hierarchy or the catalogue is missing; callers take that as
// nothing to show.
const AvatarPartCategory* AvatarCustomizerWindow::Parts() const {
    const AvatarHierarchy* hierarchy = Controller != nullptr ? Controller->Hierarchy() : nullptr;
    return hierarchy != nullptr ? hierarchy->PartsCustomizations.Get() : nullptr;
}

std::vector<IAvatarPartChangeInfo*> AvatarCustomizerWindow::SlotRecords(AvatarPart part) const {
    AvatarCustomizerController* customizer = Controller != nullptr ? Controller->CustomizerController() : nullptr;
    if (customizer == nullptr) return {};
    return customizer->GetCustomPartChangeInfos(part).ToVector();
}

// Stops at the first OpenedNew part of the slot. Parts in the Award state do not count.
bool AvatarCustomizerWindow::HasNewItemsInCategory(AvatarPart part) const {
    const AvatarPartCategory* parts = Parts();
    CustomizationModel* model = Model();
    if (parts == nullptr || model == nullptr) return false;
    for (const AvatarPartDescription* description : parts->Assets())
        if (description != nullptr && description->Part() == part && model->GetPartState(description->PartName()) == PartState::OpenedNew)
            return true;
    return false;
}

void AvatarCustomizerWindow::CreateUiItems(AvatarPart part) {
    // Set before the early return below, so OnPartSelected compares against the chosen slot even
    // if no items could be built.
    _currentCategory = part;
    // Destroys the whole node and not just the component, because the button sits on the same
    // node.
    for (const auto& button : _partButtons)
        if (AvatarCustomizerPartItem* item = button.Get()) Platform::EngineObject::Destroy(item->sceneNode());
    _partButtons.clear();
    const std::vector<IAvatarPartChangeInfo*> records = SlotRecords(part);
    const AvatarPartCategory* parts = Parts();
    CustomizationModel* model = Model();
    const AvatarCustomizerPartItem* blueprint = _partItemBlueprint.Get();
    // Checked after the old buttons are gone, so a missing catalogue, model or blueprint leaves
    // the list empty instead of showing another slot's parts.
    if (parts == nullptr || model == nullptr || blueprint == nullptr) return;
    for (AvatarPartDescription* description : parts->Assets()) {
        if (description == nullptr || description->Part() != part) continue;
        AvatarCustomizerPartItem& item = Platform::EngineObject::Instantiate(*blueprint, _customizationPanel.Get(), false);
        // Switched on explicitly, so the blueprint itself may stay inactive.
        item.sceneNode().SetActive(true);
        item.Initialize(*description);
        item.SetState(model->GetPartState(description->PartName()));
        const Platform::Ref<AvatarCustomizerWindow> self(this);
        const Platform::Ref<AvatarCustomizerPartItem> itemRef(&item);
        const Platform::Ref<AvatarPartDescription> descriptionRef(description);
        if (auto* button = item.GetComponent<Platform::Button>()) {
            // Decided once, when the item is built. A part that becomes assignable later keeps the
            // sound-only listener until the items are created again.
            if (model->IsPartAssignable(description->PartName()))
                button->onClick.AddListener([self, itemRef, descriptionRef] {
                    AvatarCustomizerWindow* w = self.Get();
                    AvatarCustomizerPartItem* i = itemRef.Get();
                    AvatarPartDescription* d = descriptionRef.Get();
                    if (w != nullptr && i != nullptr && d != nullptr) w->OnItemClicked(*d, *i);
                });
            else
                button->onClick.AddListener([self] {
                    if (AvatarCustomizerWindow* w = self.Get()) AvatarCustomizationWindowSounds::Play(w->Sounds.NotActiveItemClickSound);
                });
        }
        // Worn means that one of the slot's change records holds this very description object;
        // equal names are not compared.
        if (std::any_of(records.begin(), records.end(), [description](const IAvatarPartChangeInfo* r) { return r->PartDescription() == description; }))
            item.Select();
        _partButtons.emplace_back(item);
    }
}

// Works as a switch: clicking the worn part takes it off, clicking another puts that one on in its
// place. The sound plays even when there is no controller.
void AvatarCustomizerWindow::OnItemClicked(AvatarPartDescription& description, AvatarCustomizerPartItem& partItem) {
    AvatarCustomizationWindowSounds::Play(Sounds.ActiveItemClickSound);
    if (Controller == nullptr) return;
    const AvatarPart slot = description.Part();
    // Read before anything is changed, so worn() below tells what the avatar had on when the click
    // came.
    const std::vector<IAvatarPartChangeInfo*> records = SlotRecords(slot);
    auto worn = [&records](const AvatarPartDescription* d) {
        return std::any_of(records.begin(), records.end(), [d](const IAvatarPartChangeInfo* r) { return r->PartDescription() == d; });
    };
    if (worn(&description)) {
        if (AvatarCustomizerController* customizer = Controller->CustomizerController()) customizer->ClearCustomization(slot, true);
        partItem.Deselect();
        Controller->ResetDirty();
        return;
    }
    // Only the part being replaced is deselected here. The clicked item gets its selection in
    // OnPartSelected, once the controller has put the part on.
    for (const auto& button : _partButtons)
        if (AvatarCustomizerPartItem* item = button.Get(); item != nullptr && worn(item->PartDescription())) item->Deselect();
    Controller->ApplyCustomization(slot, &description);
}

// A change in a slot that is not shown, as a random outfit can bring, refreshes that tab's mark
// and leaves the buttons alone.
void AvatarCustomizerWindow::OnPartSelected(AvatarPart category, AvatarPartDescription* description) {
    for (const auto& entry : _categories)
        if (AvatarCustomizerCategoryHierarchy* tab = entry.Get(); tab != nullptr && tab->AvatarPart == category) {
            // The mark is computed from the model, so the model must already hold the part's new
            // state when this is called.
            if (Platform::SceneNode* sign = tab->NewItemSign.Get()) sign->SetActive(HasNewItemsInCategory(category));
            break;
        }
    if (category != _currentCategory) return;
    for (const auto& button : _partButtons)
        if (AvatarCustomizerPartItem* item = button.Get()) item->Deselect();
    // A take-off has no description: by now every button is deselected, and none is selected in
    // its place.
    if (description == nullptr) return;
    for (const auto& button : _partButtons)
        if (AvatarCustomizerPartItem* item = button.Get(); item != nullptr && item->PartDescription() == description) {
            item->Select();
            // A part that has been put on no longer draws as new, so its sign goes out. This
            // changes the item's own state only; the model is not written.
            item->SetState(PartState::Opened);
            break;
        }
}

void AvatarCustomizerWindow::OnMagicRandomize() {
    AvatarCustomizationWindowSounds::Play(Sounds.MagicClickSound);
    if (Controller != nullptr) Controller->MagicRandomize();
}

// Only reports the click; what leaving the screen means is up to the subscribers.
void AvatarCustomizerWindow::OnBackButtonClicked() { OnBackClicked.Invoke(*this); }

void AvatarCustomizerWindow::OnDrag(Platform::PointerEventData& pointerEventData) {
    // Taking hold of the avatar stops the spin left by an earlier drag; otherwise Update would go
    // on turning it under the finger.
    _angularVelocity = 0.0f;
    if (Platform::Transform* model = _avatarModel.Get()) model->Rotate(Platform::Vector3::up, -pointerEventData.delta.x, Platform::Space::Self);
}

// One pixel counts as one degree, so the speed is in degrees per second: 6 pixels in a frame of
// 1/60 s give 360. A finger that rests in its last frame gives 0 and no spin.
void AvatarCustomizerWindow::OnEndDrag(Platform::PointerEventData& pointerEventData) {
    const float frame = Platform::Time::deltaTime();
    // A frame of no time gives no speed, not an infinite one.
    _angularVelocity = frame > 0.0f ? pointerEventData.delta.x / frame : 0.0f;
    // A tiny frame can still overflow the division. An infinite speed must not reach Update, where
    // subtracting infinity from infinity would give a NaN that never dies away.
    if (!std::isfinite(_angularVelocity)) _angularVelocity = 0.0f;
}

// Turns by the current speed first and slows it afterwards. At 360 with a damping of 0.1 and a
// frame of 1/60 s, the model turns 6 degrees and the speed falls by 0.6 to 359.4.
void AvatarCustomizerWindow::Update() {
    if (std::abs(_angularVelocity) <= MinAngularVelocity) return;
    const float frame = Platform::Time::deltaTime();
    if (Platform::Transform* model = _avatarModel.Get()) model->Rotate(Platform::Vector3::up, -_angularVelocity * frame, Platform::Space::Self);
    // At most the whole speed goes, however long the frame.
    _angularVelocity -= _angularVelocity * std::min(1.0f, _avatarRotationDumping * frame);
    // Damping by a fraction only creeps towards zero, so a speed close enough to it is set to
    // exactly zero.
    if (Platform::FloatMath::Approximately(_angularVelocity, 0.0f)) _angularVelocity = 0.0f;
}

// The buttons are only forgotten here, not destroyed one by one. The node goes last, as this
// component lives on it.
void AvatarCustomizerWindow::Dispose() {
    _partButtons.clear();
    Controller = nullptr;
    Platform::EngineObject::Destroy(sceneNode());
}

}  // namespace Parlorama
