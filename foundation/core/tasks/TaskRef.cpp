#include "foundation/core/tasks/TaskRef.h"

#include "foundation/engine/Pooled.h"
#include "platform/runtime/Exceptions.h"

namespace Vask {

TaskRef::TaskRef(ITask& task) : task_(&task) {
    if (auto* object = dynamic_cast<Platform::EngineObject*>(&task)) {
        if (object->IsDestroyed()) throw Platform::ArgumentException("The task is destroyed");
        engineObject_ = object;
        // The token outlives the object's memory as long as this reference holds it, so no
        // other task can ever share it.
        identity_ = Platform::Detail::LifeTokenOf(*object).get();
    } else if (auto* pooled = dynamic_cast<Kestrel::Pooling::Pooled*>(&task)) {
        owner_ = pooled->weak_from_this().lock();
        if (!owner_) throw Platform::ArgumentException("A pooled task must be owned by a std::shared_ptr");
        identity_ = pooled;
    } else {
        throw Platform::ArgumentException("A task must be an engine object or a pooled object");
    }
}

}  // namespace Vask
