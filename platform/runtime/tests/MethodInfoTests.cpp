#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Any.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Methods {

class Tag : public Platform::Attribute {
    PLATFORM_CLASS(Tag, "Kestrel.Methods", PLATFORM_BASE(Platform::Attribute))
public:
    explicit Tag(int kind) : Kind(kind) {}
    int Kind;
};

class Counter : public Platform::Object {
    PLATFORM_CLASS(Counter, "Kestrel.Methods", PLATFORM_METHOD(Add, PLATFORM_ATTRIBUTES(std::make_shared<Tag>(2))),
                   PLATFORM_METHOD(Label), PLATFORM_METHOD(Make), PLATFORM_METHOD(Echo),
                   PLATFORM_METHOD(Bump, PLATFORM_PRIVATE), PLATFORM_METHOD_OVERLOAD(Scale, void(int)),
                   PLATFORM_METHOD_OVERLOAD(Scale, void(float, bool)))
public:
    void Add(int amount, const std::string& why) {
        Total += amount;
        Last = why;
    }
    std::string Label() const { return "n=" + std::to_string(Total); }
    static std::shared_ptr<Counter> Make() { return std::make_shared<Counter>(); }
    static Platform::Any Echo(Platform::Any value) { return value; }
    void Scale(int factor) { Total *= factor; }
    void Scale(float factor, bool round) { Total = static_cast<int>(static_cast<float>(Total) * factor + (round ? 0.5f : 0.0f)); }
    int Total = 0;
    std::string Last;

private:
    int Bump() { return ++Total; }
};

}  // namespace Kestrel::Methods

namespace {

using namespace Kestrel::Methods;
using Platform::Any;
using Platform::TypeOf;

const Platform::MethodInfo& Method(const char* name) {
    for (const auto& m : TypeOf<Counter>().DeclaredMethods())
        if (m.Name() == name) return m;
    throw std::runtime_error(name);
}

TEST(MethodInfo, DescribesSignatureAccessAndAttributes) {
    const auto& add = Method("Add");
    EXPECT_EQ(add.MemberType(), Platform::MemberTypes::Method);
    EXPECT_EQ(add.DeclaringType(), TypeOf<Counter>());
    EXPECT_EQ(add.ReturnType(), nullptr);
    EXPECT_EQ(add.ParameterTypes(), (std::vector<const Platform::Type*>{&TypeOf<int>(), &TypeOf<std::string>()}));
    EXPECT_EQ(add.GetAttribute<Tag>()->Kind, 2);
    EXPECT_FALSE(add.IsStatic());
    EXPECT_TRUE(Method("Make").IsStatic());
    EXPECT_EQ(Method("Make").ReturnType(), &TypeOf<Counter>());
    EXPECT_EQ(Method("Echo").ReturnType(), &TypeOf<Platform::Object>());
    EXPECT_EQ(Method("Bump").Access(), Platform::MemberAccess::Private);
}

TEST(MethodInfo, InvokeUnboxesArgumentsAndBoxesTheResult) {
    Counter c;
    const Any args[] = {Any(3), Any(std::string("why"))};
    EXPECT_FALSE(Method("Add").Invoke(&c, args).HasValue());
    EXPECT_EQ(c.Total, 3);
    EXPECT_EQ(c.Last, "why");
    EXPECT_EQ(Method("Label").Invoke(&c, {}).As<std::string>(), "n=3");
    EXPECT_EQ(Method("Bump").Invoke(&c, {}).As<int>(), 4);
    EXPECT_NE(Method("Make").Invoke(nullptr, {}).As<Counter>(), nullptr);
    const Any echo[] = {Any(1.5)};
    EXPECT_EQ(Method("Echo").Invoke(nullptr, echo).As<double>(), 1.5);
}

TEST(MethodInfo, OverloadsAreRegisteredByTheirFunctionType) {
    std::vector<const Platform::MethodInfo*> scales;
    for (const auto& m : TypeOf<Counter>().DeclaredMethods())
        if (m.Name() == "Scale") scales.push_back(&m);
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0]->ParameterTypes(), (std::vector<const Platform::Type*>{&TypeOf<int>()}));
    EXPECT_EQ(scales[1]->ParameterTypes(), (std::vector<const Platform::Type*>{&TypeOf<float>(), &TypeOf<bool>()}));
    Counter counter;
    counter.Total = 3;
    const Any twice[] = {Any(2)};
    scales[0]->Invoke(&counter, twice);
    const Any half[] = {Any(0.5f), Any(true)};
    scales[1]->Invoke(&counter, half);
    EXPECT_EQ(counter.Total, 3);
}

TEST(MethodInfo, BadCallsThrowAndChangeNothing) {
    Counter c;
    const Any wrongType[] = {Any(3.0), Any(std::string("x"))};
    const Any tooFew[] = {Any(3)};
    EXPECT_THROW(Method("Add").Invoke(&c, wrongType), Platform::InvalidCastException);
    EXPECT_THROW(Method("Add").Invoke(&c, tooFew), Platform::ArgumentException);
    EXPECT_THROW(Method("Label").Invoke(nullptr, {}), Platform::ArgumentNullException);
    EXPECT_THROW(Method("Label").GetValue(&c), Platform::NotSupportedException);
    EXPECT_EQ(c.Total, 0);
}

}  // namespace
