/*
 * Splits a polygon with holes into triangles through the GEOS C API and gives back numbers of the
 * caller's points, not new coordinates. Triangulate checks the input, builds one GEOS ring per
 * outline, joins them into a polygon, runs the constrained Delaunay step and finds each corner
 * again by its exact coordinates. Impl keeps the GEOS context, the last error text and the work
 * buffers between calls, so one object can serve only one call at a time. Results are gathered
 * aside and appended last, so a call that throws leaves the caller's list unchanged.
 */
#include "platform/geometry/ConstrainedTriangulator.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// Exact coordinates as a map key; -0 and +0 alike.
struct CoordinateKey {
    std::uint64_t x;
    std::uint64_t y;
    friend bool operator==(const CoordinateKey&, const CoordinateKey&) = default;
};

struct CoordinateKeyHash {
    std::size_t operator()(const CoordinateKey& k) const noexcept {
        // Only x is multiplied, so swapping x and y changes the hash and points with x equal to y
        // do not all fall on 0. Unsigned overflow simply wraps.
        return std::hash<std::uint64_t>{}(k.x * 0x9E3779B97F4A7C15ULL ^ k.y);
    }
};

CoordinateKey KeyOf(double x, double y) noexcept {
    // -0.0 == 0.0 holds although their bits differ, so either one is replaced by +0. Without this
    // a corner returned as 0 would miss an input point given as -0.
    return {std::bit_cast<std::uint64_t>(x == 0.0 ? 0.0 : x), std::bit_cast<std::uint64_t>(y == 0.0 ? 0.0 : y)};
}

}  // namespace

struct ConstrainedTriangulator::Impl {
    GEOSContextHandle_t handle = nullptr;
    // The last message from GEOS, written by OnError and used up by Fail.
    std::string error;
    std::vector<double> buffer;
    // Hole rings that no polygon owns yet. Whatever is in here is Impl's to destroy.
    std::vector<GEOSGeometry*> holes;
    // From the coordinates of a point to its number in the caller's list, refilled on each call.
    std::unordered_map<CoordinateKey, int, CoordinateKeyHash> numbers;
    std::vector<int> found;

