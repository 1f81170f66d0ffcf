/*
 * Implements the non-template helpers, each working directly on the objects it is given. The
 * rectangle setters reduce to two formulas, SetSize for offsets and PlaceCorner for positions, and
 * the TrySet functions share the gate CanSet. Hierarchy operations collect components from a node
 * downwards and then change or measure them. The two that act later, DoFadeRenderer and
 * DelayedInvoke, hold a Ref and test it when they run, because the object may be gone by then.
 */
#include "foundation/components/extensions/Extensions.h"

#include <algorithm>
#include <limits>

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Utf16.h"

namespace Corvane::Lib::Extensions {

using Platform::Vector2;
using Platform::Vector3;

// ---- Rectangle transforms -----------------------------------------------------------------------

void Extensions::SetPivotAndAnchors(Platform::RectTransform& trans, Vector2 aVec) {
    trans.SetPivot(aVec);
    trans.SetAnchorMin(aVec);
    trans.SetAnchorMax(aVec);
}

Vector2 Extensions::GetSize(const Platform::RectTransform& trans) noexcept { return trans.rect().size(); }
float Extensions::GetWidth(const Platform::RectTransform& trans) noexcept { return trans.rect().width; }
float Extensions::GetHeight(const Platform::RectTransform& trans) noexcept { return trans.rect().height; }

// Splits the growth between the two corners by the pivot, so the pivot point stays where it is.
// From 100 x 40 to 200 x 60 with pivot (0.5, 0), delta is (100, 20): offsetMin moves by (-50, 0)
// and offsetMax by (50, 20).
void Extensions::SetSize(Platform::RectTransform& trans, Vector2 newSize) {
    const Vector2 pivot = trans.pivot();
    // Taken before either offset changes, since moving offsetMin already alters the size that
    // GetSize reads.
    const Vector2 delta = newSize - GetSize(trans);
    trans.SetOffsetMin(trans.offsetMin() - Vector2(pivot.x * delta.x, pivot.y * delta.y));
    trans.SetOffsetMax(trans.offsetMax() + Vector2((1.0f - pivot.x) * delta.x, (1.0f - pivot.y) * delta.y));
}

void Extensions::SetWidth(Platform::RectTransform& trans, float newSize) {
    // Passing the current height makes delta.y zero, so the vertical offsets keep their values.
    SetSize(trans, Vector2(newSize, GetHeight(trans)));
}

void Extensions::SetHeight(Platform::RectTransform& trans, float newSize) {
    SetSize(trans, Vector2(GetWidth(trans), newSize));
}

void Extensions::SetPositionOfPivot(Platform::RectTransform& trans, Vector2 newPos) {
    trans.SetLocalPosition(Vector3(newPos.x, newPos.y, trans.localPosition().z));
}

namespace {

// The local position that puts the corner (cornerX, cornerY: 0 left/bottom, 1 right/top) on newPos.
void PlaceCorner(Platform::RectTransform& trans, Vector2 newPos, float cornerX, float cornerY) {
    // The local position is that of the pivot, so the corner's distance from the pivot is added to
    // newPos. For a 100 x 40 rectangle with pivot (0.5, 0.5) and its right top corner wanted at
    // (10, 10), x is 10 + (0.5 - 1) * 100 = -40 and y is 10 + (0.5 - 1) * 40 = -10.
    const Vector2 pivot = trans.pivot();
    const Vector2 size = trans.rect().size();
    trans.SetLocalPosition(Vector3(newPos.x + (pivot.x - cornerX) * size.x, newPos.y + (pivot.y - cornerY) * size.y,
                                   trans.localPosition().z));
}

}  // namespace

void Extensions::SetLeftBottomPosition(Platform::RectTransform& trans, Vector2 newPos) { PlaceCorner(trans, newPos, 0, 0); }
void Extensions::SetLeftTopPosition(Platform::RectTransform& trans, Vector2 newPos) { PlaceCorner(trans, newPos, 0, 1); }
void Extensions::SetRightBottomPosition(Platform::RectTransform& trans, Vector2 newPos) { PlaceCorner(trans, newPos, 1, 0); }
void Extensions::SetRightTopPosition(Platform::RectTransform& trans, Vector2 newPos) { PlaceCorner(trans, newPos, 1, 1); }

Platform::Bounds Extensions::GetBounds(const Platform::RectTransform& trans) {
    const std::array<Vector3, 4> corners = trans.WorldCorners();
    const Vector3& c0 = corners[0];
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre and their difference
    // the full size.
    const Vector3& c2 = corners[2];
    return Platform::Bounds(Vector3((c0.x + c2.x) / 2.0f, (c0.y + c2.y) / 2.0f, 0.0f), c2 - c0);
}

// ---- Animators ----------------------------------------------------------------------------------

bool Extensions::ContainsParam(const Platform::Animator& animator, std::string_view paramName) {
    const auto& parameters = animator.parameters();
    return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == paramName; });
}

