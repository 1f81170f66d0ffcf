/*
 * Drives the presentation as one tween sequence over the nodes of a template instance. Instantiate
 * makes the instance, AppendItem registers the item, Show builds the entry steps, and Hide adds
 * steps that end in Dispose. The item's transform belongs to the caller: a new item is only moved
 * under the box node for a while, and _itemLent records that it has to go back. Scene objects are
 * held through Ref and checked before use, so a node may vanish halfway. The destructor stops the
 * tweens and nothing more; Dispose is what returns the item and removes the nodes.
 */
#include "app/conversation/effects/NewItemFxController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

NewItemFxController::NewItemFxController(NewItemFxHierarchy& hierarchy) : _hierarchy(&hierarchy) {}

std::shared_ptr<NewItemFxController> NewItemFxController::Instantiate(const Corvane::UI::AssetsManager& assets, std::string_view path,
                                                                      Platform::Transform& parent) {
    Platform::SceneNode* blueprint = assets.LoadAsset<Platform::SceneNode>(path);
    if (blueprint == nullptr) return nullptr;
    Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint, &parent, true);
    NewItemFxHierarchy* hierarchy = node.GetComponentInChildren<NewItemFxHierarchy>(true);
    if (hierarchy == nullptr) {
        Platform::Debug::LogWarning("[NewItemFx] The template " + std::string(path) + " has no NewItemFxHierarchy; the item is shown without it");
        Platform::EngineObject::Destroy(node);
        return nullptr;
    }
    return std::make_shared<NewItemFxController>(*hierarchy);
}

// The sequence's callbacks point at this object: none may outlive it.
NewItemFxController::~NewItemFxController() { _sequence.Kill(); }

// Turns the corners of the sprite by hand and measures their vertical spread. A sprite of 2 by 1
// units turned by 90 degrees gives 2, unturned 1. The scale is not included, so AppendItem
// multiplies it in. No sprite counts as height 0.
float NewItemFxController::RotatedSpriteHeight(const Platform::SpriteRenderer& renderer) {
    const Platform::Sprite* sprite = renderer.sprite();
    if (sprite == nullptr) return 0.0f;
    const float radians = renderer.transform().eulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const float sin = std::sin(radians);
    const float cos = std::cos(radians);
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const Platform::Vector2& v : sprite->vertices()) {
        // Only the y half of the 2D rotation is needed for a height.
        const float y = v.x * sin + v.y * cos;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return high - low;
}

void NewItemFxController::AppendItem(Platform::Transform& itemSpriteTransform, Platform::SpriteRenderer* mainSpriteRenderer,
                                     Platform::Vector3 itemScale, bool isNew) {
    _itemSpriteTransform = &itemSpriteTransform;
    _mainSpriteRenderer = mainSpriteRenderer;
    if (!_hierarchy) return;
    // Without the item's sprite the title keeps its place.
    Platform::RichTextLabel* title = _hierarchy->Title.Get();
    if (title != nullptr && mainSpriteRenderer != nullptr) {
        const float height = RotatedSpriteHeight(*mainSpriteRenderer);
        Platform::Transform& t = title->transform();
        const Platform::Vector3 p = t.localPosition();
        // Only y is replaced; x and z stay as laid out in the template. A height of 2 with an item
        // scale of 1.5 puts the title at y = -3.
        t.SetLocalPosition({p.x, -(height * itemScale.y), p.z});
    }
    if (!isNew) return;
    Platform::SceneNode* box = _hierarchy->ItemFromBox.Get();
    // Without a box node the item stays where it is, and GiveItemBack later finds nothing to do.
    if (box == nullptr) return;
    // The parent has to be read before SetParent replaces it, as it is the only record of where
    // the item belongs.
    _itemParent = itemSpriteTransform.parent();
    itemSpriteTransform.SetParent(&box->transform());
    itemSpriteTransform.SetLocalPosition(Platform::Vector3::zero);
    _itemLent = true;
}

void NewItemFxController::SetTitleAlpha(float alpha) {
    if (_hierarchy && _hierarchy->Title) _hierarchy->Title->SetAlpha(alpha);
}

