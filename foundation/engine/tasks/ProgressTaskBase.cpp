#include "foundation/engine/tasks/ProgressTaskBase.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Kestrel::Engine::Tasks {

namespace {

using Platform::Routine;
using Platform::RoutineYield;
using Failure = std::shared_ptr<std::exception_ptr>;

// Runs routine as the engine would (same steps, same waits), but drives it and the routines it
// waits on itself, so that a failure anywhere in the chain lands in *failure instead of ending
// the task's run with it.
Routine Guarded(Routine routine, Failure failure) {
    // Every yield value is made before its co_yield: g++ 12 mishandles temporaries (conditional
    // expressions, lambdas) inside the yield expression.
    while (!*failure) {
        bool more = false;
        try {
            more = routine.MoveNext();
        } catch (...) {
            *failure = std::current_exception();
        }
        if (*failure || !more) co_return;
        RoutineYield next = routine.Current();
        if (next.kind() == RoutineYield::Kind::Nested) {
            next = Guarded(next.nested(), failure);
        } else if (next.kind() == RoutineYield::Kind::Until) {
            next = Platform::WaitUntil([condition = next.condition(), failure] {
                try {
                    return condition();
                } catch (...) {
                    *failure = std::current_exception();
                    return true;
                }
            });
        }
        co_yield next;
    }
}

}  // namespace

float ProgressTaskBase::TotalDuration() const {
    if (!_started) throw Platform::InvalidOperationException("Task " + Name + " not started");
    return (_finishTime > 0.0f ? _finishTime : Platform::Time::time()) - _startTime;
}

Routine ProgressTaskBase::Process() {
    std::shared_ptr<ProgressTaskBase> self = weak_from_this().lock();
    if (!self) throw Platform::InvalidOperationException("Progress task " + Name + " is not owned by a std::shared_ptr");
    return Run(std::move(self));
}

Routine ProgressTaskBase::Run(std::shared_ptr<ProgressTaskBase> self) {
    self->_started = true;
    self->_startTime = Platform::Time::time();
    self->_finishTime = 0.0f;  // a second run measures itself
    self->InvokeProgressChanged(0.0f);
    self->InvokeStarted(std::make_shared<ProgressReportEventArgs>(self, self->Name));

    Failure failure = std::make_shared<std::exception_ptr>();
    Routine body;
    try {
        body = self->Body();
    } catch (...) {
        *failure = std::current_exception();
    }
    if (!*failure) {
        Routine step = body ? Guarded(std::move(body), failure) : Routine();
        co_yield step;
    }
    if (*failure) Platform::Debug::LogException(*failure);

    self->InvokeProgressChanged(1.0f);
    self->_finishTime = Platform::Time::time();
    self->InvokeFinished(std::make_shared<ProgressReportEventArgs>(self, self->Name));
}

void ProgressTaskBase::Log(std::string_view message) const {
    Platform::Debug::Log(Platform::Format(Platform::Culture::Current(), "[{0:F3}][{1}] {2}",
                                          Platform::Time::realtimeSinceStartup(), Name, std::string(message)));
}

}  // namespace Kestrel::Engine::Tasks