// The parameters are compared by name hash, computed anew for each one on each call, so this costs
// more than the search by name.
bool Extensions::ContainsParam(const Platform::Animator& animator, int paramNameHash) {
    const auto& parameters = animator.parameters();
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const auto& p) { return Platform::Animator::NameHash(p.name) == paramNameHash; });
}

namespace {

// The common condition of the TrySet functions. The cheap state test comes first and spares an
// inactive animator the parameter search.
bool CanSet(const Platform::Animator& animator, int hash) {
    return animator.isActiveAndEnabled() && Extensions::ContainsParam(animator, hash);
}

}  // namespace

// Only turns the name into its hash; the checks are those of the overload below.
bool Extensions::TrySetFloat(Platform::Animator& animator, std::string_view paramName, float value) {
    return TrySetFloat(animator, Platform::Animator::NameHash(paramName), value);
}

bool Extensions::TrySetFloat(Platform::Animator& animator, int paramNameHash, float value) {
    if (!CanSet(animator, paramNameHash)) return false;
    animator.SetFloat(paramNameHash, value);
    return true;
}

bool Extensions::TrySetTrigger(Platform::Animator& animator, int paramNameHash) {
    if (!CanSet(animator, paramNameHash)) return false;
    animator.SetTrigger(paramNameHash);
    return true;
}

bool Extensions::TrySetBool(Platform::Animator& animator, int paramNameHash, bool value) {
    if (!CanSet(animator, paramNameHash)) return false;
    animator.SetBool(paramNameHash, value);
    return true;
}

bool Extensions::IsPlayingStateLessThan(const Platform::Animator& animator, std::string_view stateName,
                                        float maxNormalizedTime) {
    const Platform::AnimatorStateInfo state = animator.CurrentState(0);
    // The limit itself counts: with a maximum of 0.5, a state at exactly 0.5 still gives true.
    return state.MatchesName(stateName) && state.normalizedTime <= maxNormalizedTime;
}

void Extensions::SetAnimatorParameterInChildren(const Platform::SceneNode& go, std::string_view parameterName,
                                                bool value) {
    // Unlike TrySetBool this does not ask whether the animator is active and enabled; having the
    // parameter is enough. The true argument brings in inactive nodes.
    for (Platform::Animator* animator : go.GetComponentsInChildren<Platform::Animator>(true))
        if (ContainsParam(*animator, parameterName)) animator->SetBool(parameterName, value);
}

void Extensions::SetAnimatorTriggerInChildren(const Platform::SceneNode& go, std::string_view triggerName) {
    for (Platform::Animator* animator : go.GetComponentsInChildren<Platform::Animator>(true))
        if (ContainsParam(*animator, triggerName)) animator->SetTrigger(triggerName);
}

// ---- Object layers and render order ---------------------------------------------------------------

namespace {

// Walks the transforms rather than a component search, so nodes without a renderer and inactive
// nodes get the layer too.
void SetLayerOfHierarchy(Platform::Transform& node, int layerIndex) {
    node.sceneNode().SetLayer(layerIndex);
    for (int i = 0; i < node.childCount(); ++i) SetLayerOfHierarchy(node.GetChild(i), layerIndex);
}

}  // namespace

void Extensions::SetLayerRecursively(Platform::SceneNode* go, int layerIndex) {
    if (go != nullptr) SetLayerOfHierarchy(go->transform(), layerIndex);
}

void Extensions::SetSortingLayerRecursively(Platform::SceneNode* go, int sortingLayerNumber) {
    if (go == nullptr) return;
    for (Platform::Renderer* renderer : go->GetComponentsInChildren<Platform::Renderer>(true))
        renderer->SetSortingLayerID(sortingLayerNumber);
}

// Gives the renderers one and the same order, so their order relative to each other is lost.
// SetSortingOrderRecursivelyWithOffset keeps it.
void Extensions::SetSortingOrderRecursively(Platform::SceneNode* go, int sortingLayerNumber, int sortingOrder) {
    if (go == nullptr) return;
    for (Platform::Renderer* renderer : go->GetComponentsInChildren<Platform::Renderer>(true)) {
        renderer->SetSortingLayerID(sortingLayerNumber);
        renderer->SetSortingOrder(sortingOrder);
    }
}

