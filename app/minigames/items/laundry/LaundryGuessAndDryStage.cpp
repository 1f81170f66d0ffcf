/*
 * Hangs the collected garments one after another and counts those the child could not name.
 * StartStage moves the camera and then starts the first garment; StartItem either asks about it,
 * with HandleAnswer deciding where it goes, or sends it straight to the dryer. Both ways end in
 * TryStartNextItem, which steps _itemIndex and raises Completed after the last one. That index
 * ties the steps together: it picks the garment and also its place in the shuffled list. Work goes
 * on in tween and conversation callbacks, so these hold a weak liveness token and do nothing once
 * the stage is destroyed.
 */
#include "app/minigames/items/laundry/LaundryGuessAndDryStage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/awards/UfoController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

// Draws the dryer places in random order, once for the whole stage. The args are kept by
// reference, so garments collected before StartStage are seen even if they were added after
// construction.
LaundryGuessAndDryStage::LaundryGuessAndDryStage(LaundryStageArgs& args)
    : _playerModel(&ServiceContainer::DataServices().GetService<PlayerModel>()),
      _recognitionAvailability(&ServiceContainer::DataServices().GetService<RecognitionAvailabilityService>()),
      _wordStats(&ServiceContainer::DataServices().GetService<WordStatisticProvider>()),
      _args(args),
      _camera(&ServiceContainer::PermanentServices().GetService<MainCamera>()) {
    const int places = DryerHierarchy() != nullptr ? static_cast<int>(DryerHierarchy()->Places.size()) : 0;
    // Each place gets a random key and the pairs are sorted by it, which gives every place exactly
    // once. Keys 0.8, 0.1 and 0.5 for places 0, 1 and 2 give the order 1, 2, 0. The keys are drawn
    // before sorting because a comparison that drew new numbers each time would not be a valid
    // ordering.
    std::vector<std::pair<float, int>> keyed;
    for (int i = 0; i < places; ++i) keyed.emplace_back(Platform::Random::Range(0.0f, 1.0f), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, index] : keyed) _randomPlaces.push_back(index);
}

// Callbacks test whether the token has expired, which happens when the stage's members are
// destroyed right after this body.
LaundryGuessAndDryStage::~LaundryGuessAndDryStage() { *_alive = false; }

LaundryDryerHierarchy* LaundryGuessAndDryStage::DryerHierarchy() const {
    LaundryLocationHierarchy* location = _args.Location.Get();
    return location != nullptr ? location->Dryer.Get() : nullptr;
}

// Either reason is enough: a resting player is not asked, and without recognition an answer could
// not be heard.
bool LaundryGuessAndDryStage::Offline() const { return _playerModel->IsResting() || !_recognitionAvailability->Available(); }

// Makes the saucer on first use and keeps it for later garments. Null means that the description,
// the template or its hierarchy component is absent; nothing is cached then, so the next call
// tries again.
UfoController* LaundryGuessAndDryStage::GetUfoController() {
    if (_ufoController) return _ufoController.get();
    const GeneralDescription* general = _args.GeneralDescription;
    auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    auto* blueprint = general != nullptr ? assets.LoadAsset<Platform::SceneNode>(general->UfoSceneNode.Path()) : nullptr;
    UfoHierarchy* hierarchy = blueprint != nullptr ? Platform::EngineObject::Instantiate(*blueprint).GetComponentInChildren<UfoHierarchy>(true) : nullptr;
    if (hierarchy == nullptr) return nullptr;
    _ufoController = std::make_shared<UfoController>(*hierarchy);
    _ufoController->SetMaxFlyVolume(0.65f);
    // It comes from and returns to the same point, about 11 units to the right of where StartStage
    // stops the camera (x 25 against 14.04).
    _ufoController->SetStartAndFinishPositions(Vector3(25.0f, 5.0f, -9.5f), Vector3(25.0f, 5.0f, -9.5f));
    return _ufoController.get();
}

