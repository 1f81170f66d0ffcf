#pragma once
// Parent and child assets: configuration assets in which one parent owns a list of children
// filled in the editor (the spawn layouts of a spawn system, say).
//
//   class SpawnLayout : public Platform::DataAssetT<SpawnLayout, ChildAsset> { ... };
//   class SpawnSystemData : public Platform::DataAssetT<SpawnSystemData, ParentAsset<SpawnLayout>> {
//       std::string DefaultChildName() const override { return "New Layout"; }
//   };
//
// ParentAsset<> is the untyped parent, ParentAsset<T> the one whose children are all T.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

// The base of every asset that lives in a parent's list.
class ChildAsset : public Platform::DataAsset {
    PLATFORM_CLASS(ChildAsset, "Kestrel.Components", PLATFORM_BASE(Platform::DataAsset))

protected:
    ChildAsset() = default;
    ChildAsset(const ChildAsset&) = default;
};

template <class... T>
class ParentAsset;

template <>
class ParentAsset<> : public Platform::DataAsset {
    PLATFORM_CLASS(ParentAsset, "Kestrel.Components", PLATFORM_BASE(Platform::DataAsset), PLATFORM_FIELD(Children))

public:
    // A read-only view of a parent's Children list: later changes of the list show through it.
    // MissingReferenceException once the parent is destroyed.
    class ChildrenView {
    public:
        explicit ChildrenView(const ParentAsset& parent) : parent_(const_cast<ParentAsset&>(parent)) {}

        int Count() const { return static_cast<int>(List().size()); }
        // IndexOutOfRangeException outside 0..Count()-1.
        ChildAsset* operator[](int index) const {
            Platform::CheckIndex(index, List().size());
            return List()[static_cast<std::size_t>(index)].Get();
        }
        auto begin() const { return List().begin(); }
        auto end() const { return List().end(); }

    private:
        const std::vector<Platform::Ref<ChildAsset>>& List() const { return parent_.Value().Children; }
        Platform::Ref<ParentAsset> parent_;
    };

    // Filled in the editor.
    std::vector<Platform::Ref<ChildAsset>> Children;

    // The name the editor gives a new child.
    virtual std::string DefaultChildName() const = 0;

    // A new view over Children on every read.
    ChildrenView Items() const { return ChildrenView(*this); }

protected:
    ParentAsset() = default;
    ParentAsset(const ParentAsset&) = default;
};

template <class T>
class ParentAsset<T> : public ParentAsset<> {
    PLATFORM_CLASS(ParentAsset, "Kestrel.Components", PLATFORM_BASE(ParentAsset<>), PLATFORM_GENERIC_ARGS(T))

public:
    // The children as T, copied into a new list on every read (an absent child stays null).
    // InvalidCastException for a child that is not a T.
    std::vector<T*> Items() const {
        std::vector<T*> items;
        items.reserve(Children.size());
        for (const Platform::Ref<ChildAsset>& child : Children) {
            ChildAsset* raw = child.Get();
            T* typed = dynamic_cast<T*>(raw);
            if (raw != nullptr && typed == nullptr)
                throw Platform::InvalidCastException("A child of " + name() + " is not of the parent's child type");
            items.push_back(typed);
        }
        return items;
    }

protected:
    ParentAsset() = default;
    ParentAsset(const ParentAsset&) = default;
};

}  // namespace Kestrel::Components
