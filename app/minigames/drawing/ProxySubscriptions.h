#pragma once
// Subscriptions of a plain controller to pointer-proxy events, taken away together (on Clear or
// destruction). A proxy destroyed meanwhile is skipped: its events went with it.

#include <functional>
#include <utility>
#include <vector>

#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Ref.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class ProxySubscriptions {
public:
    using Member = PointerEventProxyComponent::PointerEvent PointerEventProxyComponent::*;

    ProxySubscriptions() = default;
    ProxySubscriptions(const ProxySubscriptions&) = delete;
    ProxySubscriptions& operator=(const ProxySubscriptions&) = delete;
    ~ProxySubscriptions() { Clear(); }

    // Nothing for a missing proxy.
    void Add(PointerEventProxyComponent* proxy, Member event, std::function<void(Platform::PointerEventData&)> handler) {
        if (proxy == nullptr) return;
        const Platform::EventToken token = (proxy->*event).Add(std::move(handler));
        _entries.push_back(Entry{Platform::Ref<PointerEventProxyComponent>(proxy), event, token});
    }

    void Clear() {
        for (const Entry& e : _entries)
            if (PointerEventProxyComponent* proxy = e.proxy.Get()) (proxy->*e.event).Remove(e.token);
        _entries.clear();
    }

private:
    struct Entry {
        Platform::Ref<PointerEventProxyComponent> proxy;
        Member event;
        Platform::EventToken token;
    };
    std::vector<Entry> _entries;
};

}  // namespace Parlorama