    Impl() {
        handle = GEOS_init_r();
        if (handle == nullptr) throw InvalidOperationException("The geometry library could not be initialised.");
        // GEOS keeps this pointer for its callbacks, so an Impl must stay at one address. Copying
        // is deleted, and moving the triangulator moves only the pointer to it.
        GEOSContext_setErrorMessageHandler_r(handle, &OnError, this);
        GEOSContext_setNoticeMessageHandler_r(handle, &OnNotice, nullptr);
    }
    ~Impl() {
        // The rings go first because destroying them needs the context that is closed next.
        for (GEOSGeometry* g : holes) GEOSGeom_destroy_r(handle, g);
        GEOS_finish_r(handle);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static void OnError(const char* message, void* userdata) {
        static_cast<Impl*>(userdata)->error = message != nullptr ? message : "";
    }
    static void OnNotice(const char*, void*) {}

    // Adds the GEOS message, if there is one, and clears it before throwing so that it does not
    // turn up in a later failure.
    [[noreturn]] void Fail(const char* what) {
        std::string message = what;
        if (!error.empty()) message += ": " + error;
        error.clear();
        throw ArgumentException(message);
    }

    // Ownership of the result goes to the caller (or to the polygon made from it).
    GEOSGeometry* MakeRing(std::span<const RealPoint> ring) {
        buffer.clear();
        for (const RealPoint& p : ring) {
            buffer.push_back(p.X);
            buffer.push_back(p.Y);
        }
        // A GEOS linear ring has to end on its first point, so a triangle is passed as four
        // points, or eight doubles.
        buffer.push_back(ring[0].X);
        buffer.push_back(ring[0].Y);
        // The count includes the closing point, and the two zeros say that the buffer has neither
        // Z nor M values.
        GEOSCoordSequence* seq =
            GEOSCoordSeq_copyFromBuffer_r(handle, buffer.data(), static_cast<unsigned>(ring.size() + 1), 0, 0);
        if (seq == nullptr) Fail("The outline could not be stored");
        GEOSGeometry* geometry = GEOSGeom_createLinearRing_r(handle, seq);  // takes seq
        if (geometry == nullptr) Fail("The outline is not a ring");
        return geometry;
    }

    void ReleaseHoles() {
        for (GEOSGeometry* g : holes) GEOSGeom_destroy_r(handle, g);
        holes.clear();
    }
};

namespace {

// Destroys the geometry it holds unless released.
class GeometryHolder {
public:
    // Takes over the geometry, which may be null; the context must outlive the holder.
    GeometryHolder(GEOSContextHandle_t h, GEOSGeometry* g) noexcept : h_(h), g_(g) {}
    ~GeometryHolder() {
        if (g_ != nullptr) GEOSGeom_destroy_r(h_, g_);
    }
    GeometryHolder(const GeometryHolder&) = delete;
    GeometryHolder& operator=(const GeometryHolder&) = delete;
    GEOSGeometry* get() const noexcept { return g_; }
    // Clearing the pointer keeps the destructor from destroying what now belongs to someone else.
    GEOSGeometry* release() noexcept {
        GEOSGeometry* g = g_;
        g_ = nullptr;
        return g;
    }

private:
    GEOSContextHandle_t h_;
    GEOSGeometry* g_;
};

}  // namespace

ConstrainedTriangulator::ConstrainedTriangulator() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ConstrainedTriangulator::~ConstrainedTriangulator() = default;
ConstrainedTriangulator::ConstrainedTriangulator(ConstrainedTriangulator&&) noexcept = default;
ConstrainedTriangulator& ConstrainedTriangulator::operator=(ConstrainedTriangulator&&) noexcept = default;

void ConstrainedTriangulator::Triangulate(std::span<const RealPoint> points, std::span<const int> ringSizes,
                                          std::vector<int>& triangles) {
    if (!impl_) throw InvalidOperationException("The triangulator was moved from.");
    Impl& im = *impl_;
    if (ringSizes.empty()) throw ArgumentException("A polygon needs an outline.");
    std::size_t total = 0;
    for (const int size : ringSizes) {
        if (size < 3) throw ArgumentException("Every outline needs at least three points.");
        // Sizes below 3 are already refused, so a negative one cannot turn into a huge unsigned
        // number here.
        total += static_cast<std::size_t>(size);
    }
    // This keeps the first and subspan calls below inside the points.
    if (total != points.size()) throw ArgumentException("The ring sizes do not add up to the point count.");
    for (const RealPoint& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) throw ArgumentException("Coordinates must be finite.");

    const GEOSContextHandle_t h = im.handle;
    im.error.clear();

    // Held by a guard because making a hole ring can throw before the polygon takes over the
    // shell.
    GeometryHolder shell(h, im.MakeRing(points.first(static_cast<std::size_t>(ringSizes[0]))));
    std::size_t offset = static_cast<std::size_t>(ringSizes[0]);
    // Frees rings left over from an earlier call that threw between two holes.
    im.ReleaseHoles();
    im.holes.reserve(ringSizes.size() - 1);  // no reallocation below: a made ring is always kept
    for (std::size_t r = 1; r < ringSizes.size(); ++r) {
        const auto size = static_cast<std::size_t>(ringSizes[r]);
        // The rings lie one after another: with sizes {4, 3}, points 0 to 3 are the outline and 4
        // to 6 the hole.
        im.holes.push_back(im.MakeRing(points.subspan(offset, size)));
        offset += size;
    }
    // The polygon takes the rings, also when it cannot be made.
    GEOSGeometry* polygonRaw = GEOSGeom_createPolygon_r(
        h, shell.release(), im.holes.empty() ? nullptr : im.holes.data(), static_cast<unsigned>(im.holes.size()));
    // Forgotten, not destroyed: the rings are no longer ours, and freeing them again would be a
    // double free.
    im.holes.clear();
    if (polygonRaw == nullptr) im.Fail("The outlines do not form a polygon");
    GeometryHolder polygon(h, polygonRaw);

    GeometryHolder result(h, GEOSConstrainedDelaunayTriangulation_r(h, polygon.get()));
    if (result.get() == nullptr) im.Fail("The polygon could not be triangulated");

    im.numbers.clear();
    // Where a hole touches the outline at a shared point, both entries have the same key and
    // corners there get the lower number.
    for (std::size_t i = 0; i < points.size(); ++i)
        im.numbers.try_emplace(KeyOf(points[i].X, points[i].Y), static_cast<int>(i));  // first number wins

    const int count = GEOSGetNumGeometries_r(h, result.get());
    if (count < 0) im.Fail("The triangulation could not be read");
    im.found.clear();
    for (int t = 0; t < count; ++t) {
        // The triangle, its ring and its sequence are borrowed from result, so they are not
        // destroyed here and are valid only while result lives.
        const GEOSGeometry* triangle = GEOSGetGeometryN_r(h, result.get(), t);
        const GEOSGeometry* ring = triangle != nullptr ? GEOSGetExteriorRing_r(h, triangle) : nullptr;
        const GEOSCoordSequence* seq = ring != nullptr ? GEOSGeom_getCoordSeq_r(h, ring) : nullptr;
        if (seq == nullptr) im.Fail("The triangulation could not be read");
        int corner[3];
        double x[3], y[3];
        // A triangle's ring has a fourth point that repeats the first, so three are enough.
        for (unsigned c = 0; c < 3; ++c) {
            if (GEOSCoordSeq_getXY_r(h, seq, c, &x[c], &y[c]) == 0) im.Fail("The triangulation could not be read");
            // The lookup is exact, with no tolerance, because corners are expected to be input
            // points bit for bit.
            const auto it = im.numbers.find(KeyOf(x[c], y[c]));
            if (it == im.numbers.end()) throw InvalidOperationException("The triangulation made a point of its own.");
            corner[c] = it->second;
        }
        // Twice the signed area, negative for a clockwise triangle with y pointing up. For (0,0),
        // (0,1), (1,0) it is 0 * 0 − 1 * 1 = -1, so the last two corners are swapped and every
        // triangle comes out counter-clockwise or flat.
        const double cross = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        if (cross < 0.0) std::swap(corner[1], corner[2]);
        im.found.insert(im.found.end(), corner, corner + 3);
    }
    // Appends after whatever the caller's list already holds; the numbers count from the start of
    // this call's points.
    triangles.insert(triangles.end(), im.found.begin(), im.found.end());
}

}  // namespace Platform
