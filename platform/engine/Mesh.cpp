/*
 * Holds vertices, optional per-vertex channels and one index list for each sub-mesh, and keeps
 * them consistent. Two rules run through the setters: a channel is either empty or as long as the
 * vertex list, and every index names an existing vertex. The setters check their input before they
 * change anything, so a refused call leaves the mesh as it was. Vertices therefore go in first,
 * then channels and triangles; the box is stored and is renewed only by the calls that ask for it.
 */
#include "platform/engine/Mesh.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/Engine.h"

namespace Platform {

Mesh& Mesh::Create(std::string name) { return Engine::CreateObject<Mesh>(Key{}, std::move(name)); }

Mesh& Mesh::Create(const Mesh& source) { return Engine::CreateObject<Mesh>(Key{}, source); }

Mesh::Mesh(Key, std::string name) : EngineObject(std::move(name)) {}

// Copies the data itself, so source and copy can be edited separately afterwards.
Mesh::Mesh(Key, const Mesh& source)
    : EngineObject(source),
      vertices_(source.vertices_),
      normals_(source.normals_),
      uvs_(source.uvs_),
      colors_(source.colors_),
      subMeshes_(source.subMeshes_),
      bounds_(source.bounds_) {}

std::shared_ptr<EngineObject> Mesh::CloneObject() const { return std::make_shared<Mesh>(Key{}, *this); }

// ---- Checks ---------------------------------------------------------------------------------

bool Mesh::IndicesFit(std::size_t count) const noexcept {
    // A negative index would turn into a huge one in the cast and fail as well.
    for (const auto& list : subMeshes_)
        for (int index : list)
            if (static_cast<std::size_t>(index) >= count) return false;
    return true;
}

// Length 0 is accepted and removes the channel; any other length must match the current vertex
// count.
void Mesh::CheckChannelLength(std::size_t length, const char* channel) const {
    if (length != 0 && length != vertices_.size())
        throw ArgumentException(std::string("Mesh.") + channel + ": " + std::to_string(length) +
                                " values given for a mesh of " + std::to_string(vertices_.size()) + " vertices");
}

void Mesh::CheckTriangles(std::span<const int> triangles) const {
    if (triangles.size() % 3 != 0)
        throw ArgumentException("Mesh triangles: the index count " + std::to_string(triangles.size()) +
                                " is not a multiple of 3");
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const int index = triangles[i];
        // The sign is tested before the cast, which would hide it. With 4 vertices, 0 to 3 pass;
        // an empty mesh accepts only an empty list.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size())
            throw ArgumentOutOfRangeException("Mesh triangles: index " + std::to_string(index) + " at " +
                                              std::to_string(i) + " lies outside the " +
                                              std::to_string(vertices_.size()) + " vertices");
    }
}

void Mesh::CheckSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw ArgumentOutOfRangeException("Mesh: sub-mesh " + std::to_string(subMesh) + " outside 0.." +
                                          std::to_string(subMeshCount() - 1));
}

// ---- Vertex data ----------------------------------------------------------------------------

void Mesh::ResizeChannels(std::size_t count) {
    // An empty channel stays empty, since it means that the mesh has none; filled ones are cut or
    // padded with default values.
    if (!normals_.empty()) normals_.resize(count);
    for (auto& channel : uvs_)
        if (!channel.empty()) channel.resize(count);
    if (!colors_.empty()) colors_.resize(count);
}

void Mesh::AssignVertices(std::vector<Vector3>&& vertices) {
    // Only a shorter list can strand an index, so growing skips the scan: with triangles that use
    // vertex 5, at least 6 vertices must remain.
    if (vertices.size() < vertices_.size() && !IndicesFit(vertices.size()))
        throw ArgumentException("Mesh.vertices: " + std::to_string(vertices.size()) +
                                " vertices are fewer than the triangles use");
    // Has to come before the move, while vertices_ still has the old length to compare with. The
    // box is not touched here.
    if (vertices.size() != vertices_.size()) ResizeChannels(vertices.size());
    vertices_ = std::move(vertices);
}

// Copies the span into a vector first, so both overloads share one path.
void Mesh::SetVertices(std::span<const Vector3> vertices) { AssignVertices({vertices.begin(), vertices.end()}); }
void Mesh::SetVertices(std::vector<Vector3>&& vertices) { AssignVertices(std::move(vertices)); }

