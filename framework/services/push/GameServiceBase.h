#pragma once
// The framework's light service base: a service of a layer that reaches the "Permanent"
// layer's account, looked up on each use.

#include <optional>
#include <string>

#include "foundation/core/services/IService.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Account {
class AccountBase;
}

namespace Corvane::Services {

class GameServiceBase : public Platform::Object, public virtual Kestrel::Service::IService {
    PLATFORM_CLASS(GameServiceBase, "Corvane.Services", PLATFORM_INTERFACES(Kestrel::Service::IService))

public:
    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Initialize() override {}
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return std::nullopt; }

    // KeyNotFoundException when the "Permanent" layer has no account.
    Playforge::Account::AccountBase& Account() const;

private:
    std::string _layer;
};

}  // namespace Corvane::Services
