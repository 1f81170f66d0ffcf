#pragma once
// Presents an item the child is about to name: the screen behind it dims, a glow grows around it
// and its name fades in below. A new item first rises out of a gift box, the title following
// after a pause. One per shown item; it disposes itself (and destroys the effect) at the end of
// hiding. Callers call AppendItem before Show.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Members.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama {

class NewItemFxHierarchy final : public Platform::ComponentT<NewItemFxHierarchy> {
    PLATFORM_CLASS(NewItemFxHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Background), PLATFORM_FIELD(RootFx),
                   PLATFORM_FIELD(BoxFx), PLATFORM_FIELD(ItemFromBox), PLATFORM_FIELD(Title))

public:
    Platform::Ref<Platform::SpriteRenderer> Background;
    Platform::Ref<Platform::SceneNode> RootFx;
    Platform::Ref<Platform::SceneNode> BoxFx;
    Platform::Ref<Platform::SceneNode> ItemFromBox;
    Platform::Ref<Platform::RichTextLabel> Title;
};

class NewItemFxController final : public virtual Platform::IDisposable {
public:
    static constexpr float FadeSeconds = 0.4f;
    static constexpr float BoxWaitSeconds = 1.7f;
    static constexpr float BoxHoldSeconds = 0.9f;

    explicit NewItemFxController(NewItemFxHierarchy& hierarchy);
    ~NewItemFxController() override;
    NewItemFxController(const NewItemFxController&) = delete;
    NewItemFxController& operator=(const NewItemFxController&) = delete;

    void AppendItem(Platform::Transform& itemSpriteTransform, Platform::SpriteRenderer* mainSpriteRenderer, Platform::Vector3 itemScale,
                    bool isNew);
    Platform::TweenSequence Show(const std::string& text, bool isNew);
    void Hide();
    Platform::TweenSequence ShowAndHide(float duration, const std::string& text, bool isNew);
    void SetRootFxScale(Platform::Vector3 scale);
    void SetTitleVisible(bool visible);
    void Dispose() override;

    NewItemFxHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    const Platform::TweenSequence& Sequence() const noexcept { return _sequence; }

private:
    void GiveItemBack();
    // From the end of hiding the sequence ends by itself.
    void Release(bool killSequence);
    void HideInto(Platform::TweenSequence& sequence);

    Platform::Ref<NewItemFxHierarchy> _hierarchy;
    Platform::TweenSequence _sequence;
    Platform::Ref<Platform::Transform> _itemTransform;
    Platform::Ref<Platform::Transform> _itemParent;
    bool _itemLent = false;
    Platform::Ref<Platform::SpriteRenderer> _mainSpriteRenderer;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
