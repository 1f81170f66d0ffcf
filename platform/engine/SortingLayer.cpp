/*
 * Keeps the sorting layers in one static list that starts with "Default" and grows through Add;
 * the lookups scan it linearly by id or name.
 */
#include "platform/engine/SortingLayer.h"

#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

std::vector<SortingLayer>& Layers() {
    static std::vector<SortingLayer> layers{SortingLayer{}};
    return layers;
}

// The pointer leads into the vector, so it must not be kept across an Add or a reset.
const SortingLayer* FindById(int id) {
    for (const auto& layer : Layers())
        if (layer.id == id) return &layer;
    return nullptr;
}

const SortingLayer* FindByName(std::string_view name) {
    for (const auto& layer : Layers())
        if (layer.name == name) return &layer;
    return nullptr;
}

}  // namespace

int SortingLayer::Add(std::string name) {
    if (name.empty()) throw ArgumentException("A sorting layer needs a name");
    if (const SortingLayer* layer = FindByName(name)) return layer->id;
    static const bool resetHooked = [] {
        // Shrinking to one element keeps "Default", which is always at the front; ids from 1 are
        // then given out again.
        FrameHooks::AddReset([] { Layers().resize(1); });
        return true;
    }();
    (void)resetHooked;
    auto& layers = Layers();
    // Layers are not removed singly, so the size is a free id: with Default and one added layer,
    // the next gets 2.
    const int next = static_cast<int>(layers.size());
    layers.push_back(SortingLayer{next, std::move(name), next});
    return next;
}

std::vector<SortingLayer> SortingLayer::layers() { return Layers(); }

int SortingLayer::NameToID(std::string_view name) {
    const SortingLayer* layer = FindByName(name);
    return layer ? layer->id : kDefaultId;
}

std::string SortingLayer::IDToName(int id) {
    const SortingLayer* layer = FindById(id);
    return layer ? layer->name : std::string();
}

bool SortingLayer::IsValid(int id) { return FindById(id) != nullptr; }

// An unknown id yields the same 0 as Default; IsValid tells them apart.
int SortingLayer::GetLayerValueFromID(int id) {
    const SortingLayer* layer = FindById(id);
    return layer ? layer->value : 0;
}

}  // namespace Platform
