/*
 * Builds the pencil column, turns pointer input into scrolling and passes taps on as a selection.
 * The slider clones the template into one controller per pencil and listens to each of them, so a
 * drag that starts on a pencil moves the column just as one on the panel does. The buttons and the
 * end of a drag change the set index, which has no bounds, and DoMoveToPosition glides the root to
 * it. As the root moves, ArrangePencils shifts pencils by the length of the whole loop, which lets
 * the index run on in both directions.
 */
#include "app/minigames/drawing/PencilPanel.h"

#include <cmath>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

using Platform::Vector3;

// ---- DrawingLevelPencilController ----

DrawingLevelPencilController::DrawingLevelPencilController(DrawingLevelPencilHierarchy& hierarchy, const DrawingPencil& pencil)
    : _pencil(pencil), _hierarchy(hierarchy), _transform(hierarchy.transform()) {
    // Move animates the pencil root, so a view without one is refused here, while the sprite and
    // the select sound are optional.
    if (!hierarchy.PencilRoot) throw Platform::ArgumentException("The pencil view has no pencil root", "hierarchy");
    if (Platform::SpriteRenderer* sprite = hierarchy.Sprite.Get()) sprite->SetSprite(pencil.Sprite);
    if (!pencil.SelectPencilClip.IsNull()) {
        auto& assets = Kestrel::Service::ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
        if (Platform::AudioClip* clip = assets.LoadAsset<Platform::AudioClip>(pencil.SelectPencilClip.Path())) _pencilSelectClip = *clip;
    }
    PointerEventProxyComponent* button = hierarchy.Button.Get();
    _subscriptions.Add(button, &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData& e) { HandleTap(e); });
    // The slider hooks these three drag events to its own handlers, so a locked pencil cannot be
    // used to scroll the column.
    _subscriptions.Add(button, &PointerEventProxyComponent::BeginDrag, [this](Platform::PointerEventData& e) {
        if (!_locked) BeginDrag.Invoke(e);
    });
    _subscriptions.Add(button, &PointerEventProxyComponent::Drag, [this](Platform::PointerEventData& e) {
        if (!_locked) Drag.Invoke(e);
    });
    _subscriptions.Add(button, &PointerEventProxyComponent::EndDrag, [this](Platform::PointerEventData& e) {
        if (!_locked) EndDrag.Invoke(e);
    });
}

DrawingLevelPencilController::~DrawingLevelPencilController() = default;

// The pointer also goes up at the end of a drag; the dragging check keeps a scroll that began on a
// pencil from selecting it.
void DrawingLevelPencilController::HandleTap(Platform::PointerEventData& e) {
    if (_locked || e.dragging) return;
    ColorSelected.Invoke(*this);
}

// Stores the pencil root's local pose as the rest pose for Move, so call it while the root is at
// rest: during a slide it would store a half-way pose.
void DrawingLevelPencilController::SetPosition(Vector3 position) {
    if (Platform::Transform* t = _transform.Get()) t->SetPosition(position);
    if (Platform::Transform* root = _hierarchy ? _hierarchy->PencilRoot.Get() : nullptr) {
        _savedPosition = root->localPosition();
        _savedScale = root->localScale();
    }
}

float DrawingLevelPencilController::GetPositionY() const {
    const Platform::Transform* t = _transform.Get();
    return t != nullptr ? t->position().y : 0.0f;
}

// Unlike SetPosition, this leaves the saved rest pose alone, so the column can wrap a pencil that
// is slid out without that pose becoming its new rest.
void DrawingLevelPencilController::SetPositionY(float y) {
    if (Platform::Transform* t = _transform.Get()) {
        Vector3 p = t->position();
        p.y = y;
        t->SetPosition(p);
    }
}

