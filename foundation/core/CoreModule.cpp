/*
 * Builds the list of runtime type descriptors for the core library and enters it in the platform's
 * type registry under the name held in CoreModuleName. Control runs straight through one function:
 * look the name up, collect the descriptors, register them together. No state is kept here;
 * whether the work has been done is read from the registry itself. A type joins the module by
 * being named in the list, so adding one takes both its header among the includes and an entry in
 * the matching folder group.
 */
#include "foundation/core/CoreModule.h"

#include <string>
#include <vector>

#include "foundation/core/collections/ArrayExtLists.h"
#include "foundation/core/services/CompositeDisposable.h"
#include "foundation/core/services/DisposableBase.h"
#include "foundation/core/services/ILogMessager.h"
#include "foundation/core/services/ILogger.h"
#include "foundation/core/services/IObservableDisposable.h"
#include "foundation/core/services/IResettableService.h"
#include "foundation/core/services/IService.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/core/tasks/ConditionalTaskCancellerTask.h"
#include "foundation/core/tasks/ContainerTask.h"
#include "foundation/core/tasks/DataBase.h"
#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/FlyUpTextComponent.h"
#include "foundation/core/tasks/IData.h"
#include "foundation/core/tasks/IPrecachable.h"
#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/OmitStartTask.h"
#include "foundation/core/tasks/PairTask.h"
#include "foundation/core/tasks/PrecachableConfigAsset.h"
#include "foundation/core/tasks/Precacher.h"
#include "foundation/core/tasks/ScriptableDataBase.h"
#include "foundation/core/tasks/SequencePairTask.h"
#include "foundation/core/tasks/SequenceTask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskHost.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "foundation/core/tasks/TaskState.h"
#include "foundation/core/tasks/TaskSwitcherTask.h"
#include "foundation/core/tasks/TextFromEffectArgument.h"
#include "foundation/core/tasks/TransformSmoothTask.h"
#include "foundation/core/util/IState.h"
#include "foundation/core/util/IStateMachine.h"
#include "foundation/core/util/Parser.h"
#include "foundation/core/util/SimpleStateMachine.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file. Of the class
// templates only IClonable<ITask> is listed, the instantiation ITask extends; SceneSingleton<T>
// and ChangedEventArgument<T> are instantiated by their users only.
void RegisterCoreModule() {
    using Platform::TypeOf;
    // The test goes by name alone and does not compare contents: any module already held under
    // this name ends the call before the list is built.
    if (Platform::FindModule(CoreModuleName) != nullptr) return;
    // The vector holds the addresses of descriptors, not copies of them, and is itself gone when
    // the function returns. The group comments name folders, not namespaces: the tasks group, for
    // example, mixes Vask, Data and types directly in Kestrel, such as Precacher. TypeOf takes a
    // complete type argument, so a class template can appear only as an instantiation.
    std::vector<const Platform::Type*> types = {
        // collections
        &TypeOf<Collections::IArrayElement>(),
        // services
        &TypeOf<Disposable::CompositeDisposable>(),
        &TypeOf<Disposable::DisposableBase>(),
        &TypeOf<ILogger>(),
        &TypeOf<ILogMessager>(),
        &TypeOf<Disposable::IObservableDisposable>(),
        &TypeOf<Service::IResettableService>(),
        &TypeOf<Service::IService>(),
        &TypeOf<Service::ServiceBase>(),
        // tasks
        &TypeOf<Vask::ConditionalTaskCancellerTask>(),
        &TypeOf<Vask::ContainerTask>(),
        &TypeOf<Vask::DurationContainerTask>(),
        &TypeOf<Data::DataBase>(),
        &TypeOf<Vask::DurationTask>(),
        &TypeOf<Vask::WaitTask>(),
        &TypeOf<Vask::FlyUpTextComponent>(),
        &TypeOf<Data::IData>(),
        &TypeOf<IPrecachable>(),
        &TypeOf<Vask::IClonable<Vask::ITask>>(),
        &TypeOf<Vask::ITask>(),
        &TypeOf<Vask::OmitStartTask>(),
        &TypeOf<Vask::PairTask>(),
        &TypeOf<PrecachableConfigAsset>(),
        &TypeOf<Precacher>(),
        &TypeOf<Data::ScriptableDataBase>(),
        &TypeOf<Vask::SequencePairTask>(),
        &TypeOf<Vask::SequenceTask>(),
        &TypeOf<Vask::Task>(),
        &TypeOf<Vask::TaskHostComponent>(),
        &TypeOf<Vask::IContainerTask>(),
        &TypeOf<Vask::ITargetableTask>(),
        &TypeOf<Vask::ITransformTask>(),
        &TypeOf<Vask::INormalizedTime>(),
        &TypeOf<Vask::IOmitStartTask>(),
        &TypeOf<Vask::TaskState>(),
        &TypeOf<Vask::TaskSwitcherTask>(),
        &TypeOf<Vask::TextFromEffectArgument>(),
        &TypeOf<Vask::TransformSmoothTask>(),
        // util
        &TypeOf<States::StateStatus>(),
        &TypeOf<States::CanEnd>(),
        &TypeOf<States::IState>(),
        &TypeOf<States::LoggingLevel>(),
        &TypeOf<States::IStateMachine>(),
        &TypeOf<Parsing::ParsingResult>(),
        &TypeOf<States::ISimpleState>(),
    };
    // Registering comes last, so if building the vector throws, nothing has been entered under the
    // name and a later call can pass the test above and start again. The name is converted
    // explicitly because a string_view does not turn into a std::string implicitly.
    Platform::RegisterModule(std::string(CoreModuleName), types);
}

}  // namespace Kestrel
