#pragma once
// Progress tasks made of one action or one routine. Both wait one frame before their work and
// are completed once it is done.

#include <functional>
#include <string>

#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Tasks {

// Weight 0.1; the action may be empty.
class SimpleActionTask : public ProgressTaskBase {
    PLATFORM_CLASS(SimpleActionTask, "Kestrel.Engine.Tasks")

public:
    SimpleActionTask(std::string name, std::function<void()> body)
        : ProgressTaskBase(std::move(name), 0.1f), _body(std::move(body)) {}

protected:
    Platform::Routine Body() override;

private:
    std::function<void()> _body;
};

// Runs the routine OnBody returns to its end. Without OnBody the task logs an error and ends
// not completed.
class SimpleIEnumeratorTask : public ProgressTaskBase {
    PLATFORM_CLASS(SimpleIEnumeratorTask, "Kestrel.Engine.Tasks")

public:
    SimpleIEnumeratorTask(std::string name, std::function<Platform::Routine()> body, float weight = 0.1f)
        : ProgressTaskBase(std::move(name), weight), OnBody(std::move(body)) {}
    // OnBody is set later (by a derived task's constructor).
    explicit SimpleIEnumeratorTask(std::string name, float weight = 0.1f) : ProgressTaskBase(std::move(name), weight) {}

    std::function<Platform::Routine()> OnBody;

protected:
    Platform::Routine Body() override;
};

}  // namespace Kestrel::Engine::Tasks
