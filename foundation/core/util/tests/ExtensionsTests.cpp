#include "foundation/core/util/Extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace Kestrel {
namespace {

TEST(Extensions, SafeInvokeCallsOnlyASetCallback) {
    Extensions::SafeInvoke(std::function<void()>());
    Extensions::SafeInvoke(std::function<void(int, const std::string&, double)>(), 1, "x", 2.0);
    void (*none)(int) = nullptr;
    Extensions::SafeInvoke(none, 3);

    std::string log;
    Extensions::SafeInvoke(std::function<void()>([&] { log += "0"; }));
    Extensions::SafeInvoke(std::function<void(int)>([&](int a) { log += std::to_string(a); }), 1);
    Extensions::SafeInvoke(std::function<void(int, int)>([&](int a, int b) { log += std::to_string(a + b); }), 1, 1);
    Extensions::SafeInvoke(std::function<void(int, int, int)>([&](int a, int b, int c) { log += std::to_string(a + b + c); }),
                           1, 1, 1);
    EXPECT_EQ(log, "0123");
}

TEST(Extensions, SafeInvokeLetsTheCallbacksErrorThrough) {
    const std::function<void(int)> failing = [](int) { throw std::runtime_error("inside"); };
    EXPECT_THROW(Extensions::SafeInvoke(failing, 1), std::runtime_error);
}

}  // namespace
}  // namespace Kestrel
