/*
 * Keeps the material list and sorting values that the drawing components share. The first material
 * is the one that sharedMaterial() and material() work on, and instance_ remembers which material
 * this renderer made for itself.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/SortingLayer.h"
#include "platform/engine/Transform.h"

namespace Platform {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      sortingOrder_(other.sortingOrder_),
      sortingLayerId_(other.sortingLayerId_) {}

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().Get(); }

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
}

Material& Renderer::material() {
    Material* shared = sharedMaterial();
    // The null test matters: a destroyed instance_ also compares equal to a null shared. Once
    // another material has been set as the first, the comparison fails and the next call copies
    // that one.
    if (shared != nullptr && instance_ == shared) return *shared;
    Material& copy = shared != nullptr ? Material::Create(*shared) : Material::Create();
    if (shared != nullptr) copy.SetName(shared->name() + " (Instance)");
    instance_ = copy;
    SetSharedMaterial(copy);
    return copy;
}

void Renderer::SetSortingOrder(int order) { sortingOrder_ = FloatMath::Clamp(order, -32768, 32767); }

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayer::NameToID(name); }

Bounds Renderer::EmptyBounds() const { return Bounds(transform().position(), Vector3::zero); }

}  // namespace Platform
