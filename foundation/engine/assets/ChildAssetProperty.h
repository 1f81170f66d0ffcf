#pragma once
// Lists of the child assets an asset holds (conversation steps, conditions, part changers, text
// providers), in the order the editor gave them, and event lists whose children are callbacks.
//
// The stored list is a plain list (content gives one, or leaves it out); an empty one counts as
// absent, and the typed list of it is nothing. It may hold absent children (an empty or
// destroyed Ref), which keep their places. The typed list casts every present child: one of
// another type is an InvalidCastException.

#include <optional>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

// A plain value stored inside its asset.
class ChildAssetProperty {
public:
    PLATFORM_STRUCT(ChildAssetProperty, "Kestrel.Engine", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))

    using ItemList = std::vector<Platform::Ref<Platform::DataAsset>>;

    ChildAssetProperty() = default;
    explicit ChildAssetProperty(ItemList items) : _items(std::move(items)) {}

    // The stored list as it is.
    const ItemList& Items() const noexcept { return _items; }
    void SetItems(ItemList items) { _items = std::move(items); }

protected:
    ItemList _items;
};

// Children that implement T (a class or an interface). As with the other templates here, the
// registry sees the concrete lists derived from ChildAssetProperty.
template <class T>
class ChildAssetPropertyT : public ChildAssetProperty {
public:
    using ChildAssetProperty::ChildAssetProperty;

    // A new list of the children as T (null where a child is absent); nothing when the stored
    // list is absent (empty). The pointers are valid for the current frame.
    std::optional<std::vector<T*>> Items() const {
        if (_items.empty()) return std::nullopt;
        std::vector<T*> items;
        items.reserve(_items.size());
        for (const auto& item : _items) {
            Platform::DataAsset* asset = item.Get();
            T* typed = dynamic_cast<T*>(asset);
            if (asset != nullptr && typed == nullptr)
                throw Platform::InvalidCastException("The child asset " + asset->name() + " is a " + asset->GetType().FullName() +
                                                     " of another type than the list's");
            items.push_back(typed);
        }
        return items;
    }
};

// A callback child of an event list, with one, two or three arguments.
template <class... Args>
class IEventCallback {
public:
    PLATFORM_INTERFACE(IEventCallback, "Kestrel.Engine", PLATFORM_GENERIC_ARGS(Args...))

    virtual ~IEventCallback() = default;
    virtual void Invoke(Args... args) = 0;
};

// An event list: Invoke calls every present child, first to last. A callback's failure ends the
// loop and reaches the caller.
template <class... Args>
class EventChildAssetProperty : public ChildAssetPropertyT<IEventCallback<Args...>> {
public:
    using ChildAssetPropertyT<IEventCallback<Args...>>::ChildAssetPropertyT;

    void Invoke(Args... args) const {
        const auto items = this->Items();
        if (!items) return;
        for (IEventCallback<Args...>* callback : *items)
            if (callback != nullptr) callback->Invoke(args...);
    }
};

// The one-argument event list under its other name; it behaves as EventChildAssetProperty.
template <class T>
class BaseChildAssetEvent : public ChildAssetPropertyT<IEventCallback<T>> {
public:
    using ChildAssetPropertyT<IEventCallback<T>>::ChildAssetPropertyT;

    void Invoke(T argument) const {
        const auto items = this->Items();
        if (!items) return;
        for (IEventCallback<T>* callback : *items)
            if (callback != nullptr) callback->Invoke(argument);
    }
};

}  // namespace Kestrel::Engine
