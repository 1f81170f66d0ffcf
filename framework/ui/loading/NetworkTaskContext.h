#pragma once
// What the steps of one loading queue share: the screen's trouble reporter and the last command
// error, handed from step to step.

#include <memory>

#include "framework/ui/loading/TroubleReporter.h"

namespace Corvane::Services {
struct RemoteCommandErrorResult;
}

namespace Corvane::UI {

struct NetworkTaskContext {
    std::shared_ptr<Services::RemoteCommandErrorResult> CommandErrorResult;
    std::shared_ptr<TroubleReporter> LoadingTroubleReporter;
};

}  // namespace Corvane::UI