// World position for garment k, where k counts garments and not places. With the order 1, 2, 0,
// garment 0 goes to Places[1]. A garment that fades away keeps its number, so its place stays
// empty. With no dryer or no place left the result is the zero vector.
Vector3 LaundryGuessAndDryStage::DryerTarget(int k) const {
    LaundryDryerHierarchy* dryer = DryerHierarchy();
    if (dryer == nullptr || k < 0 || k >= static_cast<int>(_randomPlaces.size())) return Vector3::zero;
    return dryer->Places[static_cast<std::size_t>(_randomPlaces[static_cast<std::size_t>(k)])] + dryer->transform().position();
}

Platform::Ref<Platform::Sprite> LaundryGuessAndDryStage::RandomPin() {
    LaundryDryerHierarchy* dryer = DryerHierarchy();
    if (dryer == nullptr || dryer->ClothespinsSprites.empty()) {
        Platform::Debug::LogWarning("[Laundry] The dryer has no clothespin sprites; the garment hangs unpinned");
        return {};
    }
    const int n = static_cast<int>(dryer->ClothespinsSprites.size());
    // An index of n would be past the end, so this depends on the integer Range leaving out its
    // upper bound.
    return dryer->ClothespinsSprites[static_cast<std::size_t>(Platform::Random::Range(0, n))];
}

void LaundryGuessAndDryStage::StartStage() {
    // More garments than dryer places cannot be hung: the take stage asks for no more than that.
    if (static_cast<int>(_args.CollectedItems.size()) > static_cast<int>(_randomPlaces.size()))
        Platform::Debug::LogWarning("[Laundry] The dryer has fewer places than collected garments");
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(Platform::Tweens::Move(_camera->Transform(), Vector3(14.04f, 0.0f, -15.0f), 1.0f));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        _itemIndex = 0;
        // An empty list must not reach StartItem, which indexes it at once. TryStartNextItem steps
        // to 1, finds nothing there and completes the stage with 0 errors.
        if (_args.CollectedItems.empty()) TryStartNextItem();
        else StartItem();
    });
}

void LaundryGuessAndDryStage::StartItem() {
    if (_disposed) return;
    LaundryItemController& item = *_args.CollectedItems[static_cast<std::size_t>(_itemIndex)];
    UfoController* ufo = GetUfoController();
    const LaundryLevelItemDescription* d = item.Description();
    const WordDescription* word = d != nullptr ? d->Word.Get() : nullptr;
    const std::string tid = word != nullptr ? word->FirstNameTid() : std::string();
    const ConversationDescription* question =
        _args.LaundryDescription != nullptr ? _args.LaundryDescription->WhatIsItConversation.Get() : nullptr;
    // Without a saucer the garments left are placed at once and none is asked about, so the run
    // can still finish.
    if (ufo == nullptr) {
        Platform::Debug::LogError("[Laundry] The saucer's template is not loaded; the garments hang without it");
        for (; _itemIndex < static_cast<int>(_args.CollectedItems.size()); ++_itemIndex) {
            LaundryItemController& garment = *_args.CollectedItems[static_cast<std::size_t>(_itemIndex)];
            if (Platform::Transform* t = garment.ItemTransform()) t->SetPosition(DryerTarget(_itemIndex));
        }
        // The loop leaves the index one past the last garment. With 3 garments it is stepped back
        // from 3 to 2, and TryStartNextItem brings it to 3 again and completes.
        --_itemIndex;
        TryStartNextItem();
        return;
    }
    // The garment is only named when any one of three things holds: the stage is offline, its word
    // cannot be asked without a hint, or there is no question. The warning below is kept for the
    // case where the question alone is the obstacle.
    if (Offline() || !_wordStats->CanAskWithoutHint(tid) || question == nullptr) {
        if (question == nullptr && !Offline() && _wordStats->CanAskWithoutHint(tid))
            Platform::Debug::LogWarning("[Laundry] The question conversation is missing; the garment " + tid + " is only named");
        MoveItemToDryerAndTryStartNext();
        return;
    }
    // The middle of the view. The z given here is not used: StartMoveTo puts its own flight depth
    // in its place.
    const Vector3 camera = _camera->Transform().position();
    _moveSequence = item.StartMoveTo(*ufo, Vector3(camera.x, camera.y, 0.0f));
    std::weak_ptr<bool> alive = _alive;
    // Every name of the word is accepted as an answer, while the first one alone decided above
    // whether to ask. The list is copied into the callback, which runs after this method has
    // returned.
    std::vector<std::string> answers = word != nullptr ? word->NameTextIds : std::vector<std::string>{};
    _moveSequence.AppendCallback([this, alive, answers] {
        if (alive.expired() || _disposed) return;
        auto conversation = ConversationController::Create(*_args.LaundryDescription->WhatIsItConversation, _args.Avatar, Tag, true);
        conversation->SetAnswers(std::make_shared<ConversationAnswers>(answers, true, false, std::nullopt));
        // Stored before Start so that Dispose can end it, and so that an answer given during Start
        // clears the right conversation. The local pointer keeps the object alive until Start
        // returns even then.
        _conversation = conversation;
        conversation->Completed.Add([this, alive](const ConversationCompleteResult& result) {
            if (!alive.expired()) HandleAnswer(result);
        });
        conversation->Start();
    });
}

