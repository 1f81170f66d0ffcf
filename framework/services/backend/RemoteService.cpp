#include "framework/services/backend/RemoteService.h"

#include "platform/engine/Time.h"

namespace Corvane::Services {

void RemoteService::Initialize() { utcServerTime_ = Platform::Clock::UtcNow(); }

void RemoteService::SetServerTime(TimePoint utcServerTime) {
    utcServerTime_ = utcServerTime;
    deltaTime_ = utcServerTime - Platform::Clock::UtcNow();
}

}  // namespace Corvane::Services
