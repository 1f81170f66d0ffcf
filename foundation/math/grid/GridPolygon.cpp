/*
 * Extends the grid outline with a list of owned holes, so copying, cloning and clearing act on the
 * outline and its holes together. The vertex work is left to the base class, and holes are cloned
 * through their own virtual Clone, so nested polygons keep theirs.
 */
#include "foundation/math/grid/GridPolygon.h"

#include "foundation/engine/TypedPoolContainer.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Grid {

GridPolygon::GridPolygon() = default;

std::shared_ptr<IGridShape> GridPolygon::GetNew() const {
    return Pooling::TypedPoolContainer<GridPolygon>::Get(
        [](Pooling::Pool<GridPolygon>&) { return std::make_shared<GridPolygon>(); }, 4, 0);
}

void GridPolygon::CopyTo(IGridShape& target) const {
    auto* polygon = dynamic_cast<GridPolygon*>(&target);
    // Without holes a plain grid shape is a valid target. The null polygon then does no harm,
    // because the loop below has no turns.
    if (!_holes.empty() && polygon == nullptr) throw Platform::InvalidCastException("The copy target is not a grid polygon.");
    GridShape::CopyTo(target);
    // A self-copy must stop here, since AddHole would grow the vector that the loop is walking.
    if (polygon == this) return;
    for (const auto& hole : _holes) polygon->AddHole(hole->Clone());
}

std::shared_ptr<GridShape> GridPolygon::New() const { return std::make_shared<GridPolygon>(); }

void GridPolygon::CheckHolesAreShapes() const {
    for (const auto& hole : _holes)
        if (dynamic_cast<GridShape*>(hole.get()) == nullptr)
            throw Platform::InvalidCastException("A hole of the polygon is not a grid shape.");
}

void GridPolygon::Clear() {
    CheckHolesAreShapes();
    // Taken out first: a hole's dispose must not find itself still listed.
    std::vector<std::shared_ptr<IGridShape>> holes;
    holes.swap(_holes);
    for (const auto& hole : holes) hole->Dispose();
    holes.clear();
    holes.swap(_holes);  // keep the list's room for the next outline
    GridShape::Clear();
}

const std::shared_ptr<IGridShape>& GridPolygon::GetHole(std::int32_t index) const {
    if (index < 0 || index >= HolesCount()) throw Platform::ArgumentOutOfRangeException("index");
    return _holes[static_cast<std::size_t>(index)];
}

void GridPolygon::AddHole(std::shared_ptr<IGridShape> poly) {
    Platform::ThrowIfNull(poly, "poly");
    _holes.push_back(std::move(poly));
}

}  // namespace Kestrel::Grid
