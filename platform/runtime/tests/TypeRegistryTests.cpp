/*
 * Declares a small family of classes, interfaces, generics, enums and records through the
 * registration macros, then checks the descriptors that TypeOf returns for them. The tests go from
 * names and base chains to assignability, creation, attributes, enums, lists and modules, and then
 * to reading and writing members through boxed Any values. Descriptors are compared by address in
 * many places, so the tests depend on one descriptor per type. Module registrations are shared
 * state, which is why their tests run in a fixture that clears them before and after.
 */
#include "platform/runtime/TypeRegistry.h"

#include <gtest/gtest.h>

#include "platform/runtime/Any.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Services {

class IJ {
public:
    virtual ~IJ() = default;
    PLATFORM_INTERFACE(IJ, "Kestrel.Services")
};
// The inheritance is virtual because S reaches IJ both through this interface and through IL. With
// plain inheritance S would hold two IJ subobjects, and converting an S pointer to IJ would be
// ambiguous.
class II : public virtual IJ {
    PLATFORM_INTERFACE(II, "Kestrel.Services", PLATFORM_INTERFACES(IJ))
};
class IK {
public:
    virtual ~IK() = default;
    PLATFORM_INTERFACE(IK, "Kestrel::Services")
};
// Reaches IJ a second time.
class IL : public virtual IJ {
    PLATFORM_INTERFACE(IL, "Kestrel.Services", PLATFORM_INTERFACES(IJ))
};

class Marker : public Platform::Attribute {
    PLATFORM_CLASS(Marker, "Kestrel", PLATFORM_BASE(Platform::Attribute))
public:
    explicit Marker(int v) : Value(v) {}
    int Value;
};

// The attribute instance made here is also the one S reports when a lookup includes bases, so the
// attribute test compares the two pointers.
class B : public Platform::Object, public virtual IK {
    PLATFORM_CLASS(B, "Kestrel.Services", PLATFORM_INTERFACES(IK), PLATFORM_ATTRIBUTES(std::make_shared<Marker>(1)))
};
// The order II, IL in PLATFORM_INTERFACES decides the order in which GetInterfaces lists them;
// swapping them would change the expected lists.
class S : public B, public virtual II, public virtual IL {
    PLATFORM_CLASS(S, "Kestrel.Services", PLATFORM_BASE(B), PLATFORM_INTERFACES(II, IL))
};
// Not declared: reports S.
class Undeclared : public S {};
// The base is found without PLATFORM_BASE, skipping the undeclared level.
class AfterGap : public Undeclared {
    PLATFORM_CLASS(AfterGap, "Kestrel.Services")
};

// Abstract through its pure virtual method, with no flag in the macro. MarkedAbstract below is the
// opposite case: C++ could construct it, and just the PLATFORM_ABSTRACT flag makes its descriptor
// abstract.
class AbstractBase : public Platform::Object {
    PLATFORM_CLASS(AbstractBase, "Kestrel")
public:
    virtual void Run() = 0;
};
class NoPublicConstructor : public Platform::Object {
    PLATFORM_CLASS(NoPublicConstructor, "Kestrel")
protected:
    // Protected, so the class is concrete but has no constructor that the registry may call;
    // CreateInstance then gives null.
    NoPublicConstructor() = default;
};
class MarkedAbstract : public Platform::Object {
    PLATFORM_CLASS(MarkedAbstract, "Kestrel", PLATFORM_ABSTRACT)
};

template <class T>
class Pool : public Platform::Object {
    PLATFORM_CLASS(Pool, "Kestrel.Collections", PLATFORM_GENERIC_ARGS(T))
};
// A generic base naming the derived class: building either type must not recurse.
template <class T>
class Singleton : public Platform::Object {
    PLATFORM_CLASS(Singleton, "Kestrel", PLATFORM_GENERIC_ARGS(T))
};
// The base is named with its template argument, so describing Audio needs Singleton<Audio>, whose
// argument list leads back to Audio.
class Audio : public Singleton<Audio> {
    PLATFORM_CLASS(Audio, "Kestrel", PLATFORM_BASE(Singleton<Audio>))
};

struct Range {
    PLATFORM_STRUCT(Range, "Kestrel")
    float Min = 0;
};

enum class Side { None = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };
PLATFORM_ENUM(Side, "Kestrel", None, Top, Right, Bottom, Left)
enum class SideFlags : std::uint8_t { None = 0, Top = 1, Right = 2, Bottom = 4, Left = 8, All = 15 };
// The first four named bits are 1, 2, 4 and 8, and All is their sum, 15. Having a name for the
// full combination lets the tests tell an exact match from a value that is split into its bits.
PLATFORM_FLAGS_ENUM(SideFlags, "Kestrel", None, Top, Right, Bottom, Left, All)
enum Signed : std::int64_t { Low = -5, High = 1LL << 40 };
// The values need a signed 64-bit type: -5 tests the sign, and 1LL << 40 would be lost if any step
// went through 32 bits.
PLATFORM_ENUM(Signed, "Kestrel", Low, High)

