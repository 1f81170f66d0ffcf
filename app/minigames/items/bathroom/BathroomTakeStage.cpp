/*
 * Runs a tap-and-name round on a moving belt. Start hides the room's elements and CreateBelt
 * builds and shuffles the objects, which then move themselves on engine updates and report taps
 * through Clicked. Tapping a real object locks the belt, flies the object forward and starts its
 * naming conversation, whose end either unlocks the belt or closes the stage. Between steps,
 * _moveSequence holds the running tweens and _currentConversation or _skippedConversation the
 * speech. Subscribe to Completed before Start, which can raise it itself. Deferred callbacks that
 * capture `this` first test a weak reference to _alive.
 */
#include "app/minigames/items/bathroom/BathroomTakeStage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/effects/NewItemFxController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Platform::Vector3;
using Kestrel::Service::ServiceContainer;

// ---- BathroomItemController --------------------------------------------------------------------

BathroomItemController::BathroomItemController(Platform::SceneNode& sceneNode, BathroomLevelItemDescription& itemDescription, bool isStub)
    : _sceneNode(sceneNode),
      _description(itemDescription),
      _engineEventProxy(&ServiceContainer::PermanentServices().GetService<Corvane::Services::EngineEventProxy>()),
      _isStub(isStub) {
    // Without a hierarchy there is nothing to show or tap, so construction fails; CreateItem
    // catches this, destroys the node and leaves the object off the belt.
    BathroomItemHierarchy* hierarchy = sceneNode.GetComponentInChildren<BathroomItemHierarchy>(true);
    if (hierarchy == nullptr) throw Platform::InvalidOperationException("The item " + sceneNode.name() + " has no item hierarchy");
    _hierarchy = *hierarchy;
    // Taken once, before any press can shrink the sprite; every later press, release and effect
    // works from this value.
    if (Platform::Transform* root = ItemRootTransform()) _savedScale = root->localScale();
    if (auto* drag = hierarchy->SimpleDraggableBehaviour.Get()) {
        std::weak_ptr<bool> alive = _alive;
        _down = drag->PointerDown.Add([this, alive](Platform::PointerEventData&) {
            if (!alive.expired()) HandlePointerDown();
        });
        _up = drag->PointerUp.Add([this, alive](Platform::PointerEventData&) {
            if (!alive.expired()) HandlePointerUp();
        });
    }
}

// Handlers left behind check the liveness token: the proxy may be gone by now.
BathroomItemController::~BathroomItemController() { *_alive = false; }

// The "root" is the sprite's transform, while belt motion goes through _sceneNode. Press scaling,
// the flight and hiding act here. Null once the hierarchy or its sprite is missing, so callers
// check it.
Platform::Transform* BathroomItemController::ItemRootTransform() const {
    Platform::SpriteRenderer* sprite = MainSpriteRenderer();
    return sprite != nullptr ? &sprite->transform() : nullptr;
}

Platform::SpriteRenderer* BathroomItemController::MainSpriteRenderer() const {
    const BathroomItemHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->SpriteRenderer.Get() : nullptr;
}

void BathroomItemController::SetPosition(Vector3 position) {
    Platform::SceneNode* node = _sceneNode.Get();
    if (node == nullptr) return;
    // Needs SetMaxOffset first: with the initial limit of 0 the shift is 0 and nothing wraps. With
    // a limit of 12.25, x = 12.3 becomes -12.2. Just the positive side is checked, so the belt is
    // meant to run towards +x.
    if (position.x > _maxOffset) position.x -= 2.0f * _maxOffset;
    node->transform().SetPosition(position);
}

void BathroomItemController::StartMoveOnConveyor(float speed) {
    _speed = Vector3(speed, 0.0f, 0.0f);
    // A second call changes the speed alone; another subscription would move the object twice per
    // update.
    if (_tick) return;
    std::weak_ptr<bool> alive = _alive;
    _tick = _engineEventProxy->Updated.Add([this, alive] {
        if (!alive.expired()) Tick();
    });
}

void BathroomItemController::Tick() {
    Platform::SceneNode* node = _sceneNode.Get();
    // A lock pauses the object without unsubscribing, so it goes on from the same place when
    // unlocked.
    if (Locked || node == nullptr) return;
    SetPosition(node->transform().position() + _speed * Platform::Time::deltaTime());
}

void BathroomItemController::HandlePointerDown() {
    if (Locked) return;
    // Scaled from the saved value, not the current one, so repeated presses do not shrink the
    // sprite further and further.
    if (Platform::Transform* root = ItemRootTransform()) root->SetLocalScale(_savedScale * 0.7f);
}