// The target comes from the saved rest pose, not from where the root is now, so repeated calls do
// not add up. Without a pencil root the sequence comes back empty.
Platform::TweenSequence DrawingLevelPencilController::Move(bool enabled) {
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    Platform::Transform* root = _hierarchy ? _hierarchy->PencilRoot.Get() : nullptr;
    if (root == nullptr) return sequence;
    // A bounce that was cut short may have left another scale, and the slide back has no scale
    // step to correct it.
    root->SetLocalScale(_savedScale);
    const Vector3 target = _savedPosition + (enabled ? Vector3(-0.4f, 0.0f, 0.0f) : Vector3::zero);
    sequence.Append(Platform::Tweens::LocalMove(*root, target, 0.4f).SetEase(Platform::Ease::OutBack));
    if (enabled) {
        // The bounce takes 0.08 + 0.16 + 0.16 = 0.4 seconds, the length of the slide it is joined
        // to, so both end together.
        Platform::TweenSequence bounce = Platform::Tweens::Sequence();
        bounce.Append(Platform::Tweens::Scale(*root, _savedScale * 0.8f, 0.08f));
        bounce.Append(Platform::Tweens::Scale(*root, _savedScale * 1.2f, 0.16f));
        bounce.Append(Platform::Tweens::Scale(*root, _savedScale, 0.16f));
        sequence.Join(bounce);
        Platform::AudioSource* source = _hierarchy->AudioSource.Get();
        if (source != nullptr && _pencilSelectClip) source->PlayOneShot(_pencilSelectClip);
    }
    return sequence;
}

// ---- PencilPanelSlider ----

PencilPanelSlider::PencilPanelSlider(const DrawingDescription& drawingDescription, DrawingPencilPanelHierarchy& hierarchy)
    : _hierarchy(hierarchy) {
    _subscriptions.Add(hierarchy.DragPanel.Get(), &PointerEventProxyComponent::BeginDrag, [this](Platform::PointerEventData& e) { HandleBeginDrag(e); });
    _subscriptions.Add(hierarchy.DragPanel.Get(), &PointerEventProxyComponent::Drag, [this](Platform::PointerEventData& e) { HandleDrag(e); });
    _subscriptions.Add(hierarchy.DragPanel.Get(), &PointerEventProxyComponent::EndDrag, [this](Platform::PointerEventData& e) { HandleEndDrag(e); });
    _subscriptions.Add(hierarchy.SlideDownButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData& e) { HandleSlideDown(e); });
    _subscriptions.Add(hierarchy.SlideUpButton.Get(), &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData& e) { HandleSlideUp(e); });

    _camera = &Kestrel::Service::ServiceContainer::PermanentServices().GetService<MainCamera>();
    _setCount = static_cast<int>(drawingDescription.PencilSets.size());

    DrawingLevelPencilHierarchy* blueprint = hierarchy.PencilBlueprint.Get();
    Platform::Transform* pencilRoot = hierarchy.PencilRoot.Get();
    if (blueprint == nullptr || pencilRoot == nullptr) throw Platform::ArgumentException("The pencil panel has no pencil template or root", "hierarchy");
    const Vector3 origin = blueprint->transform().position();
    const float viewHeight = _camera->GetViewHeight();
    for (int i = 0; i < _setCount; ++i) {
        const DrawingPencilSetDescription* set = drawingDescription.PencilSets[static_cast<std::size_t>(i)].Get();
        // A missing set is skipped but still counts in _setCount and in i, so its view height
        // stays blank in the loop.
        if (set == nullptr) continue;
        const int n = static_cast<int>(set->Pencils.size());
        for (int j = 0; j < n; ++j) {
            DrawingLevelPencilHierarchy& view = Platform::EngineObject::Instantiate(*blueprint, pencilRoot);
            view.sceneNode().SetActive(true);
            auto pencil = std::make_unique<DrawingLevelPencilController>(view, set->Pencils[static_cast<std::size_t>(j)]);
            // Centres the set's pencils around its middle: four of them sit at 1.575, 0.525,
            // -0.525 and -1.575, and set i lies i view heights lower.
            pencil->SetPosition(Vector3(origin.x, (static_cast<float>(n) * 0.5f - static_cast<float>(j) - 0.5f) * PencilSpacing - viewHeight * static_cast<float>(i), origin.z));
            pencil->ColorSelected.Add([this](DrawingLevelPencilController& p) { ColorSelected.Invoke(p); });
            pencil->BeginDrag.Add([this](Platform::PointerEventData& e) { HandleBeginDrag(e); });
            pencil->Drag.Add([this](Platform::PointerEventData& e) { HandleDrag(e); });
            pencil->EndDrag.Add([this](Platform::PointerEventData& e) { HandleEndDrag(e); });
            _pencils.push_back(std::move(pencil));
        }
    }
    blueprint->sceneNode().SetActive(false);
}