class Settings : public Platform::Object {
    // Mixes the member kinds that behave differently: a private field, a static one, a shared
    // pointer, an enum, a const field and a property without a setter. The field names are
    // reported in the order of this list, not in the order of the C++ declarations below.
    PLATFORM_CLASS(Settings, "Kestrel", PLATFORM_FIELD(Volume, PLATFORM_ATTRIBUTES(std::make_shared<Marker>(7))),
                   PLATFORM_FIELD(secret_, PLATFORM_PRIVATE), PLATFORM_FIELD(Instances), PLATFORM_FIELD(Next),
                   PLATFORM_FIELD(Kind), PLATFORM_FIELD(Fixed), PLATFORM_PROPERTY(Name, GetName, SetName),
                   PLATFORM_READONLY_PROPERTY(Id, GetId))
public:
    float Volume = 1;
    static int Instances;
    std::shared_ptr<Settings> Next;
    Side Kind = Side::None;
    const int Fixed = 3;
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    int GetId() const { return 42; }
    int Secret() const { return secret_; }

private:
    std::string name_;
    int secret_ = 0;
};
int Settings::Instances = 0;

class Unrelated {};

// A record of value fields, one of them with a former name.
struct Point {
    // Has no user-written constructor, so it stays an aggregate and the tests can write Point{7,
    // 0, "q"}. The initializers 1, 2 and "p" are what a default box of this type holds.
    PLATFORM_STRUCT(Point, "Kestrel", PLATFORM_FIELD(X, PLATFORM_FORMER_NAMES("x", "PosX")), PLATFORM_FIELD(Y),
                    PLATFORM_FIELD(Label))
    int X = 1;
    float Y = 2;
    std::string Label = "p";
};

// The field points_ is published as "points", and Old once had the name "Name", which now belongs
// to the property. That clash is deliberate: a lookup of "Name" has two candidates and must pick
// one.
class Shape : public Platform::Object {
    PLATFORM_CLASS(Shape, "Kestrel", PLATFORM_FIELD(points_, PLATFORM_NAME("points")),
                   PLATFORM_FIELD(Old, PLATFORM_FORMER_NAMES("Name")), PLATFORM_PROPERTY(Name, GetName, SetName))
public:
    std::vector<Point> points_;
    int Old = 0;
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }

private:
    std::string name_;
};
class Circle : public Shape {
    PLATFORM_CLASS(Circle, "Kestrel", PLATFORM_FIELD(Radius, PLATFORM_FORMER_NAMES("m_Radius")))
public:
    float Radius = 0;
};

// A type whose body cannot carry the macro.
struct Foreign {
    int X = 0;
};
PLATFORM_EXTERNAL_TYPE(Foreign, Struct, "Kestrel.Ext")

}  // namespace Kestrel::Services