void Mesh::SetNormals(std::span<const Vector3> normals) {
    CheckChannelLength(normals.size(), "normals");
    normals_.assign(normals.begin(), normals.end());
}
void Mesh::SetNormals(std::vector<Vector3>&& normals) {
    CheckChannelLength(normals.size(), "normals");
    normals_ = std::move(normals);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= kUVChannelCount)
        throw ArgumentOutOfRangeException("Mesh: uv channel " + std::to_string(channel) + " outside 0..7");
    return uvs_[static_cast<std::size_t>(channel)];
}
void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    // Called only for its range check; the list it returns is not used.
    GetUVs(channel);
    CheckChannelLength(uvs.size(), "uv");
    uvs_[static_cast<std::size_t>(channel)].assign(uvs.begin(), uvs.end());
}
void Mesh::SetUVs(int channel, std::vector<Vector2>&& uvs) {
    GetUVs(channel);
    CheckChannelLength(uvs.size(), "uv");
    uvs_[static_cast<std::size_t>(channel)] = std::move(uvs);
}

// Converted from the stored Color values on each call, so the result is a separate copy.
std::vector<Color32> Mesh::colors32() const { return {colors_.begin(), colors_.end()}; }
void Mesh::SetColors(std::span<const Color> colors) {
    CheckChannelLength(colors.size(), "colors");
    colors_.assign(colors.begin(), colors.end());
}
void Mesh::SetColors(std::vector<Color>&& colors) {
    CheckChannelLength(colors.size(), "colors");
    colors_ = std::move(colors);
}
void Mesh::SetColors(std::span<const Color32> colors) {
    CheckChannelLength(colors.size(), "colors32");
    // Stored as Color, the one form the mesh keeps.
    colors_.assign(colors.begin(), colors.end());
}

// ---- Indices --------------------------------------------------------------------------------

void Mesh::SetSubMeshCount(int count) {
    // At least one sub-mesh remains, so triangles() and GetTriangles(0) have a list to return.
    // Lowering the count drops the last lists with their triangles; raising it adds empty ones.
    if (count < 1) throw ArgumentOutOfRangeException("Mesh.subMeshCount: " + std::to_string(count) + " is below 1");
    subMeshes_.resize(static_cast<std::size_t>(count));
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    CheckSubMesh(subMesh);
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
    // The sub-meshes share one vertex list, so their indices can be joined in order without an
    // offset.
    if (subMeshes_.size() == 1) return subMeshes_[0];
    std::vector<int> all;
    for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Shared end of the SetTriangles overloads. With onlySubMesh the list replaces all sub-meshes, and
// the callers then pass subMesh 0; otherwise it replaces just that one, which must exist.
void Mesh::AssignTriangles(std::vector<int>&& triangles, int subMesh, bool onlySubMesh, bool calculateBounds) {
    if (!onlySubMesh) CheckSubMesh(subMesh);
    CheckTriangles(triangles);
    // Runs after the checks, since it drops the other sub-meshes for good.
    if (onlySubMesh) subMeshes_.resize(1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    // The box covers all vertices, not just those that the new triangles use.
    if (calculateBounds) RecalculateBounds();
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    // The copy is made before any list is dropped, so the span may view one of this mesh's own
    // sub-meshes.
    AssignTriangles({triangles.begin(), triangles.end()}, 0, true, true);
}
void Mesh::SetTriangles(std::vector<int>&& triangles) { AssignTriangles(std::move(triangles), 0, true, true); }
void Mesh::SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds) {
    AssignTriangles({triangles.begin(), triangles.end()}, subMesh, false, calculateBounds);
}
void Mesh::SetTriangles(std::vector<int>&& triangles, int subMesh, bool calculateBounds) {
    AssignTriangles(std::move(triangles), subMesh, false, calculateBounds);
}

// ---- Whole-mesh operations ------------------------------------------------------------------

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    for (auto& channel : uvs_) channel.clear();
    colors_.clear();
    // Leaves one empty sub-mesh, so sub-mesh 0 can be filled again at once.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
}

// Gives each vertex the normalized sum of the normals of its faces. A vertex shared by several
// triangles is smoothed across them; corners stay sharp only where vertices are doubled.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size());
    for (const auto& list : subMeshes_) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const auto a = static_cast<std::size_t>(list[t]), b = static_cast<std::size_t>(list[t + 1]),
                       c = static_cast<std::size_t>(list[t + 2]);
            // The cross product is twice the triangle's area long, so larger faces weigh more. For
            // (0, 0, 0), (1, 0, 0) and (0, 1, 0) it is (0, 0, 1); swapping two corners turns it
            // round.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (auto& n : normals) n.Normalize();
    normals_ = std::move(normals);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of a box that lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Replaces this mesh with the sources placed one after another. One merged sub-mesh or one for
