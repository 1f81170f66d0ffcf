#pragma once
// A hint: an arrow from a start point to a finish point (a line of 20 points for the body and a
// separate head) with a pointing hand that travels along it again and again, hidden for a pause
// between passes. The arrow and the hand follow the two points when they move.
//
//   auto& arrow = TutorialArrowWithHand::Create(arrowTemplate, start, finish, 1.0f, 0.5f);
//   arrow.OnHide.Add([] { ... });
//   arrow.Show();
//
// Every pass and every pause lasts one frame at least, so zero times never spin inside a frame.

#include "platform/engine/Component.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class TutorialArrowWithHand : public Platform::ComponentT<TutorialArrowWithHand> {
    PLATFORM_CLASS(TutorialArrowWithHand, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_arrowBody, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_arrowHead, PLATFORM_PRIVATE), PLATFORM_FIELD(_arrowHeadLenght, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_hand, PLATFORM_PRIVATE), PLATFORM_FIELD(_start, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_finish, PLATFORM_PRIVATE), PLATFORM_FIELD(_moveTime, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_hideTime, PLATFORM_PRIVATE))

public:
    static constexpr int BodyPoints = 20;

    TutorialArrowWithHand() = default;
    TutorialArrowWithHand(const TutorialArrowWithHand& other);

    // A copy of the template (no parent) with these values, not yet shown.
    // InvalidOperationException when the template carries no TutorialArrowWithHand.
    static TutorialArrowWithHand& Create(const Platform::SceneNode& arrowTemplate, Platform::Transform& start, Platform::Transform& finish,
                                         float moveTime, float hideTime);
    void Init(Platform::Transform& start, Platform::Transform& finish, float moveTime, float hideTime);
    // Draws the whole arrow, hides the hand and starts the hand's passes.
    void Show();
    // The arrow up to that share of the way; nothing without a head or the two points.
    void RedrawArrow(float fraction);
    void HideAndDestroy();

    // Raised whenever the hand hides, and when the arrow is removed.
    Platform::Event<> OnHide;

    void SetParts(Platform::LineRenderer* body, Platform::Component* head, Platform::SceneNode* hand, float headLength) {
        _arrowBody = body;
        _arrowHead = head;
        _hand = hand;
        _arrowHeadLenght = headLength;
    }

private:
    static Platform::Routine HandRoutine(Platform::Ref<TutorialArrowWithHand> self);
    // The hand at that share of the way.
    void PlaceHand(float fraction);
    void ShowHand(bool shown);

    Platform::Ref<Platform::LineRenderer> _arrowBody;
    Platform::Ref<Platform::Component> _arrowHead;
    float _arrowHeadLenght = 0.0f;
    Platform::Ref<Platform::SceneNode> _hand;
    Platform::Ref<Platform::Transform> _start;
    Platform::Ref<Platform::Transform> _finish;
    float _moveTime = 1.0f;
    float _hideTime = 1.0f;
};

}  // namespace Corvane::UI