namespace {

using namespace Kestrel::Services;
using Platform::TypeOf;

// A mis-declared base fails to compile: PLATFORM_BASE and PLATFORM_INTERFACES static_assert this.
static_assert(!Platform::IsValidBase<S, Unrelated>);
// A type does not count as its own base, although IsAssignableFrom accepts the same type on both
// sides.
static_assert(!Platform::IsValidBase<S, S>);
static_assert(Platform::IsValidBase<S, IJ>);
static_assert(Platform::IsValidBase<S, Platform::Object>);
// Undeclared inherits the macro's members from S, yet must not count as declared itself; otherwise
// it would pass for a second S.
static_assert(!Platform::DeclaredType<Undeclared>);
static_assert(Platform::DeclaredType<Side>);
static_assert(std::is_same_v<Platform::Detail::NearestBase<S>, B>);
static_assert(std::is_same_v<Platform::Detail::NearestBase<Undeclared>, S>);

// Turns descriptors into full names and keeps their order, so a failed comparison prints readable
// text instead of addresses.
std::vector<std::string> Names(const std::vector<const Platform::Type*>& types) {
    std::vector<std::string> out;
    for (const auto* t : types) out.push_back(t->FullName());
    return out;
}

TEST(TypeRegistry, NamesKindsAndBaseChain) {
    const auto& s = TypeOf<S>();
    EXPECT_EQ(s.Name(), "S");
    EXPECT_EQ(s.Namespace(), "Kestrel.Services");
    EXPECT_EQ(s.FullName(), "Kestrel.Services.S");
    EXPECT_EQ(TypeOf<IK>().FullName(), "Kestrel.Services.IK");  // "::" spelling normalized
    ASSERT_EQ(s.BaseType(), &TypeOf<B>());
    ASSERT_EQ(TypeOf<B>().BaseType(), &TypeOf<Platform::Object>());
    EXPECT_EQ(TypeOf<Platform::Object>().BaseType(), nullptr);
    EXPECT_EQ(TypeOf<AfterGap>().BaseType(), &s);
    // AfterGap lists no interfaces of its own, so what it reports is the inherited list, in the
    // same order.
    EXPECT_EQ(TypeOf<AfterGap>().GetInterfaces(), s.GetInterfaces());
    EXPECT_EQ(TypeOf<Platform::Object>().FullName(), "System.Object");
    // Reference and const are stripped before the lookup, so both spellings lead to the same type.
    EXPECT_EQ(TypeOf<const S&>(), s);

    EXPECT_TRUE(s.IsClass());
    EXPECT_FALSE(s.IsAbstract());
    EXPECT_TRUE(TypeOf<II>().IsInterface());
    EXPECT_TRUE(TypeOf<II>().IsAbstract());
    // II derives from IJ in C++, but an interface reports no base type; IJ shows up in its
    // interface list instead.
    EXPECT_EQ(TypeOf<II>().BaseType(), nullptr);
    EXPECT_TRUE(TypeOf<AbstractBase>().IsAbstract());
    EXPECT_TRUE(TypeOf<MarkedAbstract>().IsAbstract());
    EXPECT_TRUE(TypeOf<Range>().IsValueType());
    EXPECT_FALSE(TypeOf<Range>().IsClass());
    EXPECT_TRUE(TypeOf<Side>().IsEnum());
    EXPECT_EQ(TypeOf<float>().FullName(), "System.Single");
    EXPECT_EQ(TypeOf<std::string>().FullName(), "System.String");
    EXPECT_EQ(TypeOf<Foreign>().FullName(), "Kestrel.Ext.Foreign");
    EXPECT_TRUE(TypeOf<Foreign>().IsValueType());
}

TEST(TypeRegistry, InterfacesListOwnDeclarationsDepthFirstThenInherited) {
    // Traced for S: II comes first, then IJ, which II extends, then IL. The second way to IJ
    // through IL adds nothing, since IJ is already listed. IK comes last because it is inherited
    // from B.
    EXPECT_EQ(Names(TypeOf<S>().GetInterfaces()),
              (std::vector<std::string>{"Kestrel.Services.II", "Kestrel.Services.IJ", "Kestrel.Services.IL",
                                        "Kestrel.Services.IK"}));
    EXPECT_EQ(Names(TypeOf<II>().GetInterfaces()), (std::vector<std::string>{"Kestrel.Services.IJ"}));
    // Just the interfaces named in the macro of S itself, without IJ, which they extend, or IK,
    // which comes from B.
    EXPECT_EQ(Names(TypeOf<S>().DeclaredInterfaces()),
              (std::vector<std::string>{"Kestrel.Services.II", "Kestrel.Services.IL"}));
}

TEST(TypeRegistry, AssignabilityFollowsClassesAndInterfaces) {
    const auto& s = TypeOf<S>();
    // Read each row as "a target variable can hold a from value". Object accepts interfaces and
    // even int, while the reverse direction from B or IJ to S is refused, because not every B is
    // an S.
    struct Case {
        const Platform::Type& target;
        const Platform::Type& from;
        bool assignable;
    } cases[] = {
        {TypeOf<IJ>(), s, true},          {TypeOf<IK>(), s, true},       {TypeOf<B>(), s, true},
        {TypeOf<Platform::Object>(), s, true}, {TypeOf<Platform::Object>(), TypeOf<IJ>(), true},
        {TypeOf<Platform::Object>(), TypeOf<int>(), true},
        {s, s, true},                      {s, TypeOf<B>(), false},       {s, TypeOf<IJ>(), false},
        {TypeOf<IJ>(), TypeOf<II>(), true}, {TypeOf<II>(), TypeOf<IJ>(), false}, {TypeOf<II>(), TypeOf<B>(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.target.IsAssignableFrom(c.from), c.assignable) << c.target.FullName() << " <- " << c.from.FullName();

    EXPECT_TRUE(s.IsSubclassOf(TypeOf<B>()));
    EXPECT_TRUE(s.IsSubclassOf(TypeOf<Platform::Object>()));
    // IsSubclassOf is stricter than IsAssignableFrom: it excludes the type itself and follows the
    // class chain, so the interface in the next check is refused too.
    EXPECT_FALSE(s.IsSubclassOf(s));
    EXPECT_FALSE(s.IsSubclassOf(TypeOf<IJ>()));
}

TEST(TypeRegistry, GetTypeReportsTheRuntimeClassOrItsNearestDeclaredBase) {
    S s;
    Undeclared u;
    // The reference has the static type Object, so the answer S can only come from the object at
    // run time.
    const Platform::Object& asObject = s;
    EXPECT_EQ(asObject.GetType(), TypeOf<S>());
    EXPECT_EQ(static_cast<const Platform::Object&>(u).GetType(), TypeOf<S>());
    EXPECT_EQ(Platform::Object().GetType(), TypeOf<Platform::Object>());
    EXPECT_TRUE(TypeOf<IJ>().IsInstanceOfType(&s));
    EXPECT_FALSE(TypeOf<Settings>().IsInstanceOfType(&s));
    // A null pointer is an instance of nothing and gives false, whereas asking for the type of a
    // null object throws.
    EXPECT_FALSE(TypeOf<S>().IsInstanceOfType(nullptr));
    EXPECT_THROW(Platform::TypeOfObject(nullptr), Platform::ArgumentNullException);
    EXPECT_EQ(s.ToString(), "Kestrel.Services.S");
    EXPECT_NE(u.ToString().find("Undeclared"), std::string::npos);  // not its declared base's name
}

TEST(TypeRegistry, GenericTypesCarryTheArityAndTheirArguments) {
    const auto& pool = TypeOf<Pool<int>>();
    // The number after the backtick is the count of type arguments, here one. The arguments are
    // not part of the name, so Pool<int> and Pool<float> are told apart by their descriptors, not
    // by their names.
    EXPECT_EQ(pool.Name(), "Pool`1");
    EXPECT_EQ(pool.FullName(), "Kestrel.Collections.Pool`1");
    EXPECT_TRUE(pool.IsGenericType());
    EXPECT_EQ(Names(pool.GenericArguments()), (std::vector<std::string>{"System.Int32"}));
    EXPECT_NE(&pool, &TypeOf<Pool<float>>());
    EXPECT_FALSE(TypeOf<S>().IsGenericType());

    const auto& audio = TypeOf<Audio>();
    ASSERT_EQ(audio.BaseType(), &TypeOf<Singleton<Audio>>());
    // Closes the circle: the argument of Audio's base is the very descriptor the walk started
    // from, not a copy.
    EXPECT_EQ(audio.BaseType()->GenericArguments().at(0), &audio);
    EXPECT_EQ(Names(TypeOf<std::vector<std::string>>().GenericArguments()), (std::vector<std::string>{"System.String"}));
    EXPECT_EQ(TypeOf<std::vector<std::string>>().Name(), "List`1");
}

TEST(TypeRegistry, CreateInstanceOnlyThroughAPublicParameterlessConstructor) {
    auto made = TypeOf<S>().CreateInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), TypeOf<S>());
    // Object and IJ are unrelated classes that meet only in S, so this is a cast across the
    // hierarchy, which needs dynamic_pointer_cast.
    EXPECT_NE(std::dynamic_pointer_cast<IJ>(made), nullptr);  // through the virtual bases

    // Each type fails for its own reason: a pure virtual method, a protected constructor, the
    // abstract flag, an interface, a struct and an enum. In all six cases the result is null and
    // not an exception, so a caller has to test the pointer.
    for (const Platform::Type* t : {&TypeOf<AbstractBase>(), &TypeOf<NoPublicConstructor>(), &TypeOf<MarkedAbstract>(),
                                    &TypeOf<II>(), &TypeOf<Range>(), &TypeOf<Side>()}) {
        EXPECT_FALSE(t->HasDefaultConstructor()) << t->FullName();
        EXPECT_EQ(t->CreateInstance(), nullptr) << t->FullName();
    }
}

TEST(TypeRegistry, AttributesAreFoundOnTheTypeAndInheritedFromBases) {
    // The argument says whether base classes are searched. B carries the attribute itself, so
    // false is enough here, while S finds it only with true.
    const auto own = TypeOf<B>().GetAttribute<Marker>(false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Value, 1);
    EXPECT_EQ(TypeOf<S>().GetAttribute<Marker>(false), nullptr);
    EXPECT_EQ(TypeOf<S>().GetAttribute<Marker>(true), own);
    EXPECT_EQ(TypeOf<S>().GetAttributes(true).size(), 1u);
    EXPECT_TRUE(TypeOf<S>().GetAttributes(false).empty());
    EXPECT_EQ(own->GetType(), TypeOf<Marker>());
    EXPECT_TRUE(TypeOf<Platform::Attribute>().IsAbstract());
}

TEST(TypeRegistry, EnumsListNamesAndValuesInDeclarationOrder) {
    using Traits = Platform::EnumTraits<SideFlags>;
    EXPECT_TRUE(Traits::IsFlags());
    EXPECT_FALSE(Platform::EnumTraits<Side>::IsFlags());
    EXPECT_EQ(Platform::EnumTraits<Side>::Names(), (std::vector<std::string>{"None", "Top", "Right", "Bottom", "Left"}));
    EXPECT_EQ(Platform::EnumTraits<Side>::NameOf(Side::Bottom), "Bottom");
    // An unnamed number has an empty name here, but ToString below falls back to the digits, "9".
    EXPECT_EQ(Platform::EnumTraits<Side>::NameOf(static_cast<Side>(9)), "");

    // The value 5 is 1 + 4 and has no name of its own, so it is written as its bits, "Top,
    // Bottom". The value 15 matches All exactly and is not split. No named bit covers 16, so the
    // number itself is printed.
    struct Case {
        SideFlags value;
        const char* text;
    } cases[] = {{SideFlags::None, "None"}, {SideFlags::Right, "Right"}, {static_cast<SideFlags>(5), "Top, Bottom"},
                 {SideFlags::All, "All"},   {static_cast<SideFlags>(16), "16"}};
    for (const auto& c : cases) EXPECT_EQ(Traits::ToString(c.value), c.text);
    EXPECT_EQ(Platform::EnumTraits<Side>::ToString(static_cast<Side>(9)), "9");
    EXPECT_EQ(Platform::Any(Side::Left).ToString(), "Left");  // the hook the macro defines

    Side parsed = Side::None;
    EXPECT_TRUE(Platform::EnumTraits<Side>::TryParse("Left", parsed));
    EXPECT_EQ(parsed, Side::Left);
    // Parsing is case-sensitive: "left" is refused although "Left" is a name.
    EXPECT_FALSE(Platform::EnumTraits<Side>::TryParse("left", parsed));

    const auto& type = TypeOf<Signed>();
    EXPECT_EQ(type.FullName(), "Kestrel.Signed");
    EXPECT_EQ(type.GetEnumNames(), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(type.GetEnumValues(), (std::vector<std::int64_t>{-5, 1LL << 40}));
    EXPECT_TRUE(TypeOf<SideFlags>().IsFlagsEnum());
}

TEST(TypeRegistry, EnumsBoxNumbersAsExactlyTheirType) {
    const auto& flags = TypeOf<SideFlags>();
    EXPECT_EQ(&flags.GetEnumUnderlyingType(), &TypeOf<std::uint8_t>());
    EXPECT_EQ(&TypeOf<Signed>().GetEnumUnderlyingType(), &TypeOf<std::int64_t>());
    // The box holds a SideFlags and not a bare number, so Is and As see the enum type even though
    // 5 is an unnamed combination.
    const Platform::Any five = flags.BoxEnum(5);
    ASSERT_TRUE(five.Is<SideFlags>());
    EXPECT_EQ(five.As<SideFlags>(), static_cast<SideFlags>(5));
    EXPECT_EQ(flags.BoxEnum(0x105).As<SideFlags>(), static_cast<SideFlags>(5));  // the byte keeps the low bits
    EXPECT_EQ(TypeOf<Signed>().BoxEnum(-5).As<Signed>(), Low);
    // Asking for enum services on a type that is no enum throws, whether it is a number or a
    // struct.
    EXPECT_THROW(TypeOf<int>().BoxEnum(1), Platform::InvalidOperationException);
    EXPECT_THROW(TypeOf<Range>().GetEnumUnderlyingType(), Platform::InvalidOperationException);
}

TEST(TypeRegistry, ListsGiveTheirElementTypeAndBuildFromBoxedItems) {
    const auto& ints = TypeOf<std::vector<int>>();
    ASSERT_TRUE(ints.IsList());
    EXPECT_EQ(ints.GetElementType(), &TypeOf<int>());
    // The empty Any in the middle stands for the element's default, so the list becomes 3, 0, 7
    // and keeps its length.
    const Platform::Any items[] = {Platform::Any(3), Platform::Any(), Platform::Any(7)};
    const Platform::Any list = ints.MakeList(items);
    ASSERT_TRUE(list.Is<std::vector<int>>());
    EXPECT_EQ(list.As<std::vector<int>>(), (std::vector<int>{3, 0, 7}));
    EXPECT_TRUE(ints.MakeList({}).As<std::vector<int>>().empty());

    // Items must have exactly the element type; a 64-bit 2 is not converted, although it would fit
    // into an int. The message counts from zero, so the second entry is "Item 1".
    const Platform::Any wrong[] = {Platform::Any(1), Platform::Any(std::int64_t{2})};
    try {
        ints.MakeList(wrong);
        ADD_FAILURE() << "a long is no int";
    } catch (const Platform::InvalidCastException& e) {
        EXPECT_NE(e.Message().find("Item 1 of the list is not a System.Int32"), std::string::npos) << e.Message();
    }

    // A list of objects holds the objects themselves.
    const auto& objects = TypeOf<std::vector<std::shared_ptr<Settings>>>();
    EXPECT_EQ(objects.GetElementType(), &TypeOf<Settings>());
    auto settings = std::make_shared<Settings>();
    const Platform::Any one[] = {Platform::Any(settings)};
    // The pointers are equal, so the list shares ownership of the caller's object and does not
    // hold a copy.
    EXPECT_EQ(objects.MakeList(one).As<std::vector<std::shared_ptr<Settings>>>().at(0), settings);
    const Platform::Any other[] = {Platform::Any(std::make_shared<S>())};
    EXPECT_THROW(objects.MakeList(other), Platform::InvalidCastException);

    EXPECT_FALSE(TypeOf<Settings>().IsList());
    // Pool<int> has a type argument but is no list, so it reports no element type. Asking is
    // harmless and gives null, whereas building a list from a type that is not one throws.
    EXPECT_EQ(TypeOf<Pool<int>>().GetElementType(), nullptr);
    EXPECT_THROW(TypeOf<std::string>().MakeList({}), Platform::InvalidOperationException);
}

// Resets the shared module list on both sides of a test, so modules left by earlier tests cannot
// change the counts, and modules made here do not leak into later ones.
class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::ResetModules(); }
    void TearDown() override { Platform::ResetModules(); }
};