void BathroomItemController::HandlePointerUp() {
    // The scale comes back even when locked, because the lock may fall between press and release;
    // the click alone is withheld.
    if (Platform::Transform* root = ItemRootTransform()) root->SetLocalScale(_savedScale);
    if (!Locked) Clicked.Invoke(*this);
}

// Emptying the token makes a repeated call harmless and lets StartMoveOnConveyor subscribe again.
void BathroomItemController::StopTicking() {
    if (_tick) _engineEventProxy->Updated.Remove(_tick);
    _tick = {};
}

// Takes the object off the belt and returns the flight as a sequence for the caller to place in
// its own. Ticking stops before the hierarchy check, so a missing hierarchy yields an empty
// sequence but still a halted object.
Platform::TweenSequence BathroomItemController::Show(Vector3 position, int sortingOrder) {
    BathroomItemHierarchy* hierarchy = _hierarchy.Get();
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    StopTicking();
    if (hierarchy == nullptr) return sequence;
    // Drag behaviour and collider go off so that the flying object takes no more taps.
    if (auto* drag = hierarchy->SimpleDraggableBehaviour.Get()) drag->SetEnabled(false);
    if (auto* collider = hierarchy->sceneNode().GetComponentInChildren<Platform::Collider2D>(true)) collider->SetEnabled(false);
    if (auto* group = hierarchy->SortingGroup.Get()) group->SetSortingOrder(sortingOrder);
    if (Platform::Transform* root = ItemRootTransform()) {
        // Move, growth and shadow fade are joined and share the same 0.3 seconds, well within the
        // one second StartPlaceItem waits before the conversation starts.
        sequence.Append(Platform::Tweens::Move(*root, position, 0.3f));
        sequence.Join(Platform::Tweens::Scale(*root, Vector3(1.3f, 1.3f, 1.3f), 0.3f));
    }
    if (auto* shadow = hierarchy->ShadowRenderer.Get()) sequence.Join(Platform::Tweens::Fade(*shadow, 0.0f, 0.3f));
    return sequence;
}

// Shrinks the sprite to nothing but keeps the node. The tween sits in the object's own
// _moveSequence, apart from the stage's, so replacing the stage's sequence does not touch it.
void BathroomItemController::Hide() {
    _moveSequence = Platform::Tweens::Sequence();
    if (Platform::Transform* root = ItemRootTransform()) _moveSequence.Append(Platform::Tweens::Scale(*root, Vector3::zero, 0.4f));
}

void BathroomItemController::Dispose() {
    StopTicking();
    if (_moveSequence.IsActive()) _moveSequence.Kill();
}

// ---- BathroomTakeStage ---------------------------------------------------------------------------

BathroomTakeStage::BeltLayout BathroomTakeStage::Spread(int objects, float viewWidth) {
    // Worked example: 7 objects and a view 16 wide give Length = max(19, 21) = 21, Spacing = 21 /
    // 6 = 3.5 and MaxOffset = 10.5 + 1.75 = 12.25. The wrap then happens well beyond the view's
    // half width of 8.
    BeltLayout layout;
    const int n = std::max(objects, 0);
    layout.Length = std::max(viewWidth + 3.0f, 3.0f * static_cast<float>(n));
    // One object (or none) has no neighbour to keep apart from: a whole belt's length.
    layout.Spacing = n > 1 ? layout.Length / static_cast<float>(n - 1) : layout.Length;
    // Half a spacing is added so that the wrap distance, 2 × MaxOffset = Length + Spacing, equals
    // n × Spacing for two or more objects: 24.5 = 7 × 3.5 above. The gap between the last and the
    // first object thus matches the others.
    layout.MaxOffset = layout.Length / 2.0f + layout.Spacing / 2.0f;
    return layout;
}

int BathroomTakeStage::StubCount(int realItems, int stubItems) {
    // Examples: 3 real items and 10 stubs give 4; 5 real and 1 stub give 1; 6 real give 0,
    // although the belt would have room for a seventh. The inner max keeps the clamp's upper bound
    // from falling below its lower one, which std::clamp does not allow.
    if (realItems > MaxRealForStubs) return 0;
    return std::clamp(BeltObjects - realItems, 0, std::max(stubItems, 0));
}

BathroomTakeStage::NamingConversation BathroomTakeStage::ChooseNaming(bool offline, bool newAndFirst, int correctAnswers) {
    // Offline is decided first, so the answer count matters just for online items that are not
    // treated as new: 3 correct answers give WhatIsIt, 2 give NotFamiliar. The limit matches the
    // one for _titleVisible in StartPlaceItem; change them together.
    if (offline) return newAndFirst ? NamingConversation::NewOffline : NamingConversation::NotNewOffline;
    if (newAndFirst) return NamingConversation::New;
    return correctAnswers > 2 ? NamingConversation::WhatIsIt : NamingConversation::NotFamiliar;
}

