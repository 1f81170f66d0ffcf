#include "foundation/core/tasks/TextFromEffectArgument.h"

#include <string_view>

#include "platform/engine/FloatMath.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/NumberFormat.h"

namespace Vask {

using Kestrel::Engine::Effects::VisualEffect;

namespace {
constexpr std::string_view kValueToken = "{value}";
}  // namespace

std::string TextFromEffectArgument::ValueText(const Platform::Any& value) {
    if (const float* number = value.TryAs<float>())
        return Platform::FormatNumber(Platform::FloatMath::Round(*number), "", Platform::Culture::Current());
    return Platform::FormatValue(value, "", Platform::Culture::Current());
}

std::string TextFromEffectArgument::Compose(const std::string& templateText, const Platform::Any& value) {
    std::string text = ValueText(value);
    if (templateText.empty()) return text;
    std::string result;
    result.reserve(templateText.size() + text.size());
    std::size_t from = 0;
    for (std::size_t at = templateText.find(kValueToken); at != std::string::npos;
         at = templateText.find(kValueToken, from)) {
        result.append(templateText, from, at - from).append(text);
        from = at + kValueToken.size();
    }
    result.append(templateText, from, std::string::npos);
    return result;
}

void TextFromEffectArgument::Awake() {
    VisualEffect* effect = GetComponent<VisualEffect>();
    if (effect == nullptr) effect = GetComponentInParent<VisualEffect>();
    _effectContainer = effect;
}

void TextFromEffectArgument::OnEnable() {
    VisualEffect* effect = _effectContainer.Get();
    if (effect == nullptr || effect->State() != TaskState::Active || !effect->Context().HasValue()) return;
    if (Platform::TextMesh* text = _text.Get()) text->SetText(Compose(_template, effect->Context()));
}

void TextFromEffectArgument::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_effectContainer);
}

}  // namespace Vask
