/*
 * Drives a static registry of service layers, keyed by id, through registration, lookup,
 * initialization and disposal. A service is added under a type, can also be found through aliases,
 * and belongs to a layer that walks its services in the order they were added. Marker classes
 * serve the lookup tests. Recorders write their steps to a shared list and can run a hook in
 * mid-step, which lets a test throw or call back into the container. As layers outlive a test, the
 * fixture resets the container before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/services/IResettableService.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"

namespace ServiceContainerTests {

using Kestrel::Disposable::DisposableBase;
using Kestrel::Service::IService;
using Kestrel::Service::ServiceBase;
using Kestrel::Service::ServiceContainer;
using Kestrel::Service::ServiceContainerLayer;
using Log = std::vector<std::string>;

// Virtual inheritance lets S reach a single IService through both B and this interface. With
// separate copies, converting S to IService would be ambiguous.
class I : public virtual IService {
public:
    PLATFORM_INTERFACE(I, "Tests", PLATFORM_INTERFACES(IService))
};

class B : public ServiceBase {
    PLATFORM_CLASS(B, "Tests", PLATFORM_BASE(ServiceBase))
};

class S : public B, public virtual I {
    PLATFORM_CLASS(S, "Tests", PLATFORM_BASE(B), PLATFORM_INTERFACES(I))
};

// Shares the base B with S, so that both claim the alias B when they are added to one layer.
class Other : public B {
    PLATFORM_CLASS(Other, "Tests", PLATFORM_BASE(B))
};

struct First {
    PLATFORM_STRUCT(First, "Tests")
};
struct Second {
    PLATFORM_STRUCT(Second, "Tests")
};
struct Third {
    PLATFORM_STRUCT(Third, "Tests")
};

// A service that records its initialization and disposal, and may run a hook in either. One
// class per tag, so that they share no alias.
template <class Tag>
class Recorder : public ServiceBase {
    PLATFORM_CLASS(Recorder, "Tests", PLATFORM_BASE(ServiceBase), PLATFORM_GENERIC_ARGS(Tag))

public:
    Recorder(Log* log, std::string name) : _log(log), _name(std::move(name)) {}
    void Initialize() override {
        // Recorded before the hook runs, so the step is in the list even if the hook throws.
        // Calling an empty std::function would throw as well, hence the test in front of the call.
        _log->push_back(_name + ".Initialize");
        if (onInitialize) onInitialize();
    }
    std::function<void()> onInitialize;
    std::function<void()> onDispose;

protected:
    void OnDispose() override {
        _log->push_back(_name + ".Dispose");
        if (onDispose) onDispose();
    }

private:
    Log* _log;
    std::string _name;
};
using RecorderA = Recorder<First>;
using RecorderB = Recorder<Second>;
using RecorderC = Recorder<Third>;

class ServiceContainerTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceContainer::Reset(); }
    void TearDown() override { ServiceContainer::Reset(); }

    Platform::RecordingLogSink log;
};

TEST_F(ServiceContainerTest, ServiceIsFoundUnderItsTypeAndItsServiceAliasesOnly) {
    auto s = std::make_shared<S>();
    ServiceContainer::Add<S>("L", s);
    ServiceContainerLayer& layer = ServiceContainer::GetLayer("L");

    EXPECT_EQ(layer.TryGetService<S>(), s.get());
    EXPECT_EQ(layer.TryGetService<B>(), s.get());
    EXPECT_EQ(layer.TryGetService<I>(), s.get());
    EXPECT_EQ(&ServiceContainer::GetService<I>("L"), s.get());
    EXPECT_TRUE(layer.ContainsService<B>());
    // The services in these tests all derive from both of these types. If they were aliases, any
    // two services would collide in a layer.
    EXPECT_EQ(layer.TryGetService<ServiceBase>(), nullptr);
    EXPECT_EQ(layer.TryGetService<IService>(), nullptr);
    EXPECT_FALSE(layer.ContainsService<ServiceBase>());
    EXPECT_FALSE(layer.ContainsService<IService>());
    // Adding a service also tells it the id of its layer, which is what ties CurrentServices to
    // the right one.
    EXPECT_EQ(s->Layer(), "L");
    EXPECT_EQ(&s->CurrentServices(), &layer);
    // One IService under both routes to it.
    EXPECT_EQ(static_cast<IService*>(static_cast<B*>(s.get())), static_cast<IService*>(static_cast<I*>(s.get())));
}

TEST_F(ServiceContainerTest, ServiceAddedAsAnInterfaceIsNotFoundAsItsClass) {
    // Lookup goes by the type given to Add and not by the object's class. The object is an S, yet
    // neither S nor its base B finds it.
    ServiceContainer::Add<I>("L", std::make_shared<S>());
    ServiceContainerLayer& layer = ServiceContainer::GetLayer("L");
    EXPECT_NE(layer.TryGetService<I>(), nullptr);
    EXPECT_EQ(layer.TryGetService<S>(), nullptr);
    EXPECT_EQ(layer.TryGetService<B>(), nullptr);
    try {
        layer.GetService<S>();
        FAIL() << "no exception";
    } catch (const Platform::KeyNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Service with type S no found");
    }
}

TEST_F(ServiceContainerTest, LayerInitializesAndDisposesInRegistrationOrder) {
    Log order;
    ServiceContainer::Add<RecorderA>("L", std::make_shared<RecorderA>(&order, "A"));
    ServiceContainer::Add<RecorderB>("L", std::make_shared<RecorderB>(&order, "B"));
    ServiceContainer::Add<RecorderC>("L", std::make_shared<RecorderC>(&order, "C"));
    ServiceContainer::InitializeLayer("L");
    EXPECT_TRUE(ServiceContainer::GetLayer("L").IsInitialized());
    ServiceContainer::Dispose("L");
    // Disposal runs forwards, like initialization. A DisposableBase owner, in contrast, releases
    // the last added first, so a service may not expect those added before it to be alive when it
    // is disposed.
    EXPECT_EQ(order, (Log{"A.Initialize", "B.Initialize", "C.Initialize", "A.Dispose", "B.Dispose", "C.Dispose"}));
    // Disposing by id also takes the layer out of the container.
    EXPECT_THROW(ServiceContainer::GetLayer("L"), Platform::KeyNotFoundException);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ServiceContainerTest, InitializedLayerRefusesAddsUntilItsIdIsDisposed) {
    ServiceContainer::Add<B>("L", std::make_shared<B>());
    ServiceContainer::InitializeLayer("L");
    auto late = std::make_shared<S>();
    ServiceContainer::Add<S>("L", late);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, Platform::LogType::Error);
    // The Russian text says that a service was being added to the already initialized layer 'L'.
    EXPECT_EQ(log.entries()[0].message, "Попытка добавления сервиса в уже инициализированный слой 'L'");
    EXPECT_FALSE(ServiceContainer::GetLayer("L").ContainsService<S>());
    // The refusal raises no exception and leaves the service unmarked, so it can still be added
    // elsewhere.
    EXPECT_EQ(late->Layer(), "");

    ServiceContainer::Dispose("L");
    ServiceContainer::Add<S>("L", late);
    // The id now stands for a new layer that has not been initialized, so it accepts services
    // again.
    ServiceContainerLayer& fresh = ServiceContainer::GetLayer("L");
    EXPECT_FALSE(fresh.IsInitialized());
    EXPECT_EQ(fresh.TryGetService<S>(), late.get());
    EXPECT_EQ(fresh.TryGetService<B>(), late.get());  // the old B went with the old layer
}

TEST_F(ServiceContainerTest, DisposingAMissingLayerOnlyLogs) {
    ServiceContainer::Dispose("Permanent");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, Platform::LogType::Error);
    EXPECT_EQ(log.entries()[0].message, "Layer not found Permanent");

    ServiceContainerLayer& permanent = ServiceContainer::PermanentServices();  // made by the first read
    EXPECT_EQ(permanent.LayerId(), "Permanent");
    EXPECT_EQ(&ServiceContainer::GetLayer("Permanent"), &permanent);
    ServiceContainerLayer& data = ServiceBase::DataServices();
    EXPECT_EQ(&ServiceContainer::GetLayer("Data"), &data);
    // The layer exists by now, so this Dispose succeeds and the log stays at its one earlier
    // entry.
    ServiceContainer::Dispose("Permanent");
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(ServiceContainerTest, MissingLayersAndServicesThrow) {
    EXPECT_THROW(ServiceContainer::GetLayer("Nope"), Platform::KeyNotFoundException);
    EXPECT_THROW(ServiceContainer::GetService<B>("Nope"), Platform::KeyNotFoundException);
    EXPECT_THROW(ServiceContainer::InitializeLayer("Nope"), Platform::KeyNotFoundException);
    // GetLayerSafe makes the layer if needed, so what throws here is the missing service.
    EXPECT_THROW(ServiceContainer::GetLayerSafe("L").GetService<B>(), Platform::KeyNotFoundException);
    EXPECT_THROW(B().CurrentServices(), Platform::KeyNotFoundException);  // never added
    EXPECT_THROW(ServiceContainer::Add<B>("L", nullptr), Platform::ArgumentNullException);
}

TEST_F(ServiceContainerTest, DuplicateTypeOrAliasThrows) {
    ServiceContainerLayer& layer = ServiceContainer::GetLayerSafe("L");
    auto first = std::make_shared<S>();
    layer.Add<S>(first);
    EXPECT_THROW(layer.Add<S>(std::make_shared<S>()), Platform::DuplicateKeyException);
    EXPECT_EQ(layer.Services().size(), 1u);

    // Types and aliases are looked up in that order: a service added as I wins over the alias I.
    auto second = std::make_shared<S>();
    layer.Add<I>(second);
    EXPECT_EQ(layer.TryGetService<I>(), second.get());
    EXPECT_EQ(layer.TryGetService<B>(), first.get());

    // The type key goes in before the aliases. When alias B collides, Add throws, yet the service
    // stays registered under Other and knows its layer.
    auto other = std::make_shared<Other>();
    EXPECT_THROW(layer.Add<Other>(other), Platform::DuplicateKeyException);  // alias B is taken
    EXPECT_EQ(layer.TryGetService<Other>(), other.get());                    // kept under its type
    EXPECT_EQ(layer.TryGetService<B>(), first.get());
    EXPECT_EQ(other->Layer(), "L");
}

TEST_F(ServiceContainerTest, DisposedLayerFindsNothing) {
    ServiceContainerLayer& layer = ServiceContainer::GetLayerSafe("L");
    auto b = std::make_shared<B>();
    layer.Add<B>(b);
    layer.Initialize();
    // Disposed directly and not by id, so the container still holds the layer and the reference
    // stays usable for the checks below.
    layer.Dispose();
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_EQ(layer.TryGetService<B>(), nullptr);
    EXPECT_FALSE(layer.ContainsService<B>());
    EXPECT_THROW(layer.GetService<B>(), Platform::KeyNotFoundException);
    // Disposal does not turn the flag back, so it says nothing about whether services are still
    // there.
    EXPECT_TRUE(layer.IsInitialized());
}

TEST_F(ServiceContainerTest, AddFromInitializeIsRefusedAndLeavesTheLayerUninitialized) {
    Log order;
    ServiceContainerLayer& layer = ServiceContainer::GetLayerSafe("L");
    auto a = std::make_shared<RecorderA>(&order, "A");
    // The hook runs while the layer is walking its services, and an add at that moment would
    // change the list being walked.
    a->onInitialize = [&] { layer.Add<RecorderB>(std::make_shared<RecorderB>(&order, "B")); };
    layer.Add<RecorderA>(a);
    // An add to an initialized layer is only logged, but one made during the walk throws. The
    // exception passes out through Initialize, so the layer is never marked as initialized.
    EXPECT_THROW(layer.Initialize(), Platform::InvalidOperationException);
    EXPECT_FALSE(layer.IsInitialized());
    EXPECT_FALSE(layer.ContainsService<RecorderB>());

    layer.Add<RecorderC>(std::make_shared<RecorderC>(&order, "C"));  // still accepted
    // With the hook still in place, the second walk would fail at the same add.
    a->onInitialize = nullptr;
    layer.Initialize();  // walks every service again from the first
    // A appears twice, so a service's Initialize has to cope with being called again after a
    // failed walk.
    EXPECT_EQ(order, (Log{"A.Initialize", "A.Initialize", "C.Initialize"}));
}

TEST_F(ServiceContainerTest, FailingInitializeStopsTheWalk) {
    Log order;
    ServiceContainerLayer& layer = ServiceContainer::GetLayerSafe("L");
    auto b = std::make_shared<RecorderB>(&order, "B");
    b->onInitialize = [] { throw std::runtime_error("boom"); };
    layer.Add<RecorderA>(std::make_shared<RecorderA>(&order, "A"));
    layer.Add<RecorderB>(b);
    layer.Add<RecorderC>(std::make_shared<RecorderC>(&order, "C"));
    EXPECT_THROW(ServiceContainer::InitializeLayer("L"), std::runtime_error);
    // C is never reached, and A, which had already been initialized, is not disposed to make up
    // for it.
    EXPECT_EQ(order, (Log{"A.Initialize", "B.Initialize"}));
    EXPECT_FALSE(layer.IsInitialized());
}

TEST_F(ServiceContainerTest, FailingDisposeKeepsTheLayer) {
    Log order;
    auto a = std::make_shared<RecorderA>(&order, "A");
    a->onDispose = [] { throw std::runtime_error("boom"); };
    ServiceContainer::Add<RecorderA>("L", a);
    ServiceContainer::Add<RecorderB>("L", std::make_shared<RecorderB>(&order, "B"));
    EXPECT_THROW(ServiceContainer::Dispose("L"), std::runtime_error);
    // The layer leaves the container only once its walk has succeeded. Both services are therefore
    // still listed, and B has not been disposed.
    EXPECT_EQ(ServiceContainer::GetLayer("L").Services().size(), 2u);
    EXPECT_NE(ServiceContainer::GetLayer("L").TryGetService<RecorderB>(), nullptr);
    EXPECT_EQ(order, Log{"A.Dispose"});
}

TEST_F(ServiceContainerTest, ServiceMayDisposeItsOwnLayerWhileTheLayerDisposes) {
    Log order;
    auto a = std::make_shared<RecorderA>(&order, "A");
    // Re-enters the container while A is still being disposed. Neither the layer nor A may be
    // freed under the running call, and each service may be disposed only once.
    a->onDispose = [] { ServiceContainer::Dispose("L"); };
    ServiceContainer::Add<RecorderA>("L", a);
    ServiceContainer::Add<RecorderB>("L", std::make_shared<RecorderB>(&order, "B"));
    a.reset();  // the layer holds the only references
    ServiceContainer::Dispose("L");
    EXPECT_EQ(order, (Log{"A.Dispose", "B.Dispose"}));
    EXPECT_THROW(ServiceContainer::GetLayer("L"), Platform::KeyNotFoundException);
}

TEST_F(ServiceContainerTest, ServiceBaseDefaults) {
    B b;
    EXPECT_EQ(b.LogName(), std::nullopt);
    EXPECT_EQ(b.LogColor(), Platform::Color::white);
    EXPECT_EQ(b.Layer(), "");
    EXPECT_TRUE(Platform::TypeOf<ServiceBase>().IsAbstract());

    auto owned = std::make_shared<B>();
    auto service = std::make_shared<B>();
    // Ownership forms a chain: disposing the layer disposes the service, which in turn disposes
    // what was added to it.
    service->AddDisposable(owned);
    ServiceContainer::Add<B>("L", service);
    EXPECT_EQ(&ServiceBase::GetService<B>("L"), service.get());
    ServiceContainer::Dispose("L");
    EXPECT_TRUE(owned->IsDisposed());
}

TEST_F(ServiceContainerTest, ResetForgetsEveryLayer) {
    ServiceContainer::Add<B>("L", std::make_shared<B>());
    ServiceContainer::Reset();
    // The id is unknown again, as if nothing had been added. The fixture counts on this to keep
    // tests apart.
    EXPECT_THROW(ServiceContainer::GetLayer("L"), Platform::KeyNotFoundException);
}

}  // namespace ServiceContainerTests