// Moves the whole group while keeping the distances within it: orders 3, 5 and 9 with base 10
// become 10, 12 and 16. A null node gives nullopt, whereas a node without renderers throws.
std::optional<std::vector<FormerSortingOrder>> Extensions::SetSortingOrderRecursivelyWithOffset(
    Platform::SceneNode* go, std::string_view sortingLayerName, int baseSortingOrder) {
    if (go == nullptr) return std::nullopt;
    const std::vector<Platform::Renderer*> renderers = go->GetComponentsInChildren<Platform::Renderer>(true);
    // Has to precede the search, because min_element of an empty range gives end(), which must not
    // be dereferenced.
    if (renderers.empty()) throw Platform::InvalidOperationException("Sequence contains no elements");
    const auto lowest = std::min_element(renderers.begin(), renderers.end(), [](const auto* a, const auto* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    // Copied out before the loop. The loop overwrites the order of the lowest renderer as well,
    // and reading it through the iterator afterwards would shift the remaining ones by a wrong
    // amount.
    const int minimum = (*lowest)->sortingOrder();
    std::vector<FormerSortingOrder> former;
    former.reserve(renderers.size());
    for (Platform::Renderer* renderer : renderers) {
        // Read before the setters below, since both the record and the new value need the former
        // order.
        const int order = renderer->sortingOrder();
        former.push_back(FormerSortingOrder{Platform::Ref<Platform::Renderer>(renderer), order});
        renderer->SetSortingLayerName(std::string(sortingLayerName));
        renderer->SetSortingOrder(baseSortingOrder + order - minimum);
    }
    return former;
}

// ---- Bounds and looks -----------------------------------------------------------------------------

Platform::Bounds Extensions::GetBounds(const Platform::SceneNode* go, bool includeInactive,
                                       bool includeParticleRenderers, std::optional<std::string_view> notIncludeWithTag) {
    if (go == nullptr) throw Platform::ArgumentNullException("go");
    std::vector<Platform::Renderer*> renderers = go->GetComponentsInChildren<Platform::Renderer>(includeInactive);
    // Filtering comes before the test for emptiness, so a hierarchy that holds nothing but
    // particle renderers throws unless they were asked for.
    std::erase_if(renderers, [&](const Platform::Renderer* r) {
        if (!includeParticleRenderers && dynamic_cast<const Platform::ParticleRenderer*>(r) != nullptr) return true;
        return notIncludeWithTag && r->sceneNode().CompareTag(*notIncludeWithTag);
    });
    if (renderers.empty())
        throw Platform::NotSupportedException("Невозможно определить размеры, т.к. нет ни одного Render'а");
    // Starts from a real renderer's bounds. A default Bounds as the start would pull its own
    // position into the result.
    Platform::Bounds bounds = renderers.front()->bounds();
    for (std::size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->bounds());
    return bounds;
}

Platform::TweenSequence Extensions::DoFadeRenderer(const Platform::SceneNode& go, float from, float to, float time) {
    const std::vector<Platform::Renderer*> renderers = go.GetComponentsInChildren<Platform::Renderer>(false);
    if (renderers.empty()) return Platform::TweenSequence();
    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    for (Platform::Renderer* renderer : renderers) {
        Platform::Ref<Platform::Renderer> ref(renderer);
        // The lambda holds a Ref because a renderer may be destroyed during the fade; its steps
        // then do nothing and the others go on. The value goes to red, green and blue with alpha
        // fixed at 1, so this fades between black (0) and white (1), not to transparency.
        sequence.Join(Platform::Tweens::Value<float>(from, to, time, [ref](float v) {
            if (Platform::Renderer* r = ref.Get()) r->material().SetColor("_Color", Platform::Color(v, v, v, 1.0f));
        }));
    }
    return sequence;
}

// Writes two digits per channel, high half first, so small values keep their leading zero: (255,
// 160, 5) gives "FFA005".
std::string Extensions::Hex(Platform::Color32 color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t channel : {color.r, color.g, color.b}) {
        text.push_back(digits[channel >> 4]);
        text.push_back(digits[channel & 0xF]);
    }
    return text;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw Platform::FormatException("Could not find any recognizable digits.");
}

// Reads two characters from at, so the caller has to make sure that at + 1 lies within the text.
// ToColor32 does so through its length checks.
std::uint8_t HexByte(std::string_view text, std::size_t at) {
    return static_cast<std::uint8_t>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
}

}  // namespace