BathroomTakeStage::BathroomTakeStage(BathroomStageArgs bathroomStageArgs)
    : _args(std::move(bathroomStageArgs)),
      _assetsManager(&ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>()),
      _camera(&ServiceContainer::PermanentServices().GetService<MainCamera>()),
      _recognitionAbility(&ServiceContainer::DataServices().GetService<RecognitionAvailabilityService>()),
      _wordStatistic(&ServiceContainer::DataServices().GetService<WordStatisticProvider>()),
      _playerModel(&ServiceContainer::DataServices().GetService<PlayerModel>()) {
    _items.reserve(std::max<std::size_t>(6, _args.Items.size()));
}

// The expired token silences pending callbacks. Ending the tweens and the conversation is
// Dispose's work.
BathroomTakeStage::~BathroomTakeStage() { *_alive = false; }

BathroomConveyorHierarchy* BathroomTakeStage::Conveyor() const {
    BathroomLocationHierarchy* location = _args.Location.Get();
    return location != nullptr ? location->ConveyorHierarchy.Get() : nullptr;
}

void BathroomTakeStage::Start(const ItemSelectResult<BathroomLevelItemDescription>& itemSelectResult) {
    _selectedResult = itemSelectResult;
    if (BathroomLocationHierarchy* location = _args.Location.Get()) {
        // The search takes active elements only, so it has to run while they are still visible. It
        // must also precede CreateBelt, which uses _elements to show again those whose items are
        // not in play.
        for (BathroomElementHierarchy* element : location->sceneNode().GetComponentsInChildren<BathroomElementHierarchy>(false)) {
            _elements.emplace_back(*element);
            element->sceneNode().SetActive(false);
        }
    }
    CreateBelt();
    // Checked on the objects actually made, not on the selection, since CreateItem can fail for
    // each selected item.
    const bool anyReal = std::any_of(_items.begin(), _items.end(), [](const auto& item) { return !item->IsStub(); });
    if (!anyReal) {
        // Nothing could ever end the belt.
        Platform::Debug::LogError("[Bathroom] The selection holds no item for the belt; the stage ends at once");
        // Its distractors go with it: a finished belt must not answer taps.
        SetItemLocked(true);
        // The objects are children of ItemsRoot, so lowering it takes them all out of view in one
        // step, to the same height the closing tween reaches.
        if (BathroomLocationHierarchy* location = _args.Location.Get())
            if (Platform::Transform* itemsRoot = location->ItemsRoot.Get()) {
                Vector3 p = itemsRoot->position();
                p.y = HiddenY;
                itemsRoot->SetPosition(p);
            }
        // This runs inside Start, before it returns to the caller.
        RaiseCompleted();
        return;
    }
    if (BathroomConveyorHierarchy* conveyor = Conveyor()) {
        if (Platform::AudioSource* sound = conveyor->ConveyorAudioSource.Get()) {
            // Must be read before a lock mutes the source, as SetItemLocked(false) restores
            // exactly this value.
            _savedConveyorMaxVolume = sound->volume();
            sound->Play();
        }
    }
    std::weak_ptr<bool> alive = _alive;
    // The objects already move and answer taps during the intro; just the hint timer waits for its
    // end.
    PlayConversation(_args.BathroomDescription->ConveyorIntroConversation, [this, alive] {
        if (!alive.expired()) ScheduleHintIfNeeded();
    });
}

// Returns null on failure after logging it; CreateBelt then skips the object and lays out the belt
// with those that were made.
std::shared_ptr<BathroomItemController> BathroomTakeStage::CreateItem(BathroomLevelItemDescription& description, bool isStub) {
    BathroomLocationHierarchy* location = _args.Location.Get();
    Platform::Transform* itemsRoot = location != nullptr ? location->ItemsRoot.Get() : nullptr;
    auto* blueprint = _assetsManager->LoadAsset<Platform::SceneNode>(description.Blueprint.Path());
    if (blueprint == nullptr || itemsRoot == nullptr) {
        Platform::Debug::LogError("[Bathroom] The belt object of " + description.name() + " cannot be made");
        return nullptr;
    }
    Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint, itemsRoot, true);
    Vector3 p = node.transform().position();
    // Keeps the new object out of view until CreateBelt gives it its full position.
    p.y = HiddenY;
    node.transform().SetPosition(p);
    std::shared_ptr<BathroomItemController> item;
    try {
        item = std::make_shared<BathroomItemController>(node, description, isStub);
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        // The instance is already in the scene, so it has to be removed when no controller will
        // own it.
        Platform::EngineObject::Destroy(node);
        return nullptr;
    }
    std::weak_ptr<bool> alive = _alive;
    item->Clicked.Add([this, alive](BathroomItemController& clicked) {
        if (!alive.expired()) HandleClicked(clicked);
    });
    return item;
}

