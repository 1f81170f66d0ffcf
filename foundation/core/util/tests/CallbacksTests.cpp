#include "foundation/core/util/Callbacks.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrel {
namespace {

// A walk that takes a callback object, as the library's walks do.
template <class T>
int IndexOf(const std::vector<T>& items, FuncCallback<T, bool>& match) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (match.Invoke(items[i])) return static_cast<int>(i);
    return -1;
}

struct Above : FuncCallback<int, bool> {
    int limit = 0;
    int calls = 0;
    bool Invoke(const int& value) override {
        ++calls;
        return value > limit;
    }
};

struct Doubler : FuncCallbackRefP1P2P3<int, int, int, bool> {
    bool Invoke(const int& x, const int& y, int& slot) override {
        slot = 2 * (x + y);
        return true;
    }
};

TEST(Callbacks, CallbackObjectsKeepTheirContextInFields) {
    Above above;
    above.limit = 4;
    EXPECT_EQ(IndexOf<int>({1, 5, 9}, above), 1);
    EXPECT_EQ(above.calls, 2);

    Doubler doubler;
    int slot = 0;
    EXPECT_TRUE(doubler.Invoke(1, 2, slot));
    EXPECT_EQ(slot, 6);
}

TEST(Callbacks, FunctionTypesPassMarkedParametersByReference) {
    ActionRefP2<int, int> add = [](int a, int& b) { b += a; };
    ActionRef<int, int> swap = [](int& a, int& b) { std::swap(a, b); };
    FuncOutP2<int, int, bool> half = [](int a, int& out) {
        out = a / 2;
        return a % 2 == 0;
    };
    int x = 1, y = 2, out = 0;
    add(5, y);
    swap(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 1);
    EXPECT_TRUE(half(8, out));
    EXPECT_EQ(out, 4);
    static_assert(std::is_same_v<ActionRefP3<int, int, int, int>, std::function<void(int, int, int&, int)>>);
    static_assert(std::is_same_v<FuncRefP5<int, int, int, int, int, bool>, std::function<bool(int, int, int, int, int&)>>);
}

}  // namespace
}  // namespace Kestrel
