/*
 * Copies integer paths into Clipper, runs one boolean operation over them and copies the result
 * back, which keeps the library's types out of the header. AddPath checks and accumulates paths;
 * Execute can then run more than once over the same paths, since only Clear drops them. An object
 * that was moved from holds no Impl, which AddPath and Execute refuse and Clear ignores.
 */
#include "platform/geometry/PolygonClipper.h"

#include <polyclipping/clipper.hpp>

#include "platform/runtime/Exceptions.h"

namespace Platform {

struct PolygonClipper::Impl {
    ClipperLib::Clipper clipper;
    ClipperLib::Path path;       // scratch for AddPath
    ClipperLib::Paths solution;  // scratch for Execute
    bool empty = true;           // no path added since the last Clear
};

namespace {

ClipperLib::ClipType ToClipper(ClipType type) {
    switch (type) {
        case ClipType::Intersection:
            return ClipperLib::ctIntersection;
        case ClipType::Union:
            return ClipperLib::ctUnion;
        case ClipType::Difference:
            return ClipperLib::ctDifference;
        case ClipType::Xor:
            return ClipperLib::ctXor;
    }
    // Reached only by a value cast to the enumeration, since every named enumerator returns above.
    throw ArgumentOutOfRangeException("Unknown clip type.");
}

ClipperLib::PolyFillType ToClipper(PolyFillType type) {
    switch (type) {
        case PolyFillType::EvenOdd:
            return ClipperLib::pftEvenOdd;
        case PolyFillType::NonZero:
            return ClipperLib::pftNonZero;
        case PolyFillType::Positive:
            return ClipperLib::pftPositive;
        case PolyFillType::Negative:
            return ClipperLib::pftNegative;
    }
    throw ArgumentOutOfRangeException("Unknown fill type.");
}

// Both ends are inclusive, so MaxCoordinate and its negative pass and one step further fails.
bool InRange(std::int64_t v) { return v >= -PolygonClipper::MaxCoordinate && v <= PolygonClipper::MaxCoordinate; }

}  // namespace

PolygonClipper::PolygonClipper() : impl_(std::make_unique<Impl>()) {}
// unique_ptr needs the complete Impl to destroy it, so these members are defaulted here and not in
// the header.
PolygonClipper::~PolygonClipper() = default;
PolygonClipper::PolygonClipper(PolygonClipper&&) noexcept = default;
PolygonClipper& PolygonClipper::operator=(PolygonClipper&&) noexcept = default;

bool PolygonClipper::AddPath(const IntPath& path, PolyType type, bool closed) {
    if (!impl_) throw InvalidOperationException("The clipper was moved from.");
    if (type == PolyType::Clip && !closed) throw ArgumentException("Open paths must be subject paths.");
    ClipperLib::Path& p = impl_->path;
    p.clear();
    p.reserve(path.size());
    for (const IntPoint& point : path) {
        // Checked while the scratch path is filled, so a bad point late in the path throws before
        // the library has seen any of it.
        if (!InRange(point.X) || !InRange(point.Y))
            throw ArgumentOutOfRangeException("Coordinate outside the allowed range.");
        p.emplace_back(point.X, point.Y);
    }
    try {
        const bool added =
            impl_->clipper.AddPath(p, type == PolyType::Subject ? ClipperLib::ptSubject : ClipperLib::ptClip, closed);
        // A refused path leaves the flag alone; paths accepted earlier still count.
        if (added) impl_->empty = false;
        return added;
    } catch (const ClipperLib::clipperException& e) {
        throw ArgumentException(e.what());
    }
}

bool PolygonClipper::Execute(ClipType clipType, IntPaths& solution, PolyFillType fillType) {
    if (!impl_) throw InvalidOperationException("The clipper was moved from.");
    // Cleared before anything below can fail, so a false return comes with an empty solution.
    solution.clear();
    ClipperLib::Paths& out = impl_->solution;
    out.clear();
    if (impl_->empty) return true;  // nothing to clip: the empty solution (the library reports a failure)
    bool succeeded = false;
    try {
        // An unknown enumerator throws past the handler below, which catches only the library's
        // own exception type. The same fill rule is applied to subject and clip paths.
        const ClipperLib::PolyFillType fill = ToClipper(fillType);
        succeeded = impl_->clipper.Execute(ToClipper(clipType), out, fill, fill);
    } catch (const ClipperLib::clipperException&) {
        succeeded = false;
    }
    if (!succeeded) return false;
    solution.reserve(out.size());
    for (const ClipperLib::Path& p : out) {
        IntPath& path = solution.emplace_back();
        path.reserve(p.size());
        for (const ClipperLib::IntPoint& point : p) path.push_back({point.X, point.Y});
    }
    return true;
}

void PolygonClipper::Clear() {
    if (!impl_) return;
    impl_->clipper.Clear();
    impl_->empty = true;
}

}  // namespace Platform