void BathroomTakeStage::CreateBelt() {
    std::vector<std::shared_ptr<BathroomItemController>> made;
    int real = 0;
    for (const auto& ref : _selectedResult.SelectedItems)
        if (BathroomLevelItemDescription* description = ref.Get())
            if (auto item = CreateItem(*description, false)) {
                made.push_back(std::move(item));
                ++real;
            }
    // Counts the objects made, so a real item that failed leaves room for a stub. With 4 real
    // objects up to 3 stubs join; with 6 none do. Stubs are taken in list order, and the shuffle
    // below affects just their places.
    if (real <= MaxRealForStubs && _args.Level != nullptr) {
        for (const auto& ref : _args.Level->StubItems) {
            if (static_cast<int>(made.size()) >= BeltObjects) break;
            if (BathroomLevelItemDescription* description = ref.Get())
                if (auto item = CreateItem(*description, true)) made.push_back(std::move(item));
        }
    }
    // One key per object, drawn in belt order.
    std::vector<std::pair<float, std::shared_ptr<BathroomItemController>>> keyed;
    for (auto& item : made) keyed.emplace_back(Platform::Random::value(), std::move(item));
    // Sorting by random key shuffles real objects and stubs together. The comparison reads the key
    // alone, and equal keys keep their order of creation.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, item] : keyed) _items.push_back(std::move(item));

    // Computed from the final object count, after failures and stubs, because spacing and wrap
    // limit depend on it.
    const BeltLayout layout = Spread(static_cast<int>(_items.size()), _camera->GetViewWidth());
    BathroomLocationHierarchy* location = _args.Location.Get();
    const Vector3 origin = location != nullptr && location->ItemsRoot ? location->ItemsRoot->position() : Vector3::zero;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // The limit comes first because SetPosition wraps by it. With 7 objects, spacing 3.5,
        // limit 12.25 and the origin at x = 0, the last one is placed at 21 and lands at 21 - 24.5
        // = -3.5, one spacing left of the first.
        _items[i]->SetMaxOffset(layout.MaxOffset);
        _items[i]->SetPosition(origin + Vector3(layout.Spacing * static_cast<float>(i), 0.0f, 0.0f));
        _items[i]->StartMoveOnConveyor(_args.BathroomDescription->ItemsOnConveyorSpeed);
    }

    // Items of the level not on the belt are in the room from the start.
    for (const auto& candidate : _args.Items) {
        const BathroomLevelItemDescription* item = candidate.Get();
        if (item == nullptr) continue;
        const bool selected = std::any_of(_selectedResult.SelectedItems.begin(), _selectedResult.SelectedItems.end(),
                                          [&](const auto& s) { return s.Get() == item; });
        if (!selected) ShowElementsOf(item->Word.Get(), false);
    }
}

// Shows every element tied to the word, as several may share it. Growing joins tweens to
// _moveSequence, so the caller has to put a fresh sequence there first; without growth the
// sequence is not touched.
void BathroomTakeStage::ShowElementsOf(const WordDescription* word, bool grow) {
    if (word == nullptr) return;
    for (const auto& ref : _elements) {
        BathroomElementHierarchy* element = ref.Get();
        if (element == nullptr || element->AssociatedWord.Get() != word) continue;
        element->sceneNode().SetActive(true);
        if (!grow) continue;
        Platform::Transform& t = element->transform();
        // The scale is read before it is zeroed, since it is the tween's target.
        const Vector3 scale = t.localScale();
        t.SetLocalScale(Vector3::zero);
        _moveSequence.Join(Platform::Tweens::Scale(t, scale, 0.4f));
    }
}

// Stops or resumes the whole belt: movement and taps through each object's flag, plus animation
// and sound. The source is muted rather than stopped, so its playback is not restarted on
// unlocking.
void BathroomTakeStage::SetItemLocked(bool locked) {
    for (const auto& item : _items) item->Locked = locked;
    if (BathroomConveyorHierarchy* conveyor = Conveyor()) {
        if (auto* animator = conveyor->ConveyorAnimator.Get()) animator->SetEnabled(!locked);
        if (Platform::AudioSource* sound = conveyor->ConveyorAudioSource.Get()) sound->SetVolume(locked ? 0.0f : _savedConveyorMaxVolume);
    }
}

