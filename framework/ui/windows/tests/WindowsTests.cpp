/*
 * Tests how the factory picks controllers, when an informer is bound to its controller, how
 * windows close and how frame events reach an informer. The informers and controllers are small
 * classes declared here and registered as a module of their own, in an order that the factory
 * tests depend on. The test windows write their steps to one shared journal, whose entries are
 * compared in order. The tests run frames by hand where an effect shows only after a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/components/Reporters.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TypeRegistry.h"

// Informers and controllers of a test module "Ns", registered in this order.
namespace Ns {

using namespace Corvane::Informers;

// A static that outlives each test, so SetUp has to clear it. The reference lets the window
// classes append to the same list that the tests read.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

#define NS_INFORMER(Name, Base)                                                \
    class Name : public Platform::ComponentT<Name, Base>, public virtual IInformer { \
        PLATFORM_CLASS(Name, "Ns", PLATFORM_INTERFACES(IInformer))             \
    };

NS_INFORMER(XInformer, Platform::Behaviour)
NS_INFORMER(BaseInformer, Platform::Behaviour)
class OwnFirstInformer : public Platform::ComponentT<OwnFirstInformer, BaseInformer> {
    PLATFORM_CLASS(OwnFirstInformer, "Ns")
};
// Built like OwnFirstInformer, but its own controller is registered after BaseController, so the
// base's controller gets it.
class LateInformer : public Platform::ComponentT<LateInformer, BaseInformer> {
    PLATFORM_CLASS(LateInformer, "Ns")
};
NS_INFORMER(ZInformer, Platform::Behaviour)
NS_INFORMER(ViewInformer, Platform::Behaviour)
NS_INFORMER(Unknown, Platform::Behaviour)

#define NS_CONTROLLER(Name, Informer)                                                              \
    class Name : public ControllerBase<Informer> {                                                 \
        PLATFORM_CLASS(Name, "Ns", PLATFORM_ATTRIBUTES(ControllerFor<Informer>(), CORVANE_CONTROLLER_CONSTRUCTOR(Informer))) \
                                                                                                   \
    protected:                                                                                     \
        explicit Name(Informer& informer) : ControllerBase(informer) {}                            \
    };

NS_CONTROLLER(AController, XInformer)
NS_CONTROLLER(BController, XInformer)
NS_CONTROLLER(OwnFirstController, OwnFirstInformer)
NS_CONTROLLER(BaseController, BaseInformer)
NS_CONTROLLER(LateController, LateInformer)

// Declares the informer; only the class deriving from it is a registered candidate.
class DeclaringController : public ControllerBase<ZInformer> {
    // Has the informer declaration but no constructor attribute; InheritingController has it the
    // other way round. The factory can make the latter only by finding ControllerFor on its base
    // class.
    PLATFORM_CLASS(DeclaringController, "Ns", PLATFORM_ATTRIBUTES(ControllerFor<ZInformer>()))

protected:
    explicit DeclaringController(ZInformer& informer) : ControllerBase(informer) {}
};
class InheritingController : public DeclaringController {
    PLATFORM_CLASS(InheritingController, "Ns", PLATFORM_ATTRIBUTES(CORVANE_CONTROLLER_CONSTRUCTOR(ZInformer)))

protected:
    explicit InheritingController(ZInformer& informer) : DeclaringController(informer) {}
};

// Declared for its informer, but without a constructor the factory may use.
class ViewController : public ControllerBase<ViewInformer> {
    PLATFORM_CLASS(ViewController, "Ns", PLATFORM_ATTRIBUTES(ControllerFor<ViewInformer>()))

public:
    // The constructor is public and not named by a constructor attribute, which leads to the error
    // text checked in TheFactoryReportsWhatItCannotDo.
    explicit ViewController(ViewInformer& informer) : ControllerBase(informer) {}
};

// Declared ahead because the informer's base takes the controller as template argument, while the
// controller's base takes the informer.
class PlainController;
class PlainInformer : public Platform::ComponentT<PlainInformer, SceneControllerInformerBase<PlainController>> {
    PLATFORM_CLASS(PlainInformer, "Ns")
};
class PlainController : public ControllerInformerBase<PlainInformer, PlainController> {
    PLATFORM_CLASS(PlainController, "Ns", PLATFORM_ATTRIBUTES(ControllerFor<PlainInformer>(), CORVANE_CONTROLLER_CONSTRUCTOR(PlainInformer)))

public:
    // Starts as false, the opposite of what the test expects, so the test also fails when
    // OnInitialized is not run at all. TestWindowController starts with true for the same reason.
    bool boundAtOnInitialized = false;

protected:
    explicit PlainController(PlainInformer& informer) : ControllerInformerBase(informer) {}
    void OnInitialized() override { boundAtOnInitialized = InformerRef().Controller() != nullptr; }
};

class TestWindowController;
class TestWindowInformer : public Platform::ComponentT<TestWindowInformer, WindowInformer<TestWindowController>> {
    PLATFORM_CLASS(TestWindowInformer, "Ns")

protected:
    // Writes the node's name too, so the journal tells which of several windows was closed, as in
    // "window OnClose".
    void OnClose() override { Journal().push_back(sceneNode().name() + " OnClose"); }
};
class TestWindowController : public WindowController<TestWindowInformer, TestWindowController> {
    PLATFORM_CLASS(TestWindowController, "Ns",
                   PLATFORM_ATTRIBUTES(ControllerFor<TestWindowInformer>(), CORVANE_CONTROLLER_CONSTRUCTOR(TestWindowInformer)))

public:
    bool boundAtOnInitialized = true;
    // Writes its entry before calling the base, which goes on to the virtual Close below; the
    // journal thus reads "CommandClose", then "Close".
    void CommandClose() override {
        Journal().push_back("CommandClose");
        WindowController::CommandClose();
    }
    // The entry is written even when the window is closed already, because the check for that sits
    // in the base's Close. Tests therefore compare the journal before they close a window again.
    void Close() override {
        Journal().push_back("Close");
        WindowController::Close();
    }

protected:
    explicit TestWindowController(TestWindowInformer& informer) : WindowController(informer) {}
    void OnInitialized() override { boundAtOnInitialized = InformerRef().Controller() != nullptr; }
};

// The order is part of the tests: the factory takes the first type that accepts an informer, so
// moving BaseController or LateController changes the results. DeclaringController is left out on
// purpose of the list of candidates, and Unknown is registered without a controller that declares
// it.
void RegisterNs() {
    using Platform::TypeOf;
    Platform::RegisterModule("Ns", {
                                       TypeOf<XInformer>(),
                                       TypeOf<BaseInformer>(),
                                       TypeOf<OwnFirstInformer>(),
                                       TypeOf<LateInformer>(),
                                       TypeOf<ZInformer>(),
                                       TypeOf<ViewInformer>(),
                                       TypeOf<Unknown>(),
                                       TypeOf<ControllerBase<XInformer>>(),
                                       TypeOf<AController>(),
                                       TypeOf<BController>(),
                                       TypeOf<OwnFirstController>(),
                                       TypeOf<BaseController>(),
                                       TypeOf<LateController>(),
                                       TypeOf<InheritingController>(),
                                       TypeOf<ViewController>(),
                                       TypeOf<PlainInformer>(),
                                       TypeOf<PlainController>(),
                                       TypeOf<TestWindowInformer>(),
                                       TypeOf<TestWindowController>(),
                                   });
}

}  // namespace Ns

namespace {

using namespace Corvane::Informers;

// Engine and module registry are global, so they are reset both before and after each test;
// nothing a test creates or registers reaches the next one.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::ResetModules();
        Corvane::RegisterFrameworkModules();
        // Has to follow ResetModules, since the module is registered anew for each test.
        Ns::RegisterNs();
        Ns::Journal().clear();
    }
    void TearDown() override {
        Platform::Engine::Reset();
        Platform::ResetModules();
    }

    template <class T>
    static T& Make(const std::string& name) {
        return Platform::SceneNode::Create(name).AddComponent<T>();
    }

    // Does what the caller of the UI root does: asks the factory for the controller, then calls
    // Initialize, which also hands the controller to the informer. Closed handlers are left to the
    // test.
    static std::shared_ptr<Ns::TestWindowController> OpenWindow(const std::string& name) {
        auto controller = ControllerFactory::Create<Ns::TestWindowController>(Make<Ns::TestWindowInformer>(name));
        controller->Initialize();
        return controller;
    }
};

TEST_F(Windows, TheFactoryTakesTheFirstCandidateThatAcceptsTheInformer) {
    struct Case {
        IInformer* informer;
        std::string controller;
    };
    // LateInformer is the telling case: the factory does not look for the closest match.
    // BaseController stands one place before LateController in RegisterNs and accepts informers
    // derived from BaseInformer, so it is taken.
    const std::vector<Case> cases = {
        {&Make<Ns::XInformer>("x"), "Ns.AController"},                  // A then B declared for X
        {&Make<Ns::OwnFirstInformer>("own"), "Ns.OwnFirstController"},  // its own comes before the base's
        {&Make<Ns::LateInformer>("late"), "Ns.BaseController"},         // the base's comes before its own
        {&Make<Ns::BaseInformer>("base"), "Ns.BaseController"},
        {&Make<Ns::ZInformer>("z"), "Ns.InheritingController"},         // the declaration is inherited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        auto controller = ControllerFactory::Create<IController>(*c.informer);
        // IController is only the static type here. The cast across to Platform::Object gives
        // access to the type the factory really made.
        EXPECT_EQ(dynamic_cast<Platform::Object&>(*controller).GetType().FullName(), c.controller);
        EXPECT_EQ(controller->Informer(), c.informer);
    }
    // Listed once, in module and type order.
    const auto candidates = ControllerFactory::CandidateTypes();
    std::vector<std::string> names;
    // The framework's modules are registered as well and may have candidates of their own, so only
    // those of "Ns" are compared.
    for (const Platform::Type* t : candidates)
        if (t->Namespace() == "Ns") names.push_back(t->Name());
    // Being listed does not mean that the type can be created: ViewController is here without a
    // usable constructor. ControllerBase<XInformer> is registered but no candidate.
    EXPECT_THAT(names, ::testing::ElementsAre("AController", "BController", "OwnFirstController", "BaseController",
                                              "LateController", "InheritingController", "ViewController", "PlainController",
                                              "TestWindowController"));
}

TEST_F(Windows, TheFactoryReportsWhatItCannotDo) {
    // Turns a call into the message it throws. A call that does not throw gives "no exception",
    // which then fails the comparison with a readable text. Exceptions of another type pass
    // through and fail the test.
    const auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const Platform::InvalidOperationException& error) {
            return error.Message();
        }
        return "no exception";
    };
    Ns::Unknown& unknown = Make<Ns::Unknown>("unknown");
    EXPECT_EQ(message([&] { ControllerFactory::Create<IController>(unknown); }), "Couldn't find a Controller for a Ns.Unknown");
    Ns::ViewInformer& view = Make<Ns::ViewInformer>("View");
    // The text is compared letter for letter. It holds the node's name "View", the informer's full
    // type name and the controller's. Asking by informer and asking for a named controller type
    // have to give the same text.
    EXPECT_EQ(message([&] { ControllerFactory::Create<IController>(view); }),
              "Couldn't create controlelr for View (Ns.ViewInformer). Make sure Ns.ViewController has non-public constructor");
    EXPECT_EQ(message([&] { ControllerFactory::CreateCustomController<Ns::ViewController>(view); }),
              "Couldn't create controlelr for View (Ns.ViewInformer). Make sure Ns.ViewController has non-public constructor");
    // Transform stands for a type without IInformer. The attribute refuses it on construction,
    // before a factory is involved.
    EXPECT_EQ(message([] { ControllerForAttribute(Platform::TypeOf<Platform::Transform>()); }),
              "Informer should implement IInformer interface!");
    // A controller of another type than asked for.
    EXPECT_THROW(ControllerFactory::Create<Ns::BController>(Make<Ns::XInformer>("x")), Platform::InvalidCastException);
    EXPECT_TRUE(Platform::Ref<Ns::ViewInformer>(&view));  // the informer stays
}

TEST_F(Windows, APlainViewIsBoundBeforeItsSetUpAWindowAfter) {
    auto plain = ControllerFactory::Create<Ns::PlainController>(Make<Ns::PlainInformer>("plain"));
    plain->Initialize();
    EXPECT_TRUE(plain->boundAtOnInitialized);
    // After Initialize both kinds are bound. They differ only in whether the binding comes before
    // or after OnInitialized.
    EXPECT_EQ(plain->Informer()->Controller(), plain);

    auto window = OpenWindow("window");
    EXPECT_FALSE(window->boundAtOnInitialized);
    EXPECT_EQ(window->Informer()->Controller(), window);
}

TEST_F(Windows, AWindowClosesOnceAndForgetsItsHandlers) {
    auto window = OpenWindow("window");
    // A Ref turns false once the node is destroyed, so it can still be asked at the end of the
    // test.
    Platform::Ref<Platform::SceneNode> node = &window->Informer()->sceneNode();
    int closed = 0;
    window->AddClosed([&closed](IWindowController&) { ++closed; });

    window->Informer()->OnCloseButtonClicked();
    EXPECT_THAT(Ns::Journal(), ::testing::ElementsAre("CommandClose", "Close", "window OnClose"));
    window->Close();
    window->CommandClose();
    // Adds 10 rather than 1, so the final count shows who ran: 1 is right, 2 would mean the first
    // handler ran twice, and 11 that this late one was called.
    window->AddClosed([&closed](IWindowController&) { closed += 10; });
    window->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window->IsClosed());
    // The node is looked at only after a frame has run, which gives its destruction time to take
    // effect.
    Platform::Engine::RunFrame(0.02f);
    EXPECT_FALSE(node);
}

TEST_F(Windows, TheCloseButtonRunsCommandCloseCloseAndTheHandlersInOrder) {
    auto window = OpenWindow("window");
    auto other = OpenWindow("other");
    // Closes from code, without CommandClose, so the window is closed while IsCloseCommanded stays
    // false.
    other->Close();
    EXPECT_FALSE(other->IsCloseCommanded());
    // Drops the entries that closing the other window made, so that the comparison below sees one
    // window only.
    Ns::Journal().clear();
    window->AddClosed([](IWindowController& closed) {
        // Shows that Close marks the window closed before it raises Closed; a handler can rely on
        // IsClosed.
        Ns::Journal().push_back(closed.IsClosed() ? "Closed after closing" : "Closed before closing");
    });
    window->Informer()->OnCloseButtonClicked();
    EXPECT_THAT(Ns::Journal(), ::testing::ElementsAre("CommandClose", "Close", "window OnClose", "Closed after closing"));
    EXPECT_TRUE(window->IsCloseCommanded());
}

TEST_F(Windows, AClosedHandlerMayOpenAnotherWindow) {
    auto first = OpenWindow("first");
    // Lives outside the handler, since Close clears the first window's handlers afterwards and a
    // controller held only by the handler would go with them.
    std::shared_ptr<Ns::TestWindowController> second;
    int secondClosed = 0;
    first->AddClosed([&](IWindowController&) {
        second = OpenWindow("second");
        second->AddClosed([&secondClosed](IWindowController&) { ++secondClosed; });
    });
    first->Close();
    // By now the first window's node has had a frame to go away, so the checks below would notice
    // if the second window went with it.
    Platform::Engine::RunFrame(0.02f);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsClosed());
    ASSERT_NE(second->Informer(), nullptr);
    EXPECT_TRUE(second->Informer()->sceneNode().activeSelf());
    // The second window still closes normally and calls its own handler once, although it was
    // opened in the middle of another window's Close.
    second->Close();
    EXPECT_EQ(secondClosed, 1);
}

TEST_F(Windows, FrameEventsLiveOnOneReporterOfTheInformersNode) {
    Ns::PlainInformer& informer = Make<Ns::PlainInformer>("plain");
    int updates = 0;
    const Platform::EventToken first = informer.AddUpdated([&updates] { ++updates; });
    informer.AddUpdated([&updates] { updates += 10; });
    // Two subscriptions share one component; the second one must not add another reporter to the
    // node.
    EXPECT_EQ(informer.sceneNode().GetComponents<Kestrel::Components::UpdateRepoter>().size(), 1u);
    Platform::Engine::RunFrame(0.02f);
    // Both handlers ran once: 1 + 10. The different amounts tell which handler is missing if the
    // sum is wrong.
    EXPECT_EQ(updates, 11);
    informer.RemoveUpdated(first);
    informer.Hide();
    Platform::Engine::RunFrame(0.02f);
    informer.Show();
    Platform::Engine::RunFrame(0.02f);
    // After the first handler is removed, the hidden frame adds nothing and the shown one adds 10:
    // 11 + 0 + 10 = 21.
    EXPECT_EQ(updates, 21);
}

}  // namespace
