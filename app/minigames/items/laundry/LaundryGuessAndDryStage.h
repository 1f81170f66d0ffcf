#pragma once
// The laundry's last stage: the camera moves to the dryer and the saucer fetches each collected
// garment in turn. A word the child can be asked about comes to the middle and is asked; named,
// it is pinned on a dryer place, not named it fades away and counts as an error. Other words,
// and every word offline, go straight to the dryer with their colour and name said.

#include <memory>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/items/laundry/LaundryDescription.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

namespace Parlorama {

class MainCamera;
class PlayerModel;
class RecognitionAvailabilityService;
class UfoController;
class WordStatisticProvider;

class LaundryGuessAndDryStage final : public ILaundryStage {
public:
    static constexpr const char* Tag = "Laundry";

    explicit LaundryGuessAndDryStage(LaundryStageArgs& args);
    ~LaundryGuessAndDryStage() override;
    LaundryGuessAndDryStage(const LaundryGuessAndDryStage&) = delete;
    LaundryGuessAndDryStage& operator=(const LaundryGuessAndDryStage&) = delete;

    void Start() { StartStage(); }
    void StartStage() override;
    void Dispose() override;

    // For tests.
    const std::vector<int>& RandomPlaces() const noexcept { return _randomPlaces; }
    int MistakesCount() const noexcept { return _mistakesCount; }
    UfoController* Ufo() const noexcept { return _ufoController.get(); }

private:
    LaundryDryerHierarchy* DryerHierarchy() const;
    UfoController* GetUfoController();
    bool Offline() const;
    void StartItem();
    void HandleAnswer(const ConversationCompleteResult& result);
    void MoveItemToDryerAndTryStartNext();
    void TryStartNextItem();
    Platform::Vector3 DryerTarget(int k) const;
    Platform::Ref<Platform::Sprite> RandomPin();

    PlayerModel* _playerModel;
    RecognitionAvailabilityService* _recognitionAvailability;
    WordStatisticProvider* _wordStats;
    std::vector<int> _randomPlaces;
    LaundryStageArgs& _args;
    std::shared_ptr<UfoController> _ufoController;
    int _itemIndex = 0;
    int _mistakesCount = 0;
    std::shared_ptr<ConversationController> _conversation;
    Platform::TweenSequence _moveSequence;
    MainCamera* _camera;
    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
