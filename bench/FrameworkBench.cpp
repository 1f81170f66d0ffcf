// The framework's hot walks: one engine frame of a proxy with 1,000 Updated handlers, and a
// controller request whose informer is served by the last of 300 candidates.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/windows/ControllerBase.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/TypeRegistry.h"

namespace BenchUi {

using namespace Corvane::Informers;

// Sets up a worst case for controller lookup: hundreds of generated classes are registered, and
// just one declares that it serves the informer being asked for. The second benchmark hangs
// counting handlers on an event proxy held by the service container and times whole engine frames.
// Services, modules and the engine are global, so each benchmark resets what it uses both before
// and after.
class BenchInformer : public Platform::ComponentT<BenchInformer>, public virtual IInformer {
    PLATFORM_CLASS(BenchInformer, "BenchUi", PLATFORM_INTERFACES(IInformer))
};
// Gives the other candidates something to serve, so that they are registered but do not match the
// request.
class OtherInformer : public Platform::ComponentT<OtherInformer>, public virtual IInformer {
    PLATFORM_CLASS(OtherInformer, "BenchUi", PLATFORM_INTERFACES(IInformer))
};

// Generated names have three digits, which covers indices up to 999.
constexpr int Candidates = 300;

template <int N>
struct BenchName {
    // Spells the index with leading zeros: 7 becomes C007 and 299 becomes C299. Static storage
    // keeps the characters alive for the string view taken of them, which ends at the first zero
    // byte.
    static constexpr std::array<char, 6> text{'C', char('0' + N / 100), char('0' + N / 10 % 10), char('0' + N % 10), '\0', '\0'};
};

// Candidate N serves OtherInformer, except the last, which serves BenchInformer.
template <int N>
class BenchController : public ControllerBase<BenchInformer> {
    using Served = std::conditional_t<N == Candidates - 1, BenchInformer, OtherInformer>;
    // All candidates share the same base and constructor argument. Only the served type in the
    // attribute tells the matching one apart.
    PLATFORM_CLASS(BenchController, "BenchUi", PLATFORM_NAME(std::string_view(BenchName<N>::text.data())),
                   PLATFORM_ATTRIBUTES(ControllerFor<Served>(), CORVANE_CONTROLLER_CONSTRUCTOR(BenchInformer)))

protected:
    explicit BenchController(BenchInformer& informer) : ControllerBase(informer) {}
};

// The pack expands in index order, so the one matching controller is listed last.
template <int... N>
void RegisterBench(std::integer_sequence<int, N...>) {
    Platform::RegisterModule("BenchUi", {Platform::TypeOf<BenchInformer>(), Platform::TypeOf<OtherInformer>(),
                                         Platform::TypeOf<ControllerBase<BenchInformer>>(),
                                         Platform::TypeOf<BenchController<N>>()...});
}

}  // namespace BenchUi

namespace {

void BM_EngineEventProxyFrameWith1000Handlers(benchmark::State& state) {
    Platform::Engine::Reset();
    Kestrel::Service::ServiceContainer::Reset();
    auto proxy = std::make_shared<Corvane::Services::EngineEventProxy>();
    Kestrel::Service::ServiceContainer::Add<Corvane::Services::EngineEventProxy>("Permanent", proxy);
    // The layer is initialized after the proxy has been added to it, under the same name.
    Kestrel::Service::ServiceContainer::InitializeLayer("Permanent");
    long calls = 0;
    // The handlers refer to a local counter, so no frame may run them after this function returns.
    // The resets at the end come while the counter still exists.
    for (int i = 0; i < 1000; ++i) proxy->Updated.Add([&calls] { ++calls; });
    // An untimed frame takes any first-frame work out of the measurement.
    Platform::Engine::RunFrame(0.02f);
    for (auto _ : state) Platform::Engine::RunFrame(0.02f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * 1000);
    Kestrel::Service::ServiceContainer::Reset();
    Platform::Engine::Reset();
}
BENCHMARK(BM_EngineEventProxyFrameWith1000Handlers);

void BM_ControllerFactoryCreateOver300Candidates(benchmark::State& state) {
    Platform::Engine::Reset();
    // The benchmark library may call this function several times, so old registrations are cleared
    // before the candidates are registered again.
    Platform::ResetModules();
    Corvane::RegisterFrameworkModules();
    BenchUi::RegisterBench(std::make_integer_sequence<int, BenchUi::Candidates>());
    auto& informer = Platform::SceneNode::Create("bench").AddComponent<BenchUi::BenchInformer>();
    Corvane::Informers::ControllerFactory::CandidateTypes();  // listed once, before timing
    for (auto _ : state) {
        auto controller = Corvane::Informers::ControllerFactory::Create<Corvane::Informers::IController>(informer);
        benchmark::DoNotOptimize(controller);
    }
    Platform::ResetModules();
    Platform::Engine::Reset();
}
BENCHMARK(BM_ControllerFactoryCreateOver300Candidates);

}  // namespace
