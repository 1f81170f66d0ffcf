/*
 * Keeps an underline and a strike image positioned against a UI text. Awake finds the text before
 * it makes or removes the two lines, because a new line copies the text's colour and pivot.
 * LateUpdate then places each line whose multiplier is above 0, using a layout copy that both
 * lines share and that outlives the text.
 */
#include "foundation/components/visual/TextEffect.h"

#include <cmath>

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Corvane::Lib::Util {

using Platform::HideFlags;
using Platform::Ref;
using Platform::RectTransform;
using Platform::SceneNode;
using Platform::Vector2;

void TextEffect::Awake() {
    ComponentT::Awake();
    _text = Ref<Platform::Text>(GetComponent<Platform::Text>());
    CreateUnderline(_underline, "Underline", _underlineWidthMultiplier);
    CreateUnderline(_strike, "Strike", _strikeWidthMultiplier);
}

void TextEffect::CreateUnderline(Ref<RectTransform>& lineTransform, const std::string& name, float width) {
    if (width == 0.0f) {
        Kestrel::Engine::EngineUtil::DestroyWithSceneNode(lineTransform.Get());
        lineTransform = {};
        if (Platform::Transform* stale = transform().Find(name)) Kestrel::Engine::EngineUtil::DestroyWithSceneNode(stale);
        for (int i = 0; i < transform().childCount(); ++i)
            if (Platform::Image* image = transform().GetChild(i).GetComponent<Platform::Image>())
                image->SetHideFlags(HideFlags::NotSaved);
        return;
    }
    // A line that still exists is kept as it is, so repeated calls add no second child.
    if (lineTransform) return;
    const Platform::Text* text = _text.Get();
    if (text == nullptr) return;
    // Looking the child up by name lets a component whose references are empty adopt a line
    // already under the node.
    Platform::Transform* existing = transform().Find(name);
    SceneNode& node = existing != nullptr ? existing->sceneNode() : SceneNode::Create(name);
    node.SetHideFlags(HideFlags::NotSaved | HideFlags::NotEditable);
    Platform::Image* image = node.GetComponent<Platform::Image>();
    if (image == nullptr) image = &node.AddComponent<Platform::Image>();
    image->SetColor(text->color());
    RectTransform& line = image->rectTransform();
    lineTransform = Ref<RectTransform>(&line);
    line.SetParent(&transform(), false);
    // With both anchors on the text's pivot, the anchored position set later is an offset from
    // that pivot.
    const Vector2 pivot = text->rectTransform().pivot();
    line.SetAnchorMin(pivot);
    line.SetAnchorMax(pivot);
}

void TextEffect::LateUpdate() {
    if (_underlineWidthMultiplier > 0.0f) UpdateUnderline(_underlineShift + 1.0f, _underline, _underlineWidthMultiplier);
    if (_strikeWidthMultiplier > 0.0f) UpdateUnderline(_strikeShift + 0.5f, _strike, _strikeWidthMultiplier);
}

void TextEffect::UpdateUnderline(float yShift, const Ref<RectTransform>& lineTransform, float widthMultiplier) {
    RectTransform* line = lineTransform.Get();
    if (line == nullptr) return;
    if (const Platform::Text* text = _text.Get()) {
        // Refreshed before the copy, so the line follows this frame's text; without a text the
        // previous copy is used.
        Platform::TextGenerator& generator = text->cachedTextGenerator();
        generator.Refresh(*text);
        _textGenerator = generator;
    }
    // Only the line's node is switched off; this component keeps running and can show it again.
    if (!_textGenerator || _textGenerator->characterCount() == 0) {
        line->sceneNode().SetActive(false);
        return;
    }
    line->sceneNode().SetActive(true);
    if (_textGenerator->lineCount() == 0) return;
    const auto h = static_cast<float>(_textGenerator->lines().front().height);
    // Dividing by the scale factor turns generator pixels into canvas units: at scale 2, a 20
    // pixel drop becomes 10 units.
    const Platform::Canvas* canvas = GetComponentInParent<Platform::Canvas>();
    const float s = canvas == nullptr ? 1.0f : canvas->scaleFactor();
    const Vector2 first = _textGenerator->characters().front().cursorPosition;
    const Vector2 last = _textGenerator->characters().back().cursorPosition;
    line->SetAnchoredPosition(Vector2((first.x + last.x) / 2.0f / s, (first.y - h * yShift) / s));
    // Only the height stays in the generator's pixels.
    line->SetSizeDelta(Vector2(std::fabs(first.x - last.x) / s, h * widthMultiplier / 10.0f));
}

}  // namespace Corvane::Lib::Util
