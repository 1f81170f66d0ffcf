/*
 * Does the work a frame after the start and marks success last, so work that throws never reaches
 * it.
 */
#include "foundation/engine/tasks/SimpleTasks.h"

#include "platform/engine/Debug.h"

namespace Kestrel::Engine::Tasks {

Platform::Routine SimpleActionTask::Body() {
    co_yield nullptr;
    if (_body) _body();
    SetIsCompleted(true);
}

Platform::Routine SimpleIEnumeratorTask::Body() {
    co_yield nullptr;
    if (!OnBody) {
        Platform::Debug::LogError("SimpleIEnumeratorTask " + Name + " has no OnBody");
        co_return;
    }
    // Resumes once the returned routine has ended.
    co_yield OnBody();
    SetIsCompleted(true);
}

}  // namespace Kestrel::Engine::Tasks
