#pragma once
// Edges of a triangle index list: all of them, the ones on the mesh boundary (not shared by two
// triangles in opposite directions), and boundary edges ordered into chains.

#include <span>
#include <vector>

namespace Corvane::Lib::Util {

struct EdgeHelper {
    EdgeHelper() = delete;

    struct Edge {
        int VertexIndex1 = 0;
        int VertexIndex2 = 0;
        int TriangleIndex = 0;  // position of the owning triangle's first index: 0, 3, 6, ...

        friend constexpr bool operator==(const Edge&, const Edge&) = default;
    };

    // Three edges per triangle, in triangle order. ArgumentException when the list does not
    // hold whole triangles.
    static std::vector<Edge> GetEdges(std::span<const int> indices);
    // A copy without the pairs of opposite edges, in the remaining order.
    static std::vector<Edge> FindBoundary(const std::vector<Edge>& aEdges);
    // A copy in which, where possible, each edge is followed by one starting at its end.
    static std::vector<Edge> SortEdges(const std::vector<Edge>& aEdges);
};

}  // namespace Corvane::Lib::Util
