/*
 * Puts the math library's types into the platform's type registry under one module name. The
 * function first asks the registry whether that name is present, and otherwise hands over the
 * complete list in a single call. It keeps no flag of its own, so the registry is the sole record
 * of whether the work is done. The headers above are needed because the list names types from each
 * of them.
 */
#include "foundation/math/MathModule.h"

#include <string>

#include "foundation/math/geometry/IShape.h"
#include "foundation/math/geometry/ITriangulatable.h"
#include "foundation/math/geometry/Intersection.h"
#include "foundation/math/geometry/Polygon.h"
#include "foundation/math/geometry/PolygonSet.h"
#include "foundation/math/geometry/Rope2D.h"
#include "foundation/math/geometry/Rope2DLineRenderer.h"
#include "foundation/math/geometry/Shape.h"
#include "foundation/math/grid/CloneBase.h"
#include "foundation/math/grid/GridPolygon.h"
#include "foundation/math/grid/GridShape.h"
#include "foundation/math/grid/IGridShape.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/IModifier.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/LineSides.h"
#include "foundation/math/numbers/ModifiablePropertyScalar.h"
#include "foundation/math/numbers/RangeFloat.h"
#include "foundation/math/numbers/RangeInt.h"
#include "foundation/math/numbers/RangedProperty.h"
#include "foundation/math/numbers/Scalar2.h"
#include "foundation/math/numbers/ScalarChecker.h"
#include "foundation/math/numbers/Side.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file. Of the class
// template CloneBase<T> only CloneBase<IGridShape> is listed, the base GridShape derives from.
void RegisterMathModule() {
    using Platform::TypeOf;
    // The lookup and the registration below use the same constant; if they used different names, a
    // repeated call would get past this test and register the list again.
    if (Platform::FindModule(MathModuleName) != nullptr) return;
    // The name is a string_view and is turned into a string for the call. A new type needs its
    // header included above and an entry at its place in the matching group: geometry, grid or
    // numbers. Nested types and enums have entries of their own, such as CircleResult or
    // SideFlags8; listing the type around them does not add them. Types outside the Kestrel
    // namespace itself are written with their inner namespace, so the groups follow folders, not
    // namespaces.
    Platform::RegisterModule(std::string(MathModuleName),
                             {
                                 // geometry
                                 TypeOf<Geometry::IShape>(),
                                 TypeOf<Geometry::TriangulationMode>(),
                                 TypeOf<Geometry::ITriangulatable>(),
                                 TypeOf<Engine::Intersection::CircleResult>(),
                                 TypeOf<Geometry::Polygon>(),
                                 TypeOf<Geometry::PolygonSet>(),
                                 TypeOf<Components::Rope2D>(),
                                 TypeOf<Components::Rope2DLineRenderer>(),
                                 TypeOf<Geometry::Shape>(),
                                 // grid
                                 TypeOf<Grid::CloneBase<Grid::IGridShape>>(),
                                 TypeOf<Grid::GridPolygon>(),
                                 TypeOf<Grid::GridShape>(),
                                 TypeOf<Grid::IGridShape>(),
                                 // numbers
                                 TypeOf<FInt>(),
                                 TypeOf<ModifyMode>(),
                                 TypeOf<ReplaceMode>(),
                                 TypeOf<IModifier>(),
                                 TypeOf<Integer2>(),
                                 TypeOf<LineSides>(),
                                 TypeOf<ModifiablePropertyScalar>(),
                                 TypeOf<RangeFloat>(),
                                 TypeOf<RangeInt>(),
                                 TypeOf<RangedProperty>(),
                                 TypeOf<Scalar2>(),
                                 TypeOf<ScalarChecker>(),
                                 TypeOf<Side>(),
                                 TypeOf<SideFlags>(),
                                 TypeOf<SideFlags8>(),
                             });
}

}  // namespace Kestrel
