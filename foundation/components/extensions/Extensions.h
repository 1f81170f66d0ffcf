#pragma once
// Extensions: the shared helper operations of the components layer: rectangle sizing and corner
// placement, animator parameter checks and setters, object layers and render order of whole
// hierarchies, bounds, colour texts, collection queries, event-trigger wiring, scene lookups and
// a delayed event call. They keep no state; what they create belongs to the caller.
//
// Failures are thrown to the caller, never logged. Arguments that C++ lets be absent (pointers,
// empty std::function values) raise ArgumentNullException with the parameter's name; a missing
// node makes the layer and render-order operations do nothing.

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/StringComparison.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Lib::Extensions {

// A renderer and its sorting order before SetSortingOrderRecursivelyWithOffset changed it.
struct FormerSortingOrder {
    Platform::Ref<Platform::Renderer> renderer;
    int sortingOrder = 0;
};

class Extensions {
public:
    Extensions() = delete;

    // ---- Rectangle transforms ---------------------------------------------------------------
    // Pivot, lower and upper anchor all aVec.
    static void SetPivotAndAnchors(Platform::RectTransform& trans, Platform::Vector2 aVec);
    static Platform::Vector2 GetSize(const Platform::RectTransform& trans) noexcept;
    static float GetWidth(const Platform::RectTransform& trans) noexcept;
    static float GetHeight(const Platform::RectTransform& trans) noexcept;
    // Resizes around the pivot through the corner offsets.
    static void SetSize(Platform::RectTransform& trans, Platform::Vector2 newSize);
    static void SetWidth(Platform::RectTransform& trans, float newSize);
    static void SetHeight(Platform::RectTransform& trans, float newSize);
    // The local position's x and y (z kept).
    static void SetPositionOfPivot(Platform::RectTransform& trans, Platform::Vector2 newPos);
    // The local position that puts that corner of the rectangle on newPos (z kept).
    static void SetLeftBottomPosition(Platform::RectTransform& trans, Platform::Vector2 newPos);
    static void SetLeftTopPosition(Platform::RectTransform& trans, Platform::Vector2 newPos);
    static void SetRightBottomPosition(Platform::RectTransform& trans, Platform::Vector2 newPos);
    static void SetRightTopPosition(Platform::RectTransform& trans, Platform::Vector2 newPos);
    // From the lower-left to the upper-right world corner; the centre's z is 0, the size's z
    // their difference.
    static Platform::Bounds GetBounds(const Platform::RectTransform& trans);

    // ---- Animators --------------------------------------------------------------------------
    static bool ContainsParam(const Platform::Animator& animator, std::string_view paramName);
    static bool ContainsParam(const Platform::Animator& animator, int paramNameHash);
    // Sets the parameter and gives true when the animator is active and enabled and has it.
    static bool TrySetFloat(Platform::Animator& animator, std::string_view paramName, float value);
    static bool TrySetFloat(Platform::Animator& animator, int paramNameHash, float value);
    static bool TrySetTrigger(Platform::Animator& animator, int paramNameHash);
    static bool TrySetBool(Platform::Animator& animator, int paramNameHash, bool value);
    // Layer 0's current state has that name and a normalized time of at most maxNormalizedTime.
    static bool IsPlayingStateLessThan(const Platform::Animator& animator, std::string_view stateName,
                                       float maxNormalizedTime);
    // Every animator of the hierarchy (inactive ones included) that has the parameter.
    static void SetAnimatorParameterInChildren(const Platform::SceneNode& go, std::string_view parameterName, bool value);
    static void SetAnimatorTriggerInChildren(const Platform::SceneNode& go, std::string_view triggerName);

    // ---- Object layers and render order (nothing for a missing node) -------------------------
    static void SetLayerRecursively(Platform::SceneNode* go, int layerIndex);
    static void SetSortingLayerRecursively(Platform::SceneNode* go, int sortingLayerNumber);
    static void SetSortingOrderRecursively(Platform::SceneNode* go, int sortingLayerNumber, int sortingOrder);
    // Every renderer of the hierarchy (inactive ones included) to the named sorting layer, its
    // order shifted so that the lowest lands on baseSortingOrder; gives each renderer's former
    // order, in hierarchy order. InvalidOperationException, before any change, without a
    // renderer.
    static std::optional<std::vector<FormerSortingOrder>> SetSortingOrderRecursivelyWithOffset(
        Platform::SceneNode* go, std::string_view sortingLayerName, int baseSortingOrder);

    // ---- Bounds and looks -------------------------------------------------------------------
    // The world bounds enclosing the hierarchy's renderers (particle renderers only when asked,
    // none whose node has the tag notIncludeWithTag). ArgumentNullException "go";
    // NotSupportedException when no renderer is left.
    static Platform::Bounds GetBounds(const Platform::SceneNode* go, bool includeInactive = false,
                                      bool includeParticleRenderers = false,
                                      std::optional<std::string_view> notIncludeWithTag = std::nullopt);
    // Every active renderer's own material's "_Color" from grey level from to to over time
    // seconds, all together in one sequence; a null sequence when there is no active renderer.
    static Platform::TweenSequence DoFadeRenderer(const Platform::SceneNode& go, float from, float to, float time);
    // "RRGGBB", upper case; alpha is not written.
    static std::string Hex(Platform::Color32 color);
    // Every "0x" and "#" taken out, then RRGGBB or RRGGBBAA (either case; alpha 255 unless
    // exactly eight digits remain). FormatException for fewer than six digits or a character that
    // is not one.
    static Platform::Color ToColor32(std::string_view hex);
    static Platform::Vector3 ToVector3(float value) noexcept { return Platform::Vector3(value, value, value); }

    // ---- Collections and text ---------------------------------------------------------------
    // Adds item when it tests true.
    template <class C, class T>
    static void AddIfNotNull(C& collection, T&& item) {
        if (item) collection.push_back(std::forward<T>(item));
    }
    // True when no two items have equal keys (each key counted against all items).
    template <class C, class Getter>
    static bool Unique(const C& collection, const Getter& getter) {
        RequireCallable(getter, "getter");
        for (const auto& item : collection) {
            const auto key = getter(item);
            std::size_t count = 0;
            for (const auto& other : collection) count += getter(other) == key ? 1 : 0;
            if (count > 1) return false;
        }
        return true;
    }
    // action(key) once for each key that more than one item holds, keys in order of first
    // occurrence.
    template <class C, class Getter, class Action>
    static void ForEachNonUnique(const C& collection, const Getter& getter, const Action& action) {
        RequireCallable(getter, "getter");
        RequireCallable(action, "action");
        using Key = std::decay_t<decltype(getter(*std::begin(collection)))>;
        std::vector<std::pair<Key, std::size_t>> groups;
        for (const auto& item : collection) {
            Key key = getter(item);
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
            if (it == groups.end()) groups.emplace_back(std::move(key), 1);
            else ++it->second;
        }
        for (const auto& [key, count] : groups)
            if (count > 1) action(key);
    }
    // The item of the smallest key; of equal keys the earliest. comparer(a, b) < 0 means a is
    // smaller; an empty comparer means operator<. InvalidOperationException "Sequence contains no
    // elements" for an empty source.
    template <class C, class Selector, class Comparer = std::nullptr_t>
    static auto MinBy(const C& source, const Selector& selector, const Comparer& comparer = nullptr) {
        return Best(source, selector, comparer, -1);
    }
    // The same for the largest key.
    template <class C, class Selector, class Comparer = std::nullptr_t>
    static auto MaxBy(const C& source, const Selector& selector, const Comparer& comparer = nullptr) {
        return Best(source, selector, comparer, 1);
    }
    // Every position (16-bit units) at which value occurs, ascending; the next search starts one
    // character after a match, so matches may overlap. ArgumentException "The string to find
    // should not be empty." ("value") for an empty value.
    static std::vector<int> AllIndexesOf(std::string_view source, std::string_view value,
                                         Platform::StringComparison comparisonType);

    // ---- Event triggers ---------------------------------------------------------------------
    // Appends a new entry of that kind with one listener calling handler with the event data as
    // T (null data as null; data of another type raises InvalidCastException). Gives the entry
    // (valid until the trigger's list changes); null for a missing trigger.
    template <class T>
    static Platform::EventTrigger::Entry* AssignEventHandler(Platform::EventTrigger* eventTrigger,
                                                             Platform::EventTriggerType triggerType,
                                                             std::function<void(T*)> handler) {
        if (eventTrigger == nullptr) return nullptr;
        Platform::EventTrigger::Entry& entry = eventTrigger->triggers.emplace_back();
        entry.eventID = triggerType;
        entry.callback.AddListener(Listener<T>(std::move(handler)));
        return &entry;
    }
    // The same listener added to the first entry of that kind, appended when there is none.
    template <class T>
    static Platform::EventTrigger::Entry* JoinEventHandler(Platform::EventTrigger* eventTrigger,
                                                           Platform::EventTriggerType triggerType,
                                                           std::function<void(T*)> handler) {
        if (eventTrigger == nullptr) return nullptr;
        auto& entries = eventTrigger->triggers;
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.eventID == triggerType; });
        if (it == entries.end()) return AssignEventHandler<T>(eventTrigger, triggerType, std::move(handler));
        it->callback.AddListener(Listener<T>(std::move(handler)));
        return &*it;
    }

    // ---- Scenes, nodes and timing -----------------------------------------------------------
    // The first T under the scene's roots, in root order, inactive nodes included; null if none.
    template <class T>
    static T* TryFindInScene(const Platform::Scene& scene) {
        for (Platform::SceneNode* root : scene.GetRootSceneNodes())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    // The loaded scenes in the scene manager's order.
    static std::vector<Platform::Scene> GetLoadedScnes();
    // "/" + each name from the root down to the node.
    static std::string GetFullName(const Platform::SceneNode& obj);
    // After delay seconds of real time, the event and then callBack (when set). The event belongs
    // to owner: once owner is destroyed the call does nothing. ArgumentNullException
    // "engineEvent" for a missing event.
    static void DelayedInvoke(Platform::EngineEvent<>* engineEvent, float delay, std::function<void()> callBack,
                              const Platform::EngineObject& owner);

private:
    template <class F>
    static void RequireCallable(const F& f, const char* name) {
        if constexpr (std::is_constructible_v<bool, const F&>)
            if (!static_cast<bool>(f)) throw Platform::ArgumentNullException(name);
    }

    template <class C, class Selector, class Comparer>
    static auto Best(const C& source, const Selector& selector, const Comparer& comparer, int better) {
        RequireCallable(selector, "selector");
        auto it = std::begin(source);
        const auto end = std::end(source);
        if (it == end) throw Platform::InvalidOperationException("Sequence contains no elements");
        auto best = it;
        auto bestKey = selector(*it);
        for (++it; it != end; ++it) {
            auto key = selector(*it);
            if (Compare(key, bestKey, comparer) * better > 0) {
                best = it;
                bestKey = std::move(key);
            }
        }
        return *best;
    }

    template <class K, class Comparer>
    static int Compare(const K& a, const K& b, const Comparer& comparer) {
        if constexpr (!std::is_same_v<Comparer, std::nullptr_t>) {
            bool present = true;
            if constexpr (std::is_constructible_v<bool, const Comparer&>) present = static_cast<bool>(comparer);
            if (present) return comparer(a, b);
        }
        return a < b ? -1 : (b < a ? 1 : 0);
    }

    template <class T>
    static std::function<void(Platform::BaseEventData*)> Listener(std::function<void(T*)> handler) {
        return [handler = std::move(handler)](Platform::BaseEventData* data) {
            if (!handler) return;
            T* cast = nullptr;
            if (data != nullptr) {
                cast = dynamic_cast<T*>(data);
                if (cast == nullptr) throw Platform::InvalidCastException("Specified cast is not valid.");
            }
            handler(cast);
        };
    }
};

}  // namespace Corvane::Lib::Extensions