Platform::Color Extensions::ToColor32(std::string_view hex) {
    std::string digits(hex);
    // The search resumes at the place of the erased marker, so one directly behind it, as in "##",
    // is found as well.
    for (const std::string_view marker : {std::string_view("0x"), std::string_view("#")})
        for (std::size_t at = digits.find(marker); at != std::string::npos; at = digits.find(marker, at))
            digits.erase(at, marker.size());
    // Measured after the markers are gone, so "#FFF" counts as three digits and is refused.
    if (digits.size() < 6)
        throw Platform::FormatException("The colour text \"" + std::string(hex) + "\" has fewer than six digits.");
    // Only a length of exactly eight makes the last pair the alpha: "#FF800040" gives 255, 128, 0
    // and alpha 64. With seven digits, or more than eight, those after the sixth are not read.
    const std::uint8_t alpha = digits.size() == 8 ? HexByte(digits, 6) : 255;
    return Platform::Color32(HexByte(digits, 0), HexByte(digits, 2), HexByte(digits, 4), alpha);
}

// ---- Collections and text -------------------------------------------------------------------------

std::vector<int> Extensions::AllIndexesOf(std::string_view source, std::string_view value,
                                          Platform::StringComparison comparisonType) {
    // An empty value would match at each position, so it is refused before the search.
    if (value.empty()) throw Platform::ArgumentException("The string to find should not be empty.", "value");
    std::u32string text;
    std::vector<int> units;  // the 16-bit offset of each code point of text
    int offset = 0;
    // The comparison works on whole code points, but the results are 16-bit offsets, so both are
    // kept side by side. When the second of three characters needs two units, units is 0, 1, 3 and
    // a match on the third is reported as 3.
    for (const char32_t c : Platform::CodePoints(source)) {
        text.push_back(c);
        units.push_back(offset);
        offset += Platform::Utf16Units(c);
    }
    std::u32string pattern;
    for (const char32_t c : Platform::CodePoints(value)) pattern.push_back(c);
    std::vector<int> indexes;
    // The sum on the left avoids subtracting unsigned sizes, which would wrap round for a pattern
    // longer than the text. Stepping by one finds overlapping matches: "aa" in "aaa" gives 0 and
    // 1.
    for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < pattern.size() && Platform::CharsEqual(text[start + i], pattern[i], comparisonType)) ++i;
        if (i == pattern.size()) indexes.push_back(units[start]);
    }
    return indexes;
}

// ---- Scenes, nodes and timing ---------------------------------------------------------------------

std::vector<Platform::Scene> Extensions::GetLoadedScnes() {
    std::vector<Platform::Scene> scenes;
    const int count = Platform::SceneManager::sceneCount();
    scenes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) scenes.push_back(Platform::SceneManager::GetSceneAt(i));
    return scenes;
}

std::string Extensions::GetFullName(const Platform::SceneNode& obj) {
    std::vector<const Platform::Transform*> path;
    // Parents can only be followed upwards, so the path is gathered from the node to the root and
    // written in reverse: a Handle under Door under World gives "/World/Door/Handle". Siblings of
    // the same name get the same text.
    for (const Platform::Transform* node = &obj.transform(); node != nullptr; node = node->parent()) path.push_back(node);
    std::string name;
    for (auto it = path.rbegin(); it != path.rend(); ++it) name += "/" + (*it)->name();
    return name;
}

void Extensions::DelayedInvoke(Platform::EngineEvent<>* engineEvent, float delay, std::function<void()> callBack,
                               const Platform::EngineObject& owner) {
    if (engineEvent == nullptr) throw Platform::ArgumentNullException("engineEvent");
    // The event is held as a plain pointer, so its lifetime is judged by the owner's. Passing an
    // owner that does not hold the event would make the test below meaningless.
    Platform::Ref<const Platform::EngineObject> alive(&owner);
    Platform::Tweens::DelayedCall(
        delay,
        [engineEvent, alive, callBack = std::move(callBack)] {
            // Tested once, when the delay is over. If a listener of the event destroys the owner,
            // callBack still runs.
            if (!alive) return;
            engineEvent->Invoke();
            if (callBack) callBack();
        },
        true);
}

}  // namespace Corvane::Lib::Extensions
