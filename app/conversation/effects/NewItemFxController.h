#pragma once
// The effect that presents an item the child is about to name: the screen dims, a glow grows
// around the item and its name fades in under it. A new item first rises out of a gift box. The
// effect disposes itself at the end of hiding; the item survives it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class NewItemFxHierarchy : public Platform::ComponentT<NewItemFxHierarchy> {
    PLATFORM_CLASS(NewItemFxHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Background),
                   PLATFORM_FIELD(RootFx), PLATFORM_FIELD(BoxFx), PLATFORM_FIELD(ItemFromBox), PLATFORM_FIELD(Title))

public:
    NewItemFxHierarchy() = default;
    NewItemFxHierarchy(const NewItemFxHierarchy& other)
        : ComponentT(other),
          Background(other.Background),
          RootFx(other.RootFx),
          BoxFx(other.BoxFx),
          ItemFromBox(other.ItemFromBox),
          Title(other.Title) {}

    Platform::Ref<Platform::SpriteRenderer> Background;
    Platform::Ref<Platform::SceneNode> RootFx;
    Platform::Ref<Platform::SceneNode> BoxFx;
    Platform::Ref<Platform::SceneNode> ItemFromBox;
    Platform::Ref<Platform::RichTextLabel> Title;
};

class NewItemFxController {
public:
    static constexpr float FadeDuration = 0.4f;
    static constexpr float BoxPause = 1.7f;
    static constexpr float GiveBackPause = 0.9f;

    explicit NewItemFxController(NewItemFxHierarchy& hierarchy);
    // The effect's template at `path` made under `parent`; null when it does not load, or holds no
    // NewItemFxHierarchy (a warning, and nothing of it stays in the scene).
    static std::shared_ptr<NewItemFxController> Instantiate(const Corvane::UI::AssetsManager& assets, std::string_view path,
                                                            Platform::Transform& parent);
    ~NewItemFxController();
    NewItemFxController(const NewItemFxController&) = delete;
    NewItemFxController& operator=(const NewItemFxController&) = delete;

    NewItemFxHierarchy* Hierarchy() const { return _hierarchy.Get(); }
    const Platform::TweenSequence& Sequence() const noexcept { return _sequence; }
    bool IsDisposed() const noexcept { return _disposed; }

    // Call before Show: places the title under the item and, for a new item, lends it to the box.
    void AppendItem(Platform::Transform& itemSpriteTransform, Platform::SpriteRenderer* mainSpriteRenderer,
                    Platform::Vector3 itemScale, bool isNew);
    Platform::TweenSequence Show(const std::string& text, bool isNew);
    // Appends the hide steps and the disposal; without a running sequence of its own (none, ended,
    // or nested by the caller into theirs) starts one.
    void Hide();
    Platform::TweenSequence ShowAndHide(float duration, const std::string& text, bool isNew);
    void SetRootFxScale(Platform::Vector3 scale);
    void SetTitleVisible(bool visible);
    // Gives a lent item back first, then kills the sequence and destroys the glow and the effect.
    void Dispose();

    // The sprite's height after its world turn about z: largest minus smallest rotated y.
    static float RotatedSpriteHeight(const Platform::SpriteRenderer& renderer);

private:
    void GiveItemBack();
    void SetTitleAlpha(float alpha);

    Platform::Ref<NewItemFxHierarchy> _hierarchy;
    Platform::TweenSequence _sequence;
    Platform::Ref<Platform::Transform> _itemSpriteTransform;
    Platform::Ref<Platform::Transform> _itemParent;
    Platform::Ref<Platform::SpriteRenderer> _mainSpriteRenderer;
    bool _itemLent = false;
    bool _disposed = false;
};

}  // namespace Parlorama