TEST_F(ModulesTest, ModulesKeepRegistrationOrderAndResetForgetsThem) {
    // S is passed twice but appears once in Types(). The returned reference is still used after
    // the second registration, so adding a module must not move the existing ones.
    const auto& core = Platform::RegisterModule("Kestrel.Core", {TypeOf<S>(), TypeOf<B>(), TypeOf<S>()});
    Platform::RegisterModule("Kestrel.Math", {TypeOf<Range>(), TypeOf<S>()});
    ASSERT_EQ(Platform::Modules().size(), 2u);
    EXPECT_EQ(Platform::Modules()[0]->FullName(), "Kestrel.Core");
    EXPECT_EQ(Platform::Modules()[1]->FullName(), "Kestrel.Math");
    EXPECT_EQ(Names(core.Types()), (std::vector<std::string>{"Kestrel.Services.S", "Kestrel.Services.B"}));
    EXPECT_EQ(TypeOf<S>().DeclaringModule(), &core);  // the first module listing it
    EXPECT_EQ(Platform::FindType("Kestrel.Range"), &TypeOf<Range>());
    EXPECT_EQ(Platform::FindType("Kestrel.Nothing"), nullptr);
    // Lookup also works from a C++ type_index. Unrelated carries no macro, so its index finds null
    // instead of throwing.
    EXPECT_EQ(Platform::FindType(std::type_index(typeid(S))), &TypeOf<S>());
    EXPECT_EQ(Platform::FindType(std::type_index(typeid(Unrelated))), nullptr);

    // The name is already taken, so the call throws, and the next check shows that the failed call
    // added no third module.
    EXPECT_THROW(Platform::RegisterModule("Kestrel.Core", {TypeOf<Range>()}), Platform::ArgumentException);
    EXPECT_EQ(Platform::Modules().size(), 2u);

    // The reset also undoes what registration set elsewhere: S loses its declaring module, and
    // lookup by name no longer finds Range.
    Platform::ResetModules();
    EXPECT_TRUE(Platform::Modules().empty());
    EXPECT_EQ(TypeOf<S>().DeclaringModule(), nullptr);
    EXPECT_EQ(Platform::FindType("Kestrel.Range"), nullptr);
}