// Uses a source separate from the belt's running sound, so clips are still heard while
// SetItemLocked has that one at volume 0.
void BathroomTakeStage::PlayClip(const Platform::Ref<Platform::AudioClip>& clip) {
    BathroomConveyorHierarchy* conveyor = Conveyor();
    Platform::AudioSource* source = conveyor != nullptr ? conveyor->ConveyorSoundAudioSource.Get() : nullptr;
    if (source != nullptr && clip) source->PlayOneShot(clip);
}

void BathroomTakeStage::HandleClicked(BathroomItemController& item) {
    // Any tap cancels the pending hint and hides the hand, a wrong tap included.
    StopHint();
    if (BathroomConveyorHierarchy* conveyor = Conveyor()) PlayClip(conveyor->ItemClickedClip);
    if (item.IsStub()) {
        std::weak_ptr<bool> alive = _alive;
        // A stub leaves the belt unlocked and running. The reply replaces the current
        // conversation, and the hint delay starts anew after it unless a hint has already played.
        PlayConversation(_args.BathroomDescription->ConveyorWrongItemConversation, [this, alive] {
            if (!alive.expired()) ScheduleHintIfNeeded();
        });
        if (_args.Avatar != nullptr) _args.Avatar->Answered(AnswerAnimationVariant::WrongAnswer);
        return;
    }
    // Finds the shared owner for the reference, because the later steps must keep the object alive
    // after it leaves _items.
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& held) { return held.get() == &item; });
    if (it == _items.end()) return;
    // Just a real tap re-arms the hint, which limits it to one between two real taps.
    _hintPlayed = false;
    // Locked before the flight starts, so no second object can be tapped while this one is being
    // named. The flight itself is a tween and ignores the flag.
    SetItemLocked(true);
    StartPlaceItem(*it);
}