// The tween's update callback captures this, so the tween must not outlive the slider.
PencilPanelSlider::~PencilPanelSlider() { _moveTween.Kill(); }

Vector3 PencilPanelSlider::WorldPoint(Platform::Vector2 screen) const { return _camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f)); }

// A higher index lifts the root, which brings the set below into view.
void PencilPanelSlider::HandleSlideUp(Platform::PointerEventData&) {
    ++_setIndex;
    DoMoveToPosition();
}

void PencilPanelSlider::HandleSlideDown(Platform::PointerEventData&) {
    --_setIndex;
    DoMoveToPosition();
}

// The length follows from the distance left: with a view height of 10, one whole set takes a
// second, and a column already dragged part of the way takes less. The old tween is killed first
// so that two never pull at the root.
void PencilPanelSlider::DoMoveToPosition() {
    _moveTween.Kill();
    Platform::Transform* root = _hierarchy ? _hierarchy->PencilRoot.Get() : nullptr;
    if (root == nullptr) return;
    const float target = _camera->GetViewHeight() * static_cast<float>(_setIndex);
    const float duration = std::fabs(target - root->position().y) / SlideSpeed;
    _moveTween = Platform::Tweens::MoveY(*root, target, duration).SetEase(Platform::Ease::OutBack).OnUpdate([this] { ArrangePencils(); });
}

// Keeps the world point where the drag began, for HandleEndDrag to measure from, and stops a
// running glide that would fight the finger.
void PencilPanelSlider::HandleBeginDrag(Platform::PointerEventData& e) {
    _beginDragOffset = WorldPoint(e.position);
    _moveTween.Kill();
}

void PencilPanelSlider::HandleDrag(Platform::PointerEventData& e) {
    Platform::Transform* root = _hierarchy ? _hierarchy->PencilRoot.Get() : nullptr;
    if (root == nullptr) return;
    // Both points go through the camera and only their difference is used, which turns the pixel
    // delta into world units.
    const Vector3 w1 = WorldPoint(e.position);
    const Vector3 w2 = WorldPoint(e.position + e.delta);
    Vector3 local = root->localPosition();
    local.y += (w2 - w1).y;
    root->SetLocalPosition(local);
    ArrangePencils();
    Platform::Debug::Log((w1 - w2).ToString());
}

void PencilPanelSlider::HandleEndDrag(Platform::PointerEventData& e) {
    const Vector3 d = WorldPoint(e.position) - _beginDragOffset;
    // The squared length is compared: with a view height of 10 the limit is 0.5, so a drag of
    // about 0.71 units is enough. However long the drag, the index changes by one; a shorter drag
    // glides back to the current set.
    if (d.sqrMagnitude() > DragThreshold * _camera->GetViewHeight()) {
        _setIndex += d.y >= 0.0f ? 1 : -1;
        Platform::Debug::Log(Platform::Format("Index {0}", _setIndex));
    }
    DoMoveToPosition();
}

void PencilPanelSlider::ArrangePencils() {
    const float viewHeight = _camera->GetViewHeight();
    const float loop = viewHeight * static_cast<float>(_setCount);
    // With three sets and a view height of 10, the loop is 30 and the limit 25: a pencil at 26
    // goes to -4, one at -26 to 4. A shifted pencil lands well inside the limits, so it does not
    // jump back on the next call. One call shifts a pencil by one loop at most, hence the call on
    // every movement of the root.
    const float c = (static_cast<float>(_setCount) - 0.5f) * viewHeight;
    for (const auto& pencil : _pencils) {
        const float y = pencil->GetPositionY();
        if (y > c) pencil->SetPositionY(y - loop);
        else if (y < -c) pencil->SetPositionY(y + loop);
    }
}

}  // namespace Parlorama