void NewItemFxController::GiveItemBack() {
    if (!_itemLent) return;
    // Both the end of Show and Dispose come here; clearing the flag first makes the second call do
    // nothing, so an item the caller has moved since is not pulled back.
    _itemLent = false;
    // Passing true keeps the world position, so the item does not jump when it changes parents.
    if (Platform::Transform* item = _itemSpriteTransform.Get()) item->SetParent(_itemParent.Get(), true);
}

Platform::TweenSequence NewItemFxController::Show(const std::string& text, bool isNew) {
    // A repeated Show drops the earlier steps, whose callbacks would otherwise still move the item
    // and the glow.
    _sequence.Kill();
    _sequence = Platform::Tweens::Sequence();
    if (!_hierarchy || _disposed) return _sequence;
    NewItemFxHierarchy& h = *_hierarchy;

    Platform::SpriteRenderer* background = h.Background.Get();
    Platform::RichTextLabel* title = h.Title.Get();
    Platform::SceneNode* rootFx = h.RootFx.Get();
    // The current alpha and scale are the values the tweens run to, so they must be read before
    // the lines below set them to zero.
    const float backgroundAlpha = background != nullptr ? background->color().a : 0.0f;
    const float titleAlpha = title != nullptr ? title->alpha() : 0.0f;
    const Platform::Vector3 rootScale = rootFx != nullptr ? rootFx->transform().localScale() : Platform::Vector3::zero;
    if (background != nullptr) {
        Platform::Color c = background->color();
        c.a = 0.0f;
        background->SetColor(c);
    }
    if (title != nullptr) {
        title->SetAlpha(0.0f);
        title->SetTextValue(text);
    }
    if (rootFx != nullptr) rootFx->transform().SetLocalScale(Platform::Vector3::zero);
    if (Platform::SceneNode* box = h.BoxFx.Get()) box->SetActive(isNew);

    const Platform::Ref<Platform::RichTextLabel> titleRef(title);
    // The tween reads and writes the title through a captured Ref, so a title destroyed during the
    // fade turns both into no-ops.
    const auto titleFade = [titleRef](float to) {
        return Platform::Tweens::To<float>([titleRef] { return titleRef ? titleRef->alpha() : 0.0f; },
                                           [titleRef](float a) {
                                               if (titleRef) titleRef->SetAlpha(a);
                                           },
                                           to, FadeDuration)
            .SetTarget(Platform::Ref<Platform::EngineObject>(titleRef.Get()));
    };

    if (background != nullptr) _sequence.Append(Platform::Tweens::Fade(*background, backgroundAlpha, FadeDuration));
    else _sequence.AppendInterval(FadeDuration);

    if (isNew) {
        if (Platform::SceneNode* box = h.ItemFromBox.Get(); box != nullptr && rootFx != nullptr) {
            // The glow grows at the place where the lent item sits, not where the template has it.
            rootFx->transform().SetParent(&box->transform(), true);
            rootFx->transform().SetLocalPosition(Platform::Vector3::zero);
        }
        _sequence.AppendInterval(BoxPause);
        Platform::TweenSequence grow = Platform::Tweens::Sequence();
        // The interval fixes the length of this step even when title and glow are both missing;
        // the joined tweens start together with it.
        grow.AppendInterval(FadeDuration);
        if (title != nullptr) grow.Join(titleFade(titleAlpha));
        if (rootFx != nullptr) grow.Join(Platform::Tweens::Scale(rootFx->transform(), rootScale, FadeDuration));
        _sequence.Append(grow);
        _sequence.AppendInterval(GiveBackPause);
        // Runs 3.4 s after the start: 0.4 fade, 1.7 pause, 0.4 grow, 0.9 pause. The glow is hung
        // under the item first and so travels home with it. The item goes back even if the glow is
        // gone.
        _sequence.AppendCallback([this] {
            if (!_hierarchy) return;
            Platform::SceneNode* glow = _hierarchy->RootFx.Get();
            Platform::Transform* item = _itemSpriteTransform.Get();
            if (glow != nullptr && item != nullptr) {
                glow->transform().SetParent(item, true);
                glow->transform().SetLocalPosition(Platform::Vector3::zero);
            }
            GiveItemBack();
        });
    } else {
        if (title != nullptr) _sequence.Join(titleFade(titleAlpha));
        if (rootFx != nullptr) _sequence.Join(Platform::Tweens::Scale(rootFx->transform(), rootScale, FadeDuration));
        _sequence.AppendCallback([this] {
            if (!_hierarchy) return;
            Platform::SceneNode* glow = _hierarchy->RootFx.Get();
            Platform::Transform* item = _itemSpriteTransform.Get();
            // A known item never moved, so the glow is attached where it stands and is not
            // centred.
            if (glow != nullptr && item != nullptr) glow->transform().SetParent(item, true);
        });
    }
    return _sequence;
}

