#pragma once
// Ear-clipping triangulation of one simple polygon (either winding), over a copy of its points.

#include <span>
#include <vector>

#include "platform/engine/Vector2.h"

namespace Kestrel::Engine::MeshGeneration {

class Triangulator {
public:
    explicit Triangulator(std::span<const Platform::Vector2> points) : _points(points.begin(), points.end()) {}

    // Three indices into the points per triangle; degenerate or self-crossing outlines give what
    // was found before the attempts ran out.
    std::vector<int> Triangulate() const;

private:
    std::vector<Platform::Vector2> _points;
};

}  // namespace Kestrel::Engine::MeshGeneration