// each instance results, each source contributing the triangles of its chosen sub-mesh but all of
// its vertices.
void Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes, bool useMatrices) {
    // Check every source first so that a refusal changes nothing.
    std::size_t vertexTotal = 0;
    // The result gets a channel as soon as one source has it; sources without it are padded below.
    bool anyNormals = false, anyColors = false;
    std::array<bool, kUVChannelCount> anyUV{};
    for (std::size_t i = 0; i < combine.size(); ++i) {
        const Mesh* source = combine[i].mesh.Get();
        if (source == nullptr) throw ArgumentException("CombineMeshes: instance " + std::to_string(i) + " has no mesh");
        if (combine[i].subMeshIndex < 0 || combine[i].subMeshIndex >= source->subMeshCount())
            throw ArgumentOutOfRangeException("CombineMeshes: instance " + std::to_string(i) + " asks for sub-mesh " +
                                              std::to_string(combine[i].subMeshIndex) + " of a mesh with " +
                                              std::to_string(source->subMeshCount()));
        vertexTotal += source->vertices_.size();
        anyNormals = anyNormals || !source->normals_.empty();
        anyColors = anyColors || !source->colors_.empty();
        for (int c = 0; c < kUVChannelCount; ++c) anyUV[c] = anyUV[c] || !source->uvs_[c].empty();
    }
    // Indices are int, so every combined vertex number must fit one.
    if (vertexTotal > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ArgumentException("CombineMeshes: more vertices than an index can address");

    // Built aside and moved in at the end, so this mesh may itself be among the sources.
    std::vector<Vector3> vertices, normals;
    std::array<std::vector<Vector2>, kUVChannelCount> uvs;
    std::vector<Color> colors;
    // An empty span still gives one sub-mesh, and the result is then an empty mesh.
    std::vector<std::vector<int>> subMeshes(mergeSubMeshes || combine.empty() ? 1 : combine.size());
    vertices.reserve(vertexTotal);
    if (anyNormals) normals.reserve(vertexTotal);
    if (anyColors) colors.reserve(vertexTotal);

    for (std::size_t i = 0; i < combine.size(); ++i) {
        const Mesh& source = *combine[i].mesh.Get();
        const Matrix4x4& m = useMatrices ? combine[i].transform : Matrix4x4::identity;
        // The inverse transpose keeps normals perpendicular under uneven scale: Scale(2, 1, 1)
        // turns (1, 1, 0) into (0.5, 1, 0) before it is normalized. For a singular matrix the
        // inverse is zero, and so is the transformed normal.
        const Matrix4x4 normalMatrix = useMatrices ? m.inverse().transpose() : Matrix4x4::identity;
        // Taken before this source's vertices are added: after a first source of 4 vertices, index
        // 2 of the second becomes 6.
        const int base = static_cast<int>(vertices.size());
        const std::size_t n = source.vertices_.size();

        for (const Vector3& v : source.vertices_) vertices.push_back(m.MultiplyPoint3x4(v));
        if (anyNormals) {
            // Padding keeps the channel in step with the vertices; without it the normals of later
            // sources would shift to the wrong ones. The loop below then has nothing to add.
            if (source.normals_.empty()) normals.resize(normals.size() + n);
            for (const Vector3& v : source.normals_) normals.push_back(normalMatrix.MultiplyVector(v).normalized());
        }
        for (int c = 0; c < kUVChannelCount; ++c) {
            if (!anyUV[c]) continue;
            const auto& from = source.uvs_[c];
            if (from.empty()) uvs[c].resize(uvs[c].size() + n);
            else uvs[c].insert(uvs[c].end(), from.begin(), from.end());
        }
        if (anyColors) {
            // Sources without colours are filled with white, not the default value.
            if (source.colors_.empty()) colors.resize(colors.size() + n, Color::white);
            else colors.insert(colors.end(), source.colors_.begin(), source.colors_.end());
        }
        auto& target = subMeshes[mergeSubMeshes ? 0 : i];
        for (int index : source.subMeshes_[static_cast<std::size_t>(combine[i].subMeshIndex)])
            target.push_back(index + base);
    }

    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    colors_ = std::move(colors);
    subMeshes_ = std::move(subMeshes);
    // The old box belonged to the replaced vertices.
    RecalculateBounds();
}

}  // namespace Platform
