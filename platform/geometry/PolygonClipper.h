#pragma once
// Boolean operations on polygons with 64-bit integer coordinates (Clipper underneath). Paths are
// point lists; a closed path runs from its last point back to its first.
//
//   PolygonClipper clipper;
//   clipper.AddPath(subject, PolyType::Subject, true);
//   clipper.AddPath(hole, PolyType::Clip, true);
//   IntPaths solution;
//   if (clipper.Execute(ClipType::Difference, solution, PolyFillType::EvenOdd)) ...

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

struct IntPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;

    friend constexpr bool operator==(const IntPoint&, const IntPoint&) = default;
};

using IntPath = std::vector<IntPoint>;
using IntPaths = std::vector<IntPath>;

enum class ClipType { Intersection, Union, Difference, Xor };
enum class PolyType { Subject, Clip };
enum class PolyFillType { EvenOdd, NonZero, Positive, Negative };

class PolygonClipper {
public:
    // The largest magnitude a coordinate may have.
    static constexpr std::int64_t MaxCoordinate = 0x3FFFFFFFFFFFFFFF;

    PolygonClipper();
    ~PolygonClipper();
    PolygonClipper(PolygonClipper&&) noexcept;
    PolygonClipper& operator=(PolygonClipper&&) noexcept;
    PolygonClipper(const PolygonClipper&) = delete;
    PolygonClipper& operator=(const PolygonClipper&) = delete;

    // Adds a path to the operation; false (and nothing added) when it encloses no area (fewer
    // than three distinct points for a closed path). ArgumentOutOfRangeException for a
    // coordinate beyond MaxCoordinate; ArgumentException for an open clip path.
    bool AddPath(const IntPath& path, PolyType type, bool closed);
    // Runs the operation over the paths added so far; the solution is replaced. False when the
    // operation could not be carried out (the solution is then empty). With no path added the
    // solution is empty and the operation counts as carried out.
    bool Execute(ClipType clipType, IntPaths& solution, PolyFillType fillType = PolyFillType::EvenOdd);
    // Forgets every added path.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