TEST(TypeValues, RecordsAreReadAndSetInsideTheirBoxes) {
    const auto& t = TypeOf<Point>();
    // The default box is built with the member initializers, so X starts at 1 and not at zero.
    const Platform::Any point = t.DefaultValue();
    ASSERT_TRUE(point.Is<Point>());
    const auto* x = t.GetField("X");
    EXPECT_EQ(x->GetValueIn(point).As<int>(), 1);
    // WithValueIn returns a new box with one field replaced and leaves the rest alone. Callers
    // have to keep the result, because the box they passed in does not change.
    const Platform::Any moved = x->WithValueIn(point, Platform::Any(5));
    EXPECT_EQ(moved.As<Point>().X, 5);
    EXPECT_EQ(moved.As<Point>().Label, "p");
    EXPECT_EQ(point.As<Point>().X, 1);  // the original box is untouched
    // A float is refused for the int field even though 5.0f is a whole number; boxed values are
    // matched by type and not converted.
    EXPECT_THROW(x->WithValueIn(point, Platform::Any(5.0f)), Platform::InvalidCastException);
    EXPECT_THROW(x->GetValueIn(Platform::Any(3)), Platform::InvalidCastException);
    Point p;
    // Settings is a class and its instances are not held by value in boxes, so the field refuses
    // this kind of access as unsupported instead of reporting a wrong cast.
    EXPECT_THROW(TypeOf<Settings>().GetField("Volume")->GetValueIn(Platform::Any(p)), Platform::NotSupportedException);
}

