/*
 * Builds the timed sequences that reveal an item inside an effect and later take the effect away.
 * AppendItem places the title and lends a new item to the box node; Show brings in background,
 * title and glow, then hangs the glow on the item; hiding fades them out and ends in Release,
 * which destroys the effect. The methods share one current sequence and one reference to the
 * effect, and once Release clears that reference later calls find no effect to change. Callbacks
 * hold a weak pointer to _alive because a sequence handed to a caller can outlive the controller.
 */
#include "app/conversation/awards/NewItemFxController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Sprite.h"

namespace Parlorama {

using Platform::Vector3;

NewItemFxController::NewItemFxController(NewItemFxHierarchy& hierarchy) : _hierarchy(hierarchy) {}

// A callback still waiting in a caller's sequence finds its weak pointer to this flag expired once
// the members are gone, and returns before touching the controller.
NewItemFxController::~NewItemFxController() { *_alive = false; }

void NewItemFxController::AppendItem(Platform::Transform& itemSpriteTransform, Platform::SpriteRenderer* mainSpriteRenderer, Vector3 itemScale,
                                     bool isNew) {
    _itemTransform = itemSpriteTransform;
    if (mainSpriteRenderer != nullptr) _mainSpriteRenderer = *mainSpriteRenderer;
    NewItemFxHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    float height = 0.0f;
    if (mainSpriteRenderer != nullptr && mainSpriteRenderer->sprite() != nullptr) {
        // Rotated about z only, by the renderer's world rotation.
        const float angle = mainSpriteRenderer->transform().eulerAngles().z * 3.14159265358979f / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        // Only the y of the turned vertices counts: a sprite 2 wide and 1 high, turned by 90
        // degrees, measures 2 here, and with itemScale.y at 0.5 the title lands at local y = -1.
        // Without a sprite the height stays 0.
        for (const Platform::Vector2& v : mainSpriteRenderer->sprite()->vertices()) {
            const float y = s * v.x + c * v.y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        height = high - low;
    }
    if (Platform::RichTextLabel* title = h->Title.Get()) {
        Vector3 p = title->transform().localPosition();
        p.y = -(height * itemScale.y);
        title->transform().SetLocalPosition(p);
    }
    if (isNew && h->ItemFromBox) {
        // The old parent is kept for GiveItemBack; an empty reference stands for an item that had
        // none.
        _itemParent = itemSpriteTransform.parent() != nullptr ? Platform::Ref<Platform::Transform>(*itemSpriteTransform.parent())
                                                              : Platform::Ref<Platform::Transform>();
        _itemLent = true;
        itemSpriteTransform.SetParent(&h->ItemFromBox->transform(), true);
        itemSpriteTransform.SetLocalPosition(Vector3::zero);
    }
}

// Runs at the end of the box phase and again from Release. The flag makes the second call do
// nothing, so an item that was moved elsewhere in between is not pulled back to its old parent.
void NewItemFxController::GiveItemBack() {
    if (!_itemLent) return;
    _itemLent = false;
    if (Platform::Transform* item = _itemTransform.Get()) item->SetParent(_itemParent.Get(), true);
}

// The box path lasts 0.4 + 1.7 + 0.4 + 0.9 = 3.4 s, the plain path 0.4 s. With the effect gone the
// result is an empty sequence.
Platform::TweenSequence NewItemFxController::Show(const std::string& text, bool isNew) {
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = Platform::Tweens::Sequence();
    NewItemFxHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return _sequence;
    Platform::SpriteRenderer* background = h->Background.Get();
    Platform::RichTextLabel* title = h->Title.Get();
    Platform::SceneNode* rootFx = h->RootFx.Get();
    // The present alphas and scale are the targets of the tweens below, so they must be read
    // before they are zeroed. A scale given to SetRootFxScale ahead of Show is therefore the size
    // the glow grows to.
    const float backgroundAlpha = background != nullptr ? background->color().a : 1.0f;
    const float titleAlpha = title != nullptr ? title->color().a : 1.0f;
    const Vector3 rootScale = rootFx != nullptr ? rootFx->transform().localScale() : Vector3::one;
    auto setAlpha = [](auto* graphic, float a) {
        if (graphic == nullptr) return;
        Platform::Color c = graphic->color();
        c.a = a;
        graphic->SetColor(c);
    };
    setAlpha(background, 0.0f);
    setAlpha(title, 0.0f);
    if (rootFx != nullptr) rootFx->transform().SetLocalScale(Vector3::zero);
    if (title != nullptr) title->SetText(text);
    if (Platform::SceneNode* box = h->BoxFx.Get()) box->SetActive(isNew);

    // A missing graphic is replaced by a pause of the same length, so the later steps keep their
    // times.
    if (background != nullptr) _sequence.Append(Platform::Tweens::Fade(*background, backgroundAlpha, FadeSeconds));
    else _sequence.AppendInterval(FadeSeconds);
    std::weak_ptr<bool> alive = _alive;
    if (isNew) {
        if (rootFx != nullptr && h->ItemFromBox) {
            rootFx->transform().SetParent(&h->ItemFromBox->transform(), true);
            rootFx->transform().SetLocalPosition(Vector3::zero);
        }
        _sequence.AppendInterval(BoxWaitSeconds);
        if (title != nullptr) _sequence.Append(Platform::Tweens::Fade(*title, titleAlpha, FadeSeconds));
        else _sequence.AppendInterval(FadeSeconds);
        if (rootFx != nullptr) _sequence.Join(Platform::Tweens::Scale(rootFx->transform(), rootScale, FadeSeconds));
        _sequence.AppendInterval(BoxHoldSeconds);
        // The glow passes from the box node to the item before the item goes home, so it leaves
        // the box with the item and stays centred on it.
        _sequence.AppendCallback([this, alive] {
            if (alive.expired()) return;
            NewItemFxHierarchy* hierarchy = _hierarchy.Get();
            Platform::Transform* item = _itemTransform.Get();
            if (hierarchy != nullptr && hierarchy->RootFx && item != nullptr) {
                hierarchy->RootFx->transform().SetParent(item, true);
                hierarchy->RootFx->transform().SetLocalPosition(Vector3::zero);
            }
            GiveItemBack();
        });
    } else {
        if (title != nullptr) _sequence.Join(Platform::Tweens::Fade(*title, titleAlpha, FadeSeconds));
        if (rootFx != nullptr) _sequence.Join(Platform::Tweens::Scale(rootFx->transform(), rootScale, FadeSeconds));
        // A plain item was not lent to the box, so just the glow changes parent here.
        _sequence.AppendCallback([this, alive] {
            if (alive.expired()) return;
            NewItemFxHierarchy* hierarchy = _hierarchy.Get();
            if (hierarchy != nullptr && hierarchy->RootFx && _itemTransform) hierarchy->RootFx->transform().SetParent(_itemTransform.Get(), true);
        });
    }
    return _sequence;
}

// The show sequence is not killed: only the handle to it is replaced.
void NewItemFxController::Hide() {
    if (_hierarchy.Get() == nullptr) return;
    // The show sequence went to the caller, who may have nested it into its own, where it
    // cannot grow: hiding runs as a sequence of its own.
    _sequence = Platform::Tweens::Sequence();
    HideInto(_sequence);
}

void NewItemFxController::HideInto(Platform::TweenSequence& sequence) {
    NewItemFxHierarchy* h = _hierarchy.Get();
    if (h != nullptr) {
        if (Platform::SpriteRenderer* background = h->Background.Get()) sequence.Append(Platform::Tweens::Fade(*background, 0.0f, FadeSeconds));
        else sequence.AppendInterval(FadeSeconds);
        if (Platform::SceneNode* rootFx = h->RootFx.Get()) sequence.Join(Platform::Tweens::Scale(rootFx->transform(), Vector3::zero, FadeSeconds));
        if (Platform::RichTextLabel* title = h->Title.Get()) sequence.Join(Platform::Tweens::Fade(*title, 0.0f, FadeSeconds));
    }
    std::weak_ptr<bool> alive = _alive;
    // Release runs from inside this very sequence, so it is told not to kill it.
    sequence.AppendCallback([this, alive] {
        if (!alive.expired()) Release(false);
    });
}

// The pause and the hiding can join the same sequence because the caller has not received it yet.
// With a duration of 2, a new item takes 3.4 + 2 + 0.4 = 5.8 s and a plain one 2.8 s.
Platform::TweenSequence NewItemFxController::ShowAndHide(float duration, const std::string& text, bool isNew) {
    Show(text, isNew);
    _sequence.AppendInterval(duration);
    HideInto(_sequence);
    return _sequence;
}

void NewItemFxController::SetRootFxScale(Vector3 scale) {
    if (NewItemFxHierarchy* h = _hierarchy.Get())
        if (Platform::SceneNode* rootFx = h->RootFx.Get()) rootFx->transform().SetLocalScale(scale);
}

// Switches the title's node, independently of the alpha that showing and hiding animate.
void NewItemFxController::SetTitleVisible(bool visible) {
    if (NewItemFxHierarchy* h = _hierarchy.Get())
        if (Platform::RichTextLabel* title = h->Title.Get()) title->sceneNode().SetActive(visible);
}

void NewItemFxController::Dispose() { Release(true); }

void NewItemFxController::Release(bool killSequence) {
    NewItemFxHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    // The item keeps living: it goes home before the effect goes.
    GiveItemBack();
    // The member is emptied before anything is killed or destroyed, so the controller no longer
    // refers to the sequence it is ending.
    Platform::TweenSequence running = std::move(_sequence);
    _sequence = nullptr;
    if (killSequence && running.IsActive()) running.Kill();
    // Show's last callback may have put the glow under the item, outside the effect's own node, so
    // it is destroyed separately.
    if (Platform::SceneNode* rootFx = h->RootFx.Get()) Platform::EngineObject::Destroy(*rootFx);
    Platform::EngineObject::Destroy(h->sceneNode());
    // A second Release, such as Dispose after a finished hide, now returns at the top.
    _hierarchy = {};
}

}  // namespace Parlorama