void BathroomTakeStage::StartPlaceItem(const std::shared_ptr<BathroomItemController>& item) {
    DisposeCurrentConversation();
    _currentItem = item;
    const WordDescription* word = item->ItemDescriptionDescription() != nullptr ? item->ItemDescriptionDescription()->Word.Get() : nullptr;
    const std::string tid = word != nullptr ? word->FirstNameTid() : std::string();
    const bool isNew = _wordStatistic->IsNew(tid);
    const int correct = _wordStatistic->GetParameter(tid, WordStatisticParameterName::TotalCorrectAnswers);
    const bool offline = _playerModel->IsResting() || !_recognitionAbility->Available();
    // Online with 3 or more correct answers the title starts hidden, and the conversation reveals
    // it by sending ShowItemTitleMessage. With 2, or offline, it is visible from the start.
    _titleVisible = correct < 3 || offline;

    _moveSequence = Platform::Tweens::Sequence();
    std::shared_ptr<NewItemFxController> fx = CreateNewItemFx();
    if (fx) fx->SetTitleVisible(_titleVisible);
    const auto english = LocalizatorQzr::Gizmotalk();
    // Without a localizer the text id itself serves as the name.
    const std::string name = english && !tid.empty() ? english->GetString(tid) : tid;
    // Lands at the same x and y as the effect from CreateNewItemFx. Order 2900 lies above the
    // effect's flight order 2890 and leaves room for the title at 2910.
    Platform::TweenSequence itemShow = item->Show(Vector3(-2.6f, 1.23f, -12.0f), 2900);
    if (fx) {
        if (Platform::Transform* root = item->ItemRootTransform()) fx->AppendItem(*root, item->MainSpriteRenderer(), item->SavedScale(), false);
        fx->SetRootFxScale(Vector3(2.0f, 2.0f, 0.05f));
        // Once shown, the effect leaves its flight order: the dimmed screen just under the item,
        // the title over it.
        Platform::TweenSequence shown = Platform::Tweens::Sequence();
        shown.Append(fx->Show(name, false));
        // Holds the effect weakly, so the callback does nothing if the effect is gone by then.
        shown.AppendCallback([weakFx = std::weak_ptr<NewItemFxController>(fx)] {
            auto effect = weakFx.lock();
            NewItemFxHierarchy* h = effect ? effect->Hierarchy() : nullptr;
            if (h == nullptr) return;
            // A sorting group draws its renderers as one block. It has to go before background
            // (2889) and title (2910) can lie on either side of the item at 2900.
            if (auto* group = h->GetComponent<Platform::SortingGroup>()) Platform::EngineObject::Destroy(*group);
            if (Platform::SpriteRenderer* background = h->Background.Get()) background->SetSortingOrder(NewItemFxBackgroundOrder);
            if (Platform::RichTextLabel* title = h->Title.Get())
                if (auto* mesh = title->GetComponent<Platform::Renderer>()) mesh->SetSortingOrder(NewItemFxTitleOrder);
        });
        _moveSequence.Append(shown);
        // Joined, not appended: the flight starts together with the effect.
        _moveSequence.Join(itemShow);
    } else {
        _moveSequence.Append(itemShow);
    }

    const BathroomDescription& d = *_args.BathroomDescription;
    // The new-item conversation is chosen for the first new item of the stage only. A second new
    // item online with no correct answers gets NotFamiliar, and offline NotNewOffline.
    const NamingConversation choice = ChooseNaming(offline, isNew && !_newItemConversationPlayed, correct);
    if (isNew) _newItemConversationPlayed = true;
    BathroomDescription::Conversation asset;
    switch (choice) {
        case NamingConversation::New: asset = d.NewItemConversation; break;
        case NamingConversation::NotFamiliar: asset = d.NotFamiliarItemConversation; break;
        case NamingConversation::WhatIsIt: asset = d.WhatIsItConversation; break;
        case NamingConversation::NewOffline: asset = d.NewItemConversationOffline; break;
        case NamingConversation::NotNewOffline: asset = d.NotNewItemConversationOffline; break;
    }
    std::weak_ptr<bool> alive = _alive;
    ConversationDescription* description = asset.Get();
    if (description == nullptr) {
        // Nothing to ask: the item is named as if its conversation ended at once.
        Platform::Debug::LogWarning("[Bathroom] A naming conversation is missing; the item " + (tid.empty() ? item->SceneNode()->name() : tid) +
                                    " is taken without it");
        _moveSequence.InsertCallback(1.0f, [this, alive, item, fx] {
            if (alive.expired()) return;
            // The delayed call moves the ending out of _moveSequence's own callback, because
            // HandleShowItemConversationCompleted replaces that sequence. Storing it lets
            // DisposeCurrentConversation cancel it.
            _skippedConversation = Platform::Tweens::DelayedCall(0.0f, [this, alive, item, fx] {
                if (alive.expired()) return;
                _skippedConversation = Platform::Tween();  // ended: nothing to kill from here on
                HandleShowItemConversationCompleted();
                item->Hide();
                if (fx) fx->Hide();
            });
        });
        return;
    }
    std::shared_ptr<ConversationController> naming = ConversationController::Create(*description, _args.Avatar, Tag, true);
    naming->SetAnswers(std::make_shared<ConversationAnswers>(word != nullptr ? word->NameTextIds : std::vector<std::string>{}, true, false,
                                                             std::nullopt));
    _currentConversation = naming;
    std::weak_ptr<ConversationController> weakNaming = naming;
    // The conversation is captured weakly, since a strong reference inside its own event would
    // keep it alive. Letting go of it here also matters for the closing conversation, which
    // disposes whatever is still current.
    naming->Completed.Add([this, alive, weakNaming](const ConversationCompleteResult&) {
        if (alive.expired()) return;
        // Finished: let go of it without disposing it again.
        if (_currentConversation && _currentConversation == weakNaming.lock()) _currentConversation.reset();
        HandleShowItemConversationCompleted();
    });
    if (!_titleVisible)
        naming->MessageSent.Add([this, alive, weakFx = std::weak_ptr<NewItemFxController>(fx)](const std::string& message) {
            if (alive.expired() || message != ShowItemTitleMessage) return;
            _titleVisible = true;
            if (auto effect = weakFx.lock()) effect->SetTitleVisible(true);
        });
    // The strong capture keeps the item alive for its hiding, as the stage drops it from both
    // _currentItem and _items. The effect is held by _newItemFxs, so a weak reference is enough.
    naming->Completed.Add([item, weakFx = std::weak_ptr<NewItemFxController>(fx)](const ConversationCompleteResult&) {
        item->Hide();
        if (auto effect = weakFx.lock()) effect->Hide();
    });
    // One second in, the 0.3-second flight is over. The weak reference and the Finished check skip
    // a conversation that was released or ended in the meantime.
    _moveSequence.InsertCallback(1.0f, [alive, weakNaming] {
        if (alive.expired()) return;
        if (auto conversation = weakNaming.lock(); conversation && !conversation->Finished()) conversation->Start();
    });
}

