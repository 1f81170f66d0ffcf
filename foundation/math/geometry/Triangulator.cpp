/*
 * Forwards to the geometry helper, which works on the points copied at construction.
 */
#include "foundation/math/geometry/Triangulator.h"

#include "foundation/math/geometry/GeometryUtil.h"

namespace Kestrel::Engine::MeshGeneration {

std::vector<int> Triangulator::Triangulate() const { return GeometryUtil::Triangulate(_points); }

}  // namespace Kestrel::Engine::MeshGeneration
