#pragma once
// OmitStartTask: the base of task kinds whose start step can be skipped (OmitStart), for
// instance when a caller has already put the target where the task would begin.

#include "foundation/core/tasks/Task.h"
#include "foundation/core/tasks/TaskInterfaces.h"
#include "platform/runtime/Type.h"

namespace Vask {

class OmitStartTask : public Task, public virtual IOmitStartTask {
    PLATFORM_CLASS(OmitStartTask, "Vask", PLATFORM_INTERFACES(IOmitStartTask))

public:
    bool OmitStart() const override { return _omitStart; }
    void SetOmitStart(bool value) override { _omitStart = value; }
    OmitStartTask& WithOmitStart(bool value) {
        _omitStart = value;
        return *this;
    }

    // Copies OmitStart; InvalidCastException unless target is an OmitStartTask.
    void CopyTo(ITask& target) override;

protected:
    OmitStartTask() = default;
    OmitStartTask(const OmitStartTask&) = default;

    // OmitStart false.
    void _reset() override;

    bool _omitStart = false;
};

}  // namespace Vask