// Returns null without a general description, a location or a loadable template; StartPlaceItem
// then plays the item's flight alone.
std::shared_ptr<NewItemFxController> BathroomTakeStage::CreateNewItemFx() {
    // Effects still hiding stay held until they have disposed themselves.
    std::erase_if(_newItemFxs, [](const auto& fx) { return fx->IsDisposed() || fx->Hierarchy() == nullptr; });
    const GeneralDescription* general = _args.GeneralDescription;
    BathroomLocationHierarchy* location = _args.Location.Get();
    if (general == nullptr || location == nullptr) return nullptr;
    std::shared_ptr<NewItemFxController> fx = NewItemFxController::Instantiate(*_assetsManager, general->NewItemFx.Path(), location->transform());
    if (!fx) return nullptr;
    Platform::SceneNode& fxNode = fx->Hierarchy()->sceneNode();
    fxNode.transform().SetPosition(Vector3(-2.6f, 1.23f, -9.0f));
    Platform::SortingGroup* group = fxNode.GetComponent<Platform::SortingGroup>();
    if (group == nullptr) group = &fxNode.AddComponent<Platform::SortingGroup>();
    // One group order keeps the whole effect beneath the item during the flight; the group is
    // removed once the effect is shown.
    group->SetSortingOrder(NewItemFxFlightOrder);
    _newItemFxs.push_back(fx);
    return fx;
}

void BathroomTakeStage::HandleShowItemConversationCompleted() {
    // Moving the item out empties the slot, so a second call for the same item returns at once.
    std::shared_ptr<BathroomItemController> item = std::move(_currentItem);
    if (!item) return;
    // A fresh sequence for the element growth to join and for the callbacks below to follow.
    _moveSequence = Platform::Tweens::Sequence();
    const BathroomLevelItemDescription* description = item->ItemDescriptionDescription();
    ShowElementsOf(description != nullptr ? description->Word.Get() : nullptr, true);
    std::erase(_items, item);
    std::weak_ptr<bool> alive = _alive;
    // Stubs do not count: a belt left with two stubs and no real object goes on to the closing.
    const bool realLeft = std::any_of(_items.begin(), _items.end(), [](const auto& i) { return !i->IsStub(); });
    if (realLeft) {
        // Appended after the growth tweens, so the belt resumes only when the room's element has
        // reached its size.
        _moveSequence.AppendCallback([this, alive] {
            if (alive.expired()) return;
            SetItemLocked(false);
            if (BathroomConveyorHierarchy* conveyor = Conveyor()) PlayClip(conveyor->RightItemPlacedClip);
        });
        return;
    }
    BathroomLocationHierarchy* location = _args.Location.Get();
    // Joined, so the belt sinks while the element grows. The objects stay locked from here on, as
    // this branch does not unlock them.
    if (location != nullptr && location->ItemsRoot) _moveSequence.Join(Platform::Tweens::MoveY(*location->ItemsRoot, HiddenY, 0.4f));
    if (AvatarController* avatar = _args.Avatar.get())
        if (Platform::Transform* model = avatar->ModelRoot())
            avatar->DoMove(model->position() - Vector3(0.0f, AvatarLift, 0.0f), Vector3(AvatarScale, AvatarScale, AvatarScale), 0.4f);
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        if (BathroomConveyorHierarchy* conveyor = Conveyor()) {
            PlayClip(conveyor->ConveyorHideClip);
            PlayClip(conveyor->RightItemPlacedClip);
        }
    });
    // The closing conversation starts at once, alongside the tweens; its end, not theirs,
    // completes the stage.
    PlayConversation(_args.BathroomDescription->ConveyorCompletedConversation, [this, alive] {
        if (!alive.expired()) RaiseCompleted();
    });
}

void BathroomTakeStage::PlayConversation(const BathroomDescription::Conversation& conversation, std::function<void()> completed) {
    DisposeCurrentConversation();
    ConversationDescription* description = conversation.Get();
    if (description == nullptr) {
        Platform::Debug::LogWarning("[Bathroom] A conversation of the belt is missing; the stage goes on without it");
        std::weak_ptr<bool> alive = _alive;
        // Deferred so that `completed` does not run inside the caller. The slot is cleared before
        // the call because `completed` may itself start a conversation and fill it again.
        _skippedConversation = Platform::Tweens::DelayedCall(0.0f, [this, alive, completed = std::move(completed)] {
            if (alive.expired()) return;
            _skippedConversation = Platform::Tween();  // ended: nothing to kill from here on
            completed();
        });
        return;
    }
    _currentConversation = ConversationController::Create(*description, _args.Avatar, Tag, false);
    // A local owner keeps the runner alive through Start, where `completed` may already replace
    // _currentConversation.
    std::shared_ptr<ConversationController> playing = _currentConversation;
    // Subscribed before the start: content without steps ends inside Start.
    playing->Completed.Add([completed = std::move(completed)](const ConversationCompleteResult&) { completed(); });
    playing->Start();
}

