#pragma once
// What parent-only actions need of the parental gate: ask the question, run onSolved once it is
// answered right. The gate itself is a service of the "Permanent" layer; without one nothing
// behind it runs (no link leaves the app unguarded). reference names where it was opened from.

#include <functional>
#include <string_view>

#include "foundation/core/services/IService.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class IParentalGate : public virtual Kestrel::Service::IService {
public:
    PLATFORM_INTERFACE(IParentalGate, "Corvane.UI", PLATFORM_INTERFACES(Kestrel::Service::IService))

    virtual void ShowParentalGate(std::string_view reference, std::function<void()> onSolved) = 0;

    // Through the "Permanent" layer's gate; nothing without one.
    static void Show(std::string_view reference, std::function<void()> onSolved) {
        if (auto* gate = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<IParentalGate>())
            gate->ShowParentalGate(reference, std::move(onSolved));
    }
};

}  // namespace Corvane::UI
