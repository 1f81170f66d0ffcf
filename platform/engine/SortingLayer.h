#pragma once
// Sorting layers: the named draw groups of 2D renderers, drawn in layer order and inside a layer
// by sorting order. "Default" (id 0) always exists; the app's own layers are defined with Add
// (the project settings of the original). Engine::Reset keeps only "Default".

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct SortingLayer {
    static constexpr int kDefaultId = 0;

    int id = kDefaultId;
    std::string name = "Default";
    // The layer's place in the draw order (Default 0, added layers 1, 2, ...).
    int value = 0;

    // Defines a layer after the existing ones and returns its id; the id of an existing layer of
    // that name. ArgumentException for an empty name.
    static int Add(std::string name);
    static std::vector<SortingLayer> layers();
    // The id of the layer of that name; 0 (Default) when there is none.
    static int NameToID(std::string_view name);
    // The name of the layer of that id; empty when there is none.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The draw-order value of the layer of that id; 0 when there is none.
    static int GetLayerValueFromID(int id);
};

}  // namespace Platform
