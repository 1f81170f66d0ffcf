#pragma once
// Internal to the kits: the installed kit of one kind. The default kit is made on first use and
// again after Engine::Reset, which drops whatever was installed (and with it every listener).
// Main thread only.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/FrameHooks.h"

namespace Platform::Detail {

template <class Kit>
class KitSlot {
public:
    explicit KitSlot(std::function<std::shared_ptr<Kit>()> makeDefault) : makeDefault_(std::move(makeDefault)) {}

    std::shared_ptr<Kit> Current() {
        Hook();
        if (!kit_) kit_ = makeDefault_();
        return kit_;
    }
    // Null: the default kit again.
    void Install(std::shared_ptr<Kit> kit) {
        Hook();
        kit_ = std::move(kit);
    }

private:
    void Hook() {
        if (hooked_) return;
        hooked_ = true;
        FrameHooks::AddReset([this] { kit_.reset(); });
    }

    std::function<std::shared_ptr<Kit>()> makeDefault_;
    std::shared_ptr<Kit> kit_;
    bool hooked_ = false;
};

}  // namespace Platform::Detail