TEST(TypeValues, DefaultsListsEnumsAndTheirRanges) {
    EXPECT_EQ(TypeOf<int>().DefaultValue().As<int>(), 0);
    EXPECT_EQ(TypeOf<std::string>().DefaultValue().As<std::string>(), "");
    EXPECT_EQ(TypeOf<Side>().DefaultValue().As<Side>(), Side::None);
    EXPECT_FALSE(TypeOf<Settings>().DefaultValue().HasValue());  // classes are made, not defaulted

    EXPECT_EQ(TypeOf<Side>().EnumValue(3).As<Side>(), Side::Bottom);
    EXPECT_EQ(TypeOf<Side>().EnumValue(9).As<Side>(), static_cast<Side>(9));  // unnamed numbers are values too
    // EnumValue checks the range of the underlying byte, 0 to 255, so 256 and -1 throw. BoxEnum is
    // the lenient way: it cuts 0x105 down to 5.
    EXPECT_THROW(TypeOf<SideFlags>().EnumValue(256), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(TypeOf<SideFlags>().EnumValue(-1), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(TypeOf<Signed>().EnumValue(-5).As<Signed>(), Low);
    EXPECT_THROW(TypeOf<int>().EnumValue(0), Platform::InvalidOperationException);

    const auto& list = TypeOf<std::vector<Point>>();
    ASSERT_TRUE(list.IsList());
    EXPECT_EQ(*list.GenericArguments()[0], TypeOf<Point>());
    const Platform::Any items[] = {Platform::Any(Point{}), Platform::Any(Point{7, 0, "q"})};
    const auto made = list.MakeList(items).As<std::vector<Point>>();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].Label, "q");
    EXPECT_TRUE(list.DefaultValue().As<std::vector<Point>>().empty());
    const Platform::Any wrong[] = {Platform::Any(3)};
    EXPECT_THROW(list.MakeList(wrong), Platform::InvalidCastException);
    EXPECT_FALSE(TypeOf<Point>().IsList());
    EXPECT_FALSE(TypeOf<Point>().IsReference());
    // A record is not a reference type, so the call throws for the type, whatever pointer is
    // passed.
    EXPECT_THROW(TypeOf<Point>().MakeReference(nullptr), Platform::InvalidOperationException);
}