void LaundryGuessAndDryStage::HandleAnswer(const ConversationCompleteResult& result) {
    _conversation.reset();
    LaundryItemController& item = *_args.CollectedItems[static_cast<std::size_t>(_itemIndex)];
    // Cannot be null here: a question is asked only after StartItem has got the saucer, and it is
    // cached from then on.
    UfoController& ufo = *GetUfoController();
    if (result.IsSuccess) {
        _moveSequence = item.ContinueMove(ufo, DryerTarget(_itemIndex), RandomPin());
    } else {
        // A failed answer, and a network error too, is an error of the run.
        ++_mistakesCount;
        // The garment fades in its own sequence while the saucer leaves. Hide does not move it and
        // switches the node off only after the fade, so the position read below is still where it
        // was.
        item.Hide();
        const Platform::Transform* root = item.ItemRootTransform();
        _moveSequence = ufo.DoFlyAway(root != nullptr ? root->position() : Vector3::zero, 1.0f);
    }
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) TryStartNextItem();
    });
}

// The way without a question: fetch, name and hang in a single flight. It is reached only after
// StartItem has found a saucer, which is why the pointer is dereferenced without a test.
void LaundryGuessAndDryStage::MoveItemToDryerAndTryStartNext() {
    LaundryItemController& item = *_args.CollectedItems[static_cast<std::size_t>(_itemIndex)];
    Platform::Ref<Platform::Sprite> pin = RandomPin();
    Platform::TweenSequence name = _args.PlayItemNameFunc ? _args.PlayItemNameFunc(item) : Platform::TweenSequence();
    const Vector3 target = DryerTarget(_itemIndex);
    LaundryDryerHierarchy* dryer = DryerHierarchy();
    // The callback holds a Ref and tests it when it runs, because the dryer may be gone by the
    // time the flight ends.
    Platform::Ref<Platform::AudioSource> pinSound =
        dryer != nullptr && dryer->PinAudioSource ? dryer->PinAudioSource : Platform::Ref<Platform::AudioSource>();
    // Only x and y of this target count, since MoveToDryer sets the depth itself.
    _moveSequence = item.MoveToDryer(*GetUfoController(), Vector3(target.x, target.y, -9.0f), pin,
                                     [pinSound] {
                                         if (Platform::AudioSource* source = pinSound.Get()) source->Play();
                                     },
                                     name);
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) TryStartNextItem();
    });
}

void LaundryGuessAndDryStage::TryStartNextItem() {
    if (_disposed) return;
    ++_itemIndex;
    if (_itemIndex < static_cast<int>(_args.CollectedItems.size())) {
        StartItem();
        return;
    }
    // Guards against a second Completed, which would end the run twice.
    if (_completed) return;
    _completed = true;
    Completed.Invoke(_mistakesCount);
}

// Stops the stage without raising Completed. The flag is set first, so anything that runs during
// the teardown finds the stage closed and starts no further garment.
void LaundryGuessAndDryStage::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_ufoController) _ufoController->Dispose();
    if (_conversation) {
        // Moved out before disposal, so that code reached from its Dispose finds no current
        // conversation.
        std::shared_ptr<ConversationController> current = std::move(_conversation);
        current->Dispose();
    }
    if (_moveSequence.IsActive()) _moveSequence.Kill();
}

}  // namespace Parlorama
