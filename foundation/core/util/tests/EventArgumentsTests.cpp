#include "foundation/core/util/EventArguments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace Kestrel {
namespace {

class Speaker : public Platform::Object {
    PLATFORM_CLASS(Speaker, "Kestrel.Tests")
};

TEST(EventArguments, ChangeConvertsToTheNewValueAndNamesItsType) {
    const ChangedEventArgument<int> change = EventArgumentUtil::NewChange(3, 5);
    const int value = change;
    EXPECT_EQ(value, 5);
    EXPECT_EQ(change.OldValue, 3);
    EXPECT_EQ(Platform::TypeOf<ChangedEventArgument<int>>().FullName(), "Kestrel.ChangedEventArgument`1");
    EXPECT_EQ(change.ToString(), "Kestrel.ChangedEventArgument`1OldValue:3 NewValue:5");
}

TEST(EventArguments, AbsentReferenceHasEmptyText) {
    const auto speaker = std::make_shared<Speaker>();
    const ChangedEventArgument<std::shared_ptr<Speaker>> change(nullptr, speaker);
    EXPECT_EQ(change.ToString(), "Kestrel.ChangedEventArgument`1OldValue: NewValue:" + Platform::Any(speaker).ToString());
    EXPECT_EQ(static_cast<std::shared_ptr<Speaker>>(change), speaker);
}

TEST(EventArguments, ProcedureStartAndFinish) {
    EXPECT_TRUE(ProcedureEventArgument<std::string>::NewStart().IsStarted());
    EXPECT_EQ(ProcedureEventArgument<std::string>::NewStart().Result, "");
    const auto finished = ProcedureEventArgument<std::string>::NewFinished("done");
    EXPECT_FALSE(finished.IsStarted());
    EXPECT_TRUE(finished.Isfinished);
    EXPECT_EQ(finished.Result, "done");
}

TEST(EventArguments, HandlerMarksTheCallersArgument) {
    using Argument = HandledEventArgument<std::string, int>;
    const HandledEvent<std::string, Argument> handler = [](std::string sender, Argument& argument) {
        if (sender == "menu" && argument.Context == 2) argument.IsHandled = true;
    };
    Argument argument("menu", 2);
    EXPECT_FALSE(argument.IsHandled);
    handler(argument.Sender(), argument);
    EXPECT_TRUE(argument.IsHandled);
    EXPECT_EQ(argument.Sender(), "menu");

    HandledEventArgument<> plain;
    EXPECT_FALSE(plain.IsHandled);
}

}  // namespace
}  // namespace Kestrel