TEST(TypeValues, DataMembersAreFoundByNameThenByFormerName) {
    const auto& circle = TypeOf<Circle>();
    EXPECT_EQ(circle.FindDataMember("Radius"), circle.GetField("Radius"));
    // The old name leads to the same descriptor as the current one, so data saved under "m_Radius"
    // still reaches Radius.
    EXPECT_EQ(circle.FindDataMember("m_Radius"), circle.GetField("Radius"));
    EXPECT_EQ(circle.FindDataMember("points")->Name(), "points");  // named by PLATFORM_NAME, inherited
    // The name given with PLATFORM_NAME replaces the C++ name, which is no longer found.
    EXPECT_EQ(circle.FindDataMember("points_"), nullptr);
    // A current name wins over another member's former name.
    EXPECT_EQ(circle.FindDataMember("Name"), circle.GetProperty("Name"));
    EXPECT_EQ(TypeOf<Point>().FindDataMember("PosX")->FormerNames(), (std::vector<std::string>{"x", "PosX"}));
    EXPECT_EQ(TypeOf<Settings>().FindDataMember("Instances"), nullptr);  // static members hold no data
    EXPECT_EQ(circle.FindDataMember("Nothing"), nullptr);

    Circle c;
    // The descriptor comes from Shape, but it accepts a Circle as its target and writes into the
    // inherited part.
    circle.FindDataMember("points")->SetValue(&c, Platform::Any(std::vector<Point>(2)));
    EXPECT_EQ(c.points_.size(), 2u);
}

// Reads every value as its type's fixed sample.
class SampleReader : public Platform::MemberReader {
public:
    void Read(bool& v) override { v = true; }
    void Read(std::int32_t& v) override { v = 5; }
    void Read(std::int64_t& v) override { v = 6; }
    void Read(float& v) override { v = 0.25f; }
    void Read(double& v) override { v = 0.5; }
    void Read(std::string& v) override { v = "read"; }
    // Receives the types that have no Read overload, here the enum. It notes the requested type
    // and returns a Side whatever was asked, so this reader only suits members of that type.
    Platform::Any ReadValue(const Platform::Type& type) override {
        asked.push_back(&type);
        return Platform::Any(Side::Top);
    }
    std::vector<const Platform::Type*> asked;
};

