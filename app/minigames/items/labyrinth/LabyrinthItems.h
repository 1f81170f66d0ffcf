#pragma once
// The word pictures in the maze and the collect bar. A picture times how long the piece stays
// over it (from entering its trigger, one report per physics step of the "Permanent" proxy) and
// reports start, progress and abort; the location decides whether it was the right one. A bar
// entry shows a target: faint, lit when the avatar asks for it, checked when collected. A tap
// on either (not the end of a drag) asks for the word's name.

#include <string>

#include "app/minigames/frame/WordDescription.h"
#include "app/minigames/items/labyrinth/LabyrinthHierarchies.h"
#include "app/minigames/drawing/ProxySubscriptions.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"

namespace Corvane::Services {
class EngineEventProxy;
}  // namespace Corvane::Services

namespace Parlorama {

class LabyrinthItemController {
public:
    static constexpr float HideSeconds = 0.3f;
    static constexpr float PulseStepSeconds = 0.2f;

    LabyrinthItemController(WordDescription& word, Platform::Vector2Int position, LabyrinthItemHierarchy& hierarchy);
    ~LabyrinthItemController();
    LabyrinthItemController(const LabyrinthItemController&) = delete;
    LabyrinthItemController& operator=(const LabyrinthItemController&) = delete;

    Platform::Event<LabyrinthItemController&> CollectStarted;
    // Seconds of game time since collecting began.
    Platform::Event<LabyrinthItemController&, float> Collect;
    Platform::Event<LabyrinthItemController&> CollectAborted;
    Platform::Event<const std::string&> HintRequested;

    WordDescription* Word() const { return _word.Get(); }
    Platform::Vector2Int Position() const noexcept { return _position; }
    std::string NameTextTid() const;
    Platform::Vector3 WorldPosition() const;
    LabyrinthItemHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    bool CollectInProgress() const noexcept { return _collectInProgress; }

    // The right picture: no longer enterable, fades out, shows its effect.
    void Collected();
    // A wrong one held long enough: stays, and counts again once re-entered.
    void AbortCollect();
    void Dispose();

    // The trigger's and the button's handlers.
    void HandleTriggerEnter();
    void HandleTriggerExit();
    void HandlePointerUp(Platform::PointerEventData& e);

private:
    void HandleFixedUpdated();
    void StopStepping();

    Platform::Ref<WordDescription> _word;
    Platform::Ref<LabyrinthItemHierarchy> _hierarchy;
    Corvane::Services::EngineEventProxy* _eventEvent = nullptr;
    Platform::Vector2Int _position;
    bool _collectInProgress = false;
    float _collectStart = 0.0f;
    Platform::Tween _hideTween;
    Platform::TweenSequence _animateSequence;
    Platform::Vector3 _baseScale = Platform::Vector3::one;
    Platform::EventToken _enterToken{}, _exitToken{}, _stepToken{};
    bool _stepping = false;
    bool _disposed = false;
    ProxySubscriptions _button;
};

class LabyrinthLocationCollectItemController {
public:
    static constexpr std::string_view SilhouetteLerpName = "_SilhouetteLerp";
    static constexpr float FaintAlpha = 0.3f;

    // The sprite may be null (a word without a loaded picture).
    LabyrinthLocationCollectItemController(LabyrinthLocationCollectItemHierarchy& hierarchy, Platform::Sprite* sprite, WordDescription& word);
    ~LabyrinthLocationCollectItemController();
    LabyrinthLocationCollectItemController(const LabyrinthLocationCollectItemController&) = delete;
    LabyrinthLocationCollectItemController& operator=(const LabyrinthLocationCollectItemController&) = delete;

    Platform::Event<const std::string&> HintRequested;

    void Activate();
    void Complete();
    void Dispose();
    void HandlePointerUp(Platform::PointerEventData& e);

    LabyrinthLocationCollectItemHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    // The value written into the sprite's material; 0 until Complete.
    float SilhouetteLerp() const;

private:
    Platform::Ref<LabyrinthLocationCollectItemHierarchy> _hierarchy;
    Platform::Vector3 _baseScale = Platform::Vector3::one;
    Platform::Ref<WordDescription> _word;
    Platform::TweenSequence _animateSequence;
    ProxySubscriptions _button;
};

}  // namespace Parlorama