void NewItemFxController::Hide() {
    if (!_hierarchy || _disposed) return;
    NewItemFxHierarchy& h = *_hierarchy;
    Platform::TweenSequence hide = Platform::Tweens::Sequence();
    hide.AppendInterval(FadeDuration);
    if (Platform::SpriteRenderer* background = h.Background.Get()) hide.Join(Platform::Tweens::Fade(*background, 0.0f, FadeDuration));
    if (Platform::SceneNode* rootFx = h.RootFx.Get())
        hide.Join(Platform::Tweens::Scale(rootFx->transform(), Platform::Vector3::zero, FadeDuration));
    if (Platform::RichTextLabel* title = h.Title.Get()) {
        const Platform::Ref<Platform::RichTextLabel> titleRef(title);
        hide.Join(Platform::Tweens::To<float>([titleRef] { return titleRef ? titleRef->alpha() : 0.0f; },
                                              [titleRef](float a) {
                                                  if (titleRef) titleRef->SetAlpha(a);
                                              },
                                              0.0f, FadeDuration)
                      .SetTarget(*title));
    }
    hide.AppendCallback([this] { Dispose(); });
    // A finished or killed sequence cannot grow, nor one a caller nested into its own (the
    // sequence refuses): the hide runs on its own then.
    if (_sequence.IsActive() && !_sequence.IsComplete()) {
        try {
            _sequence.Append(hide);
            return;
        } catch (const Platform::InvalidOperationException&) {
        }
    }
    // Keeping it in the member lets the destructor and Dispose kill it; its last callback uses
    // this object.
    _sequence = hide;
}

// For a known item with a duration of 2 s, hiding starts at 0.4 + 2 = 2.4 s and ends at 2.8 s.
Platform::TweenSequence NewItemFxController::ShowAndHide(float duration, const std::string& text, bool isNew) {
    Platform::TweenSequence sequence = Show(text, isNew);
    if (sequence.IsActive()) sequence.AppendInterval(duration);
    Hide();
    // Hide may have put a new sequence in the member, so the local handle is not the one to
    // return.
    return _sequence;
}

// A scale set before Show becomes the size the glow grows to, since Show reads it as its target.
void NewItemFxController::SetRootFxScale(Platform::Vector3 scale) {
    if (_hierarchy && _hierarchy->RootFx) _hierarchy->RootFx->transform().SetLocalScale(scale);
}

// Works on the node's active state, not on alpha, so a title hidden here stays hidden through the
// fades of Show.
void NewItemFxController::SetTitleVisible(bool visible) {
    if (_hierarchy && _hierarchy->Title) _hierarchy->Title->sceneNode().SetActive(visible);
}

void NewItemFxController::Dispose() {
    if (_disposed || !_hierarchy) return;
    _disposed = true;
    // Must come before the destruction: an item still under the box would be destroyed with the
    // effect's node.
    GiveItemBack();
    _sequence.Kill();
    // After Show the glow hangs under the item, outside the effect's own node, so it needs its own
    // Destroy.
    if (Platform::SceneNode* glow = _hierarchy->RootFx.Get()) Platform::EngineObject::Destroy(*glow);
    Platform::EngineObject::Destroy(_hierarchy->sceneNode());
}

}  // namespace Parlorama