TEST(TypeMembers, FieldsAndPropertiesDescribeThemselves) {
    const auto& t = TypeOf<Settings>();
    std::vector<std::string> fields;
    for (const auto& f : t.DeclaredFields()) fields.push_back(f.Name());
    EXPECT_EQ(fields, (std::vector<std::string>{"Volume", "secret_", "Instances", "Next", "Kind", "Fixed"}));

    const auto* volume = t.GetField("Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->FieldType(), TypeOf<float>());
    EXPECT_EQ(volume->DeclaringType(), t);
    EXPECT_TRUE(volume->IsPublic());
    EXPECT_FALSE(volume->IsStatic());
    EXPECT_EQ(volume->GetAttribute<Marker>()->Value, 7);
    EXPECT_EQ(t.GetField("secret_")->Access(), Platform::MemberAccess::Private);
    EXPECT_TRUE(t.GetField("Instances")->IsStatic());
    // The field type is Settings itself, so a descriptor has to cope with a member that refers
    // back to its own class.
    EXPECT_EQ(t.GetField("Next")->FieldType(), t);  // a shared_ptr member has its target's type
    EXPECT_EQ(t.GetField("Kind")->FieldType(), TypeOf<Side>());
    EXPECT_EQ(t.GetField("Missing"), nullptr);

    EXPECT_TRUE(t.GetProperty("Name")->CanWrite());
    EXPECT_FALSE(t.GetProperty("Id")->CanWrite());
    EXPECT_EQ(t.GetProperty("Name")->PropertyType(), TypeOf<std::string>());
}

TEST(TypeMembers, GetAndSetThroughAny) {
    const auto& t = TypeOf<Settings>();
    Settings s;
    t.GetField("Volume")->SetValue(&s, Platform::Any(2.5f));
    EXPECT_EQ(s.Volume, 2.5f);
    EXPECT_EQ(t.GetField("Volume")->GetValue(&s).As<float>(), 2.5f);
    t.GetField("secret_")->SetValue(&s, Platform::Any(9));
    EXPECT_EQ(s.Secret(), 9);
    // A static field belongs to no object, so null is a valid target here, while for Volume it
    // throws.
    t.GetField("Instances")->SetValue(nullptr, Platform::Any(3));
    EXPECT_EQ(Settings::Instances, 3);

    auto next = std::make_shared<Settings>();
    t.GetField("Next")->SetValue(&s, Platform::Any(next));
    EXPECT_EQ(s.Next, next);
    EXPECT_EQ(t.GetField("Next")->GetValue(&s).AsObject(), next);
    // An empty Any stored in a pointer field clears it to null.
    t.GetField("Next")->SetValue(&s, Platform::Any());
    EXPECT_EQ(s.Next, nullptr);

    t.GetProperty("Name")->SetValue(&s, Platform::Any(std::string("n")));
    EXPECT_EQ(s.GetName(), "n");
    EXPECT_EQ(t.GetProperty("Id")->GetValue(&s).As<int>(), 42);
    EXPECT_EQ(t.GetField("Fixed")->GetValue(&s).As<int>(), 3);
}

TEST(TypeMembers, BadTargetsAndValuesThrow) {
    const auto& t = TypeOf<Settings>();
    const auto* volume = t.GetField("Volume");
    Settings s;
    S other;
    EXPECT_THROW(volume->GetValue(nullptr), Platform::ArgumentNullException);
    EXPECT_THROW(volume->GetValue(&other), Platform::ArgumentException);
    EXPECT_THROW(volume->SetValue(&s, Platform::Any(2.5)), Platform::InvalidCastException);  // double into float
    // The boxed pointer holds an S, which is no Settings, so the field refuses it instead of
    // storing a pointer of the wrong class.
    EXPECT_THROW(t.GetField("Next")->SetValue(&s, Platform::Any(std::make_shared<S>())), Platform::InvalidCastException);
    EXPECT_THROW(t.GetProperty("Id")->SetValue(&s, Platform::Any(1)), Platform::NotSupportedException);
    // The const field can be read like the others but has no way to be written, so it fails the
    // same way as the property without a setter.
    EXPECT_THROW(t.GetField("Fixed")->SetValue(&s, Platform::Any(1)), Platform::NotSupportedException);
    // The refused double left the initial 1 in place.
    EXPECT_EQ(s.Volume, 1.0f);
}

TEST(TypeMembers, ReadFromUsesTheTypedReader) {
    const auto& t = TypeOf<Settings>();
    Settings s;
    SampleReader reader;
    // The member's own type selects the Read overload: float gives 0.25 and string gives "read".
    // The enum has no overload and goes through ReadValue.
    t.GetField("Volume")->ReadFrom(&s, reader);
    t.GetProperty("Name")->ReadFrom(&s, reader);
    t.GetField("Kind")->ReadFrom(&s, reader);
    EXPECT_EQ(s.Volume, 0.25f);
    EXPECT_EQ(s.GetName(), "read");
    EXPECT_EQ(s.Kind, Side::Top);
    // Just one request was recorded, which shows that the float and the string did not take the
    // boxed path.
    EXPECT_EQ(reader.asked, (std::vector<const Platform::Type*>{&TypeOf<Side>()}));
}

}  // namespace