void BathroomTakeStage::DisposeCurrentConversation() {
    if (_skippedConversation.IsActive()) _skippedConversation.Kill();
    if (!_currentConversation) return;
    // The runner may be released from inside its own events.
    std::shared_ptr<ConversationController> current = std::move(_currentConversation);
    // The member is already empty, so a nested call from an event finds nothing to dispose again.
    current->Dispose();
}

void BathroomTakeStage::ScheduleHintIfNeeded() {
    if (_hintPlayed || _completed || _disposed) return;
    // A new request restarts the delay instead of adding a second timer.
    if (_hintSequence.IsActive()) _hintSequence.Kill();
    std::weak_ptr<bool> alive = _alive;
    _hintSequence = Platform::Tweens::Sequence();
    _hintSequence.AppendInterval(_args.BathroomDescription->HintNotActiveDelaySec);
    _hintSequence.AppendCallback([this, alive] {
        if (!alive.expired()) PlayHint();
    });
}

void BathroomTakeStage::PlayHint() {
    // Set first, so no further hint is scheduled until a real object has been tapped.
    _hintPlayed = true;
    PlayConversation(_args.BathroomDescription->ConveyorHintConversation, [] {});
    BathroomLocationHierarchy* location = _args.Location.Get();
    Platform::SceneNode* hand = location != nullptr ? location->TutorialClickHand.Get() : nullptr;
    if (hand == nullptr) return;
    hand->SetActive(true);
    // Above the item's flight order of 2900 and the title's 2910.
    if (auto* group = hand->GetComponent<Platform::SortingGroup>()) group->SetSortingOrder(5000);
    BathroomItemController* nearest = nullptr;
    float best = 0.0f;
    for (const auto& item : _items) {
        Platform::Transform* sprite = item->ItemRootTransform();
        if (item->IsStub() || sprite == nullptr) continue;
        // Nearest means closest to world x = 0 on either side: a sprite at -1.2 wins over one at
        // 3.0. Stubs are passed over, so the hand points at a real object.
        const float x = std::abs(sprite->position().x);
        if (nearest == nullptr || x < best) {
            nearest = item.get();
            best = x;
        }
    }
    if (nearest == nullptr) return;
    // As a child of the sprite the hand travels along with the belt; the zero local position puts
    // it right on the object.
    hand->transform().SetParent(nearest->ItemRootTransform(), false);
    hand->transform().SetLocalPosition(Vector3::zero);
}

// Hides the hand and drops the timer but leaves a running hint conversation alone; that ends when
// the next conversation replaces it or on Dispose.
void BathroomTakeStage::StopHint() {
    if (BathroomLocationHierarchy* location = _args.Location.Get())
        if (Platform::SceneNode* hand = location->TutorialClickHand.Get()) hand->SetActive(false);
    if (_hintSequence.IsActive()) _hintSequence.Kill();
    _hintSequence = nullptr;
}

void BathroomTakeStage::RaiseCompleted() {
    if (_completed) return;
    // Set before the subscribers run, so a nested call does nothing.
    _completed = true;
    // Invoked from a local copy and as the last step, so a subscriber may destroy the stage. Clear
    // is needed because a moved-from object is not guaranteed to be empty.
    Platform::Event<> completed = std::move(Completed);
    Completed.Clear();
    completed.Invoke();
}

void BathroomTakeStage::InvokeComplete() {
    // Credits the real items still held. Those already named have left _items and are not counted
    // here; one whose conversation is still running is.
    for (const auto& item : _items) {
        const BathroomLevelItemDescription* description = item->ItemDescriptionDescription();
        if (item->IsStub() || description == nullptr || !description->Word) continue;
        _wordStatistic->AddCorrectAnswer(description->Word->FirstNameTid(), false);
    }
    RaiseCompleted();
}

void BathroomTakeStage::Dispose() {
    if (_disposed) return;
    // Set before anything is torn down, so that a callback set off by the teardown cannot schedule
    // a new hint. Completed is not raised here.
    _disposed = true;
    for (const auto& item : _items) item->Dispose();
    // Killed before the effects are disposed, so no pending step of the sequence acts on them
    // afterwards.
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    DisposeCurrentConversation();
    StopHint();
    for (const auto& fx : _newItemFxs) fx->Dispose();
    _newItemFxs.clear();
}

}  // namespace Parlorama
