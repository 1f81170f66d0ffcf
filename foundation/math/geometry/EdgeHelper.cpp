/*
 * Extracts directed edges from triangle indices, drops those shared by two triangles and chains
 * the rest; the steps are meant to run in that order.
 */
#include "foundation/math/geometry/EdgeHelper.h"

#include <utility>

#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Util {

std::vector<EdgeHelper::Edge> EdgeHelper::GetEdges(std::span<const int> indices) {
    if (indices.size() % 3 != 0) throw Platform::ArgumentException("The index list does not hold whole triangles.");
    std::vector<Edge> edges;
    edges.reserve(indices.size());
    for (std::size_t k = 0; k < indices.size(); k += 3) {
        const int t = static_cast<int>(k);
        edges.push_back({indices[k], indices[k + 1], t});
        edges.push_back({indices[k + 1], indices[k + 2], t});
        edges.push_back({indices[k + 2], indices[k], t});
    }
    return edges;
}

std::vector<EdgeHelper::Edge> EdgeHelper::FindBoundary(const std::vector<Edge>& aEdges) {
    std::vector<Edge> edges = aEdges;
    // Signed counters let the inner loop end below zero. For triangles 0, 1, 2 and 2, 1, 3 the
    // edges (2, 1) and (1, 2) cancel, leaving four.
    for (long long a = static_cast<long long>(edges.size()) - 1; a > 0; --a) {
        for (long long i = a - 1; i >= 0; --i) {
            const Edge& upper = edges[static_cast<std::size_t>(a)];
            const Edge& lower = edges[static_cast<std::size_t>(i)];
            if (upper.VertexIndex1 == lower.VertexIndex2 && upper.VertexIndex2 == lower.VertexIndex1) {
                // The higher position goes first, as erasing the lower one would shift it.
                edges.erase(edges.begin() + a);
                edges.erase(edges.begin() + i);
                --a;  // with the loop's step: the element now below the removed pair
                break;
            }
        }
    }
    return edges;
}

std::vector<EdgeHelper::Edge> EdgeHelper::SortEdges(const std::vector<Edge>& aEdges) {
    std::vector<Edge> edges = aEdges;
    const std::size_t count = edges.size();
    // The last two edges need no step, since no other candidate is left. Edges (0, 1), (3, 2), (1,
    // 3), (2, 0) become (0, 1), (1, 3), (3, 2), (2, 0). Without a follower, the next edge simply
    // starts a new chain.
    for (std::size_t i = 0; i + 2 < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (edges[j].VertexIndex1 == edges[i].VertexIndex2) {
                if (j != i + 1) std::swap(edges[j], edges[i + 1]);
                break;
            }
        }
    }
    return edges;
}

}  // namespace Corvane::Lib::Util
